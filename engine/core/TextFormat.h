#pragma once
// Text formatting for everything the game shows: numbered placeholders ("Lv:{0}", "{0:D2}:{1:D2}")
// filled from a list of values, and numbers written with a format code ("F2", "N0", "00").
// Culture-invariant everywhere: "." is the decimal point and "," the group separator, whatever
// the machine's locale. Never throws: a bad pattern is logged and written as it stands.
//
// Placeholders: "{index[,width][:code]}". `width` pads to that many characters, on the left when
// positive and on the right when negative. "{{" and "}}" are literal braces.
//
// Number codes (letters in either case, optional precision digits after them):
//   D[n]  integer, at least n digits ("D2": 7 -> "07", -7 -> "-07"); a real number is written in
//         the general form instead, with a warning
//   F[n]  fixed point with n decimals (default 2)
//   N[n]  like F, with "," between groups of three integer digits ("N0": 1234567 -> "1,234,567")
//   G[n]  general: n significant digits, or with no n the shortest text that reads back as the
//         same value (a float as a float, a double as a double); exponent form "1E+15" for very
//         large or small values
//   R     the shortest round-trip text, the same as G without n
//   E[n]  exponent form with n decimals (default 6): 1234.5 "E2" -> "1.23E+003"
//   X[n]  an integer in hexadecimal, at least n digits ("x" lower case, "X" upper case)
//   custom: '0' (a digit, always shown), '#' (a digit, shown when it matters), '.' and ','
//         between the digit marks ("00": 5 -> "05", "#,##0.0#"); other characters are copied.
// With no code an integer is plain, a real number takes the shortest round-trip text. Rounding to
// a number of decimals uses the exact stored value and sends a half away from zero (2.5 "F0" ->
// "3", 0.125 "F2" -> "0.13", but 1.005 "F2" -> "1.00", since the stored 1.005 is a little less).
// A negative value that rounds to zero loses its sign (-0.4 "F0" -> "0"). Infinities and NaN are
// "Infinity", "-Infinity" and "NaN".

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// One value handed to formatText. Built implicitly from numbers, bools and text; it refers to text
// without copying it, so it lives only for the call it is made for.
class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Float, Double, Bool, Text };

    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_signed_v<T>)
    FormatArg(T v) : kind_(Kind::Signed), signed_(v) {}
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_unsigned_v<T>)
    FormatArg(T v) : kind_(Kind::Unsigned), unsigned_(v) {}
    FormatArg(float v) : kind_(Kind::Float), real_(v) {}
    FormatArg(double v) : kind_(Kind::Double), real_(v) {}
    FormatArg(bool v) : kind_(Kind::Bool), signed_(v ? 1 : 0) {}  // "True" / "False"
    FormatArg(std::string_view v) : kind_(Kind::Text), text_(v) {}
    FormatArg(const char* v) : kind_(Kind::Text), text_(v ? v : "") {}
    FormatArg(const std::string& v) : kind_(Kind::Text), text_(v) {}

    // The value written with a number code (see the top of this file); text and bools ignore it.
    std::string toText(std::string_view code = {}) const;

private:
    Kind kind_;
    std::int64_t signed_ = 0;
    std::uint64_t unsigned_ = 0;
    double real_ = 0.0;  // a float is held exactly, and written as a float
    std::string_view text_;
};

// Fills the numbered placeholders of `pattern` from `args`. A placeholder whose index has no
// argument, or an unclosed brace, is logged once per call and copied into the result as written.
std::string formatText(std::string_view pattern, std::span<const FormatArg> args);

template <class... Args>
std::string formatText(std::string_view pattern, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return formatText(pattern, std::span<const FormatArg>());
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return formatText(pattern, std::span<const FormatArg>(list));
    }
}

// One number with one code: formatNumber(2.5, "F0") is "3".
inline std::string formatNumber(FormatArg value, std::string_view code = {}) { return value.toText(code); }

}  // namespace engine
