/*
 * Answers, for a key known only at run time, which argument types it takes, as a comparable type
 * and as log text. Both lookups go through one table derived from the EventArgs specialisations,
 * so a new specialisation needs no change here.
 */
#include "game/core/events/EventArgs.h"

#include <array>
#include <utility>

namespace {

template <class Shape>
struct ShapeText;
// Matching on EventShape recovers the argument list from a key's Shape.
template <class... A>
struct ShapeText<EventShape<A...>> {
    static std::string get() { return describeEventShape<A...>(); }
};

struct KeyShape {
    const std::type_info* type;
    std::string (*text)();
};

template <std::size_t... I>
std::array<KeyShape, kUIButtonEventCount> makeShapes(std::index_sequence<I...>) {
    return {KeyShape{&typeid(typename EventArgs<static_cast<UIButtonEvent>(I)>::Shape),
                     &ShapeText<typename EventArgs<static_cast<UIButtonEvent>(I)>::Shape>::get}...};
}

const std::array<KeyShape, kUIButtonEventCount>& shapes() {
    static const auto table = makeShapes(std::make_index_sequence<kUIButtonEventCount>{});
    return table;
}

const KeyShape& shapeOf(UIButtonEvent key) {
    // A number outside the enumeration is treated as a key without arguments.
    static const KeyShape kNoArguments{&typeid(EventShape<>), &ShapeText<EventShape<>>::get};
    const int i = static_cast<int>(key);
    // The range test comes first, since a key cast from an arbitrary number could index outside
    // the table.
    return i >= 0 && i < kUIButtonEventCount ? shapes()[static_cast<std::size_t>(i)] : kNoArguments;
}

}  // namespace

const std::type_info& eventShapeOf(UIButtonEvent key) { return *shapeOf(key).type; }

std::string describeEventShapeOf(UIButtonEvent key) { return shapeOf(key).text(); }
