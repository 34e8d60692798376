/*
 * Keeps address-to-builder and address-to-file tables in one process-wide registry and turns
 * entries into objects or decoded clips on first request. Later requests get the cached result
 * until the address is registered again or, for a template, the object is gone. Nothing locks the
 * tables, so registration and lookup belong on one thread.
 */
#include "game/Sound/SoundAssets.h"

#include <filesystem>
#include <map>
#include <system_error>

#include "engine/audio/WavFile.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "game/Sound/AudioEvent.h"

namespace Tavo::Sound::SoundAssets {

namespace {

struct TemplateEntry {
    std::function<engine::GameObject*()> build;
    engine::Ref<engine::GameObject> built;  // reads null once its Engine is gone: built again
};

// The maps sort by address, so order keeps the registration order apart. std::less<> lets a
// string_view search without building a string.
struct Registry {
    std::vector<std::string> order;
    std::map<std::string, TemplateEntry, std::less<>> templates;
    std::map<std::string, std::string, std::less<>> clipFiles;
    std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> clips;
    std::string clipFolder;
};

// Built on the first call, so registering from another file's static initialiser works too.
Registry& State() {
    static Registry registry;
    return registry;
}

std::string DefaultClipFolder() {
    std::error_code error;
    // Linux link to the running binary: /opt/game/run gives /opt/game/content/Sound. If it can't
    // be read, the fallback is relative to the working directory.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "content/Sound";
    return (exe.parent_path() / "content" / "Sound").string();
}

}  // namespace

void RegisterTemplate(std::string address, std::function<engine::GameObject*()> build) {
    Registry& s = State();
    auto it = s.templates.find(address);
    if (it == s.templates.end()) {
        s.order.push_back(address);
        s.templates.emplace(std::move(address), TemplateEntry{std::move(build), {}});
    } else {
        // Also clears the built object, so the next load runs the new builder; the address keeps
        // its place in order.
        it->second = TemplateEntry{std::move(build), {}};
    }
}

engine::GameObject* LoadTemplate(std::string_view address) {
    Registry& s = State();
    auto it = s.templates.find(address);
    if (it == s.templates.end() || !it->second.build) {
        engine::Log::Errorf("[Sound] no template at {}", address);
        return nullptr;
    }
    if (engine::GameObject* go = it->second.built.Get()) return go;
    engine::GameObject* go = it->second.build();
    it->second.built = go;
    return go;
}

AudioEvent* LoadEvent(std::string_view address) {
    engine::GameObject* go = LoadTemplate(address);
    if (!go) return nullptr;
    auto* event = go->GetComponent<AudioEvent>();
    if (!event) engine::Log::Errorf("[Sound] the template at {} has no AudioEvent", address);
    return event;
}

std::vector<std::string> TemplateAddresses() { return State().order; }

void RegisterClip(std::string address, std::string filePath) {
    Registry& s = State();
    // Drops the decoded clip so the next load reads the new file; holders of the old clip keep it.
    s.clips.erase(address);
    s.clipFiles[std::move(address)] = std::move(filePath);
}

std::shared_ptr<const engine::AudioClip> LoadClip(std::string_view address) {
    Registry& s = State();
    if (auto it = s.clips.find(address); it != s.clips.end()) return it->second;
    auto file = s.clipFiles.find(address);
    if (file == s.clipFiles.end()) {
        engine::Log::Errorf("[Sound] no clip at {}", address);
        return nullptr;
    }
    std::filesystem::path path(file->second);
    // The folder matters only when a clip is decoded; changing it later leaves cached clips as
    // they are.
    if (path.is_relative()) path = std::filesystem::path(ClipFolder()) / path;
    std::shared_ptr<const engine::AudioClip> clip = engine::WavFile::Load(path.string());
    // Failures are not cached, so a file that appears later can still load.
    if (clip) s.clips.emplace(std::string(address), clip);
    return clip;
}

void SetClipFolder(std::string folder) { State().clipFolder = std::move(folder); }

std::string ClipFolder() {
    const std::string& folder = State().clipFolder;
    return folder.empty() ? DefaultClipFolder() : folder;
}

}  // namespace Tavo::Sound::SoundAssets
