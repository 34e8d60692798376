#pragma once
// Internal to the tween library (game code uses Tween.h): the tweens of one
// Engine. Made on first use and hooked into the Engine's Tweens phase (step 4);
// the hook owns it, so it dies with its Engine and nothing of it survives.
//
// Frame rules kept here:
// - A tween created, restarted or resumed in frame F first advances in F+1; in
//   frame F+k its elapsed time is clock(F+k) - clock(F) (plus where it resumed from).
// - The step walks a snapshot of the top-level tweens in creation order: tweens
//   created during it join in the next frame; a tween killed during it (by its own
//   callback too) runs no further step or callback.
// - A tween whose link is destroyed is dead from that moment: it reads inactive,
//   runs no callback and is never completed.
// Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/TweenNode.h"

namespace engine {

class Engine;
class Object;

// Weak identity of a tween: its slot and a serial number unique in the process.
struct TweenId {
    uint32_t slot = 0;
    uint64_t serial = 0;  // 0: empty
};

namespace detail {

class TweenManager {
  public:
    explicit TweenManager(Engine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current Engine's manager, made on first use; nullptr without an Engine.
    static TweenManager* Get();
    // The current Engine's manager if it was made (never makes one).
    static TweenManager* Find();

    // Takes a new node as a playing top-level tween anchored at this moment.
    TweenId Add(std::unique_ptr<TweenNode> node);
    // The node of an id, or nullptr when stale or dead (a dead link kills it here).
    TweenNode* Resolve(TweenId id);
    enum class Place { Append, Join, Insert };
    // Moves a fresh top-level node into a sequence that has not started (at is
    // used by Insert); false, with a log line, when either cannot be used.
    bool Nest(TweenNode& sequence, TweenId child, Place place, double at);

    // Operations on top-level nodes (see Tween.h for their contracts).
    void Kill(TweenNode& root, bool complete);
    void Complete(TweenNode& root);
    void Restart(TweenNode& root, bool includeDelay);
    void Rewind(TweenNode& root, bool includeDelay);
    void Pause(TweenNode& root);
    void Play(TweenNode& root);
    void Goto(TweenNode& root, double seconds, bool andPlay);
    // Re-reads the anchor after a change of clock, keeping the elapsed time.
    void Reanchor(TweenNode& root);
    void KillLinked(const Object* link, bool complete);
    void KillAll(bool complete);
    // Live top-level tweens.
    int ActiveCount();
    // Top-level tweens held, dead ones not yet freed included.
    size_t heldCount() const { return _order.size(); }

    // The tweens phase: advances every playing top-level tween (see above).
    void Step();
    // A new seed for a shake's own random generator (deterministic per Engine).
    uint64_t NextSeed() { return ++_seeds; }

  private:
    struct Slot {
        uint64_t serial = 0;
        TweenNode* node = nullptr;
        std::unique_ptr<TweenNode> owned;  // null for nested nodes (their sequence owns them)
    };
    TweenNode* _Lookup(TweenId id) const;
    double _Now(const TweenNode& node) const;
    void _Anchor(TweenNode& node);
    void _Finish(TweenNode& root);
    void _FireKill(TweenNode& root);
    void _ReleaseSlots(TweenNode& node);
    void _FreeKilled();
    std::vector<TweenNode*> _LiveRoots();

    Engine& _engine;
    std::vector<Slot> _slots;
    std::vector<uint32_t> _freeSlots;
    std::vector<TweenId> _order;  // top-level tweens in creation order
    uint64_t _seeds = 0;
};

}  // namespace detail
}  // namespace engine
