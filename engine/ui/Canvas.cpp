/*
 * Sizes root canvases to the screen and lists them in sorted order. Enabled canvases sit in a
 * shared registry, which both the forced layout update and the root listing walk. Layout applies
 * to root canvases alone; a canvas with another above it is left as it is. The scale comes from an
 * enabled CanvasScaler on the same object, or else from the stored factor.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/render/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManagement.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {
namespace {

ComponentRegistry<Canvas>& Canvases() {
    static ComponentRegistry<Canvas> registry;
    return registry;
}

// Position of an object in the hierarchy: its scene's place, then sibling indices from the root.
std::vector<int> HierarchyKey(const Transform* t) {
    std::vector<int> path;
    // Collected from the object up to its root, then the scene, and reversed so the scene compares
    // first. Sibling 2 under root 0 in scene 1 gives 2, 0, 1 and ends as 1, 0, 2. A parent's key
    // is a prefix of its child's and so sorts before it.
    for (const Transform* p = t; p != nullptr; p = p->parent()) path.push_back(p->GetSiblingIndex());
    int sceneIndex = 1 << 20;  // the persistent scene (and anything unknown) last
    Scene* scene = t->gameObject()->scene();
    for (int i = 0; i < SceneManagement::sceneCount(); ++i)
        if (SceneManagement::GetSceneAt(i) == scene) sceneIndex = i;
    path.push_back(sceneIndex);
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

float Canvas::scaleFactor() const {
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler != nullptr && scaler->enabled())
        return scaler->ComputeScaleFactor(
            {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    return _scaleFactor;
}

void Canvas::SetScaleFactor(float value) {
    // Zero, negative and NaN values all fail the comparison and become 1.
    _scaleFactor = value > 0.0f ? value : 1.0f;
    UpdateLayout();
}

Vec2 Canvas::size() const {
    RectTransform* rt = gameObject()->rectTransform();
    return rt ? rt->rect().size() : Vec2{};
}

bool Canvas::isRootCanvas() const {
    // Any Canvas above counts, whether or not it is enabled.
    for (const Transform* t = transform()->parent(); t != nullptr; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>() != nullptr) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // The walk goes on to the top, so the highest canvas wins rather than the nearest.
    for (const Transform* t = transform()->parent(); t != nullptr; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

void Canvas::UpdateLayout() {
    RectTransform* rt = gameObject()->rectTransform();
    if (rt == nullptr || isDestroyed() || !isRootCanvas()) return;
    float s = scaleFactor();
    // A scaler's result does not pass through SetScaleFactor's check, and s is a divisor below.
    // The negated test catches NaN as well.
    if (!(s > 0.0f)) s = 1.0f;
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    // Size and scale cancel out to cover the screen: at 1920 x 1080 with s = 2 the rect is 960 x
    // 540 units, drawn at twice the size and centred on (960, 540).
    rt->SetSizeDelta({w / s, h / s});
    rt->SetAnchoredPosition({w * 0.5f, h * 0.5f});
    rt->SetLocalRotationZ(0.0f);
    rt->SetLocalScale({s, s, 1.0f});
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : Canvases().Live()) c->UpdateLayout();
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvases().Live())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    // Keys are built once per canvas, so the sort does not walk the hierarchy at every comparison.
    std::vector<std::pair<std::vector<int>, Canvas*>> keyed;
    keyed.reserve(roots.size());
    for (Canvas* c : roots) keyed.emplace_back(HierarchyKey(c->transform()), c);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        // sortingOrder decides first; hierarchy position only breaks ties.
        if (a.second->sortingOrder != b.second->sortingOrder)
            return a.second->sortingOrder < b.second->sortingOrder;
        return a.first < b.first;
    });
    for (size_t i = 0; i < keyed.size(); ++i) roots[i] = keyed[i].second;
    return roots;
}

void Canvas::Fields(FieldVisitor& v) {
    v.Field("sortingOrder", sortingOrder);
    v.Field("scaleFactor", _scaleFactor);
}

void Canvas::Awake() {
    UpdateLayout();
}

void Canvas::OnEnable() {
    Canvases().Add(this);
    // The screen may have changed while the canvas was disabled, when ForceUpdateCanvases could
    // not reach it.
    UpdateLayout();
}

void Canvas::OnDisable() {
    Canvases().Remove(this);
}

}  // namespace engine
