#pragma once
// LinkOpener: opens a web address with the system's handler. RecordingLinkOpener stands in.

#include <string>

namespace engine {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual void openUrl(const std::string& url) = 0;
};

}  // namespace engine
