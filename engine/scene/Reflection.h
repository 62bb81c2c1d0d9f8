#pragma once
// Reflection: each component type describes its data fields once, and that one description serves
// loading from a document, copying when a template or object is instantiated (with references
// inside the copy remapped to the copy), saving back to a document and inspecting.
//
//   class Spinner final : public engine::Component {
//       ENGINE_COMPONENT(Spinner)
//   public:
//       template <class F> static void describe(F& f) {
//           f.field("degreesPerSecond", &Spinner::degreesPerSecond);
//           f.field("target", &Spinner::target);  // a Handle<Object>: {"ref": "<object id>"}
//       }
//       float degreesPerSecond = 90.0f;
//       engine::Handle<engine::Object> target;
//   };
//
// Field types: bool, integers, float, double, std::string, enums (as integers), Vector2/3/4,
// Quaternion (as Euler degrees), Color, Handle<Object>, Handle<Transform>, Handle<SomeComponent>,
// std::shared_ptr<const SomeAsset> (as the asset's name), nested structs with a describe(), and
// std::vector of any of these.

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/scene/Asset.h"

namespace engine {

class Component;
class Object;
class Transform;

enum class ReferenceKind { Object, Transform, Component };

// State of one document load: object ids, the asset resolver and references still to resolve
// (a reference may point forward to an object further down the document).
struct LoadContext {
    std::unordered_map<std::string, Object*> objectsById;
    AssetResolver* assets = nullptr;
    std::vector<std::function<void(LoadContext&)>> fixups;
    std::string where;  // names the document in log lines
    // Where in the document the reader is: "Player/Gun components[0] Shooter.speed[2]".
    std::string path;

    // The object, transform or first component matching `matches` on the object with `id`.
    Tracked* findTarget(const std::string& id, ReferenceKind kind, bool (*matches)(const Tracked*)) const;
    // One warning naming the document and the path: the entry there is skipped (the field keeps
    // its value) because it is `why` ("not a number", "out of range", ...).
    void skip(std::string_view why) const;
    // Appends `part` to the path while alive.
    class Step {
    public:
        Step(LoadContext& ctx, std::string_view part) : ctx_(ctx), size_(ctx.path.size()) { ctx.path += part; }
        ~Step() { ctx_.path.resize(size_); }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        LoadContext& ctx_;
        std::size_t size_;
    };
};

namespace detail {
// The number in `j` as a V when it is one V can hold: finite, and for integers within V's range
// (a fraction is truncated toward zero, as a cast would). Otherwise nothing, and `ctx` (when
// given) logs why.
template <class V>
std::optional<V> numberAs(const Json& j, LoadContext* ctx) {
    auto fail = [&](std::string_view why) -> std::optional<V> {
        if (ctx) ctx->skip(why);
        return std::nullopt;
    };
    if (!j.is_number()) return fail(j.is_null() ? "null, not a number" : "not a number");
    if constexpr (std::is_floating_point_v<V>) {
        const double d = j.get<double>();
        if (!std::isfinite(d)) return fail("not a finite number");
        if (std::abs(d) > static_cast<double>(std::numeric_limits<V>::max())) return fail("out of range");
        return static_cast<V>(d);
    } else {
        using Wide = std::conditional_t<std::is_signed_v<V>, long long, unsigned long long>;
        if (j.is_number_unsigned()) {
            const auto u = j.get<unsigned long long>();
            if (u > static_cast<unsigned long long>(std::numeric_limits<V>::max())) return fail("out of range");
            return static_cast<V>(u);
        }
        if (j.is_number_integer()) {
            const auto i = j.get<long long>();
            if constexpr (std::is_signed_v<V>) {
                if (i < static_cast<long long>(std::numeric_limits<V>::min()) ||
                    i > static_cast<long long>(std::numeric_limits<V>::max()))
                    return fail("out of range");
            } else {
                if (i < 0 || static_cast<unsigned long long>(i) > std::numeric_limits<V>::max())
                    return fail("out of range");
            }
            return static_cast<V>(i);
        }
        const double d = std::trunc(j.get<double>());
        if (!std::isfinite(d)) return fail("not a finite number");
        // V's limits as doubles bound the value before the cast (max rounds up to a power of two,
        // so the upper test is strict).
        if (d < static_cast<double>(std::numeric_limits<V>::min()) ||
            d >= static_cast<double>(std::numeric_limits<V>::max()) + 1.0)
            return fail("out of range");
        return static_cast<V>(static_cast<Wide>(d));
    }
}
}  // namespace detail

// Instantiation: every object, transform and component of the source tree mapped to its copy.
struct CopyContext {
    std::unordered_map<const Tracked*, Tracked*> remap;
    Tracked* map(const Tracked* source) const {
        auto it = remap.find(source);
        return it == remap.end() ? const_cast<Tracked*>(source) : it->second;
    }
};

// Saving: the document id of the object that holds a target, or empty when it is outside.
struct SaveContext {
    std::function<std::string(const Tracked*)> idOf;
};

template <class V, class = void>
struct FieldTraits;  // no description for this type: add one or leave the member out of describe()

template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_arithmetic_v<V> || std::is_same_v<V, std::string>>> {
    static void load(V& v, const Json& j, LoadContext& ctx) {
        if constexpr (std::is_same_v<V, bool>) {
            if (j.is_boolean()) v = j.get<bool>();
            else if (j.is_number()) v = j.get<double>() != 0.0;
            else ctx.skip("not true, false or a number");
        } else if constexpr (std::is_arithmetic_v<V>) {
            if (j.is_boolean()) v = static_cast<V>(j.get<bool>());
            else if (auto n = detail::numberAs<V>(j, &ctx)) v = *n;
        } else {
            if (j.is_string()) v = j.get<std::string>();
            else ctx.skip("not text");
        }
    }
    static Json save(const V& v, const SaveContext&) {
        if constexpr (std::is_same_v<V, float>) return floatForJson(v);
        else return v;
    }
    static void copy(V& dst, const V& src, const CopyContext&) { dst = src; }
};

template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_enum_v<V>>> {
    // Within the underlying type's range; a value there that names no enumerator is kept, as the
    // game's own code may add values the engine doesn't know.
    static void load(V& v, const Json& j, LoadContext& ctx) {
        using U = std::underlying_type_t<V>;
        if (j.is_number_float() && std::isfinite(j.get<double>()) && j.get<double>() != std::trunc(j.get<double>())) {
            ctx.skip("not a whole number");
            return;
        }
        if (auto n = detail::numberAs<U>(j, &ctx)) v = static_cast<V>(*n);
    }
    static Json save(const V& v, const SaveContext&) { return static_cast<long long>(v); }
    static void copy(V& dst, const V& src, const CopyContext&) { dst = src; }
};

namespace detail {
// [x, y, ...] or {"x": .., "y": ..} (colours also {"r": ..}); missing parts keep their values.
// With `ctx`, what is skipped (not an array or object, a part that isn't a finite float) is
// logged.
void loadFloats(float* out, int n, const Json& j, LoadContext* ctx = nullptr);
Json saveFloats(const float* in, int n);
}  // namespace detail

template <>
struct FieldTraits<Vector2> {
    static void load(Vector2& v, const Json& j, LoadContext& ctx) { detail::loadFloats(&v.x, 2, j, &ctx); }
    static Json save(const Vector2& v, const SaveContext&) { return detail::saveFloats(&v.x, 2); }
    static void copy(Vector2& d, const Vector2& s, const CopyContext&) { d = s; }
};
template <>
struct FieldTraits<Vector3> {
    static void load(Vector3& v, const Json& j, LoadContext& ctx) { detail::loadFloats(&v.x, 3, j, &ctx); }
    static Json save(const Vector3& v, const SaveContext&) { return detail::saveFloats(&v.x, 3); }
    static void copy(Vector3& d, const Vector3& s, const CopyContext&) { d = s; }
};
template <>
struct FieldTraits<Vector4> {
    static void load(Vector4& v, const Json& j, LoadContext& ctx) { detail::loadFloats(&v.x, 4, j, &ctx); }
    static Json save(const Vector4& v, const SaveContext&) { return detail::saveFloats(&v.x, 4); }
    static void copy(Vector4& d, const Vector4& s, const CopyContext&) { d = s; }
};
template <>
struct FieldTraits<Quaternion> {
    static void load(Quaternion& q, const Json& j, LoadContext& ctx) {
        Vector3 e(0.0f);
        detail::loadFloats(&e.x, 3, j, &ctx);
        q = eulerToQuaternion(e);
    }
    static Json save(const Quaternion& q, const SaveContext&) {
        const Vector3 e = quaternionToEuler(q);
        return detail::saveFloats(&e.x, 3);
    }
    static void copy(Quaternion& d, const Quaternion& s, const CopyContext&) { d = s; }
};
template <>
struct FieldTraits<Color> {
    // [r, g, b, a] in 0..1, or "#RRGGBB(AA)".
    static void load(Color& c, const Json& j, LoadContext& ctx) {
        if (j.is_string()) {
            Color parsed;
            if (Color::parseHex(j.get<std::string>(), parsed)) c = parsed;
            else ctx.skip("not a colour (\"#RRGGBB\" or \"#RRGGBBAA\")");
            return;
        }
        detail::loadFloats(&c.r, 4, j, &ctx);
    }
    static Json save(const Color& c, const SaveContext&) { return detail::saveFloats(&c.r, 4); }
    static void copy(Color& d, const Color& s, const CopyContext&) { d = s; }
};

template <class X>
struct FieldTraits<Handle<X>> {
    static constexpr ReferenceKind kind() {
        if constexpr (std::is_same_v<X, Object>) return ReferenceKind::Object;
        else if constexpr (std::is_same_v<X, Transform>) return ReferenceKind::Transform;
        else return ReferenceKind::Component;
    }
    static bool matches(const Tracked* t) { return dynamic_cast<const X*>(t) != nullptr; }
    // {"ref": "<object id>"}; resolved once the whole document exists.
    static void load(Handle<X>& h, const Json& j, LoadContext& ctx) {
        h.reset();
        if (j.is_null()) return;  // how a reference to nothing is saved
        if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) {
            ctx.skip("not a reference ({\"ref\": \"<object id>\"})");
            return;
        }
        std::string id = j["ref"].get<std::string>();
        Handle<X>* target = &h;
        ctx.fixups.push_back([target, id](LoadContext& c) {
            *target = Handle<X>(static_cast<X*>(c.findTarget(id, kind(), &matches)));
        });
    }
    static Json save(const Handle<X>& h, const SaveContext& ctx) {
        X* x = h.get();
        if (!x) return nullptr;
        std::string id = ctx.idOf ? ctx.idOf(x) : std::string();
        if (id.empty()) return nullptr;
        return Json{{"ref", id}};
    }
    static void copy(Handle<X>& d, const Handle<X>& s, const CopyContext& ctx) {
        X* x = s.get();
        d = x ? Handle<X>(static_cast<X*>(ctx.map(x))) : Handle<X>();
    }
};

template <class A>
struct FieldTraits<std::shared_ptr<const A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static void load(std::shared_ptr<const A>& p, const Json& j, LoadContext& ctx) {
        p.reset();
        if (j.is_null()) return;
        if (!j.is_string()) {
            ctx.skip("not an asset name");
            return;
        }
        if (!ctx.assets) return;
        const std::string name = j.get<std::string>();
        if (name.empty()) return;
        p = std::dynamic_pointer_cast<const A>(ctx.assets->resolve(std::type_index(typeid(A)), name));
    }
    static Json save(const std::shared_ptr<const A>& p, const SaveContext&) {
        return p ? Json(p->name()) : Json(nullptr);
    }
    static void copy(std::shared_ptr<const A>& d, const std::shared_ptr<const A>& s, const CopyContext&) { d = s; }
};

template <class V>
struct FieldTraits<std::vector<V>> {
    static void load(std::vector<V>& v, const Json& j, LoadContext& ctx) {
        if (!j.is_array()) {
            ctx.skip("not an array");
            return;
        }
        v.clear();
        v.resize(j.size());  // sized first: fixups keep pointers into the elements
        for (std::size_t i = 0; i < j.size(); ++i) {
            LoadContext::Step step(ctx, "[" + std::to_string(i) + "]");
            FieldTraits<V>::load(v[i], j[i], ctx);
        }
    }
    static Json save(const std::vector<V>& v, const SaveContext& ctx) {
        Json out = Json::array();
        for (const auto& e : v) out.push_back(FieldTraits<V>::save(e, ctx));
        return out;
    }
    static void copy(std::vector<V>& d, const std::vector<V>& s, const CopyContext& ctx) {
        d.clear();
        d.resize(s.size());
        for (std::size_t i = 0; i < s.size(); ++i) FieldTraits<V>::copy(d[i], s[i], ctx);
    }
};

// One described field of a type, erased so the loader and the copier can walk any type.
struct FieldInfo {
    std::string name;
    std::function<void(void* object, const Json&, LoadContext&)> load;
    std::function<Json(const void* object, const SaveContext&)> save;
    std::function<void(void* dst, const void* src, const CopyContext&)> copy;
};

// Collects the fields of T; `describe(F&)` is called with one of these.
template <class T>
class Fields {
public:
    explicit Fields(std::vector<FieldInfo>& out) : out_(out) {}

    template <class M, class V>
    Fields& field(std::string name, V M::*member) {
        static_assert(std::is_base_of_v<M, T>, "the member must belong to the described type or a base");
        out_.push_back(FieldInfo{
            std::move(name),
            [member](void* o, const Json& j, LoadContext& c) { FieldTraits<V>::load(static_cast<T*>(o)->*member, j, c); },
            [member](const void* o, const SaveContext& c) { return FieldTraits<V>::save(static_cast<const T*>(o)->*member, c); },
            [member](void* d, const void* s, const CopyContext& c) {
                FieldTraits<V>::copy(static_cast<T*>(d)->*member, static_cast<const T*>(s)->*member, c);
            }});
        return *this;
    }

private:
    std::vector<FieldInfo>& out_;
};

template <class T>
concept Describable = requires(Fields<T>& f) { T::describe(f); };

template <class T>
std::vector<FieldInfo> describeFields() {
    std::vector<FieldInfo> fields;
    if constexpr (Describable<T>) {
        Fields<T> f(fields);
        T::describe(f);
    }
    return fields;
}

// Nested plain structs with a describe() are written as JSON objects.
template <class S>
struct FieldTraits<S, std::enable_if_t<Describable<S> && !std::is_base_of_v<Tracked, S>>> {
    static const std::vector<FieldInfo>& fields() {
        static const std::vector<FieldInfo> f = describeFields<S>();
        return f;
    }
    static void load(S& s, const Json& j, LoadContext& ctx) {
        if (!j.is_object()) {
            ctx.skip("not an object");
            return;
        }
        for (const auto& f : fields())
            if (auto it = j.find(f.name); it != j.end()) {
                LoadContext::Step step(ctx, "." + f.name);
                f.load(&s, *it, ctx);
            }
    }
    static Json save(const S& s, const SaveContext& ctx) {
        Json out = Json::object();
        for (const auto& f : fields()) out[f.name] = f.save(&s, ctx);
        return out;
    }
    static void copy(S& d, const S& s, const CopyContext& ctx) {
        d = s;  // plain data first, then fields that need remapping
        for (const auto& f : fields()) f.copy(&d, &s, ctx);
    }
};

// Everything the engine knows of one component type.
struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
};

// Component types by name, for loading documents. A type registers itself the first time its
// TypeInfo is asked for; types that only documents name must be registered up front with add<T>().
class ComponentRegistry {
public:
    static void add(const TypeInfo& info);
    template <class T>
    static void add() { (void)T::staticType(); }
    static const TypeInfo* find(const std::string& name);
};

template <class T>
const TypeInfo& makeTypeInfo(const char* name) {
    static const TypeInfo info{name, [] { return std::unique_ptr<Component>(new T()); }, describeFields<T>()};
    [[maybe_unused]] static const bool registered = (ComponentRegistry::add(info), true);
    return info;
}

}  // namespace engine

// Inside a component class: gives it its TypeInfo (name, factory, described fields).
#define ENGINE_COMPONENT(Type)                                                                        \
public:                                                                                               \
    static const ::engine::TypeInfo& staticType() { return ::engine::makeTypeInfo<Type>(#Type); }  \
    const ::engine::TypeInfo& type() const override { return staticType(); }                         \
                                                                                                      \
private:
