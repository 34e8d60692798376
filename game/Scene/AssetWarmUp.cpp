#include "game/Scene/AssetWarmUp.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "game/Map/MapObject.h"
#include "game/System/ResourceManager.h"
#include "game/System/SceneManager.h"
#include "game/System/UserDataManager.h"

void AssetWarmUp::Fields(engine::FieldVisitor& v) {
    v.Field("comicTextures", comicTextures);
    v.Field("comicPageWidth", comicPageWidth);
    v.Field("mapBackground", mapBackground);
    v.Field("textures", textures);
    v.Field("atlases", atlases);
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
    if (_next >= _queue.size() || !ResourceManager::CheckGate()) return;
    if (SceneManager::CheckInstance() && SceneManager::Instance()->IsChanging()) return;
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
        case Kind::AtlasSprite:
            resources->LoadSpriteFromAtlas(step.name, step.sprite);
            break;
        case Kind::PageRaster: {
            auto texture = resources->LoadAsset<engine::Texture>(step.name);
            const std::vector<engine::Canvas*> canvases = engine::Canvas::RootCanvases();
            if (!texture || canvases.empty() || texture->width() <= 0) return;
            // Drawn comicPageWidth canvas units wide, as the comic draws its pages.
            texture->RasterFor(canvases.front()->scaleFactor() * comicPageWidth /
                               static_cast<float>(texture->width()));
            break;
        }
    }
}
