/*
 * Holds completion callbacks until Complete fires them once, in order; after that AddCompleted
 * calls new ones directly and SetProgress has no effect.
 */
#include "engine/task/AsyncOperation.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/log/Log.h"

namespace engine {

AsyncOperation* AsyncOperation::Create() {
    Engine* e = Engine::Current();
    if (e == nullptr) {
        Log::Error("AsyncOperation::Create: no Engine is running");
        return nullptr;
    }
    return e->NewOperation();
}

void AsyncOperation::AddCompleted(std::function<void(AsyncOperation*)> callback) {
    if (!callback) return;
    if (_done) {
        callback(this);
        return;
    }
    _completed.push_back(std::move(callback));
}

void AsyncOperation::SetProgress(float progress) {
    if (_done) return;
    // Written as a negated test so that NaN, which fails every comparison, also becomes 0.
    if (!(progress >= 0.0f)) progress = 0.0f;
    _progress = progress < 0.999f ? progress : 0.999f;
}

void AsyncOperation::Complete() {
    if (_done) return;
    // Set before the callbacks run, so a nested Complete returns at once.
    _done = true;
    // Callbacks may add callbacks (those run at once) or complete other operations.
    auto callbacks = std::move(_completed);
    _completed.clear();
    for (auto& cb : callbacks) {
        // Caught one by one, so a throwing callback does not keep the later ones from running.
        try {
            cb(this);
        } catch (...) {
            LogCurrentException("AsyncOperation completion callback");
        }
    }
}

}  // namespace engine
