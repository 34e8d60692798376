/*
 * Connects the asset catalog to textures, atlases, sprites and fonts by giving it a function for
 * each type that builds the object from an asset's bytes. Some loaders call back into the catalog
 * for what they depend on: a sprite asks for its texture or atlas, an atlas for its images, a font
 * for its fallback. Those nested loads happen when an asset is loaded, not at registration, so the
 * order of the four registrations does not matter.
 */
#include "engine/render/RenderAssets.h"

#include <charconv>
#include <sstream>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Fonts.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

bool EndsWith(const std::string& s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A view into the asset's own bytes, usable only while d is alive and unchanged.
std::string_view Text(const AssetData& d) {
    return {reinterpret_cast<const char*>(d.bytes.data()), d.bytes.size()};
}

std::shared_ptr<Texture> LoadTexture(const AssetData& d) {
    std::string_view bytes = Text(d);
    // The search for the tag stops after 1024 bytes, so an SVG with a longer preamble is
    // recognised only by its suffix.
    bool svg = EndsWith(d.address, ".svg") || EndsWith(d.filePath, ".svg") ||
               (bytes.substr(0, 1024).find("<svg") != std::string_view::npos);
    return svg ? Texture::FromSvg(bytes, d.address) : Texture::FromImageBytes(bytes, d.address);
}

std::shared_ptr<Sprite> LoadSprite(const AssetData& d) {
    // Without a sub-name the address is the texture's own; with one, it is split into atlas and
    // sprite name, and a failed split or a missing atlas gives null.
    if (d.subName.empty()) return Sprite::FromTexture(Assets::Load<Texture>(d.address), d.address);
    std::string atlasAddress, spriteName;
    if (!SpriteAtlas::SplitSpriteAddress(d.address, atlasAddress, spriteName)) return nullptr;
    auto atlas = Assets::Load<SpriteAtlas>(atlasAddress);
    return atlas ? atlas->GetSprite(spriteName) : nullptr;
}

// Font files are read only from the system's font folder, whatever a descriptor says.
bool IsSystemFontPath(const std::string& path) {
    // rfind with position 0 tests only the start of the path. Refusing ".." anywhere stops a path
    // such as /usr/share/fonts/../x from climbing out of the folder.
    return path.rfind("/usr/share/fonts/", 0) == 0 && path.find("..") == std::string::npos;
}

std::shared_ptr<Font> LoadFont(const AssetData& d) {
    std::istringstream in{std::string(Text(d))};
    std::string path, script, fallback;
    int index = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key.empty() || key[0] == '#') continue;
        if (key == "language") {
            std::string code;
            words >> code;
            // A language or numbers line decides the font at once: later lines are not read, and a
            // face given earlier is ignored.
            return Fonts::ForLanguage(code);
        }
        if (key == "numbers") return Fonts::Numbers();
        if (key == "face") {
            std::string indexWord;
            // The words go by position, so a script is read only after an index. A missing or
            // non-numeric index leaves 0.
            words >> path >> indexWord >> script;
            if (!indexWord.empty())
                std::from_chars(indexWord.data(), indexWord.data() + indexWord.size(), index);
        } else if (key == "fallback") {
            words >> fallback;
        } else {
            // An unknown line is reported but does not stop the load.
            Log::Errorf("The font {} has an unknown line \"{}\"", d.address, line);
        }
    }
    // Also catches a descriptor without a face line, whose path is still empty.
    if (!IsSystemFontPath(path)) {
        Log::Errorf("The font {} must name a face under /usr/share/fonts/", d.address);
        return nullptr;
    }
    // Loaded only once the path has been accepted, so a rejected font does not pull in its
    // fallback.
    std::shared_ptr<Font> next = fallback.empty() ? nullptr : Assets::Load<Font>(fallback);
    return Font::Create(path, index, script, std::move(next), d.address);
}

}  // namespace

void RegisterRenderAssetLoaders() {
    Assets::RegisterLoader<Texture>([](const AssetData& d) { return LoadTexture(d); });
    Assets::RegisterLoader<SpriteAtlas>([](const AssetData& d) {
        // The atlas receives a callback for its images, which sends them through the Texture
        // loader registered above.
        return SpriteAtlas::FromManifest(
            Text(d), d.address, [](const std::string& address) { return Assets::Load<Texture>(address); });
    });
    Assets::RegisterLoader<Sprite>([](const AssetData& d) { return LoadSprite(d); });
    Assets::RegisterLoader<Font>([](const AssetData& d) { return LoadFont(d); });
}

}  // namespace engine
