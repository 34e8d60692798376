/*
 * Dresses the home map from decoration ids. Init reads the applied ids from the player's data and
 * hands each to its update method, which finds the table row and loads the picture or template it
 * names. Id 0 skips the lookup, so the plain look logs no error. KeepOffTomb reads the tomb back
 * from its renderer, so its answer follows the last tomb update.
 */
#include "game/Map/MapObject.h"

#include <string>

#include "engine/core/Destroy.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "game/CSV/CSVDataManager.h"
#include "game/Defs/DefsNames.h"
#include "game/Defs/DefsPath.h"
#include "game/System/CommonUtil.h"
#include "game/System/ResourceManager.h"
#include "game/System/UserDataManager.h"

using BasePlatform::Util::CommonUtil;
using Tavo::CSVData::DecoData;

namespace {

// The table row of a decoration id, or null with a line when the table lacks it.
const DecoData* FindDeco(int decoId, const char* kind) {
    // A missing table store counts as a missing row, so callers have a single null case to handle.
    auto* tables = Tavo::CSVData::CSVDataManager::Instance();
    const DecoData* row = tables ? tables->GetDecoData(decoId) : nullptr;
    if (!row)
        engine::Log::Errorf("MapObject: no {} decoration {} in the table; showing the default", kind, decoId);
    return row;
}

}  // namespace

void MapObject::Fields(engine::FieldVisitor& v) {
    v.Field("feverMode", feverMode);
    v.Field("mapImage", mapImage);
    v.Field("tombImage", tombImage);
    v.Field("mapSize", mapSize);
    v.Field("floorTarget", floorTarget);
}

void MapObject::Init() {
    if (MapFeverMode* fever = feverMode.Get()) fever->Close();
    // Without player data each id is 0: default background, no tomb, no object.
    UserDataManager* user = UserDataManager::Instance();
    UpdateDecoBg(user ? user->GetApplayDeco(DecoType::Theme) : 0);
    UpdateDecoTomb(user ? user->GetApplayDeco(DecoType::Tomb) : 0);
    UpdateDecoObject(user ? user->GetApplayDeco(DecoType::Object) : 0);
}

std::string MapObject::BackgroundAddress(int decoId) {
    // A row whose prefab_name is "night" gives "Assets/01BuiltInAssets/Texture/night.png".
    const DecoData* row = decoId == 0 ? nullptr : FindDeco(decoId, "theme");
    return row ? DefsPath::Format(kThemeBackgroundFormat, row->prefab_name) : kDefaultBackground;
}

void MapObject::UpdateDecoBg(int decoId) {
    engine::SpriteRenderer* image = mapImage.Get();
    if (!image) return;
    ResourceManager* resources = ResourceManager::Instance();
    image->sprite = resources ? resources->LoadAsset<engine::Sprite>(BackgroundAddress(decoId)) : nullptr;
}

void MapObject::UpdateDecoTomb(int decoId) {
    engine::SpriteRenderer* image = tombImage.Get();
    if (!image) return;
    const DecoData* row = decoId == 0 ? nullptr : FindDeco(decoId, "tomb");
    // Hiding leaves the old sprite on the renderer, which is why KeepOffTomb also tests that the
    // object is active.
    CommonUtil::SetObjectActive(image->gameObject(), row != nullptr);
    if (row) DefsSprite::UpdateSprite(image, row->prefab_path, row->prefab_name);
}

engine::Vec3 MapObject::KeepOffTomb(engine::Vec3 ground, float bobHeight) const {
    // Half a cat's stance: a cat this close to the tomb's side already stands against it.
    constexpr float kCatHalfWidth = 0.3f;
    constexpr float kGap = 0.05f;
    const engine::SpriteRenderer* tomb = tombImage.Get();
    if (!tomb || !tomb->sprite || !tomb->gameObject()->activeInHierarchy()) return ground;
    const engine::Vec3 at = tomb->transform()->position();
    const engine::Vec3 scale = tomb->transform()->lossyScale();
    const engine::Vec2 size{tomb->sprite->worldSize().x * scale.x, tomb->sprite->worldSize().y * scale.y};
    // The pivot is a fraction of the scaled size: a 2 by 2 tomb at (0, 0) with pivot (0.5, 0) has
    // left -1, foot 0 and top 2.
    const float left = at.x - size.x * tomb->sprite->pivot().x;
    const float foot = at.y - size.y * tomb->sprite->pivot().y;
    const bool beside = ground.x < left - kCatHalfWidth || ground.x > left + size.x + kCatHalfWidth;
    // Feet from ground.y to ground.y + bobHeight: on the stone when any of them lies between its foot and
    // top.
    const bool clear = ground.y + bobHeight < foot || ground.y >= foot + size.y;
    if (beside || clear) return ground;
    // With that tomb, ground (0, 1) and a bob of 0.2, x lies within -1.3 to 1.3 and the feet span
    // 1 to 1.2, so y becomes -0.25; the highest bob then reaches -0.05, just under the foot.
    return {ground.x, foot - bobHeight - kGap, ground.z};
}

void MapObject::UpdateDecoObject(int decoId) {
    if (DecoObject* current = _currentDecoObject.Get()) engine::DestroyImmediate(current->gameObject());
    // Cleared before the early returns, so id 0, an unknown id or a failed load leaves no
    // decoration recorded.
    _currentDecoObject = {};
    if (decoId == 0) return;
    const DecoData* row = FindDeco(decoId, "object");
    ResourceManager* resources = ResourceManager::Instance();
    if (!row || !resources) return;
    DecoObject* deco =
        resources->LoadAssetInstantiate<DecoObject>(row->prefab_path, row->prefab_name, transform());
    if (!deco) {
        engine::Log::Errorf("MapObject: no template for object decoration {}", decoId);
        return;
    }
    _currentDecoObject = engine::Ref<DecoObject>(deco);
    CommonUtil::AttachTransform(deco->transform(), transform());
}

void MapObject::UpdateFeverMode(bool isStart) {
    MapFeverMode* fever = feverMode.Get();
    if (!fever) return;
    // A repeated true restarts the lights at 0, because Open stops the running cycle first.
    if (isStart)
        fever->Open();
    else
        fever->Close();
}
