#pragma once
// Percent-encoding for the parts of an address and for form bodies. Callers that put player text
// or identifiers into a query (a score update address, a form field) encode it here first, so a
// "&", "=" or non-ASCII byte can't change the meaning of the request.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Form fields in the order they are sent.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

namespace url {

// Every byte except the unreserved A-Z a-z 0-9 - . _ ~ becomes %XX (upper-case hex); UTF-8 text is
// encoded byte by byte. Safe for a query value or a path segment.
std::string encodeComponent(std::string_view text);
// application/x-www-form-urlencoded: name=value pairs joined by "&", a space as "+", every other
// reserved or non-ASCII byte as %XX. Names and values are encoded alike; the order is kept.
std::string encodeForm(const HttpFields& fields);
// The address without its query and fragment ("http://h:1/p?adid=x" -> "http://h:1/p"), for log
// lines: queries carry identifiers that must not reach the log.
std::string withoutQuery(std::string_view address);

}  // namespace url
}  // namespace engine
