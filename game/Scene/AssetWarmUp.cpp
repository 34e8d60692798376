#include "game/Scene/AssetWarmUp.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/CanvasDraw.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "game/Map/MapObject.h"
#include "game/System/ResourceManager.h"
#include "game/System/SceneManager.h"
#include "game/System/UserDataManager.h"

namespace {

// The raster scale a picture drawn at unitsPerTexel canvas units a nominal texel draws at; 0 when
// there is no canvas or no such size.
float RasterScale(float unitsPerTexel) {
    const std::vector<engine::Canvas*> canvases = engine::Canvas::RootCanvases();
    if (canvases.empty() || !(unitsPerTexel > 0.0f) || !std::isfinite(unitsPerTexel)) return 0.0f;
    return canvases.front()->scaleFactor() * unitsPerTexel;
}

// The raster a picture drawn at unitsPerTexel canvas units a nominal texel would use.
void MakeRaster(const engine::Texture* texture, float unitsPerTexel) {
    const float scale = RasterScale(unitsPerTexel);
    if (texture != nullptr && scale > 0.0f) texture->RasterFor(scale);
}

}  // namespace

void AssetWarmUp::Fields(engine::FieldVisitor& v) {
    v.Field("comicTextures", comicTextures);
    v.Field("comicPageWidth", comicPageWidth);
    v.Field("mapBackground", mapBackground);
    v.Field("textures", textures);
    v.Field("atlases", atlases);
    v.Field("atlasSpriteSide", atlasSpriteSide);
    v.Field("afterComic", afterComic);
    v.Field("keepAtlasSpritesMade", keepAtlasSpritesMade);
    v.Field("keptScreens", keptScreens);
}

void AssetWarmUp::Start() {
    // Only the list is made here: at start-up this runs before the first frame.
    const UserDataManager* user = UserDataManager::Instance();
    if (user && user->CheckTutorial(TutorialType::Cartoon)) {
        for (const std::string& address : comicTextures) _queue.push_back({Kind::Texture, address, {}});
        if (comicPageWidth > 0.0f && !comicTextures.empty())
            _queue.push_back({Kind::PageRaster, comicTextures.front(), {}});
    }
    if (mapBackground && user) {
        _queue.push_back(
            {Kind::Texture, MapObject::BackgroundAddress(user->GetApplayDeco(DecoType::Theme)), {}});
    }
    for (const std::string& address : textures) _queue.push_back({Kind::Texture, address, {}});
    for (const std::string& atlas : atlases) _queue.push_back({Kind::Atlas, atlas, {}});
}

void AssetWarmUp::Update() {
    if (!_seenFrame) {
        _seenFrame = true;
        return;
    }
    using BasePlatform::BaseSystem::SceneManager;
    if (!ResourceManager::CheckGate()) return;
    if (SceneManager::CheckInstance() && SceneManager::Instance()->IsChanging()) return;
    if (_next >= _queue.size()) {
        if (keepAtlasSpritesMade) _KeepMade();
        _KeepScreens();
        return;
    }
    // While the comic is read, its pages are what is drawn: what is made now would be the oldest
    // in the raster budget by the time it is needed.
    if (afterComic) {
        const UserDataManager* user = UserDataManager::Instance();
        if (user && user->CheckTutorial(TutorialType::Cartoon)) return;
    }
    // Copied: an atlas's step appends to the queue.
    const Step step = _queue[_next++];
    _Run(step);
}

void AssetWarmUp::_Run(const Step& step) {
    ResourceManager* resources = ResourceManager::Instance();
    if (!resources) return;
    switch (step.kind) {
        case Kind::Texture:
            resources->LoadAsset<engine::Texture>(step.name);
            break;
        case Kind::Atlas: {
            const std::string address = resources->AtlasAddress(step.name);
            auto atlas = address.empty() ? nullptr : resources->LoadAsset<engine::SpriteAtlas>(address);
            if (!atlas) return;
            for (std::string& sprite : atlas->spriteNames())
                _queue.push_back({Kind::AtlasSprite, step.name, std::move(sprite)});
            break;
        }
        case Kind::AtlasSprite: {
            auto sprite = resources->LoadSpriteFromAtlas(step.name, step.sprite);
            if (sprite && sprite->texture() && atlasSpriteSide > 0.0f) {
                const float units = atlasSpriteSide / std::max(sprite->rect().width, sprite->rect().height);
                MakeRaster(sprite->texture().get(), units);
                if (keepAtlasSpritesMade) _made.emplace_back(sprite->texture(), units);
            }
            break;
        }
        case Kind::PageRaster: {
            auto texture = resources->LoadAsset<engine::Texture>(step.name);
            // Drawn comicPageWidth canvas units wide, as the comic draws its pages.
            if (texture) MakeRaster(texture.get(), comicPageWidth / static_cast<float>(texture->width()));
            break;
        }
    }
}

void AssetWarmUp::_KeepMade() {
    // One looked over a frame, and at most one made.
    if (_made.empty()) return;
    if (_nextMade >= _made.size()) _nextMade = 0;
    const auto& [texture, units] = _made[_nextMade++];
    const float scale = RasterScale(units);
    if (scale > 0.0f && !texture->HasRasterFor(scale)) texture->RasterFor(scale);
}

void AssetWarmUp::_KeepScreens() {
    if (keptScreens.empty() || --_framesToScreenLook > 0) return;
    _framesToScreenLook = kScreenLookFrames;
    for (engine::Canvas* canvas : engine::Canvas::RootCanvases())
        for (engine::Transform* child : canvas->transform()->children()) {
            engine::GameObject* go = child->gameObject();
            if (go->isDestroyed()) continue;
            std::string_view name = go->name;
            if (name.ends_with("(Clone)")) name.remove_suffix(7);  // a screen made from its template
            if (std::find(keptScreens.begin(), keptScreens.end(), name) == keptScreens.end()) continue;
            // Listed afresh at each look: the screen's textures are its own to change meanwhile. Those
            // made are used, the largest last, so the budget lets go of pictures drawn less lately
            // (and of this screen's small ones) first; of those let go all the same, the largest is
            // made again (a small one costs its frame little).
            std::vector<std::pair<std::pair<const engine::Texture*, float>, float>> byArea;
            for (const auto& wanted : engine::RastersAhead(child)) {
                const auto& [texture, scale] = wanted;
                byArea.emplace_back(wanted, static_cast<float>(texture->width()) *
                                                static_cast<float>(texture->height()) * scale * scale);
            }
            std::stable_sort(byArea.begin(), byArea.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; });
            const engine::Texture* largest = nullptr;
            float largestScale = 0.0f;
            for (const auto& [wanted, area] : byArea) {
                const auto& [texture, scale] = wanted;
                if (texture->HasRasterFor(scale)) {
                    texture->RasterFor(scale);
                } else {
                    largest = texture;
                    largestScale = scale;
                }
            }
            if (largest != nullptr) largest->StartRasterFor(largestScale);  // one a look
        }
}
