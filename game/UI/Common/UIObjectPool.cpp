/*
 * Recycles clones of a UI template by moving them between an in-use and a parked list. GetObject
 * takes the oldest parked element or clones one, and ReturnObject parks it again. Both lists hold
 * references that stop resolving once the component is destroyed, so readers skip dead entries
 * instead of relying on being told. Callbacks into elements may re-enter the pool, so lists are
 * updated or copied before elements are called.
 */
#include "game/UI/Common/UIObjectPool.h"

#include <algorithm>

#include "engine/core/Destroy.h"
#include "engine/log/Log.h"
#include "game/System/CommonUtil.h"

using BasePlatform::Util::CommonUtil;

// Crosses from the interface to the component the lists refer to; an element that is no
// engine::Component gives an empty reference, which _CreateObject rejects.
UIObjectPool::ElementRef UIObjectPool::_RefOf(IPoolObject* element) {
    return ElementRef(dynamic_cast<engine::Component*>(element));
}

IPoolObject* UIObjectPool::_Element(const ElementRef& ref) {
    return ref.Get<IPoolObject>();
}

// Entries destroyed while parked are dropped on the way: from [dead, B, C] it returns B and leaves
// [C].
IPoolObject* UIObjectPool::_TakeParked() {
    while (!_deactiveList.empty()) {
        ElementRef ref = _deactiveList.front();
        _deactiveList.erase(_deactiveList.begin());
        if (IPoolObject* element = _Element(ref)) return element;
    }
    return nullptr;
}

IPoolObject* UIObjectPool::_CreateObject() {
    engine::GameObject* clone = CommonUtil::Instantiate(_originObject.Get(), transform());
    if (clone == nullptr) return nullptr;
    auto* element = clone->GetComponent<IPoolObject>();
    if (element == nullptr || _RefOf(element).isEmpty()) {
        engine::Log::Errorf("UI pool {}: the template {} has no pool element", gameObject()->name,
                            clone->name);
        // The unusable clone already sits under the pool, so it is destroyed rather than left
        // there.
        engine::Destroy(clone);
        return nullptr;
    }
    return element;
}

// GetObject calls this when the element is in neither list. A new clone of the wrong type is
// parked too, so repeating the same request meets it again instead of adding clones.
void UIObjectPool::_RefuseType(IPoolObject* element) {
    engine::Log::Errorf("UI pool {}: the element is not of the type asked for", gameObject()->name);
    // Parked again at the head: it is the next one handed out, nothing is stranded.
    _deactiveList.insert(_deactiveList.begin(), _RefOf(element));
}

void UIObjectPool::ReturnObject(IPoolObject* obj) {
    if (obj == nullptr) return;
    ElementRef ref = _RefOf(obj);
    auto inUse = std::find(_activeList.begin(), _activeList.end(), ref);
    if (inUse != _activeList.end()) {
        _activeList.erase(inUse);
    } else if (std::find(_deactiveList.begin(), _deactiveList.end(), ref) != _deactiveList.end()) {
        return;
    }
    // Tested after the in-use entry is erased, so a dead element is forgotten but not parked.
    if (!ref.IsAlive()) return;
    // Parked before its own callback runs, so a nested return of the same element finds it here
    // and stops.
    _deactiveList.push_back(ref);
    obj->ReturnObject(transform());
}

void UIObjectPool::ReturnAll() {
    // Over a snapshot: an element taken again by a return callback stays in use.
    std::vector<ElementRef> inUse = _activeList;
    for (const ElementRef& ref : inUse) {
        if (IPoolObject* element = _Element(ref)) {
            ReturnObject(element);
        } else {
            _activeList.erase(std::remove(_activeList.begin(), _activeList.end(), ref), _activeList.end());
        }
    }
}

// The list is emptied first, so a Remove() that calls back into the pool cannot disturb this
// iteration.
void UIObjectPool::_RemoveEach(std::vector<ElementRef>& list) {
    std::vector<ElementRef> elements;
    elements.swap(list);
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        // The elements are marked destroyed together with the pool's object, and their
        // memory lives until the frame end: reach them through the object table.
        engine::Object* object = engine::ObjectTable::Lookup(it->slot(), it->generation());
        if (auto* element = dynamic_cast<IPoolObject*>(object)) element->Remove();
    }
}

void UIObjectPool::RemoveAll() {
    _RemoveEach(_activeList);
    _RemoveEach(_deactiveList);
}

engine::RectTransform* UIObjectPool::GetOriginRectTransform() {
    if (!_rectTransform) {
        if (engine::GameObject* origin = _originObject.Get()) _rectTransform = origin->rectTransform();
    }
    return _rectTransform.Get();
}

// Without the reset, GetOriginRectTransform would go on returning the previous template's rect.
void UIObjectPool::SetOriginObject(engine::GameObject* obj) {
    _originObject = obj;
    _rectTransform.Reset();
}

// Works on a copy of the list, so elements may return themselves while updating; one returned by
// an earlier element still gets this frame's update.
void UIObjectPool::UpdateFrame(float deltaTime) {
    for (IPoolObject* element : GetActiveList()) element->UpdateFrame(deltaTime);
}

std::vector<IPoolObject*> UIObjectPool::GetActiveList() const {
    std::vector<IPoolObject*> out;
    out.reserve(_activeList.size());
    for (const ElementRef& ref : _activeList) {
        if (IPoolObject* element = _Element(ref)) out.push_back(element);
    }
    return out;
}

// Dead entries stay in the list until _TakeParked reaches them, so the list's size could be too
// high.
int UIObjectPool::ParkedCount() const {
    return static_cast<int>(std::count_if(_deactiveList.begin(), _deactiveList.end(),
                                          [](const ElementRef& r) { return r.IsAlive(); }));
}

void UIObjectPool::Start() {
    CommonUtil::SetObjectActive(_originObject.Get(), false);
}
