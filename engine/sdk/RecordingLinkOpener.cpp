/*
 * Keeps the full address in memory but logs it without its query, whose parameters stay out of the
 * log.
 */
#include "engine/sdk/RecordingLinkOpener.h"

#include "engine/core/Log.h"
#include "engine/net/UrlEncoding.h"

namespace engine {

void RecordingLinkOpener::openUrl(const std::string& url) {
    opened.push_back(url);
    log::info(log::concat("link opener: would open ", url::withoutQuery(url)));
}

}  // namespace engine
