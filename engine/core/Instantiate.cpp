/*
 * Clones an object tree in passes: build the new objects, copy fields, remap Refs, attach and
 * place the root, then sync. Building fills two shared records, a map from source keys to copies
 * and a list of source and copy component pairs, which the later passes read. The passes cannot be
 * merged, because a field may refer to an object that is built after its own component. A Cloner
 * serves one Run, and CopyOf gives answers only after it.
 */
#include "engine/core/Instantiate.h"

#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

namespace {

// Gathers the top-level fields of one component: address and copy operation.
class FieldCollector final : public FieldVisitor {
  public:
    // The address points into the component itself, so an item is usable only while that component
    // lives.
    struct Item {
        void* value;
        FieldType type;
    };
    std::vector<Item> items;

  protected:
    // WantsRefs stays false here, so nested structs are not entered; assigning the outer field
    // copies them whole.
    void OnField(std::string_view, void* value, const FieldType& type) override {
        items.push_back({value, type});
    }
};

// Points every Ref into the source sub-tree at its counterpart in the copy.
class RefRemapper final : public FieldVisitor {
  public:
    explicit RefRemapper(const std::unordered_map<uint64_t, Object*>& map) : _map(map) {}

  protected:
    bool WantsRefs() const override { return true; }
    void OnRef(RefBase& ref) override {
        if (ref.isEmpty()) return;
        auto it = _map.find(ref.key());
        // A Ref with no entry in the map points outside the copied tree and keeps its target.
        if (it != _map.end()) ref.Reset(it->second);
    }

  private:
    const std::unordered_map<uint64_t, Object*>& _map;
};

}  // namespace

// Builds, remaps and attaches copies; a friend of the object classes.
class Cloner {
  public:
    explicit Cloner(World& world) : _world(world) {}

    GameObject* Run(GameObject* source, Transform* parent, bool worldPositionStays) {
        GameObject* copy = _Build(source, nullptr, true);
        // After this pass the copies still hold Refs into the source; the next loop redirects them
        // on the copies only.
        for (auto& [src, dst] : _pairs) _CopyFields(src, dst);
        RefRemapper remap(_map);
        for (auto& pair : _pairs) pair.second->Fields(remap);

        Transform* st = source->transform();
        Vec3 worldPos = st->position();
        float worldRot = st->rotationZ();
        Vec3 worldScale = st->lossyScale();
        Scene* scene = nullptr;
        if (parent == nullptr) {
            // With a parent the scene stays null here, as the parent decides where the copy
            // belongs.
            if (Engine* e = Engine::Current()) scene = e->scenes().creationTarget();
        }
        _world.Detach(copy);
        _world.Insert(copy, parent, scene, false);
        if (parent != nullptr && parent->gameObject()->isDestroyed()) {
            _world.MarkDestroyed(copy);
        }
        // Local scale is the wanted world scale divided by the parent's, per axis: a world scale
        // of 6 under a parent scale of 2 gives 3. Where the parent's scale is 0 the copied local
        // value stays, which avoids dividing by zero. Without a parent the divisor is one.
        if (parent == nullptr || worldPositionStays) {
            Transform* t = copy->transform();
            t->SetPosition(worldPos);
            t->SetRotationZ(worldRot);
            Vec3 ps = parent != nullptr ? parent->lossyScale() : Vec3::one();
            Vec3 s = t->_localScale;
            if (ps.x != 0.0f) s.x = worldScale.x / ps.x;
            if (ps.y != 0.0f) s.y = worldScale.y / ps.y;
            if (ps.z != 0.0f) s.z = worldScale.z / ps.z;
            t->_localScale = s;
        }
        // Comes last so that code run by the sync sees copied fields, remapped Refs and the final
        // placement.
        _world.SyncSubtree(copy);
        return copy;
    }

    // Gives nullptr for anything that was not copied, such as a component without a factory.
    Object* CopyOf(const Object* source) const {
        auto it = _map.find(RefBase(source).key());
        return it == _map.end() ? nullptr : it->second;
    }

  private:
    // Copies one object and then its children, depth first, so the pairs end up in pre-order.
    // Transform values are copied by hand because Transforms never enter the pairs list.
    GameObject* _Build(GameObject* src, Transform* limboParent, bool isRoot) {
        Transform* st = src->transform();
        std::string name = isRoot ? src->name + "(Clone)" : src->name;
        GameObject* dst =
            _world.NewGameObject(std::move(name), limboParent, st->isRect(), World::Kind::Limbo);
        dst->_activeSelf = src->_activeSelf;
        dst->layer = src->layer;
        Transform* dt = dst->transform();
        dt->_localPosition = st->_localPosition;
        dt->_localRotationZ = st->_localRotationZ;
        dt->_localScale = st->_localScale;
        if (st->isRect()) {
            RectTransform* sr = st->AsRect();
            RectTransform* dr = dt->AsRect();
            dr->SetAnchorMin(sr->anchorMin());
            dr->SetAnchorMax(sr->anchorMax());
            dr->SetPivot(sr->pivot());
            dr->SetSizeDelta(sr->sizeDelta());
            dr->SetAnchoredPosition(sr->anchoredPosition());
        }
        _map[RefBase(src).key()] = dst;
        _map[RefBase(st).key()] = dt;

        // Works on a snapshot, so a component constructor that changes the source's list cannot
        // invalidate the loop.
        std::vector<Component*> comps;
        for (auto& c : src->_components) comps.push_back(c.get());
        for (Component* sc : comps) {
            // The new object already has its Transform. Skipped components get no map entry, so
            // Refs to them are left as they are.
            if (sc->_isTransform || sc->isDestroyed() || sc->_factory == nullptr) continue;
            Component* dc = dst->_AttachComponent(std::unique_ptr<Component>(sc->_factory()), sc->_factory);
            dc->_enabled = sc->_enabled;
            _map[RefBase(sc).key()] = dc;
            _pairs.emplace_back(sc, dc);
        }
        std::vector<Transform*> kids = st->children();
        for (Transform* k : kids)
            if (!k->gameObject()->isDestroyed()) _Build(k->gameObject(), dt, false);
        return dst;
    }

    // Pairs the two field lists by index, so Fields must list the same fields in the same order
    // whatever state the component is in.
    static void _CopyFields(Component* src, Component* dst) {
        FieldCollector from, to;
        src->Fields(from);
        dst->Fields(to);
        if (from.items.size() != to.items.size()) {
            Log::Errorf("Instantiate: {} lists a different number of fields on its copy",
                        src->gameObject()->name);
        }
        // Fields beyond the shorter list keep the values their constructor gave them.
        size_t n = std::min(from.items.size(), to.items.size());
        for (size_t i = 0; i < n; ++i) {
            if (*from.items[i].type.type != *to.items[i].type.type) {
                Log::Errorf("Instantiate: field {} of {} changed type on its copy", i,
                            src->gameObject()->name);
                // The lists no longer line up, and the copy function casts blindly to its own
                // type, so the remaining fields are left alone.
                break;
            }
            to.items[i].type.copy(to.items[i].value, from.items[i].value);
        }
    }

    World& _world;
    std::unordered_map<uint64_t, Object*> _map;
    std::vector<std::pair<Component*, Component*>> _pairs;
};

GameObject* Instantiate(GameObject* source, Transform* parent, bool worldPositionStays) {
    Engine* e = Engine::Current();
    if (e == nullptr) {
        Log::Error("Instantiate: no Engine is running");
        return nullptr;
    }
    if (!IsAlive(source)) {
        Log::Error("Instantiate: the source is null or destroyed");
        return nullptr;
    }
    Cloner cloner(e->world());
    return cloner.Run(source, parent, worldPositionStays);
}

namespace detail {
Component* InstantiateComponent(Component* source, Transform* parent, bool worldPositionStays) {
    Engine* e = Engine::Current();
    if (e == nullptr) {
        Log::Error("Instantiate: no Engine is running");
        return nullptr;
    }
    if (!IsAlive(source)) {
        Log::Error("Instantiate: the source component is null or destroyed");
        return nullptr;
    }
    // The cloner must outlive Run here, because its map is what finds the counterpart of the
    // source component.
    Cloner cloner(e->world());
    cloner.Run(source->gameObject(), parent, worldPositionStays);
    return static_cast<Component*>(cloner.CopyOf(source));
}
}  // namespace detail

}  // namespace engine
