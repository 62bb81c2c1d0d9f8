#pragma once
// EnumNames<E>: the member names of one of the game's numbered enumerations, for the data asset
// (which may name a member instead of giving its number) and for everything named after a
// member (gun icons, weapon templates, sound clips). Each enumeration's header specialises it
// with kFirst, the number of its first member, and kNames, every member's name in number order;
// the members are numbered without gaps.

#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::kFirst;
    EnumNames<E>::kNames;
};

// The member's name, or an empty view for a number that names no member.
template <NamedEnum E>
std::string_view enumName(E value) {
    const long long offset = static_cast<long long>(value) - EnumNames<E>::kFirst;
    if (offset < 0 || offset >= static_cast<long long>(EnumNames<E>::kNames.size())) return {};
    return EnumNames<E>::kNames[static_cast<std::size_t>(offset)];
}

// The member with this exact (case-sensitive) name, or nothing.
template <NamedEnum E>
std::optional<E> enumFromName(std::string_view name) {
    for (std::size_t i = 0; i < EnumNames<E>::kNames.size(); ++i)
        if (EnumNames<E>::kNames[i] == name) return static_cast<E>(EnumNames<E>::kFirst + static_cast<int>(i));
    return std::nullopt;
}
