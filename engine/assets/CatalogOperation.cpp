#include "engine/assets/CatalogOperation.h"

namespace engine {

CatalogOperation::CatalogOperation() : _state(std::make_shared<State>()) {
    _state->done = true;
}

CatalogOperation CatalogOperation::Pending(AsyncOperation* op) {
    CatalogOperation h;
    // An operation not made by an Engine cannot be kept; it is then the producer's to keep alive.
    h._state->operation = op ? op->Keep() : nullptr;
    if (op && !h._state->operation)
        h._state->operation = std::shared_ptr<AsyncOperation>(op, [](AsyncOperation*) {});
    h._state->done = false;
    return h;
}

CatalogOperation CatalogOperation::Failed(std::string error) {
    CatalogOperation h;
    h._state->error = std::move(error);
    return h;
}

void CatalogOperation::Finish(bool ok, std::vector<std::string> catalogIds, std::string error) const {
    if (_state->done) return;
    _state->ok = ok;
    _state->catalogIds = std::move(catalogIds);
    _state->error = std::move(error);
    _state->done = true;
    if (_state->operation) _state->operation->Complete();
}

}  // namespace engine
