#pragma once
// A pool of clones of one UI template: hands elements out, parks returned ones and
// reuses them first-parked, first-reused. Elements are the clones' IPoolObject
// components; they live under the pool's object and are never destroyed by the pool
// (they go with its object). Separate from the pools of world objects. Main thread only.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "game/UI/Common/IPoolObject.h"

class UIObjectPool : public engine::Behaviour {
  public:
    // Hands out the element parked longest ago, else a new clone of the template
    // under the pool (local placement reset). It comes back as parked: inactive, at
    // the end of the pool's children; the caller activates and places it. nullptr,
    // with nothing handed out (logged), when the template has no IPoolObject
    // component or its element is not a T.
    template <class T>
    T* GetObject() {
        IPoolObject* element = _TakeParked();
        if (element == nullptr) element = _CreateObject();
        if (element == nullptr) return nullptr;
        T* typed = dynamic_cast<T*>(element);
        if (typed == nullptr) {
            _RefuseType(element);
            return nullptr;
        }
        _activeList.push_back(_RefOf(element));
        return typed;
    }
    // Takes an element back: out of the in-use list, onto the end of the parked list,
    // then obj->ReturnObject(pool transform). An element already parked is left as
    // it is (a second return never lets it be handed out twice); null is ignored; an
    // element destroyed meanwhile is only forgotten.
    void ReturnObject(IPoolObject* obj);
    // Returns every element in use, in the order they were handed out.
    void ReturnAll();
    // Remove() on every element in use (last to first), then on every parked one
    // (last to first); both lists end empty. Elements are not destroyed. Runs when
    // the pool's object is destroyed.
    void RemoveAll();
    // The template's rect transform, looked up once (nullptr without a UI template).
    engine::RectTransform* GetOriginRectTransform();
    // Replaces the template (the cached rect transform is looked up again).
    void SetOriginObject(engine::GameObject* obj);
    // UpdateFrame(deltaTime) on every element in use, in list order.
    void UpdateFrame(float deltaTime);
    // The elements in use, in order of handing out.
    std::vector<IPoolObject*> GetActiveList() const;
    // Number of parked elements.
    int ParkedCount() const;

    void Fields(engine::FieldVisitor& v) override { v.Field("_originObject", _originObject); }

    // Editor field: the template that is cloned (usually a child of the pool, hidden at start).
    engine::Ref<engine::GameObject> _originObject;

  protected:
    // Hides the template so that only clones show.
    void Start() override;
    void OnDestroy() override { RemoveAll(); }

  private:
    using ElementRef = engine::Ref<engine::Component>;

    static ElementRef _RefOf(IPoolObject* element);
    static IPoolObject* _Element(const ElementRef& ref);
    IPoolObject* _TakeParked();
    IPoolObject* _CreateObject();
    void _RefuseType(IPoolObject* element);
    static void _RemoveEach(std::vector<ElementRef>& list);

    std::vector<ElementRef> _activeList;
    std::vector<ElementRef> _deactiveList;
    engine::Ref<engine::RectTransform> _rectTransform;
};
