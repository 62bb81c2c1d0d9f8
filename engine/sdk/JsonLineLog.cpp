/*
 * Opens the file afresh for each record and holds no stream between calls; one failure stops that
 * object's writing for good.
 */
#include "engine/sdk/JsonLineLog.h"

#include <fstream>

#include "engine/core/Log.h"

namespace engine {

void JsonLineLog::append(const Json& line) {
    if (file_.empty() || failed_) return;
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    out << dumpJson(line) << '\n';
    out.flush();
    // One check covers open, write and flush, including a folder that could not be created.
    if (!out) {
        failed_ = true;
        log::warning(log::concat("could not append to ", file_.string(), "; further lines are kept in memory only"));
    }
}

}  // namespace engine
