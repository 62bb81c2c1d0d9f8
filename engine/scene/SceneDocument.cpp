#include "engine/scene/SceneDocument.h"

#include <unordered_map>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

void buildInto(Object& object, const Json& j, LoadContext& ctx, std::vector<std::pair<Component*, const Json*>>& fieldsToLoad) {
    if (auto it = j.find("id"); it != j.end() && it->is_string()) ctx.objectsById[it->get<std::string>()] = &object;
    if (auto it = j.find("tag"); it != j.end() && it->is_string()) object.setTag(it->get<std::string>());
    if (auto it = j.find("layer"); it != j.end() && it->is_number_integer()) object.setLayer(it->get<int>());
    if (auto it = j.find("active"); it != j.end() && it->is_boolean()) object.setActive(it->get<bool>());
    Transform& t = object.transform();
    if (auto it = j.find("position"); it != j.end()) {
        Vector3 p(0.0f);
        detail::loadFloats(&p.x, 3, *it);
        t.setLocalPosition(p);
    }
    if (auto it = j.find("rotation"); it != j.end()) {
        Vector3 e(0.0f);
        detail::loadFloats(&e.x, 3, *it);
        t.setLocalEulerAngles(e);
    }
    if (auto it = j.find("scale"); it != j.end()) {
        Vector3 s(1.0f);
        detail::loadFloats(&s.x, 3, *it);
        t.setLocalScale(s);
    }
    if (auto it = j.find("components"); it != j.end() && it->is_array()) {
        for (const Json& cj : *it) {
            const std::string typeName = cj.is_object() ? cj.value("type", std::string()) : std::string();
            const TypeInfo* type = ComponentRegistry::find(typeName);
            if (!type) {
                log::error(log::concat(ctx.where, ": unknown component type \"", typeName, "\" on \"", object.name(),
                                       "\"; skipped"));
                continue;
            }
            Component* c = object.addComponent(*type);
            if (auto e = cj.find("enabled"); e != cj.end() && e->is_boolean()) c->setEnabled(e->get<bool>());
            if (auto f = cj.find("fields"); f != cj.end() && f->is_object()) fieldsToLoad.emplace_back(c, &*f);
        }
    }
    if (auto it = j.find("children"); it != j.end() && it->is_array()) {
        for (const Json& child : *it) {
            if (!child.is_object()) continue;
            auto o = std::make_unique<Object>(child.value("name", std::string("Object")));
            Object& ref = *o;
            object.addBuiltChild(std::move(o));
            buildInto(ref, child, ctx, fieldsToLoad);
        }
    }
}

void loadFields(const std::vector<std::pair<Component*, const Json*>>& fieldsToLoad, LoadContext& ctx) {
    for (auto [c, fields] : fieldsToLoad)
        for (const FieldInfo& f : c->type().fields)
            if (auto it = fields->find(f.name); it != fields->end()) f.load(c, *it, ctx);
    for (auto& fix : ctx.fixups) fix(ctx);
    ctx.fixups.clear();
}

}  // namespace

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
    std::string error;
    auto json = parseJson(*text, &error);
    if (!json || !json->is_object()) {
        log::error(log::concat("scene document ", path.string(), " is malformed: ", error));
        return std::nullopt;
    }
    SceneDocument doc;
    doc.name = json->value("name", path.stem().string());
    doc.json = std::move(*json);
    return doc;
}

std::vector<std::unique_ptr<Object>> buildObjects(const Json& objects, AssetResolver* assets, const std::string& where) {
    std::vector<std::unique_ptr<Object>> roots;
    if (!objects.is_array()) return roots;
    LoadContext ctx;
    ctx.assets = assets;
    ctx.where = where;
    std::vector<std::pair<Component*, const Json*>> fieldsToLoad;
    for (const Json& j : objects) {
        if (!j.is_object()) {
            log::warning(log::concat(where, ": an object entry is not a JSON object; skipped"));
            continue;
        }
        auto root = std::make_unique<Object>(j.value("name", std::string("Object")));
        buildInto(*root, j, ctx, fieldsToLoad);
        roots.push_back(std::move(root));
    }
    loadFields(fieldsToLoad, ctx);
    return roots;
}

std::unique_ptr<Object> buildObject(const Json& object, AssetResolver* assets, const std::string& where) {
    auto roots = buildObjects(Json::array({object}), assets, where);
    return roots.empty() ? nullptr : std::move(roots.front());
}

namespace {

void collectIds(const Object& o, std::unordered_map<const Tracked*, std::string>& ids, int& next) {
    std::string id = std::to_string(next++);
    id.insert(id.begin(), 'o');  // ("o" + string trips a false -Wrestrict in GCC 12 release builds)
    ids[&o] = id;
    ids[&o.transform()] = id;
    for (const auto& c : o.components()) ids[c.get()] = id;
    for (const auto& child : o.children()) collectIds(*child, ids, next);
}

Json saveOne(const Object& o, const std::unordered_map<const Tracked*, std::string>& ids, const SaveContext& ctx) {
    Json j = Json::object();
    j["name"] = o.name();
    j["id"] = ids.at(&o);
    j["tag"] = o.tag();
    j["layer"] = o.layer();
    j["active"] = o.activeSelf();
    const Transform& t = o.transform();
    j["position"] = detail::saveFloats(&t.localPosition().x, 3);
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
    int next = 0;
    for (const Object* r : roots) collectIds(*r, ids, next);
    SaveContext ctx;
    ctx.idOf = [&ids](const Tracked* t) {
        auto it = ids.find(t);
        return it == ids.end() ? std::string() : it->second;
    };
    Json out = Json::array();
    for (const Object* r : roots) out.push_back(saveOne(*r, ids, ctx));
    return out;
}

Json saveObject(const Object& root) { return saveObjects({&root}).front(); }

std::shared_ptr<Template> Template::fromJson(const Json& document, AssetResolver* assets, const std::string& name) {
    const Json* rootJson = &document;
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
