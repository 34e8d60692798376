/*
 * Keeps one process-wide table from file name to dlopen handle, which Open fills and nothing
 * empties; Find looks up a symbol in such a handle.
 */
#include "engine/assets/LoadedLibrary.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace engine::LoadedLibrary {

void* Open(const std::string& fileName, std::string& error) {
    static std::mutex lock;
    static std::map<std::string, void*> opened;
    // Held through dlopen as well, so two threads asking for one name cannot both open it.
    std::lock_guard<std::mutex> guard(lock);
    if (auto found = opened.find(fileName); found != opened.end()) return found->second;
    void* library = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* why = dlerror();
        error = fileName + " could not be opened: " + (why ? why : "no reason given");
        return nullptr;
    }
    opened.emplace(fileName, library);
    return library;
}

void* Find(void* library, const char* name) {
    return library ? dlsym(library, name) : nullptr;
}

}  // namespace engine::LoadedLibrary
