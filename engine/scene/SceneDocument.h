#pragma once
// Scene and template documents: JSON under content/ describing object trees.
//
//   { "name": "StartScene",
//     "objects": [ { "name": "Player", "id": "player", "tag": "Player", "layer": 0, "active": true,
//                    "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//                    "components": [ { "type": "PlayerMove", "enabled": true,
//                                      "fields": { "speed": 3, "target": { "ref": "enemy" } } } ],
//                    "children": [ ... ] } ] }
//
// A template document is one object (the template's root), optionally wrapped as {"root": {...}}.
// "rotation" is Euler degrees. A reference names another object of the same document by its "id";
// a field of a component type refers to that object's first component of the type. Components are
// created in document order. Unknown component types and malformed entries are logged and skipped.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Object.h"

namespace engine {

struct SceneDocument {
    std::string name;
    Json json;  // {"name": ..., "objects": [...]}

    // Reads content's <path>; nothing (and a log line) when missing or malformed.
    static std::optional<SceneDocument> read(const std::filesystem::path& path);
    // The same from text already read; `where` names it in log lines and gives the default name.
    static std::optional<SceneDocument> fromText(std::string_view text, const std::filesystem::path& where);
};

// Builds the trees of `objects` (a JSON array of objects) without running any lifecycle hook.
std::vector<std::unique_ptr<Object>> buildObjects(const Json& objects, AssetResolver* assets, const std::string& where);
// Builds one tree from an object entry.
std::unique_ptr<Object> buildObject(const Json& object, AssetResolver* assets, const std::string& where);

// Writes trees back as a JSON array of objects; references to objects outside them are written as null.
Json saveObjects(const std::vector<const Object*>& roots);
Json saveObject(const Object& root);

// A template: an object tree that belongs to no world, copied by World::instantiate.
class Template final : public Asset {
public:
    explicit Template(std::unique_ptr<Object> root) : root_(std::move(root)) {}
    const Object& root() const { return *root_; }
    Object& root() { return *root_; }
    // From a template document; null (and a log line) when it holds no object.
    static std::shared_ptr<Template> fromJson(const Json& document, AssetResolver* assets, const std::string& name);

private:
    std::unique_ptr<Object> root_;
};

}  // namespace engine
