#pragma once
// RecordingLinkOpener: records each address it is asked to open and writes a log line (without
// the query); it never starts a browser or any other program.

#include <string>
#include <vector>

#include "engine/sdk/LinkOpener.h"

namespace engine {

class RecordingLinkOpener final : public LinkOpener {
public:
    void openUrl(const std::string& url) override;

    std::vector<std::string> opened;
};

}  // namespace engine
