/*
 * Rethrows the exception being handled to sort it by type; with none active, the bare throw calls
 * std::terminate.
 */
#include "engine/core/Guard.h"

#include <exception>

#include "engine/log/Log.h"

namespace engine {

void LogCurrentException(std::string_view source) {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Errorf("{} threw: {}", source, e.what());
    } catch (...) {
        Log::Errorf("{} threw something that is not a std::exception", source);
    }
}

}  // namespace engine
