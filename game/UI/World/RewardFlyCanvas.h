#pragma once
// The UI canvas's scale factor as the fly-in spreads read it (1 without a UI manager or canvas).
#include "engine/ui/Canvas.h"
#include "game/System/UIManager.h"

namespace RewardFlyCanvas {

inline float ScaleFactor() {
    auto* ui = UIManager::Instance();
    if (ui == nullptr) return 1.0f;
    engine::Canvas* canvas = ui->uiCanvas.Get();
    return canvas != nullptr ? canvas->scaleFactor() : 1.0f;
}

}  // namespace RewardFlyCanvas
