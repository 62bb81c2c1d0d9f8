#pragma once
// Clone::DeepCopy: an independent copy of a serialisable record, nested records and lists
// included. Every record with a JSON description holds only values (numbers, texts, lists and
// records of values), so its copy shares nothing with the source. A type without a description
// is refused when the program is built rather than when it runs.

#include <optional>

#include "game/core/data/RecordFields.h"

class Clone {
public:
    // Nothing for a null source.
    template <class T>
    static std::optional<T> DeepCopy(const T* source) {
        static_assert(DescribedRecord<T>, " 数据应该可序列化~~~~~~~~~~~~~~~~~~~ (source)");
        if (!source) return std::nullopt;
        return T(*source);
    }
};
