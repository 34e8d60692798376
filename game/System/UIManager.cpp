/*
 * Loads screens on first use, caches them by type and orders them under one UI canvas. An opening
 * takes the screen from the cache, or loads it through the address table and ResourceManager, then
 * runs its start calls, updates the popup and force-top lists and sorts the siblings. The table
 * must be filled before a screen can load. A plain close drops the open mark and list entries but
 * keeps the cached instance for the next opening; the destroying variant removes that too. Refs
 * are held instead of pointers, so lookups allow for a screen that is gone.
 */
#include "game/System/UIManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Destroy.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/Defs/DefsPath.h"
#include "game/System/ResourceManager.h"

std::string UIPath::Address() const {
    return DefsPath::Format(prefabPath, prefabName);
}

void UIManager::_FillScreenTable() {
    struct Entry {
        UIType type;
        std::string_view folder;
    };
    // The template name is the type's name (and the screen's class name).
    static const Entry kTable[] = {
        {UIType::MenuUI, DefsPath::common_ui_Path},
        {UIType::TitleUI, DefsPath::common_ui_Path},
        {UIType::WorldUI, DefsPath::common_ui_Path},
        {UIType::RewardAnimationUI, DefsPath::common_ui_Path},
        {UIType::ToastMessageUI, DefsPath::common_ui_Path},
        {UIType::CatDrawResultUI, DefsPath::common_ui_Path},
        {UIType::ExitGamePopupUI, DefsPath::common_ui_Path},
        {UIType::CartoonUI, DefsPath::common_ui_Path},
        {UIType::GameLoadingUI, DefsPath::loading_ui_Path},
        {UIType::ShopUI, DefsPath::shop_ui_Path},
        {UIType::ShopDetailUI, DefsPath::shop_ui_Path},
        {UIType::InventoryUI, DefsPath::inven_ui_Path},
        {UIType::CatDetailUI, DefsPath::inven_ui_Path},
        {UIType::DecoInventoryUI, DefsPath::inven_ui_Path},
        {UIType::DefCardUI, DefsPath::card_ui_Path},
        {UIType::AtkCardUI, DefsPath::card_ui_Path},
        {UIType::CompleteDrawCatUI, DefsPath::card_ui_Path},
        {UIType::CardGuideUI, DefsPath::card_ui_Path},
        {UIType::CatCollectionUI, DefsPath::collection_ui_Path},
    };
    _uiPath.clear();
    for (const Entry& e : kTable) {
        // The enumerator's name becomes part of the load address, so renaming a UIType value also
        // requires renaming its template.
        _uiPath[e.type] = UIPath{std::string(e.folder), std::string(BasePlatform::Util::EnumName(e.type))};
    }
}

// ---- Opening ----

void UIManager::OpenUI(UIType uiType, std::shared_ptr<UIParam> uiParam, Callback onOpenStart,
                       Callback onOpenEnd, Callback onCloseStart, Callback onCloseEnd) {
    _OpenUI(std::make_shared<UIData>(uiType, std::move(uiParam), std::move(onOpenStart), std::move(onOpenEnd),
                                     std::move(onCloseStart), std::move(onCloseEnd)));
}

void UIManager::_OpenUI(std::shared_ptr<UIData> data) {
    // A cached Ref whose screen has been destroyed also gives null here, so the type is loaded
    // afresh and its cache entry replaced.
    UIBase* screen = _Cached(data->type);
    if (!screen) {
        auto path = _uiPath.find(data->type);
        if (path == _uiPath.end()) {
            engine::Log::Errorf("UIManager: {} has no entry in the screen table",
                                BasePlatform::Util::EnumName(data->type));
            return;
        }
        engine::Canvas* parent = uiCanvas.Get();
        ResourceManager* resources = ResourceManager::Instance();
        if (!resources || !parent) {
            engine::Log::Errorf("UIManager: cannot open {} without a resource manager and a UI canvas",
                                path->second.prefabName);
            return;
        }
        screen = resources->LoadAssetInstantiate<UIBase>(path->second.Address(), parent->transform());
        if (!screen) {
            // The loader has said why; nothing is cached, so a later opening tries again.
            engine::Log::Errorf("UIManager: {} did not load", path->second.prefabName);
            return;
        }
        // Init belongs to the instance, not to the opening: a screen reused from the cache skips
        // it and goes straight to _OpenUIBaseInit.
        screen->Init();
        _uiCache[data->type] = engine::Ref<UIBase>(screen);
    }
    _OpenUIBaseInit(screen, std::move(data));
}

void UIManager::_OpenUIBaseInit(UIBase* screen, std::shared_ptr<UIData> data) {
    const UIType type = data->type;
    // The open mark is set before the screen's own calls, so IsOpen(type) is already true inside
    // InitUI and OnOpenStart.
    _uiOpenedCache[type] = engine::Ref<UIBase>(screen);
    // Both the type and the param are taken out first because data is moved into InitUI and is
    // null afterwards.
    std::shared_ptr<UIParam> param = data->param;
    screen->InitUI(std::move(data));
    screen->OnOpenStart(std::move(param));
    if (screen->openType == UIOpenType::OnlyPopup || screen->openType == UIOpenType::MultiPopup)
        _UpdatePopup(screen);
    _UpdateForceTop(screen);
    _ApplySortOrder();
}

// Rearranges the canvas children by ascending sortingOrder, counting a child without a Canvas as
// 0. The sort is stable, so children of equal order keep the sequence that the popup and force-top
// steps gave them: A(0), B(10), C(0) becomes A, C, B. It must therefore run after those steps.
void UIManager::_ApplySortOrder() {
    engine::Canvas* parent = uiCanvas.Get();
    if (!parent) return;
    engine::Transform* root = parent->transform();
    std::vector<std::pair<int, engine::Transform*>> screens;
    for (int i = 0; i < root->childCount(); ++i) {
        engine::Transform* child = root->GetChild(i);
        const engine::Canvas* canvas = child->gameObject()->GetComponent<engine::Canvas>();
        screens.emplace_back(canvas ? canvas->sortingOrder : 0, child);
    }
    std::stable_sort(screens.begin(), screens.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Indexes are settled from 0 upwards, so a later move does not disturb the places already set.
    for (size_t i = 0; i < screens.size(); ++i) {
        if (screens[i].second->GetSiblingIndex() != static_cast<int>(i))
            screens[i].second->SetSiblingIndex(static_cast<int>(i));
    }
}

// Keeps an OnlyPopup screen at the front of the list and MultiPopup screens at the back, where the
// topmost popup is looked up. Opening a different OnlyPopup asks the one at the front to close.
// With M, a MultiPopup, listed, opening the OnlyPopup B gives B, M, so M stays above B.
void UIManager::_UpdatePopup(UIBase* screen) {
    if (screen->openType == UIOpenType::OnlyPopup && !_popupList.empty()) {
        UIBase* first = _popupList.front().Get();
        if (first && first != screen && first->openType == UIOpenType::OnlyPopup) first->Close();
    }
    // Removing the screen first keeps a reopened popup from being listed twice.
    _Remove(_popupList, screen);
    if (screen->openType == UIOpenType::MultiPopup) {
        _popupList.emplace_back(screen);
    } else {
        _popupList.emplace_front(screen);
    }
    // Raising from front to back leaves the list's last popup as the last sibling. The loop walks
    // a copy, so a change to the list meanwhile cannot invalidate it.
    for (const auto& ref : std::vector<engine::Ref<UIBase>>(_popupList.begin(), _popupList.end())) {
        if (UIBase* popup = ref.Get()) popup->transform()->SetAsLastSibling();
    }
}

void UIManager::_UpdateForceTop(UIBase* screen) {
    if (screen->forceTop) {
        _Remove(_forceTopList, screen);
        _forceTopList.emplace_back(screen);
    }
    // Runs on openings of ordinary screens too, and after the popups were raised, so forced
    // screens return above them within the same sortingOrder. The one opened last ends on top.
    for (const auto& ref : std::vector<engine::Ref<UIBase>>(_forceTopList.begin(), _forceTopList.end())) {
        if (UIBase* top = ref.Get()) top->transform()->SetAsLastSibling();
    }
}

// Drops entries from the back until one is alive and still marked open, then shows it again and
// refreshes it with the data it already holds. That popup stays in the list; if none qualifies,
// the list ends up empty.
void UIManager::_OpenNextPopup() {
    while (!_popupList.empty()) {
        UIBase* last = _popupList.back().Get();
        if (last && IsOpen(last->uiType())) {
            last->Show();
            last->OnUpdateUI(last->BaseData());
            return;
        }
        _popupList.pop_back();
    }
}

void UIManager::InitDefaultUI() {
    // This list also protects its screens later: ChangeModeCloseUIAll skips the types in it.
    _baseUIList = {UIType::MenuUI, UIType::WorldUI, UIType::RewardAnimationUI, UIType::ToastMessageUI};
    for (UIType type : std::vector<UIType>(_baseUIList)) OpenUI(type);
}

// ---- Closing ----

void UIManager::CloseUI(UIType uiType) {
    // The mark goes first, so IsOpen is false by the time OnCloseStart runs, and it goes even when
    // the cached screen no longer exists.
    _uiOpenedCache.erase(uiType);
    UIBase* screen = _Cached(uiType);
    if (!screen) return;
    _Remove(_forceTopList, screen);
    _Remove(_popupList, screen);
    screen->OnCloseStart();
}

void UIManager::ClosePopup() {
    // IsOpenPopup() also prunes dead entries, so back() is a live popup here. The popup's BackKey
    // decides what happens next.
    if (!IsOpenPopup()) return;
    if (UIBase* top = _popupList.back().Get()) top->BackKey();
}

// Closes a screen and destroys it only when its close-end actions run, not in this call's own
// steps. The action holds Refs because the screen or the manager may be gone by then.
void UIManager::CloseDestoryUI(UIBase* uiBase) {
    if (!engine::IsAlive(uiBase)) return;
    engine::Ref<UIBase> screenRef(uiBase);
    engine::Ref<UIManager> managerRef(this);
    // The action stays in the screen's close-end list; it acts once, and only
    // removes the cache entry that is still this very screen.
    auto done = std::make_shared<bool>(false);
    uiBase->AddOnCloseEnd([screenRef, managerRef, done] {
        UIBase* screen = screenRef.Get();
        if (*done || !screen) return;
        *done = true;
        if (UIManager* manager = managerRef.Get()) {
            auto it = manager->_uiCache.find(screen->uiType());
            // If another screen was cached under this type in the meantime, its entry must
            // survive, hence the identity test.
            if (it != manager->_uiCache.end() && it->second.Get() == screen) manager->_uiCache.erase(it);
        }
        for (engine::Image* image : screen->gameObject()->GetComponentsInChildren<engine::Image>(true)) {
            image->sprite.reset();
        }
        engine::Destroy(screen->gameObject());
    });
    // Close comes after the action is added, so a close that ends at once still reaches it.
    uiBase->Close();
}

void UIManager::ChangeModeCloseUIAll() {
    // Closing may erase from _uiCache through the close-end action, so the screens are gathered
    // first and each Ref is checked again when its turn comes.
    std::vector<engine::Ref<UIBase>> snapshot;
    for (const auto& [type, ref] : _uiCache) snapshot.push_back(ref);
    for (const auto& ref : snapshot) {
        UIBase* screen = ref.Get();
        if (!screen) continue;
        UIType type = screen->uiType();
        if (_Contains(_baseUIList, type) || type == UIType::IndicatorUI || type == UIType::GameLoadingUI)
            continue;
        CloseDestoryUI(screen);
    }
}

void UIManager::CloseDestoryUIAll() {
    std::vector<engine::Ref<UIBase>> snapshot;
    for (const auto& [type, ref] : _uiCache) snapshot.push_back(ref);
    for (const auto& ref : snapshot) {
        if (UIBase* screen = ref.Get()) CloseDestoryUI(screen);
    }
    // The records are emptied without waiting for closes to end. A close-end action that runs
    // later finds no cache entry of its own and still destroys its screen.
    _forceTopList.clear();
    _popupList.clear();
    _uiOpenedCache.clear();
    _uiCache.clear();
}

// ---- Queries ----

bool UIManager::IsOpen(UIType uiType) const {
    // Tells only that the type was opened and not closed since; a hidden screen still counts.
    // IsActivated adds the test for a live, active object.
    return _uiOpenedCache.count(uiType) != 0;
}

bool UIManager::IsActivated(UIType uiType) const {
    UIBase* screen = _Opened(uiType);
    return screen && screen->gameObject()->activeInHierarchy();
}

bool UIManager::IsOpenPopup() {
    std::erase_if(_popupList, [](const engine::Ref<UIBase>& ref) { return ref.Get() == nullptr; });
    return !_popupList.empty();
}

bool UIManager::IsOpenedPoup(const std::vector<UIType>& exceptions) const {
    // Being const, this skips dead entries instead of pruning them as IsOpenPopup does.
    return std::any_of(_popupList.begin(), _popupList.end(), [&](const engine::Ref<UIBase>& ref) {
        UIBase* popup = ref.Get();
        return popup && !_Contains(exceptions, popup->uiType());
    });
}

engine::GameObject* UIManager::GetUI(UIType uiType) const {
    // Reads the cache, so a closed screen that is still kept is returned as well.
    UIBase* screen = _Cached(uiType);
    return screen ? screen->gameObject() : nullptr;
}

std::vector<UIBase*> UIManager::PopupList() const {
    std::vector<UIBase*> out;
    for (const auto& ref : _popupList)
        if (UIBase* s = ref.Get()) out.push_back(s);
    return out;
}

std::vector<UIBase*> UIManager::ForceTopList() const {
    std::vector<UIBase*> out;
    for (const auto& ref : _forceTopList)
        if (UIBase* s = ref.Get()) out.push_back(s);
    return out;
}

UIBase* UIManager::_Cached(UIType uiType) const {
    auto it = _uiCache.find(uiType);
    return it == _uiCache.end() ? nullptr : it->second.Get();
}

UIBase* UIManager::_Opened(UIType uiType) const {
    if (!IsOpen(uiType)) return nullptr;
    return _Cached(uiType);
}

bool UIManager::_Contains(const std::vector<UIType>& types, UIType type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

void UIManager::_Remove(std::list<engine::Ref<UIBase>>& list, const UIBase* screen) {
    // A dead entry does not match a live screen, so it stays listed until a pruning step removes
    // it.
    list.remove_if([screen](const engine::Ref<UIBase>& ref) { return ref.Get() == screen; });
}
