#pragma once
// Internal to the tween library: a sequence, a timeline of nested tweens and
// callbacks placed at times. Its own time runs linearly (no ease). Moving
// forward it advances every nested tween it has reached and runs every crossed
// callback in time order, nested tweens brought to each callback's time first;
// moving backward (Yoyo loops) it does the same in reverse. A nested tween
// whose target is dead is skipped by that tween itself; the sequence goes on.
#include <memory>
#include <vector>

#include "engine/tween/TweenNode.h"

namespace engine::detail {

class SequenceNode final : public TweenNode {
  public:
    SequenceNode() { ease = Ease::Linear; }

    double loopDuration() const override { return _duration; }
    bool isSequence() const override { return true; }

    // Layout, before the sequence starts. Append places at the current end, Join
    // at the time of the last placed tween, Insert at a time (seconds >= 0).
    void Append(std::unique_ptr<TweenNode> node) { Insert(_duration, std::move(node)); }
    void Join(std::unique_ptr<TweenNode> node) { Insert(_lastInsert, std::move(node)); }
    void Insert(double at, std::unique_ptr<TweenNode> node);
    void AppendInterval(double seconds);
    // Moves everything later by seconds.
    void PrependInterval(double seconds);
    void InsertCallback(double at, TweenCallback cb);
    void AppendCallback(TweenCallback cb) { InsertCallback(_duration, std::move(cb)); }

    void ResetEntered() override;
    void ForEachChild(const std::function<void(TweenNode&)>& fn) override;

  protected:
    bool ApplyContent(double from, double to, bool fresh, int64_t loop, MoveMode mode,
                      const RunContext& ctx) override;
    void JumpToContentStart(const RunContext& ctx) override;

  private:
    struct Item {
        double at = 0.0;
        double end = 0.0;                 // at + the nested tween's total time
        std::unique_ptr<TweenNode> node;  // null for a callback
        TweenCallback callback;
    };
    // Brings the nested tweens from sequence time `from` to x (fresh: from before the start).
    bool _MoveChildren(double from, double x, bool fresh, MoveMode mode, const RunContext& ctx);
    void _SortIfNeeded();
    // Elapsed time of content position c in loop k.
    double _ElapsedOf(int64_t k, double c) const;

    std::vector<Item> _items;
    std::vector<size_t> _byTime;  // item indices ordered by time (ties keep insertion order)
    bool _sorted = false;
    int _callbackCount = 0;
    double _duration = 0.0;
    double _lastInsert = 0.0;
};

}  // namespace engine::detail
