#include "engine/app/ScriptPlayer.h"

#include "engine/app/Screen.h"

namespace engine {

std::vector<const ScriptStep*> ScriptPlayer::Take(int64_t frame, ScriptStage stage) {
    const auto& steps = _script.Steps();
    auto before = [&](const ScriptStep& s) {
        return s.frame < frame || (s.frame == frame && StageOf(s.action) < stage);
    };
    while (_next < steps.size() && before(steps[_next])) ++_next;
    std::vector<const ScriptStep*> out;
    while (_next < steps.size() && steps[_next].frame == frame && StageOf(steps[_next].action) == stage) {
        out.push_back(&steps[_next++]);
    }
    return out;
}

std::vector<InputEvent> ScriptPlayer::TakeInput(int64_t frame) {
    std::vector<InputEvent> out;
    float sx = 1, sy = 1;
    if (auto screen = _script.CoordinateScreen()) {
        sx = static_cast<float>(Screen::Width()) / static_cast<float>(screen->first);
        sy = static_cast<float>(Screen::Height()) / static_cast<float>(screen->second);
    }
    for (const ScriptStep* step : Take(frame, ScriptStage::Input)) {
        if (const auto* p = std::get_if<ScriptPointer>(&step->action)) {
            out.push_back(PointerEvent{p->phase, Screen::FromTopLeft(p->x * sx, p->y * sy)});
        } else if (const auto* k = std::get_if<ScriptKey>(&step->action)) {
            out.push_back(KeyEvent{k->key, k->down});
        }
    }
    return out;
}

}  // namespace engine
