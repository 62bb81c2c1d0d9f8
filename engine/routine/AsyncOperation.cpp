/*
 * Holds completion callbacks until the operation finishes, then runs them once in the order they
 * were added.
 */
#include "engine/routine/AsyncOperation.h"

namespace engine {

void AsyncOperation::onCompleted(std::function<void()> callback) {
    if (!callback) return;
    if (done_) {
        callback();
        return;
    }
    callbacks_.push_back(std::move(callback));
}

void AsyncOperation::finish() {
    if (done_) return;
    // Set before the callbacks run, so one that calls finish() again changes nothing.
    done_ = true;
    progress_ = 1.0f;
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& c : callbacks) c();
}

}  // namespace engine
