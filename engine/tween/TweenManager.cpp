/*
 * Keeps the tweens of one Engine in reusable slots and advances the top-level ones in each Tweens
 * phase. A handle carries a slot and a serial, and resolves only while the slot still holds that
 * serial. Nested tweens keep their slots, but their sequence owns and moves them. Killing only
 * marks a node; its memory is released at the start of a later Step, so a callback may kill the
 * tween that is running it. Raising a root's epoch marks a step already under way as outdated.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/log/Log.h"
#include "engine/time/FrameClock.h"
#include "engine/tween/SequenceNode.h"

namespace engine::detail {

namespace {

struct Entry {
    Engine* engine;
    TweenManager* manager;
};

// Which manager belongs to which live Engine; entries leave with their manager.
std::vector<Entry>& Registry() {
    static std::vector<Entry> registry;
    return registry;
}

// Serial numbers are never reused in the process, so a handle kept across
// Engines can never reach another Engine's tween.
uint64_t g_nextSerial = 0;

}  // namespace

TweenManager::TweenManager(Engine& engine) : _engine(engine) {
    Registry().push_back({&engine, this});
}

TweenManager::~TweenManager() {
    // Without this, a later Engine created at the same address would be matched to a destroyed
    // manager.
    std::erase_if(Registry(), [this](const Entry& e) { return e.manager == this; });
}

TweenManager* TweenManager::Find() {
    Engine* engine = Engine::Current();
    if (engine == nullptr) return nullptr;
    for (const Entry& e : Registry())
        if (e.engine == engine) return e.manager;
    return nullptr;
}

TweenManager* TweenManager::Get() {
    if (TweenManager* m = Find()) return m;
    Engine* engine = Engine::Current();
    if (engine == nullptr) return nullptr;
    // The Engine's hook list owns the manager: it is freed when the Engine is torn down,
    // after every object's OnDisable/OnDestroy (which may still kill tweens).
    auto manager = std::make_shared<TweenManager>(*engine);
    // The constructor has already registered the manager, so later calls return from Find and the
    // hook is added once per Engine.
    engine->AddPhaseHook(Phase::Tweens, [manager] { manager->Step(); });
    return manager.get();
}

TweenId TweenManager::Add(std::unique_ptr<TweenNode> node) {
    uint32_t slot;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    TweenNode* n = node.get();
    n->slot = slot;
    // The increment comes first, so serials start at 1 and 0 can mean "no tween" in _Lookup.
    n->serial = ++g_nextSerial;
    _slots[slot] = Slot{n->serial, n, std::move(node)};
    _Anchor(*n);
    // Slots are reused, so their numbers do not tell the order of creation; this list does.
    _order.push_back({slot, n->serial});
    return {slot, n->serial};
}

// If slot 3 held serial 7 and was reused for serial 12, the old id {3, 7} finds 12 there and gives
// null.
TweenNode* TweenManager::_Lookup(TweenId id) const {
    if (id.serial == 0 || id.slot >= _slots.size()) return nullptr;
    const Slot& s = _slots[id.slot];
    return s.serial == id.serial ? s.node : nullptr;
}

// Death is judged at the root, because a nested tween goes with its sequence. A root whose link
// has died is marked killed on the spot, without its kill callback.
TweenNode* TweenManager::Resolve(TweenId id) {
    TweenNode* n = _Lookup(id);
    if (n == nullptr) return nullptr;
    TweenNode& root = n->root();
    if (root.killed) return nullptr;
    if (root.hasLink && !root.link.IsAlive()) {
        root.killed = true;
        ++root.epoch;
        return nullptr;
    }
    return n;
}

bool TweenManager::Nest(TweenNode& sequence, TweenId childId, Place place, double at) {
    TweenNode* child = Resolve(childId);
    if (!sequence.isSequence() || sequence.started || sequence.entered || sequence.parent != nullptr) {
        Log::Error("Tween: a sequence takes new parts only before it starts and while it is not nested");
        return false;
    }
    // The last test keeps a sequence from being placed inside itself.
    if (child == nullptr || child->parent != nullptr || child == &sequence.root()) {
        Log::Error("Tween: only a live tween that is not nested can be added to a sequence");
        return false;
    }
    if (child->started || child->entered || child->elapsed > 0.0) {
        Log::Error("Tween: a tween that has already run cannot be added to a sequence");
        return false;
    }
    // Append needs a finite end to place the part at; Insert brings its own time and is not
    // refused.
    if (std::isinf(sequence.loopDuration()) && place == Place::Append) {
        Log::Error("Tween: nothing can be appended after an endless part of a sequence");
        return false;
    }
    auto& seq = static_cast<SequenceNode&>(sequence);
    // Only ownership moves. The slot keeps the serial and the raw pointer, so handles to the child
    // still resolve.
    std::unique_ptr<TweenNode> owned = std::move(_slots[child->slot].owned);
    switch (place) {
        case Place::Append:
            seq.Append(std::move(owned));
            break;
        case Place::Join:
            seq.Join(std::move(owned));
            break;
        case Place::Insert:
            seq.Insert(at, std::move(owned));
            break;
    }
    return true;
}

double TweenManager::_Now(const TweenNode& node) const {
    const FrameClock& c = _engine.clock();
    return node.clock == TweenClock::Real ? c.realtime() : c.time();
}

// Step derives the elapsed time from this anchor: with anchorElapsed 0.4 at clock 10.0, a reading
// of 10.5 gives 0.9. Measuring from a fixed point keeps rounding errors from adding up frame by
// frame. Recording the frame holds the tween back until the next one.
void TweenManager::_Anchor(TweenNode& node) {
    node.anchorFrame = _engine.clock().frameCount();
    node.anchorClock = _Now(node);
    node.anchorElapsed = node.elapsed;
}

// Unlike _Anchor, leaves anchorFrame alone, so the tween is not held back a frame. The anchor must
// be retaken when a node changes clock, since readings of the two clocks cannot be subtracted from
// each other.
void TweenManager::Reanchor(TweenNode& root) {
    root.anchorClock = _Now(root);
    root.anchorElapsed = root.elapsed;
}

// Callers set killed beforehand, so a kill callback that kills the same tween again returns at
// once instead of recursing.
void TweenManager::_FireKill(TweenNode& root) {
    if (!root.callbacks || !root.callbacks->kill.isSet() || (root.hasLink && !root.link.IsAlive())) return;
    try {
        root.callbacks->kill();
    } catch (const std::exception& e) {
        Log::Errorf("A tween callback threw: {}", e.what());
    } catch (...) {
        Log::Error("A tween callback threw");
    }
}

void TweenManager::_Finish(TweenNode& root) {
    root.playing = false;
    if (root.autoKill && !root.killed) {
        root.killed = true;
        ++root.epoch;
        _FireKill(root);
    }
}

void TweenManager::Kill(TweenNode& root, bool complete) {
    if (root.killed) return;
    if (complete) {
        Complete(root);
        // With auto-kill, Complete has already killed the tween and run its kill callback; going
        // on would run it twice. Endless tweens and those without auto-kill are killed below.
        if (root.killed) return;
    }
    root.killed = true;
    ++root.epoch;
    _FireKill(root);
}

void TweenManager::Complete(TweenNode& root) {
    // An endless tween has no end to jump to.
    if (root.killed || root.complete || std::isinf(root.totalTime())) return;
    // Raised before the context is built: if a callback of a step holding epoch 4 calls this, the
    // new run holds 5 and the outer step is outdated.
    ++root.epoch;
    RunContext ctx{&root, root.epoch};
    if (root.MoveTo(root.totalTime(), MoveMode::Play, ctx) && root.complete && !root.killed) _Finish(root);
}

void TweenManager::Rewind(TweenNode& root, bool includeDelay) {
    if (root.killed) return;
    ++root.epoch;
    RunContext ctx{&root, root.epoch};
    root.RewindToStart(ctx);
    // Elapsed time includes the delay, so with a delay of 0.5 skipping it means starting at 0.5.
    // This must precede _Anchor, which copies elapsed.
    if (!includeDelay) root.elapsed = root.delay;
    root.playing = false;
    _Anchor(root);
}

void TweenManager::Restart(TweenNode& root, bool includeDelay) {
    if (root.killed) return;
    Rewind(root, includeDelay);
    root.playing = true;
}

void TweenManager::Pause(TweenNode& root) {
    if (root.killed || !root.playing) return;
    root.playing = false;
    ++root.epoch;  // a pause from a callback stops the rest of that step
}

void TweenManager::Play(TweenNode& root) {
    if (root.killed || root.playing || root.complete) return;
    root.playing = true;
    // A fresh anchor leaves out the pause: stopped at 0.4 and resumed five seconds later, the
    // tween goes on from 0.4, not 5.4.
    _Anchor(root);
}

void TweenManager::Goto(TweenNode& root, double seconds, bool andPlay) {
    if (root.killed) return;
    ++root.epoch;
    RunContext ctx{&root, root.epoch};
    // With a delay of 0.5, a request for 2 moves to 2.5; a negative one stops at the end of the
    // delay.
    root.MoveTo(root.delay + std::max(seconds, 0.0), MoveMode::Silent, ctx);
    root.playing = andPlay && !root.complete;
    _Anchor(root);
}

// Returns a snapshot, because kill callbacks may add tweens and so grow _order during the caller's
// loop. The pointers stay valid meanwhile, as nodes are freed only from Step.
std::vector<TweenNode*> TweenManager::_LiveRoots() {
    std::vector<TweenNode*> out;
    out.reserve(_order.size());
    for (const TweenId& id : _order) {
        TweenNode* n = Resolve(id);
        if (n != nullptr && n->parent == nullptr) out.push_back(n);
    }
    return out;
}

void TweenManager::KillLinked(const Object* link, bool complete) {
    if (link == nullptr) return;
    RefBase key(link);
    for (TweenNode* n : _LiveRoots())
        if (n->hasLink && n->link == key) Kill(*n, complete);
}

void TweenManager::KillAll(bool complete) {
    for (TweenNode* n : _LiveRoots()) Kill(*n, complete);
}

int TweenManager::ActiveCount() {
    return static_cast<int>(_LiveRoots().size());
}

// A root's owner must be moved out of its slot before this call, or resetting the slot would
// destroy the node in use.
void TweenManager::_ReleaseSlots(TweenNode& node) {
    node.ForEachChild([this](TweenNode& child) { _ReleaseSlots(child); });
    Slot& s = _slots[node.slot];
    if (s.serial != node.serial) return;
    s = Slot{};
    _freeSlots.push_back(node.slot);
}

void TweenManager::_FreeKilled() {
    std::vector<std::unique_ptr<TweenNode>> dead;
    std::erase_if(_order, [&](const TweenId& id) {
        TweenNode* n = _Lookup(id);
        // Entries of nested tweens are dropped without freeing anything, since their sequence owns
        // them.
        if (n == nullptr || n->parent != nullptr) return true;
        // A tween whose link is gone is dead whatever its state: a paused, waiting or completed one
        // (kept for a restart) would otherwise stay for the rest of the run.
        const bool deadLink = n->hasLink && !n->link.IsAlive();
        if (!n->killed && !deadLink) return false;
        dead.push_back(std::move(_slots[id.slot].owned));
        _ReleaseSlots(*n);
        return true;
    });
    // Freed after the walk: a captured value's destructor cannot disturb it.
    dead.clear();
}

void TweenManager::Step() {
    _FreeKilled();
    const int64_t frame = _engine.clock().frameCount();
    // Tweens added during the walk are appended to _order and wait for the next frame.
    const size_t count = _order.size();
    for (size_t i = 0; i < count; ++i) {
        // Looked up afresh on each pass, since callbacks may add tweens and make _slots
        // reallocate.
        TweenNode* node = _Lookup(_order[i]);
        if (node == nullptr || node->killed || node->parent != nullptr) continue;
        // A tween anchored in frame 7 is skipped in frame 7 and first moves in frame 8.
        if (!node->playing || node->complete || node->anchorFrame >= frame) continue;
        if (node->hasLink && !node->link.IsAlive()) {
            node->killed = true;
            ++node->epoch;
            continue;
        }
        const double e = node->anchorElapsed + (_Now(*node) - node->anchorClock);
        RunContext ctx{node, node->epoch};
        try {
            if (node->MoveTo(e, MoveMode::Play, ctx) && node->complete && !node->killed) _Finish(*node);
        } catch (...) {
            // A getter or setter that throws would throw every frame: the tween is dropped.
            LogCurrentException("A tween's value accessor (the tween is killed)");
            // Marked directly instead of through Kill, so no kill callback runs, and the walk goes
            // on with the next tween.
            node->killed = true;
            ++node->epoch;
        }
    }
}

}  // namespace engine::detail
