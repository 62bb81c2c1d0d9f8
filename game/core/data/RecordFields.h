#pragma once
// RecordFields<T>: the one description of a plain record's JSON form, a list of (name, member)
// in declaration order that serves both writing and reading, so the two can never disagree.
//
// Writing gives one object member per field, in list order, named exactly as the field:
// integers and booleans as themselves, floats as the shortest text that reads back to the same
// float, texts as strings, enumerations as their numbers, lists as arrays, nested records as
// objects. Reading starts from the record as the caller constructed it (its defaults) and sets
// the fields whose names occur; unknown members are ignored, null means "missing" (an empty
// text or list, a new nested record), and a value of the wrong type is logged through the
// JsonReadContext and leaves the field's default. Floats accept integers; integers accept
// fractional numbers with no fraction; enumerations accept their number or their member name.
// Nothing here throws.
//
// A record type takes part by specialising RecordDescription<T> with a static fields() that
// returns its list (built once, on first use).

#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Json.h"
#include "game/core/data/EnumNames.h"
#include "game/core/data/JsonReadContext.h"

template <class T>
struct RecordDescription;

template <class T>
class RecordFields;

template <class T>
concept DescribedRecord = requires {
    { RecordDescription<T>::fields() } -> std::same_as<const RecordFields<T>&>;
};

namespace recordjson {

template <class V>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};

template <class V>
void writeValue(engine::Json& out, const V& value);
template <class V>
void readValue(const engine::Json& in, V& value, JsonReadContext& context);

}  // namespace recordjson

template <class T>
class RecordFields {
public:
    // Adds the next field; call in declaration order.
    template <class M>
    RecordFields& field(std::string_view name, M T::*member) {
        fields_.push_back(Field{
            name,
            [member](const T& record, engine::Json& out) { recordjson::writeValue(out, record.*member); },
            [member](const engine::Json& in, T& record, JsonReadContext& context) {
                recordjson::readValue(in, record.*member, context);
            }});
        return *this;
    }

    void write(const T& record, engine::Json& out) const {
        out = engine::Json::object();
        for (const Field& f : fields_) {
            engine::Json value;
            f.write(record, value);
            out.emplace(std::string(f.name), std::move(value));
        }
    }

    void read(const engine::Json& in, T& record, JsonReadContext& context) const {
        // Stored text lists the fields in declaration order, so the field after the last match
        // is tried first; any other order still works, with a scan.
        std::size_t next = 0;
        for (auto it = in.begin(); it != in.end(); ++it) {
            const std::size_t index = find(it.key(), next);
            if (index == kNotFound) continue;
            context.pushKey(fields_[index].name);
            fields_[index].read(it.value(), record, context);
            context.pop();
            next = index + 1;
        }
    }

    std::size_t size() const { return fields_.size(); }
    std::string_view name(std::size_t index) const { return fields_[index].name; }
    // One field's JSON form, and setting one field from it (used to repair single fields of a
    // record read from disk).
    void writeField(std::size_t index, const T& record, engine::Json& out) const { fields_[index].write(record, out); }
    void readField(std::size_t index, const engine::Json& in, T& record, JsonReadContext& context) const {
        fields_[index].read(in, record, context);
    }

private:
    static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
    struct Field {
        std::string_view name;
        std::function<void(const T&, engine::Json&)> write;
        std::function<void(const engine::Json&, T&, JsonReadContext&)> read;
    };

    std::size_t find(std::string_view key, std::size_t hint) const {
        if (hint < fields_.size() && fields_[hint].name == key) return hint;
        for (std::size_t i = 0; i < fields_.size(); ++i)
            if (fields_[i].name == key) return i;
        return kNotFound;
    }

    std::vector<Field> fields_;
};

namespace recordjson {

template <class V>
void writeValue(engine::Json& out, const V& value) {
    if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, int> || std::is_same_v<V, std::string>) {
        out = value;
    } else if constexpr (std::is_same_v<V, float>) {
        out = engine::floatForJson(value);
    } else if constexpr (std::is_enum_v<V>) {
        out = static_cast<std::underlying_type_t<V>>(value);
    } else if constexpr (IsVector<V>::value) {
        out = engine::Json::array();
        for (const auto& element : value) {
            engine::Json item;
            writeValue(item, element);
            out.push_back(std::move(item));
        }
    } else {
        static_assert(DescribedRecord<V>, "a record field of a type without a RecordDescription");
        RecordDescription<V>::fields().write(value, out);
    }
}

// A JSON number as an int when it is a whole number within range.
inline std::optional<int> wholeNumber(const engine::Json& in) {
    if (in.is_number_integer()) {
        if (in.is_number_unsigned()) {
            const auto u = in.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
            return static_cast<int>(u);
        }
        const auto i = in.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(i);
    }
    if (in.is_number_float()) {
        const double d = in.get<double>();
        if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int>::min() ||
            d > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(d);
    }
    return std::nullopt;
}

template <class V>
void readValue(const engine::Json& in, V& value, JsonReadContext& context) {
    if constexpr (std::is_same_v<V, bool>) {
        if (in.is_boolean()) value = in.get<bool>();
        else context.wrongType("a boolean", in);
    } else if constexpr (std::is_same_v<V, int>) {
        if (!in.is_number()) {
            context.wrongType("an integer", in);
        } else if (auto whole = wholeNumber(in)) {
            value = *whole;
        } else {
            context.badValue("is not a 32-bit whole number");
        }
    } else if constexpr (std::is_same_v<V, float>) {
        if (!in.is_number()) {
            context.wrongType("a number", in);
        } else if (const double d = in.get<double>(); std::fabs(d) <= std::numeric_limits<float>::max()) {
            value = static_cast<float>(d);
        } else {
            context.badValue("is beyond the range of a float");
        }
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (in.is_string()) value = in.get_ref<const std::string&>();
        else if (in.is_null()) value.clear();
        else context.wrongType("a string", in);
    } else if constexpr (std::is_enum_v<V>) {
        if (in.is_number()) {
            if (auto whole = wholeNumber(in)) value = static_cast<V>(*whole);
            else context.badValue("is not a 32-bit whole number");
        } else if (in.is_string()) {
            if constexpr (NamedEnum<V>) {
                if (auto member = enumFromName<V>(in.get_ref<const std::string&>())) value = *member;
                else context.badValue("names no member of its enumeration");
            } else {
                context.wrongType("a number", in);
            }
        } else {
            context.wrongType("a number or a member name", in);
        }
    } else if constexpr (IsVector<V>::value) {
        if (in.is_array()) {
            V list(in.size());
            for (std::size_t i = 0; i < list.size(); ++i) {
                context.pushIndex(i);
                readValue(in[i], list[i], context);
                context.pop();
            }
            value = std::move(list);
        } else if (in.is_null()) {
            value.clear();
        } else {
            context.wrongType("an array", in);
        }
    } else {
        static_assert(DescribedRecord<V>, "a record field of a type without a RecordDescription");
        if (in.is_object()) {
            V record{};
            RecordDescription<V>::fields().read(in, record, context);
            value = std::move(record);
        } else if (in.is_null()) {
            value = V{};
        } else {
            context.wrongType("an object", in);
        }
    }
}

}  // namespace recordjson

// The compact JSON text of a record.
template <DescribedRecord T>
std::string recordToJsonText(const T& record) {
    engine::Json out;
    RecordDescription<T>::fields().write(record, out);
    return engine::dumpJson(out);
}

// A record read from JSON text, or nothing when the text isn't JSON or isn't an object (then
// `error`, when given, says why). Fields are read as RecordFields describes; `source` names the
// text in log lines.
template <DescribedRecord T>
std::optional<T> recordFromJsonText(std::string_view text, std::string source, std::string* error = nullptr) {
    std::string parseError;
    std::optional<engine::Json> json = engine::parseJson(text, &parseError);
    if (!json) {
        if (error) *error = "not JSON (" + parseError + ")";
        return std::nullopt;
    }
    if (!json->is_object()) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    T record{};
    JsonReadContext context(std::move(source));
    RecordDescription<T>::fields().read(*json, record, context);
    return record;
}
