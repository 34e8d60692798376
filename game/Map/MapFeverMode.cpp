#include "game/Map/MapFeverMode.h"

#include "engine/render/Affine2.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/task/Task.h"
#include "game/System/CommonUtil.h"

using BasePlatform::Util::CommonUtil;

void MapFeverMode::Fields(engine::FieldVisitor& v) {
    v.Field("mirrorBallTr", mirrorBallTr);
    v.Field("colorObjs2", colorObjs2);
    v.Field("colorObjs3", colorObjs3);
}

void MapFeverMode::Open() {
    CommonUtil::SetObjectActive(gameObject(), true);
    StopTask(_coroutine);
    // An empty first set has nothing to step.
    if (colorObjs2.empty()) return;
    _coroutine = StartTask(_StartFever());
}

void MapFeverMode::StartRastersAhead() const {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const engine::Affine2 worldToScreen = camera->worldToScreenMatrix();
    for (const engine::SpriteRenderer* r : GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        const engine::Texture* texture = r->sprite ? r->sprite->texture().get() : nullptr;
        if (!texture) continue;
        const float scale = engine::WorldSpriteRasterScale(
            *r->sprite, worldToScreen * engine::Affine2::FromTransform(*r->transform()), r->flipX, r->flipY);
        if (scale > 0.0f && !texture->HasRasterFor(scale)) texture->StartRasterFor(scale);
    }
}

void MapFeverMode::Close() {
    StopTask(_coroutine);
    CommonUtil::SetObjectActive(gameObject(), false);
}

engine::Task MapFeverMode::_StartFever() {
    int index = 0;
    while (true) {
        _UpdateColorObjs(colorObjs2, index);
        _UpdateColorObjs(colorObjs3, index);
        if (++index >= static_cast<int>(colorObjs2.size())) index = 0;
        co_await engine::WaitSeconds(1.0f);
    }
}

void MapFeverMode::_UpdateColorObjs(const std::vector<engine::Ref<engine::GameObject>>& objects, int index) {
    for (const auto& obj : objects) CommonUtil::SetObjectActive(obj.Get(), false);
    // A set shorter than the first has no light at this step.
    if (index >= 0 && index < static_cast<int>(objects.size()))
        CommonUtil::SetObjectActive(objects[static_cast<size_t>(index)].Get(), true);
}
