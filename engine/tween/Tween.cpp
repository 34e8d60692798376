/*
 * Hands the static tween calls and the sequence-building calls to the tween manager of the current
 * Engine, naming tweens by id. Adding a tween creates the manager if needed; the other calls only
 * look it up and do nothing, or return 0, when there is none. A part is first registered as a
 * top-level tween by its own factory and then moved into the sequence, while intervals and
 * callbacks go straight into the sequence node.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/SequenceNode.h"

namespace engine {

namespace {
detail::TweenManager* Manager() {
    return detail::TweenManager::Find();
}
}  // namespace

TweenId Tween::Add(std::unique_ptr<detail::TweenNode> node) {
    detail::TweenManager* m = detail::TweenManager::Get();
    if (m == nullptr) {
        Log::Error("Tween: there is no Engine; the tween is dropped");
        return {};
    }
    return m->Add(std::move(node));
}

Tweener<float> Tween::ToFloat(std::function<float()> getter, std::function<void(float)> setter, float end,
                              float seconds) {
    return To<float>(std::move(getter), std::move(setter), end, seconds);
}

Sequence Tween::NewSequence(const Object* link) {
    auto node = std::make_unique<detail::SequenceNode>();
    if (link != nullptr) {
        node->link.Reset(link);
        // A separate flag tells a sequence that has no link from one whose link has died.
        node->hasLink = true;
    }
    return Sequence(Add(std::move(node)));
}

void Tween::KillLinked(const Object* link, bool complete) {
    if (auto* m = Manager()) m->KillLinked(link, complete);
}

void Tween::KillAll(bool complete) {
    if (auto* m = Manager()) m->KillAll(complete);
}

int Tween::ActiveCount() {
    auto* m = Manager();
    return m ? m->ActiveCount() : 0;
}

size_t Tween::heldCount() {
    auto* m = detail::TweenManager::Find();
    return m ? m->heldCount() : 0;
}

namespace {
Sequence Place(TweenId seq, const Tween& tween, detail::TweenManager::Place place, double at) {
    detail::TweenManager* m = Manager();
    detail::TweenNode* node = m ? m->Resolve(seq) : nullptr;
    if (node == nullptr) {
        // Keep the part from running on its own as if it had been added.
        tween.Kill();
        return Sequence(seq);
    }
    // A part that Nest refuses because the sequence has started is still a top-level tween and
    // would play by itself from the next frame, so it is killed.
    if (!m->Nest(*node, tween.id(), place, at)) tween.Kill();
    return Sequence(seq);
}
}  // namespace

Sequence Sequence::Append(const Tween& tween) const {
    return Place(_id, tween, detail::TweenManager::Place::Append, 0.0);
}

Sequence Sequence::Join(const Tween& tween) const {
    return Place(_id, tween, detail::TweenManager::Place::Join, 0.0);
}

Sequence Sequence::Insert(float at, const Tween& tween) const {
    return Place(_id, tween, detail::TweenManager::Place::Insert, at);
}

namespace {
// Intervals and callbacks do not pass through Nest, so its checks on the sequence are repeated
// here. An id that is gone or is not a sequence gives null without a log line.
detail::SequenceNode* Unstarted(TweenId id) {
    detail::TweenManager* m = Manager();
    auto* node = m ? dynamic_cast<detail::SequenceNode*>(m->Resolve(id)) : nullptr;
    if (node == nullptr) return nullptr;
    if (node->started || node->entered || node->parent != nullptr) {
        Log::Error("Tween: a sequence takes new parts only before it starts and while it is not nested");
        return nullptr;
    }
    return node;
}
}  // namespace

Sequence Sequence::AppendInterval(float seconds) const {
    if (auto* n = Unstarted(_id)) n->AppendInterval(seconds);
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
    if (auto* n = Unstarted(_id)) n->PrependInterval(seconds);
    return *this;
}

Sequence Sequence::_Callback(double at, TweenCallback cb) const {
    if (auto* n = Unstarted(_id)) {
        // A negative time is AppendCallback's marker for the current end. InsertCallback clamps
        // its time first, so a request for -2 arrives as 0 and lands at the start.
        if (at < 0.0)
            n->AppendCallback(std::move(cb));
        else
            n->InsertCallback(at, std::move(cb));
    }
    return *this;
}

}  // namespace engine
