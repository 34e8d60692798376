/*
 * Demangles a type's name and cuts its namespaces, so BasePlatform::BaseSystem::Main becomes Main.
 */
#include "game/System/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace BasePlatform::Pattern {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with malloc, so the buffer must go back through free.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace BasePlatform::Pattern
