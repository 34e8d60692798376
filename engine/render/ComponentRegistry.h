#pragma once
// Engine-internal: a list of live components of one kind (cameras, world
// renderers, canvases) kept by weak handle, in the order they registered.
// Components add themselves in OnEnable and remove themselves in OnDisable;
// destroyed ones (and those of an Engine that is gone) read null and are pruned.
#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

template <class T>
class ComponentRegistry {
  public:
    void Add(T* c) {
        Ref<T> r(c);
        if (std::find(_items.begin(), _items.end(), r) == _items.end()) _items.push_back(r);
    }
    void Remove(T* c) {
        Ref<T> r(c);
        std::erase(_items, r);
    }
    // The live entries in registration order (dead ones are dropped).
    std::vector<T*> Live() {
        std::vector<T*> out;
        out.reserve(_items.size());
        std::erase_if(_items, [&](const Ref<T>& r) {
            T* t = r.Get();
            if (t == nullptr) return true;
            out.push_back(t);
            return false;
        });
        return out;
    }

  private:
    std::vector<Ref<T>> _items;
};

}  // namespace engine
