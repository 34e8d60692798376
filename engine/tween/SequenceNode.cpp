#include "engine/tween/SequenceNode.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {
// Whether sequence time x has reached an event at time t (within the tolerance).
bool Reached(double t, double x) {
    return x + kEndTolerance >= t;
}
}  // namespace

void SequenceNode::Insert(double at, std::unique_ptr<TweenNode> node) {
    at = std::max(at, 0.0);
    node->parent = this;
    _duration = std::max(_duration, at + node->totalTime());
    _lastInsert = at;
    const double end = at + node->totalTime();
    _items.push_back({at, end, std::move(node), {}});
    _sorted = false;
}

void SequenceNode::AppendInterval(double seconds) {
    _duration += std::max(seconds, 0.0);
}

void SequenceNode::PrependInterval(double seconds) {
    seconds = std::max(seconds, 0.0);
    for (Item& item : _items) {
        item.at += seconds;
        item.end += seconds;
    }
    _duration += seconds;
    _lastInsert += seconds;
}

void SequenceNode::InsertCallback(double at, TweenCallback cb) {
    at = std::max(at, 0.0);
    _duration = std::max(_duration, at);
    _items.push_back({at, at, nullptr, std::move(cb)});
    ++_callbackCount;
    _sorted = false;
}

void SequenceNode::ResetEntered() {
    entered = false;
    for (Item& item : _items)
        if (item.node) item.node->ResetEntered();
}

void SequenceNode::ForEachChild(const std::function<void(TweenNode&)>& fn) {
    for (Item& item : _items)
        if (item.node) fn(*item.node);
}

void SequenceNode::_SortIfNeeded() {
    if (_sorted) return;
    _byTime.resize(_items.size());
    for (size_t i = 0; i < _items.size(); ++i) _byTime[i] = i;
    std::stable_sort(_byTime.begin(), _byTime.end(),
                     [&](size_t a, size_t b) { return _items[a].at < _items[b].at; });
    _sorted = true;
}

double SequenceNode::_ElapsedOf(int64_t k, double c) const {
    double local = (loopType == LoopType::Yoyo && (k % 2) == 1) ? _duration - c : c;
    return delay + static_cast<double>(k) * _duration + local;
}

bool SequenceNode::ApplyContent(double from, double to, bool fresh, int64_t loop, MoveMode mode,
                                const RunContext& ctx) {
    _SortIfNeeded();
    const bool forward = to >= from;
    // The callbacks crossed on the way, in the order they are met.
    std::vector<size_t> crossed;
    if (_callbackCount > 0) {
        for (size_t i : _byTime) {
            const Item& item = _items[i];
            if (item.node) continue;
            bool before = !fresh && Reached(item.at, from);
            bool after = Reached(item.at, to);
            if (forward ? (!before && after) : (before && !after)) crossed.push_back(i);
        }
        if (!forward) std::reverse(crossed.begin(), crossed.end());
    }

    for (size_t i : crossed) {
        const double t = _items[i].at;
        if (!_MoveChildren(from, t, fresh, mode, ctx)) return false;
        from = t;
        fresh = false;
        // The position is recorded before the call, so an operation made inside it
        // (a restart, a complete) starts from here and nothing runs twice.
        entered = true;
        elapsed = _ElapsedOf(loop, t);
        if (!Fire(_items[i].callback, mode, ctx)) return false;
    }
    return _MoveChildren(from, to, fresh, mode, ctx);
}

bool SequenceNode::_MoveChildren(double from, double x, bool fresh, MoveMode mode, const RunContext& ctx) {
    if (x >= from || fresh) {
        for (size_t i : _byTime) {
            Item& item = _items[i];
            if (!item.node || !Reached(item.at, x)) continue;
            // Passed before this move: it was left at its end then.
            if (!fresh && item.end + kEndTolerance < from) continue;
            if (!item.node->MoveTo(x - item.at, mode, ctx)) return false;
        }
    } else {
        for (auto it = _byTime.rbegin(); it != _byTime.rend(); ++it) {
            Item& item = _items[*it];
            // Not reached at `from`: never shown; ended before x: stays at its end.
            if (!item.node || !Reached(item.at, from) || item.end + kEndTolerance < x) continue;
            if (!item.node->MoveTo(x - item.at, mode, ctx)) return false;
        }
    }
    return true;
}

void SequenceNode::JumpToContentStart(const RunContext& ctx) {
    _SortIfNeeded();
    // Latest first, so a value several nested tweens share ends at the earliest one's start.
    for (auto it = _byTime.rbegin(); it != _byTime.rend(); ++it) {
        Item& item = _items[*it];
        if (!item.node || !item.node->entered) continue;
        item.node->RewindToStart(ctx);
    }
}

}  // namespace engine::detail
