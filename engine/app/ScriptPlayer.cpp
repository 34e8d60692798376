/*
 * Plays a Script's sorted steps by moving one cursor, _next, forward through them. Take hands out
 * the steps of one frame and stage; TakeInput builds on it, adding the moves of drags begun in
 * earlier frames and converting positions. Within a frame, ask for the stages in order, since
 * asking for a later one passes over the earlier ones for good.
 */
#include "engine/app/ScriptPlayer.h"

#include <algorithm>
#include <tuple>

#include "engine/app/Screen.h"

namespace engine {

// The pointers lead into _script's own list, so they are good only while that list lives.
std::vector<const ScriptStep*> ScriptPlayer::Take(int64_t frame, ScriptStage stage) {
    const auto& steps = _script.steps();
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

bool ScriptPlayer::ScreenshotAfter(int64_t frame) const {
    const auto& steps = _script.steps();
    for (size_t i = _next; i < steps.size() && steps[i].frame <= frame; ++i)
        if (steps[i].frame == frame && std::holds_alternative<ScriptScreenshot>(steps[i].action)) return true;
    return false;
}

std::vector<InputEvent> ScriptPlayer::TakeInput(int64_t frame) {
    float sx = 1, sy = 1;
    if (auto screen = _script.coordinateScreen()) {
        // With a script screen of 1440x2560 on a 720x1280 one, both factors are 0.5: (200, 400)
        // becomes (100, 200), then y is flipped to 1280 - 200 = 1080.
        sx = static_cast<float>(Screen::width()) / static_cast<float>(screen->first);
        sy = static_cast<float>(Screen::height()) / static_cast<float>(screen->second);
    }
    auto pointer = [&](PointerPhase phase, std::pair<float, float> p) {
        return InputEvent(PointerEvent{phase, Screen::FromTopLeft(p.first * sx, p.second * sy)});
    };
    // Events keyed as the steps are ordered: by the frame written on the line, then the line, so a
    // drag's moves fall among this frame's steps just where expanded steps would have.
    struct Keyed {
        int64_t origin;
        int line;
        InputEvent event;
    };
    std::vector<Keyed> keyed;
    for (const ActiveDrag& d : _drags) {
        // A drag of 3 frames begun in frame 5 moves in 6, 7 and 8; in 8, k reaches 3 and the Up
        // follows the Move at the same point.
        int64_t k = frame - d.start;
        if (k < 1 || k > d.drag.frames) continue;
        keyed.push_back({d.origin, d.line, pointer(PointerPhase::Move, d.drag.At(k))});
        if (k == d.drag.frames) keyed.push_back({d.origin, d.line, pointer(PointerPhase::Up, d.drag.At(k))});
    }
    std::erase_if(_drags, [frame](const ActiveDrag& d) { return frame - d.start >= d.drag.frames; });
    for (const ScriptStep* step : Take(frame, ScriptStage::Input)) {
        if (const auto* p = std::get_if<ScriptPointer>(&step->action)) {
            keyed.push_back({step->origin, step->line, pointer(p->phase, {p->x, p->y})});
        } else if (const auto* k = std::get_if<ScriptKey>(&step->action)) {
            keyed.push_back({step->origin, step->line, KeyEvent{k->key, k->down}});
        } else if (const auto* d = std::get_if<ScriptDrag>(&step->action)) {
            keyed.push_back({step->origin, step->line, pointer(PointerPhase::Down, d->At(0))});
            _drags.push_back({*d, step->frame, step->origin, step->line});
        }
    }
    // Must be stable: a drag's last Move and its Up share origin and line, and the Move has to
    // stay first.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return std::tie(a.origin, a.line) < std::tie(b.origin, b.line);
    });
    std::vector<InputEvent> out;
    out.reserve(keyed.size());
    for (Keyed& k : keyed) out.push_back(k.event);
    return out;
}

}  // namespace engine
