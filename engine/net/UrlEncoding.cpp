/*
 * Writes text as percent-encoded bytes for addresses and form bodies, and trims addresses for
 * logging. Both encoders share appendEncoded and differ only in how a space comes out.
 */
#include "engine/net/UrlEncoding.h"

namespace engine::url {
namespace {

// Spelled out as ranges so the result does not depend on the locale, as std::isalnum would.
bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

void appendEncoded(std::string& out, std::string_view text, bool spaceAsPlus) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Each byte is made unsigned before its halves index kHex; a negative char would give a
    // negative index. Byte 0xC3 splits into 12 and 3 and becomes "%C3".
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c)) {
            out += ch;
        } else if (c == ' ' && spaceAsPlus) {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
}

}  // namespace

std::string encodeComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendEncoded(out, text, false);
    return out;
}

std::string encodeForm(const HttpFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // After the first field `out` holds at least "=", so this test works even when names are
        // empty. The fields a="x y" and b="" give "a=x+y&b=".
        if (!out.empty()) out += '&';
        appendEncoded(out, name, true);
        out += '=';
        appendEncoded(out, value, true);
    }
    return out;
}

std::string withoutQuery(std::string_view address) {
    const auto cut = address.find_first_of("?#");
    return std::string(cut == std::string_view::npos ? address : address.substr(0, cut));
}

}  // namespace engine::url
