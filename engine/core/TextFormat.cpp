#include "engine/core/TextFormat.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Longest precision a code may ask for; more is clamped (no text needs it, and it bounds memory).
constexpr int kMaxPrecision = 100;

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// A code is a standard one when it is one letter followed by nothing but digits ("F2", "d2").
struct StandardCode {
    char letter = 0;  // upper case
    bool lowerCase = false;
    std::optional<int> precision;
};

std::optional<StandardCode> parseStandard(std::string_view code) {
    if (code.empty() || !isLetter(code[0])) return std::nullopt;
    if (!std::all_of(code.begin() + 1, code.end(), isDigit)) return std::nullopt;
    StandardCode out;
    out.letter = upper(code[0]);
    out.lowerCase = code[0] != out.letter;
    if (code.size() > 1) {
        int p = 0;
        for (char c : code.substr(1)) p = std::min(p * 10 + (c - '0'), kMaxPrecision);
        out.precision = p;
    }
    return out;
}

// Adds one unit in the last place to a string of decimal digits with at most one '.'.
void incrementDecimal(std::string& s) {
    for (std::size_t i = s.size(); i-- > 0;) {
        if (s[i] == '.') continue;
        if (s[i] < '9') {
            ++s[i];
            return;
        }
        s[i] = '0';
    }
    s.insert(s.begin(), '1');
}

// True when |value| x 10^decimals lies exactly halfway between two integers. The value is m x 2^e
// with m an integer; times 10^decimals x 2 it is an odd integer exactly when the twos in
// m x 5^decimals x 2^(decimals + 1) are exactly the twos that 2^e takes away.
bool isExactHalf(double magnitude, int decimals) {
    if (magnitude == 0.0 || !std::isfinite(magnitude)) return false;
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int e = exponent - 53;
    if (e >= 0) return false;
    return std::countr_zero(mantissa) + decimals + 1 == -e;
}

// |value| with exactly `decimals` decimals, rounded from its exact stored value with halves away
// from zero (fmt rounds halves to even, so those are corrected here).
std::string fixedMagnitude(double magnitude, int decimals) {
    if (!isExactHalf(magnitude, decimals)) return fmt::format("{:.{}f}", magnitude, decimals);
    std::string s = fmt::format("{:.{}f}", magnitude, decimals + 1);  // exact: ends in '5'
    s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    incrementDecimal(s);
    return s;
}

// A number as sign, integer digits and decimals, before any layout.
struct Fixed {
    bool negative = false;
    std::string whole;     // at least one digit
    std::string decimals;  // exactly the number asked for
};

std::string groupThousands(const std::string& digits) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

bool allZero(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == '0'; });
}

std::string specialReal(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

// The shortest digits that read back as the same float or double, and the decimal exponent of the
// first one: 62.5 -> "625", 1.
struct Shortest {
    std::string digits;
    int exponent = 0;
};

Shortest decompose(const char* text, const char* end) {
    Shortest out;
    const char* p = text;
    for (; p != end && *p != 'e'; ++p)
        if (isDigit(*p)) out.digits += *p;
    if (p != end) {
        ++p;  // past 'e'
        if (p != end && *p == '+') ++p;
        std::from_chars(p, end, out.exponent);
    }
    while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
    return out;
}

// Scientific digits of |v|: with `significant` digits, or the shortest round-trip ones when 0.
Shortest scientificDigits(double magnitude, bool asFloat, int significant) {
    char buf[160];
    std::to_chars_result r{};
    if (significant <= 0) {
        r = asFloat ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(magnitude), std::chars_format::scientific)
                    : std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    } else {
        r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, significant - 1);
    }
    return decompose(buf, r.ptr);
}

std::string exponentText(int exponent, int minDigits) {
    std::string digits = std::to_string(std::abs(exponent));
    if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');
    return (exponent < 0 ? "-" : "+") + digits;
}

// Lays out significant digits as the general form does: positional unless the exponent is at
// least `scientificFrom` or below -4 (0.0001 stays, 0.00001 is 1E-05).
std::string generalLayout(bool negative, const Shortest& s, int scientificFrom, char e) {
    std::string out = negative ? "-" : "";
    if (s.digits == "0") return "0";
    if (s.exponent >= scientificFrom || s.exponent < -4) {
        out += s.digits[0];
        if (s.digits.size() > 1) out += '.' + s.digits.substr(1);
        out += e;
        out += exponentText(s.exponent, 2);
        return out;
    }
    if (s.exponent < 0) {
        out += "0." + std::string(static_cast<std::size_t>(-s.exponent - 1), '0') + s.digits;
        return out;
    }
    const auto wholeCount = static_cast<std::size_t>(s.exponent + 1);
    if (s.digits.size() <= wholeCount) {
        out += s.digits + std::string(wholeCount - s.digits.size(), '0');
    } else {
        out += s.digits.substr(0, wholeCount) + '.' + s.digits.substr(wholeCount);
    }
    return out;
}

// Writes a real number through the custom digit marks of `code` ("00", "#,##0.0#").
struct CustomCode {
    std::string prefix, suffix;
    int minWhole = 0;     // '0' marks from the first one to the decimal point
    bool grouped = false;
    int minDecimals = 0;  // up to the last '0' after the point
    int maxDecimals = 0;  // every mark after the point
    bool hasDigits = false;
};

CustomCode parseCustom(std::string_view code) {
    CustomCode out;
    // Literal characters: quoted runs and backslash escapes are copied without their quotes.
    auto literal = [&](std::size_t& i, std::string& to) {
        const char c = code[i];
        if ((c == '\'' || c == '"')) {
            const std::size_t close = code.find(c, i + 1);
            const std::size_t stop = close == std::string_view::npos ? code.size() : close;
            to.append(code.substr(i + 1, stop - i - 1));
            i = stop;
        } else if (c == '\\' && i + 1 < code.size()) {
            to += code[++i];
        } else {
            to += c;
        }
    };
    std::size_t i = 0;
    for (; i < code.size() && code[i] != '0' && code[i] != '#' && code[i] != '.'; ++i) literal(i, out.prefix);
    bool afterPoint = false;
    bool seenZero = false;
    for (; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '0' || c == '#') {
            out.hasDigits = true;
            if (afterPoint) {
                ++out.maxDecimals;
                if (c == '0') out.minDecimals = out.maxDecimals;
            } else {
                seenZero = seenZero || c == '0';
                if (seenZero) ++out.minWhole;
            }
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
        } else if (c == ',' && !afterPoint && i + 1 < code.size() && (code[i + 1] == '0' || code[i + 1] == '#')) {
            out.grouped = true;
        } else {
            break;
        }
    }
    for (; i < code.size(); ++i) literal(i, out.suffix);
    return out;
}

// The number a FormatArg holds, with the pieces every code writes it from.
struct Number {
    FormatArg::Kind kind;
    std::int64_t signedValue;
    std::uint64_t unsignedValue;
    double real;
    bool isReal;
    bool asFloat;
    bool negative;

    Number(FormatArg::Kind kind, std::int64_t signedValue, std::uint64_t unsignedValue, double real)
        : kind(kind),
          signedValue(signedValue),
          unsignedValue(unsignedValue),
          real(real),
          isReal(kind == FormatArg::Kind::Float || kind == FormatArg::Kind::Double),
          asFloat(kind == FormatArg::Kind::Float),
          negative(isReal ? std::signbit(real) && real != 0.0 : (kind == FormatArg::Kind::Signed && signedValue < 0)) {}

    // Magnitude of an integer as digits (exact for the whole 64-bit range).
    std::string integerDigits() const {
        if (kind == FormatArg::Kind::Unsigned) return std::to_string(unsignedValue);
        const std::uint64_t m = signedValue < 0 ? ~static_cast<std::uint64_t>(signedValue) + 1
                                                : static_cast<std::uint64_t>(signedValue);
        return std::to_string(m);
    }
    Fixed fixed(int decimals) const {
        Fixed f;
        if (isReal) {
            const std::string s = fixedMagnitude(std::fabs(real), decimals);
            const std::size_t point = s.find('.');
            f.whole = s.substr(0, point);
            f.decimals = point == std::string::npos ? "" : s.substr(point + 1);
        } else {
            f.whole = integerDigits();
            f.decimals.assign(static_cast<std::size_t>(decimals), '0');
        }
        f.negative = negative && !(allZero(f.whole) && allZero(f.decimals));
        return f;
    }
    std::string shortestGeneral() const {
        if (!isReal) return (negative ? "-" : "") + integerDigits();
        if (!std::isfinite(real)) return specialReal(real);
        return generalLayout(negative, scientificDigits(std::fabs(real), asFloat, 0), asFloat ? 7 : 15, 'E');
    }
    // The value as a double, for the codes that write integers through the real layouts.
    double asDouble() const {
        return isReal ? real
                      : (kind == FormatArg::Kind::Unsigned ? static_cast<double>(unsignedValue)
                                                            : static_cast<double>(signedValue));
    }
};

std::string join(const Fixed& f, bool grouped) {
    std::string out = f.negative ? "-" : "";
    out += grouped ? groupThousands(f.whole) : f.whole;
    if (!f.decimals.empty()) out += '.' + f.decimals;
    return out;
}

// "D": an integer's digits, zero-padded to the precision.
std::string decimalText(const Number& n, int precision) {
    std::string digits = n.integerDigits();
    if (static_cast<int>(digits.size()) < precision) digits.insert(0, precision - digits.size(), '0');
    return (n.negative ? "-" : "") + digits;
}

// "X" / "x": an integer's bits in hexadecimal, zero-padded to the precision.
std::string hexText(const Number& n, const StandardCode& standard, int precision) {
    std::uint64_t bits =
        n.kind == FormatArg::Kind::Unsigned ? n.unsignedValue : static_cast<std::uint64_t>(n.signedValue);
    // A negative value that fits 32 bits is written as the 32-bit pattern.
    if (n.kind == FormatArg::Kind::Signed && n.signedValue < 0 &&
        n.signedValue >= std::numeric_limits<std::int32_t>::min())
        bits &= 0xFFFFFFFFu;
    std::string digits = standard.lowerCase ? fmt::format("{:x}", bits) : fmt::format("{:X}", bits);
    if (static_cast<int>(digits.size()) < precision) digits.insert(0, precision - digits.size(), '0');
    return digits;
}

// "G": `precision` significant digits, positional or scientific as the general form chooses.
std::string generalText(const Number& n, const StandardCode& standard, int precision) {
    if (precision <= 0) return n.shortestGeneral();
    if (!n.isReal && static_cast<int>(n.integerDigits().size()) <= precision) return n.shortestGeneral();
    const double v = n.asDouble();
    const Shortest s = scientificDigits(std::fabs(v), false, precision);
    return generalLayout(n.negative, s, precision, standard.lowerCase ? 'e' : 'E');
}

// "E": one digit, `precision` decimals (6 by default) and a signed exponent of at least 3 digits.
std::string scientificText(const Number& n, const StandardCode& standard, int precision) {
    const double v = n.asDouble();
    const int decimals = precision < 0 ? 6 : precision;
    Shortest s = scientificDigits(std::fabs(v), false, decimals + 1);
    if (v == 0.0) s.exponent = 0;
    s.digits.resize(static_cast<std::size_t>(decimals + 1), '0');
    std::string out = n.negative ? "-" : "";
    out += s.digits[0];
    if (decimals > 0) out += '.' + s.digits.substr(1);
    out += standard.lowerCase ? 'e' : 'E';
    return out + exponentText(s.exponent, 3);
}

// A standard code: a letter and an optional precision ("F2", "d8").
std::string standardText(const Number& n, const StandardCode& standard, std::string_view code) {
    const int precision = standard.precision.value_or(-1);
    switch (standard.letter) {
        case 'D':
            if (n.isReal) break;
            return decimalText(n, precision);
        case 'X':
            if (n.isReal) break;
            return hexText(n, standard, precision);
        case 'F':
            return join(n.fixed(precision < 0 ? 2 : precision), false);
        case 'N':
            return join(n.fixed(precision < 0 ? 2 : precision), true);
        case 'R':
            return n.shortestGeneral();
        case 'G':
            return generalText(n, standard, precision);
        case 'E':
            return scientificText(n, standard, precision);
        default:
            log::warning(log::concat("Text format: unknown number code \"", code, "\"; writing the plain number"));
            return n.shortestGeneral();
    }
    log::warning(log::concat("Text format: code \"", code, "\" is for whole numbers, not ", n.shortestGeneral(),
                             "; writing the plain number"));
    return n.shortestGeneral();
}

// A custom code: digit marks between literal text ("00", "#,##0.0#", "'x'0").
std::string customText(const Number& n, const CustomCode& custom) {
    if (!custom.hasDigits) return custom.prefix + custom.suffix;  // all literal: the value isn't shown
    Fixed f = n.fixed(custom.maxDecimals);
    while (static_cast<int>(f.decimals.size()) > custom.minDecimals && f.decimals.back() == '0') f.decimals.pop_back();
    f.whole.erase(0, std::min(f.whole.find_first_not_of('0'), f.whole.size()));
    if (static_cast<int>(f.whole.size()) < custom.minWhole) f.whole.insert(0, custom.minWhole - f.whole.size(), '0');
    std::string out = f.negative ? "-" : "";
    out += custom.prefix;
    out += custom.grouped ? groupThousands(f.whole) : f.whole;
    if (!f.decimals.empty()) out += '.' + f.decimals;
    return out + custom.suffix;
}

}  // namespace

std::string FormatArg::toText(std::string_view code) const {
    if (kind_ == Kind::Text) return std::string(text_);
    if (kind_ == Kind::Bool) return signed_ ? "True" : "False";

    const Number n(kind_, signed_, unsigned_, real_);
    if (code.empty()) return n.shortestGeneral();
    if (n.isReal && !std::isfinite(n.real)) return specialReal(n.real);
    if (const auto standard = parseStandard(code)) return standardText(n, *standard, code);
    return customText(n, parseCustom(code));
}

namespace {

std::size_t codePoints(std::string_view s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// One "{index[,width][:code]}" without its braces; nothing when it is not well formed.
struct Placeholder {
    std::size_t index = 0;
    int width = 0;
    std::string_view code;
};

std::optional<Placeholder> parsePlaceholder(std::string_view body) {
    Placeholder p;
    std::size_t i = 0;
    if (i == body.size() || !isDigit(body[i])) return std::nullopt;
    for (; i < body.size() && isDigit(body[i]); ++i) {
        p.index = p.index * 10 + static_cast<std::size_t>(body[i] - '0');
        if (p.index > 1'000'000) return std::nullopt;
    }
    while (i < body.size() && body[i] == ' ') ++i;
    if (i < body.size() && body[i] == ',') {
        ++i;
        while (i < body.size() && body[i] == ' ') ++i;
        const bool left = i < body.size() && body[i] == '-';
        if (left) ++i;
        if (i == body.size() || !isDigit(body[i])) return std::nullopt;
        int w = 0;
        for (; i < body.size() && isDigit(body[i]); ++i) w = std::min(w * 10 + (body[i] - '0'), 10'000);
        p.width = left ? -w : w;
        while (i < body.size() && body[i] == ' ') ++i;
    }
    if (i < body.size() && body[i] == ':') {
        p.code = body.substr(i + 1);
        i = body.size();
    }
    if (i != body.size()) return std::nullopt;
    return p;
}

}  // namespace

std::string formatText(std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    bool bad = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') ++i;
            else bad = true;  // a lone '}' is kept as it stands
            out += '}';
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        const std::size_t close = pattern.find('}', i + 1);
        if (close == std::string_view::npos) {
            bad = true;
            out.append(pattern.substr(i));
            break;
        }
        const auto placeholder = parsePlaceholder(pattern.substr(i + 1, close - i - 1));
        if (!placeholder || placeholder->index >= args.size()) {
            bad = true;
            out.append(pattern.substr(i, close - i + 1));
            i = close;
            continue;
        }
        std::string value = args[placeholder->index].toText(placeholder->code);
        const std::size_t width = static_cast<std::size_t>(std::abs(placeholder->width));
        const std::size_t length = codePoints(value);
        if (length < width) {
            if (placeholder->width > 0) value.insert(0, width - length, ' ');
            else value.append(width - length, ' ');
        }
        out += value;
        i = close;
    }
    if (bad)
        log::warning(log::concat("Text format: \"", pattern, "\" has a malformed placeholder or one past its ",
                                 args.size(), " argument(s); it is shown as written"));
    return out;
}

}  // namespace engine
