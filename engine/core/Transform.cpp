/*
 * Keeps the order and links of the hierarchy and derives world placement from local values by
 * walking the parent chain on each call. No world value is stored, so a moved parent needs no
 * update of its children. SetParent leaves the list bookkeeping to World: it detaches, inserts,
 * restores the placement if asked and then syncs activation. Local positions are read and written
 * through virtual methods, so a RectTransform takes part with its derived position.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

Transform::Transform() = default;

RectTransform* Transform::AsRect() {
    // The RectTransform constructor sets the flag, which is what makes this static_cast valid.
    return _isRect ? static_cast<RectTransform*>(this) : nullptr;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->_parent != nullptr) t = t->_parent;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* p) const {
    // The walk starts at this, so a transform counts as its own child; SetParent relies on that to
    // refuse moving an object under itself.
    for (const Transform* t = this; t != nullptr; t = t->_parent)
        if (t == p) return true;
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (_parent != nullptr) {
        auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
        return static_cast<int>(it - _parent->_children.begin());
    }
    Engine* e = Engine::Current();
    if (e == nullptr) return 0;
    // RootList gives nullptr for a root that is in neither a scene nor the template list; the
    // index is then 0.
    if (auto* list = e->world().RootList(gameObject())) {
        auto it = std::find(list->begin(), list->end(), gameObject());
        if (it != list->end()) return static_cast<int>(it - list->begin());
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    if (isDestroyed()) return;
    auto move = [index](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        // Clamped after the erase, so the index counts positions among the other siblings: in a
        // list of 4, three remain and 3 means last.
        int i = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + i, item);
    };
    if (_parent != nullptr) {
        move(_parent->_children, this);
        return;
    }
    if (Engine* e = Engine::Current())
        if (auto* list = e->world().RootList(gameObject())) move(*list, gameObject());
}

void Transform::SetAsLastSibling() {
    // Any index beyond the list is clamped to its end.
    SetSiblingIndex(1 << 30);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t != nullptr) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first sibling with the name wins and there is no backtracking: if two children are
        // called "a" and only the second has a "b", "a/b" gives nullptr.
        for (const Transform* c : t->_children)
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this, and that counts as not found.
    return const_cast<Transform*>(t == this ? nullptr : t);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject* go = gameObject();
    Engine* e = Engine::Current();
    if (e == nullptr || go->isDestroyed()) return;
    if (parent == _parent) return;  // same parent: the sibling index stays
    if (parent != nullptr && parent->gameObject()->isDestroyed()) {
        Log::Warningf("SetParent: {} cannot move under the destroyed object {}", go->name,
                      parent->gameObject()->name);
        return;
    }
    if (parent != nullptr && parent->IsChildOf(this)) {
        Log::Errorf("SetParent: {} cannot move under its own descendant {}", go->name,
                    parent->gameObject()->name);
        return;
    }
    // With no new parent the object keeps its own kind, so moving to the root is never refused
    // here.
    bool toTemplate = parent != nullptr ? parent->gameObject()->isTemplate() : go->isTemplate();
    if (toTemplate != go->isTemplate()) {
        Log::Errorf("SetParent: {} cannot move between a template and a scene object", go->name);
        return;
    }
    // Read before Detach, because these values come from the old parent chain.
    Vec3 worldPos = position();
    float worldRot = rotationZ();
    Vec3 worldScale = lossyScale();
    Scene* scene = go->scene();
    World& w = e->world();
    w.Detach(go);
    // The scene counts only when parent is nullptr; under a parent, Insert takes the parent's
    // scene.
    w.Insert(go, parent, scene, go->isTemplate());
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotationZ(worldRot);
        // Divides the parents' scale out: world scale 2 under a parent scale of 4 gives local 0.5.
        // An axis where the parent scale is 0 cannot be solved and keeps its local scale.
        Vec3 ps = parent != nullptr ? parent->lossyScale() : Vec3::one();
        Vec3 s = _localScale;
        if (ps.x != 0.0f) s.x = worldScale.x / ps.x;
        if (ps.y != 0.0f) s.y = worldScale.y / ps.y;
        if (ps.z != 0.0f) s.z = worldScale.z / ps.z;
        _localScale = s;
    }
    // Last, so that OnEnable and OnDisable handlers see the final parent and placement.
    w.SyncSubtree(go);
}

Transform::Affine Transform::_LocalMatrix() const {
    Vec3 p = localPosition();
    float r = _localRotationZ * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    // Scale applies before rotation: at 90 degrees with scale (2, 1), a local step of 1 along x
    // becomes 2 along the parent's y.
    Affine m;
    m.m00 = c * _localScale.x;
    m.m01 = -s * _localScale.y;
    m.m10 = s * _localScale.x;
    m.m11 = c * _localScale.y;
    m.tx = p.x;
    m.ty = p.y;
    m.sz = _localScale.z;
    m.tz = p.z;
    return m;
}

Transform::Affine Transform::_LocalToWorld() const {
    Affine l = _LocalMatrix();
    if (_parent == nullptr) return l;
    // Recurses to the root, then applies the parent's map after the local one: a child at x 3
    // under an unrotated parent at x 10 with scale 2 lands at 16.
    Affine p = _parent->_LocalToWorld();
    Affine m;
    m.m00 = p.m00 * l.m00 + p.m01 * l.m10;
    m.m01 = p.m00 * l.m01 + p.m01 * l.m11;
    m.m10 = p.m10 * l.m00 + p.m11 * l.m10;
    m.m11 = p.m10 * l.m01 + p.m11 * l.m11;
    m.tx = p.m00 * l.tx + p.m01 * l.ty + p.tx;
    m.ty = p.m10 * l.tx + p.m11 * l.ty + p.ty;
    m.sz = p.sz * l.sz;
    m.tz = p.sz * l.tz + p.tz;
    return m;
}

Vec3 Transform::position() const {
    Affine m = _LocalToWorld();
    return {m.tx, m.ty, m.tz};
}

void Transform::SetPosition(Vec3 worldPosition) {
    SetLocalPosition(_parent != nullptr ? _parent->InverseTransformPoint(worldPosition) : worldPosition);
}

float Transform::rotationZ() const {
    float r = 0.0f;
    // The sum is not wrapped: 350 under 20 reads as 370.
    for (const Transform* t = this; t != nullptr; t = t->_parent) r += t->_localRotationZ;
    return r;
}

void Transform::SetRotationZ(float worldDegrees) {
    _localRotationZ = worldDegrees - (_parent != nullptr ? _parent->rotationZ() : 0.0f);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = _localScale;
    for (const Transform* t = _parent; t != nullptr; t = t->_parent) s = Vec3::Scale(s, t->_localScale);
    return s;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return _LocalToWorld().Apply(local);
}

Vec3 Transform::TransformVector(Vec3 local) const {
    Affine m = _LocalToWorld();
    return {m.m00 * local.x + m.m01 * local.y, m.m10 * local.x + m.m11 * local.y, m.sz * local.z};
}

Vec3 Transform::InverseTransformVector(Vec3 world) const {
    Affine m = _LocalToWorld();
    float det = m.m00 * m.m11 - m.m01 * m.m10;
    // A scale collapsed to almost nothing has no inverse, so the result is zero instead of a
    // division by a tiny number. The determinant is an area: 1e-7 on both axes gives 1e-14, which
    // is below the limit.
    if (std::fabs(det) < 1e-12f) return {};
    return {(m.m11 * world.x - m.m01 * world.y) / det, (-m.m10 * world.x + m.m00 * world.y) / det,
            m.sz != 0.0f ? world.z / m.sz : 0.0f};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Affine m = _LocalToWorld();
    float det = m.m00 * m.m11 - m.m01 * m.m10;
    if (std::fabs(det) < 1e-12f) return {};
    // Undoes the steps in reverse: translation off first, then the inverse of the 2x2 part.
    float dx = world.x - m.tx, dy = world.y - m.ty;
    return {(m.m11 * dx - m.m01 * dy) / det, (-m.m10 * dx + m.m00 * dy) / det,
            m.sz != 0.0f ? (world.z - m.tz) / m.sz : 0.0f};
}

}  // namespace engine
