/*
 * Registers the loader that turns an asset's bytes into a SkeletonModel, finding sprites by atlas
 * and name.
 */
#include "engine/anim/SkeletonText.h"
#include "engine/assets/Assets.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {

void RegisterSkeletonAssetLoader() {
    Assets::RegisterLoader<SkeletonModel>([](const AssetData& d) -> std::shared_ptr<SkeletonModel> {
        // A view, not a copy: it is valid only while d.bytes lives.
        std::string_view text(reinterpret_cast<const char*>(d.bytes.data()), d.bytes.size());
        auto lookup = [](const std::string& atlas, const std::string& name) -> std::shared_ptr<Sprite> {
            if (atlas.empty()) return nullptr;
            auto a = Assets::Load<SpriteAtlas>(atlas);
            // A missing atlas or an unknown name gives a null sprite.
            return a && a->Contains(name) ? a->GetSprite(name) : nullptr;
        };
        return SkeletonText::Parse(text, d.filePath.empty() ? d.address : d.filePath, lookup);
    });
}

}  // namespace engine
