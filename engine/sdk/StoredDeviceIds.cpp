/*
 * Loads two ids from a JSON file at construction, makes whichever is unusable and writes both
 * back. After that the ids don't change. Requests for the advertising id are only queued, and
 * dispatch() answers them, so a caller has its request object in hand before the answer arrives.
 */
#include "engine/sdk/StoredDeviceIds.h"

#include "engine/core/FileIO.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/sdk/Uuid.h"

namespace engine {
namespace {

// The id stored under `key`, or empty when it is missing or not a UUID.
std::string storedId(const std::optional<Json>& stored, const char* key) {
    // Every doubt ends in an empty string, which the constructor takes as "make a new one".
    if (!stored || !stored->is_object()) return {};
    auto it = stored->find(key);
    if (it == stored->end() || !it->is_string()) return {};
    std::string id = it->get<std::string>();
    return uuid::isUuid(id) ? id : std::string();
}

}  // namespace

StoredDeviceIds::StoredDeviceIds(std::filesystem::path file, std::optional<std::uint64_t> seed) : file_(std::move(file)) {
    // Must come before the first makeId(), which falls back to system entropy while there is no
    // generator.
    if (seed) generator_.emplace(*seed);

    if (file_.empty()) {
        deviceId_ = makeId();
        advertisingId_ = makeId();
        return;
    }
    std::optional<Json> stored;
    std::error_code ec;
    // With an error code this doesn't throw; a failed check counts as no file.
    const bool exists = std::filesystem::exists(file_, ec);
    std::string unreadable;
    if (exists) {
        fileio::ReadResult read = fileio::readFile(file_);
        if (read.ok())
            stored = parseJson(read.bytes);
        else
            unreadable = read.reason;
    }
    deviceId_ = storedId(stored, "device_id");
    advertisingId_ = storedId(stored, "advertising_id");
    if (!unreadable.empty())
        log::warning(log::concat("device ids: ", file_.string(), " can't be read (", unreadable, "); making new ids"));
    else if (exists && (deviceId_.empty() || advertisingId_.empty()))
        log::warning(log::concat("device ids: ", file_.string(), " is unreadable or incomplete; making new ids"));
    // Two good ids leave the file untouched.
    if (!deviceId_.empty() && !advertisingId_.empty()) return;

    // A good id survives the loss of the other; only the empty one is replaced.
    if (deviceId_.empty()) deviceId_ = makeId();
    if (advertisingId_.empty()) advertisingId_ = makeId();
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    const Json record = {{"device_id", deviceId_}, {"advertising_id", advertisingId_}};
    fileio::writeAtomic(file_, dumpJson(record) + "\n");
}

std::string StoredDeviceIds::makeId() { return generator_ ? uuid::v4(*generator_) : uuid::v4(); }

std::shared_ptr<AdvertisingIdRequest> StoredDeviceIds::requestAdvertisingIdentifier() {
    auto request = std::make_shared<AdvertisingIdRequest>();
    pending_.push_back(request);
    return request;
}

void StoredDeviceIds::dispatch() {
    // Requests made while answers go out land in the emptied queue and wait for the next
    // dispatch().
    auto answering = std::move(pending_);
    pending_.clear();
    for (auto& request : answering) {
        // Read at answer time, so a limit set after the request still applies to it.
        if (trackingLimited_)
            request->answer({"", false, "ad tracking is limited on this device"});
        else
            request->answer({advertisingId_, true, ""});
    }
}

}  // namespace engine
