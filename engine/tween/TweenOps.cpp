/*
 * Turns a TweenId into the live node behind it and reads, shapes or controls that node. Every call
 * starts with a lookup, so an id whose tween is gone yields a neutral answer or does nothing.
 * Queries and plain settings work on nested nodes too, while timeline shaping and playback control
 * go through stricter lookups that refuse some nodes and log why. Playback control is handed to
 * the manager, and the other calls touch the node's fields directly.
 */
#include <cmath>
#include <limits>

#include "engine/log/Log.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

namespace {

using detail::TweenManager;
using detail::TweenNode;

struct Found {
    TweenManager* manager = nullptr;
    TweenNode* node = nullptr;
};

// Fills both pointers or neither, so callers test node alone and may then use manager. A serial of
// 0 is turned down before the manager is asked, and a missing manager counts as not found.
Found Lookup(TweenId id) {
    if (id.serial == 0) return {};
    TweenManager* m = TweenManager::Find();
    TweenNode* n = m ? m->Resolve(id) : nullptr;
    return n ? Found{m, n} : Found{};
}

// A top-level node for a control call; nested ones are refused.
Found Controllable(TweenId id, const char* what) {
    Found f = Lookup(id);
    if (f.node != nullptr && f.node->parent != nullptr) {
        Log::Errorf("Tween: {} on a tween nested in a sequence is ignored; control the sequence", what);
        return {};
    }
    return f;
}

// A node whose timeline may still be shaped (not nested, not advanced).
TweenNode* Shapeable(TweenId id, const char* what) {
    TweenNode* n = Lookup(id).node;
    if (n == nullptr) return nullptr;
    // Delay and loop count feed totalTime(), which elapsed is measured against, so neither may
    // change once time has run. Checking entered as well as started also refuses a node that has
    // shown content without having passed its delay.
    if (n->parent != nullptr || n->started || n->entered) {
        Log::Errorf("Tween: {} after the tween started or was added to a sequence is ignored", what);
        return nullptr;
    }
    return n;
}

}  // namespace

TweenNode* TweenOps::Node(TweenId id) {
    return Lookup(id).node;
}

bool TweenOps::IsActive(TweenId id) {
    return Lookup(id).node != nullptr;
}

bool TweenOps::IsPlaying(TweenId id) {
    TweenNode* n = Lookup(id).node;
    if (n == nullptr) return false;
    TweenNode& root = n->root();
    // The root's flag is the one that counts, since only a top-level node advances by the clock. A
    // nested tween that has finished reports false even while its sequence plays on.
    return root.playing && !root.complete && !n->complete;
}

bool TweenOps::IsComplete(TweenId id) {
    TweenNode* n = Lookup(id).node;
    return n != nullptr && n->complete;
}

float TweenOps::Elapsed(TweenId id, bool includeLoops) {
    TweenNode* n = Lookup(id).node;
    if (n == nullptr) return 0.0f;
    // elapsed includes the delay, so during the delay the difference is negative and is held at 0.
    double p = std::max(n->elapsed - n->delay, 0.0);
    if (!includeLoops) {
        double d = n->loopDuration();
        if (d <= 0.0) return 0.0f;
        // A finished tween reports a full loop. Subtracting the finished loops would give 0 here:
        // with a delay of 1, three loops of 2 s and elapsed 7, p is 6 and all of it would be taken
        // away. Midway, at elapsed 6, p is 5, two loops are done and the result is 1.
        if (n->complete) return static_cast<float>(d);
        p -= d * n->completedLoops();
    }
    return static_cast<float>(p);
}

float TweenOps::Duration(TweenId id, bool includeLoops) {
    TweenNode* n = Lookup(id).node;
    if (n == nullptr) return 0.0f;
    // For an endless tween with loops included, the result is +infinity, which survives the cast
    // to float.
    return static_cast<float>(includeLoops ? n->playDuration() : n->loopDuration());
}

float TweenOps::Delay(TweenId id) {
    TweenNode* n = Lookup(id).node;
    return n ? static_cast<float>(n->delay) : 0.0f;
}

int TweenOps::CompletedLoops(TweenId id) {
    TweenNode* n = Lookup(id).node;
    return n ? n->completedLoops() : 0;
}

void TweenOps::SetDelay(TweenId id, float seconds) {
    // Negative, infinite and NaN delays all become 0, which keeps totalTime() free of them.
    if (TweenNode* n = Shapeable(id, "SetDelay"))
        n->delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0;
}

void TweenOps::SetLoops(TweenId id, int loops, LoopType type) {
    if (TweenNode* n = Shapeable(id, "SetLoops")) {
        // Any negative count means endless and is stored as -1; 0 becomes a single loop.
        n->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        n->loopType = type;
    }
}

void TweenOps::SetEase(TweenId id, Ease ease, const EaseParams& params) {
    TweenNode* n = Lookup(id).node;
    if (n == nullptr) return;
    // Unlike the delay and the loops, the ease may be changed while the tween runs, as it does not
    // alter any duration.
    if (n->isSequence()) {
        Log::Error("Tween: a sequence's time is linear; SetEase on it is ignored");
        return;
    }
    n->ease = ease;
    n->easeParams = params;
}

void TweenOps::SetClock(TweenId id, TweenClock clock) {
    Found f = Lookup(id);
    if (f.node == nullptr || f.node->clock == clock) return;
    f.node->clock = clock;
    // anchorClock was read from the old clock. If the scaled clock stands at 10 s and the real one
    // at 50 s, the next advance would otherwise jump by 40 s. A nested node has no anchor of its
    // own in use, so it needs no new one.
    if (f.node->parent == nullptr) f.manager->Reanchor(*f.node);
}

void TweenOps::SetLink(TweenId id, const Object* link) {
    if (TweenNode* n = Lookup(id).node) {
        n->link.Reset(link);
        // Kept apart from the reference so that a link that has died can be told from a tween that
        // never had one. Passing null removes the link.
        n->hasLink = link != nullptr;
    }
}

void TweenOps::SetAutoKill(TweenId id, bool autoKill) {
    if (TweenNode* n = Lookup(id).node) n->autoKill = autoKill;
}

void TweenOps::SetCallback(TweenId id, Hook hook, TweenCallback cb) {
    TweenNode* n = Lookup(id).node;
    if (n == nullptr) return;
    // Each hook holds one callback, so setting it again replaces the earlier one.
    switch (hook) {
        case Hook::Start:
            n->EditCallbacks().start = std::move(cb);
            break;
        case Hook::Update:
            n->EditCallbacks().update = std::move(cb);
            break;
        case Hook::StepComplete:
            n->EditCallbacks().stepComplete = std::move(cb);
            break;
        case Hook::Complete:
            n->EditCallbacks().complete = std::move(cb);
            break;
        case Hook::Kill:
            n->EditCallbacks().kill = std::move(cb);
            break;
    }
}

// Kill and the calls below share one pattern: an id that no longer resolves is ignored without a
// log, a nested tween is refused with an error, and otherwise the manager acts on the top-level
// node.
void TweenOps::Kill(TweenId id, bool complete) {
    if (Found f = Controllable(id, "Kill"); f.node) f.manager->Kill(*f.node, complete);
}

void TweenOps::Complete(TweenId id) {
    if (Found f = Controllable(id, "Complete"); f.node) f.manager->Complete(*f.node);
}

void TweenOps::Restart(TweenId id, bool includeDelay) {
    if (Found f = Controllable(id, "Restart"); f.node) f.manager->Restart(*f.node, includeDelay);
}

void TweenOps::Rewind(TweenId id, bool includeDelay) {
    if (Found f = Controllable(id, "Rewind"); f.node) f.manager->Rewind(*f.node, includeDelay);
}

void TweenOps::Pause(TweenId id) {
    if (Found f = Controllable(id, "Pause"); f.node) f.manager->Pause(*f.node);
}

void TweenOps::Play(TweenId id) {
    if (Found f = Controllable(id, "Play"); f.node) f.manager->Play(*f.node);
}

void TweenOps::Goto(TweenId id, float seconds, bool andPlay) {
    if (Found f = Controllable(id, "Goto"); f.node) f.manager->Goto(*f.node, seconds, andPlay);
}

}  // namespace engine
