/*
 * Turns JSON object trees into live objects and back. Loading takes two passes: buildObjects
 * creates the objects and components and queues each component's "fields", then loadFields reads
 * that queue and runs the fixups, so a reference may point at an object that comes later. One
 * LoadContext runs through both passes, holding the id map, the fixups and the path shown in log
 * lines. Saving mirrors this: collectIds numbers all the trees before saveOne writes any of them.
 * A malformed entry is skipped and the rest of the document still loads.
 */
#include "engine/scene/SceneDocument.h"

#include <unordered_map>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// A component's fields, read once every object of the document exists (references may point
// forward); `path` names the component in log lines.
struct PendingFields {
    // Both pointers are borrowed: the component belongs to the tree being built and the fields to
    // the caller's JSON. Neither may be destroyed or relocated before loadFields has run.
    Component* component;
    const Json* fields;
    std::string path;
};

// The object's name as the document gives it, or `fallback` when absent or not text (logged).
std::string objectName(const Json& j, LoadContext& ctx, const std::string& fallback) {
    auto it = j.find("name");
    if (it == j.end()) return fallback;
    if (it->is_string()) return it->get<std::string>();
    // A root is named while the path is still empty, so it logs "name"; a child of Player logs
    // "Player/.name".
    LoadContext::Step step(ctx, ctx.path.empty() ? "name" : ".name");
    ctx.skip("not text");
    return fallback;
}

// Declared early because addChildren and buildInto call each other.
void buildInto(Object& object, const Json& j, LoadContext& ctx, std::vector<PendingFields>& fieldsToLoad);

// Each entry is read at its own path ("Player.layer"), then restored.
LoadContext::Step entryStep(LoadContext& ctx, const char* key) {
    // The caller must keep the result in a named variable: the key stays on the path only as long
    // as the Step lives.
    return LoadContext::Step(ctx, std::string(".") + key);
}

// The object's own entries: "id" (for references), "tag", "layer" and "active".
void readObjectEntries(Object& object, const Json& j, LoadContext& ctx) {
    if (auto it = j.find("id"); it != j.end()) {
        auto step = entryStep(ctx, "id");
        // With a duplicate id the object read last takes the entry, and references go to it.
        // Parents are read before their children.
        if (it->is_string()) ctx.objectsById[it->get<std::string>()] = &object;
        else ctx.skip("not text");
    }
    if (auto it = j.find("tag"); it != j.end()) {
        auto step = entryStep(ctx, "tag");
        if (it->is_string()) object.setTag(it->get<std::string>());
        else ctx.skip("not text");
    }
    if (auto it = j.find("layer"); it != j.end()) {
        auto step = entryStep(ctx, "layer");
        const auto layer = detail::numberAs<int>(*it, &ctx);
        // Must be in range and also written as a whole number: 5 is set, while 32 and 3.0 are both
        // skipped. The object then keeps the layer it had.
        if (layer && (*layer < 0 || *layer > 31 || !it->is_number_integer()))
            ctx.skip("not a layer (a whole number from 0 to 31)");
        else if (layer)
            object.setLayer(*layer);
    }
    if (auto it = j.find("active"); it != j.end()) {
        auto step = entryStep(ctx, "active");
        if (it->is_boolean()) object.setActive(it->get<bool>());
        else ctx.skip("not true or false");
    }
}

// "position", "rotation" (Euler degrees) and "scale", each three numbers, on the local transform.
void readTransform(Transform& t, const Json& j, LoadContext& ctx) {
    if (auto it = j.find("position"); it != j.end()) {
        auto step = entryStep(ctx, "position");
        // Starts from the current position, so a coordinate that loadFloats leaves unwritten keeps
        // its value. Passing &p.x with a count of 3 relies on x, y and z lying next to each other.
        Vector3 p = t.localPosition();
        detail::loadFloats(&p.x, 3, *it, &ctx);
        t.setLocalPosition(p);
    }
    if (auto it = j.find("rotation"); it != j.end()) {
        auto step = entryStep(ctx, "rotation");
        // Unlike position and scale, this starts from zero, so an angle left unwritten becomes 0
        // instead of keeping the current one.
        Vector3 e(0.0f);
        detail::loadFloats(&e.x, 3, *it, &ctx);
        t.setLocalEulerAngles(e);
    }
    if (auto it = j.find("scale"); it != j.end()) {
        auto step = entryStep(ctx, "scale");
        Vector3 sc = t.localScale();
        detail::loadFloats(&sc.x, 3, *it, &ctx);
        t.setLocalScale(sc);
    }
}

// One entry of "components": adds the component of its registered "type", sets "enabled" and
// queues its "fields" for after every object exists.
void addComponent(Object& object, const Json& cj, LoadContext& ctx, std::vector<PendingFields>& fieldsToLoad) {
    if (!cj.is_object()) {
        ctx.skip("not an object");
        return;
    }
    auto typeIt = cj.find("type");
    if (typeIt == cj.end() || !typeIt->is_string()) {
        LoadContext::Step typeStep(ctx, ".type");
        ctx.skip(typeIt == cj.end() ? "missing" : "not text");
        return;
    }
    const std::string typeName = typeIt->get<std::string>();
    const TypeInfo* type = ComponentRegistry::find(typeName);
    if (!type) {
        // Logged directly, not through skip, to name both the type and the object. Nothing else in
        // this entry is read, but the object's other components still load.
        log::error(log::concat(ctx.where, ": unknown component type \"", typeName, "\" on \"", object.name(),
                               "\" (", ctx.path, "); skipped"));
        return;
    }
    // Adds the type to the path, so a bad field is later reported as "Player components[0]
    // PlayerMove.speed".
    LoadContext::Step typeStep(ctx, " " + typeName);
    Component* c = object.addComponent(*type);
    if (auto e = cj.find("enabled"); e != cj.end()) {
        if (e->is_boolean()) {
            c->setEnabled(e->get<bool>());
        } else {
            LoadContext::Step enabledStep(ctx, ".enabled");
            ctx.skip("not true or false");
        }
    }
    if (auto f = cj.find("fields"); f != cj.end()) {
        if (f->is_object()) {
            // Stores the address of the JSON value, not a copy. The path is copied, because the
            // Steps that built it are undone before loadFields runs.
            fieldsToLoad.push_back({c, &*f, ctx.path});
        } else {
            LoadContext::Step fieldsStep(ctx, ".fields");
            ctx.skip("not an object");
        }
    }
}

void addComponents(Object& object, const Json& j, LoadContext& ctx, std::vector<PendingFields>& fieldsToLoad) {
    auto it = j.find("components");
    if (it == j.end()) return;
    if (!it->is_array()) {
        auto step = entryStep(ctx, "components");
        ctx.skip("not an array");
        return;
    }
    std::size_t index = 0;
    for (const Json& cj : *it) {
        // The index advances for skipped entries too, so the logged number is the entry's real
        // place in the array.
        LoadContext::Step step(ctx, " components[" + std::to_string(index++) + "]");
        addComponent(object, cj, ctx, fieldsToLoad);
    }
}

// "children": each entry becomes a child object, built the same way, at the path "Parent/Child".
void addChildren(Object& object, const Json& j, LoadContext& ctx, std::vector<PendingFields>& fieldsToLoad) {
    auto it = j.find("children");
    if (it == j.end()) return;
    if (!it->is_array()) {
        auto step = entryStep(ctx, "children");
        ctx.skip("not an array");
        return;
    }
    std::size_t index = 0;
    for (const Json& child : *it) {
        if (!child.is_object()) {
            LoadContext::Step step(ctx, ".children[" + std::to_string(index++) + "]");
            ctx.skip("not an object");
            continue;
        }
        ++index;
        // The slash goes on before the name is read, so a bad name is logged under its parent; the
        // name itself follows once it is known.
        LoadContext::Step step(ctx, "/");
        auto o = std::make_unique<Object>(objectName(child, ctx, "Object"));
        LoadContext::Step named(ctx, o->name());
        // Taken before the move empties `o`. The object stays at the same heap address, so the
        // reference remains good for buildInto.
        Object& ref = *o;
        object.addBuiltChild(std::move(o));
        buildInto(ref, child, ctx, fieldsToLoad);
    }
}

// Fills `object` from its document entry, in this order: its own entries, the transform, the
// components, then the children.
void buildInto(Object& object, const Json& j, LoadContext& ctx, std::vector<PendingFields>& fieldsToLoad) {
    readObjectEntries(object, j, ctx);
    readTransform(object.transform(), j, ctx);
    addComponents(object, j, ctx, fieldsToLoad);
    addChildren(object, j, ctx, fieldsToLoad);
}

// Second pass. It walks the fields registered for the type, not the JSON keys, so an unregistered
// key is ignored without a message and a field missing from the document is not touched.
void loadFields(const std::vector<PendingFields>& fieldsToLoad, LoadContext& ctx) {
    for (const auto& [c, fields, path] : fieldsToLoad) {
        ctx.path = path;
        for (const FieldInfo& f : c->type().fields)
            if (auto it = fields->find(f.name); it != fields->end()) {
                LoadContext::Step step(ctx, "." + f.name);
                f.load(c, *it, ctx);
            }
    }
    ctx.path.clear();
    // Runs only after the fields of all components are read, when objectsById is complete.
    // Clearing the list afterwards keeps a fixup from running twice.
    for (auto& fix : ctx.fixups) fix(ctx);
    ctx.fixups.clear();
}

}  // namespace

// Null means the id is unknown or no component matched, and both are logged. `matches` is called
// only for ReferenceKind::Component; if several components match, the first in the object's order
// wins.
Tracked* LoadContext::findTarget(const std::string& id, ReferenceKind kind, bool (*matches)(const Tracked*)) const {
    auto it = objectsById.find(id);
    if (it == objectsById.end()) {
        log::warning(log::concat(where, ": reference to unknown object id \"", id, "\""));
        return nullptr;
    }
    Object* o = it->second;
    switch (kind) {
        case ReferenceKind::Object: return o;
        case ReferenceKind::Transform: return &o->transform();
        case ReferenceKind::Component:
            for (const auto& c : o->components())
                if (matches(c.get())) return c.get();
            log::warning(log::concat(where, ": object \"", id, "\" has no component of the referenced type"));
            return nullptr;
    }
    return nullptr;
}

std::optional<SceneDocument> SceneDocument::read(const std::filesystem::path& path) {
    auto text = fileio::readAll(path);
    if (!text) {
        log::error(log::concat("scene document not found: ", path.string()));
        return std::nullopt;
    }
    return fromText(*text, path);
}

std::optional<SceneDocument> SceneDocument::fromText(std::string_view text, const std::filesystem::path& where) {
    std::string error;
    auto json = parseJson(text, &error);
    if (!json || !json->is_object()) {
        // A value that parsed but is not an object has no parser error to show, so it gets its own
        // text.
        log::error(log::concat("scene document ", where.string(), " is malformed: ",
                               json ? "the top level is not an object" : error));
        return std::nullopt;
    }
    SceneDocument doc;
    // The default is the file name without its extension: "StartScene.json" gives "StartScene".
    doc.name = where.stem().string();
    if (auto it = json->find("name"); it != json->end()) {
        if (it->is_string()) doc.name = it->get<std::string>();
        else log::warning(log::concat("scene document ", where.string(), ": name is not text; skipped"));
    }
    // Must come after the name lookup, which reads from *json. "objects" is not checked here;
    // buildObjects does that.
    doc.json = std::move(*json);
    return doc;
}

// Ids live in a context local to this call, so a reference can only reach objects built by the
// same call. A null `objects` gives an empty result without a warning.
std::vector<std::unique_ptr<Object>> buildObjects(const Json& objects, AssetResolver* assets, const std::string& where) {
    std::vector<std::unique_ptr<Object>> roots;
    if (!objects.is_array()) {
        if (!objects.is_null()) log::warning(log::concat(where, ": objects is not an array; skipped"));
        return roots;
    }
    LoadContext ctx;
    ctx.assets = assets;
    ctx.where = where;
    std::vector<PendingFields> fieldsToLoad;
    std::size_t index = 0;
    for (const Json& j : objects) {
        if (!j.is_object()) {
            log::warning(log::concat(where, ": objects[", index++, "] is not a JSON object; skipped"));
            continue;
        }
        ++index;
        ctx.path.clear();
        auto root = std::make_unique<Object>(objectName(j, ctx, "Object"));
        ctx.path = root->name();
        buildInto(*root, j, ctx, fieldsToLoad);
        // Moves only the owning pointer. The object stays put, so the addresses held in
        // objectsById and fieldsToLoad remain valid.
        roots.push_back(std::move(root));
    }
    // Waits until the last root is built, so the first root can refer to it.
    loadFields(fieldsToLoad, ctx);
    return roots;
}

std::unique_ptr<Object> buildObject(const Json& object, AssetResolver* assets, const std::string& where) {
    // The temporary array lasts until buildObjects returns, by which time the queued pointers into
    // it have been used. An entry that is not an object yields no roots, hence null.
    auto roots = buildObjects(Json::array({object}), assets, where);
    return roots.empty() ? nullptr : std::move(roots.front());
}

namespace {

// Numbers depth first, parent before children: a root is o0, its first child o1, that child's own
// child o2, the root's second child o3. The transform and components share their object's id, so a
// reference to any of them is written as that id.
void collectIds(const Object& o, std::unordered_map<const Tracked*, std::string>& ids, int& next) {
    std::string id = std::to_string(next++);
    id.insert(id.begin(), 'o');  // ("o" + string trips a false -Wrestrict in GCC 12 release builds)
    ids[&o] = id;
    ids[&o.transform()] = id;
    for (const auto& c : o.components()) ids[c.get()] = id;
    for (const auto& child : o.children()) collectIds(*child, ids, next);
}

// Needs collectIds to have visited `o` first, since ids.at throws for an unknown object. The ids
// written are the new numbers, not those of a document the object was loaded from.
Json saveOne(const Object& o, const std::unordered_map<const Tracked*, std::string>& ids, const SaveContext& ctx) {
    Json j = Json::object();
    j["name"] = o.name();
    j["id"] = ids.at(&o);
    j["tag"] = o.tag();
    j["layer"] = o.layer();
    j["active"] = o.activeSelf();
    const Transform& t = o.transform();
    j["position"] = detail::saveFloats(&t.localPosition().x, 3);
    // Kept in a local so that saveFloats has an address to read the three angles from.
    const Vector3 e = t.localEulerAngles();
    j["rotation"] = detail::saveFloats(&e.x, 3);
    j["scale"] = detail::saveFloats(&t.localScale().x, 3);
    Json components = Json::array();
    for (const auto& c : o.components()) {
        Json cj = Json::object();
        cj["type"] = c->type().name;
        cj["enabled"] = c->enabled();
        Json fields = Json::object();
        for (const FieldInfo& f : c->type().fields) fields[f.name] = f.save(c.get(), ctx);
        cj["fields"] = std::move(fields);
        components.push_back(std::move(cj));
    }
    j["components"] = std::move(components);
    Json children = Json::array();
    for (const auto& child : o.children()) children.push_back(saveOne(*child, ids, ctx));
    j["children"] = std::move(children);
    return j;
}

}  // namespace

Json saveObjects(const std::vector<const Object*>& roots) {
    std::unordered_map<const Tracked*, std::string> ids;
    // Shared by all roots, which keeps ids unique across trees: if the first root holds two
    // objects, the second root starts at o2.
    int next = 0;
    for (const Object* r : roots) collectIds(*r, ids, next);
    SaveContext ctx;
    // Captures `ids` by reference, so this context must not be used after the function returns.
    ctx.idOf = [&ids](const Tracked* t) {
        auto it = ids.find(t);
        return it == ids.end() ? std::string() : it->second;
    };
    Json out = Json::array();
    for (const Object* r : roots) out.push_back(saveOne(*r, ids, ctx));
    return out;
}

// One root in gives exactly one element out, so front() has something to return.
Json saveObject(const Object& root) { return saveObjects({&root}).front(); }

std::shared_ptr<Template> Template::fromJson(const Json& document, AssetResolver* assets, const std::string& name) {
    const Json* rootJson = &document;
    // The wrapper is recognised by its "root" key alone. The check comes first because indexing a
    // const JSON object with a missing key is undefined.
    if (document.is_object() && document.contains("root")) rootJson = &document["root"];
    if (!rootJson->is_object()) {
        log::error(log::concat("template ", name, " holds no object"));
        return nullptr;
    }
    auto root = buildObject(*rootJson, assets, "template " + name);
    if (!root) return nullptr;
    auto t = std::make_shared<Template>(std::move(root));
    t->setName(name);
    return t;
}

}  // namespace engine
