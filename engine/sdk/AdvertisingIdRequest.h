#pragma once
// AdvertisingIdRequest: the asynchronous advertising-identifier request. Like the platform's, it
// answers later (on a following frame), with the id, whether ad tracking is enabled and an
// error text; a routine waits for it with co_await engine::waitFor(request).

#include <string>

#include "engine/routine/AsyncOperation.h"

namespace engine {

struct AdvertisingId {
    std::string id;               // empty when there is none
    bool trackingEnabled = false;
    std::string error;            // empty on success
};

class AdvertisingIdRequest final : public AsyncOperation {
public:
    // Valid once isDone().
    const AdvertisingId& result() const { return result_; }
    // The device ids service answers with this; a second answer is ignored.
    void answer(AdvertisingId result) {
        if (isDone()) return;
        result_ = std::move(result);
        finish();
    }

private:
    AdvertisingId result_;
};

}  // namespace engine
