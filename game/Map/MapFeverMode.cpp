/*
 * Shows and hides the fever overlay and steps its lights from one repeating task. Open and Close
 * share the task's handle: both stop the old cycle through it, so two tasks never switch the same
 * lights. The first light set decides the length of the cycle, and the second follows the same
 * index.
 */
#include "game/Map/MapFeverMode.h"

#include "engine/render/Camera.h"
#include "engine/render/WorldRenderer.h"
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
    if (const engine::Camera* camera = engine::Camera::Main())
        engine::WorldRenderer::StartRastersOf(GetComponentsInChildren<engine::WorldRenderer>(true), *camera,
                                              camera->worldToScreenMatrix());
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
        // Wraps on the first set's size: three lights give 0, 1, 2, 0, and a fourth light in the
        // second set would never be lit.
        if (++index >= static_cast<int>(colorObjs2.size())) index = 0;
        // The loop's one suspension point; without it the task would never hand control back.
        co_await engine::WaitSeconds(1.0f);
    }
}

void MapFeverMode::_UpdateColorObjs(const std::vector<engine::Ref<engine::GameObject>>& objects, int index) {
    for (const auto& obj : objects) CommonUtil::SetObjectActive(obj.Get(), false);
    // A set shorter than the first has no light at this step.
    if (index >= 0 && index < static_cast<int>(objects.size()))
        CommonUtil::SetObjectActive(objects[static_cast<size_t>(index)].Get(), true);
}
