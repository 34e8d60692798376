/*
 * Fills the home map from the player's data and then changes it only when a bus message arrives.
 * SyncData loads the map first and the cats second; later messages reuse the same creation and
 * removal helpers, so a cat placed during play is built just like one placed at the start. The
 * handlers share the actor list and the map reference, both weakly assumed: entries that resolve
 * to null are skipped, and a missing map leaves the cats working. EndMode cuts the subscriptions
 * before it takes this state apart.
 */
#include "game/GamePlay/VelmoorMode.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "game/Animation/SpineAnimation.h"
#include "game/Defs/DefsPath.h"
#include "game/Map/MapObject.h"
#include "game/Message/MessageManager.h"
#include "game/Message/MessageSender.h"
#include "game/Message/UserMessage.h"
#include "game/Message/WorldUI_BaseData.h"
#include "game/Pooling/InstancePoolManager.h"
#include "game/System/CommonUtil.h"
#include "game/System/GamePlayManager.h"
#include "game/System/ResourceManager.h"
#include "game/System/UIManager.h"
#include "game/System/UserDataManager.h"
#include "game/User/UserActor.h"
#include "game/User/UserCatData.h"

using BasePlatform::Util::CommonUtil;

namespace {
constexpr const char* kMapAddress = "Assets/01BuiltInAssets/Prefabs/Map/Map_Deco.prefab";
}

// Subscribes after the base is enabled; OnDisable undoes the two steps in reverse order.
void VelmoorMode::OnEnable() {
    BaseMode::OnEnable();
    _Subscribe(true);
}

void VelmoorMode::OnDisable() {
    _Subscribe(false);
    BaseMode::OnDisable();
}

void VelmoorMode::_Subscribe(bool add) {
    if (!MessageManager::CheckInstance()) return;
    MessageManager* bus = MessageManager::Instance();
    using Method = void (VelmoorMode::*)(const IMessage&);
    // One table serves both adding and removing, so each removal names the same code, object and
    // method as its registration. A new message needs just one row here.
    const std::pair<eMESSAGE_CODE, Method> handlers[] = {
        {eMESSAGE_CODE::UpdateFeverMode, &VelmoorMode::_OnUpdateFeverMode},
        {eMESSAGE_CODE::DrawCat, &VelmoorMode::_OnDrawCat},
        {eMESSAGE_CODE::AddDecoCat, &VelmoorMode::_OnAddDecoCat},
        {eMESSAGE_CODE::RemoveDecoCat, &VelmoorMode::_OnRemoveDecoCat},
        {eMESSAGE_CODE::ApplyDeco, &VelmoorMode::_OnApplyDeco},
        {eMESSAGE_CODE::ReleaseDeco, &VelmoorMode::_OnReleaseDeco},
    };
    for (const auto& [code, method] : handlers) {
        if (add)
            bus->AddMessageEvent(code, this, method);
        else
            bus->RemoveMessageEvent(code, this, method);
    }
}

// Returns a copy with null references left out, so callers can loop over it while _catList
// changes.
std::vector<UserActor*> VelmoorMode::Actors() const {
    std::vector<UserActor*> out;
    for (const auto& ref : _catList)
        if (UserActor* actor = ref.Get()) out.push_back(actor);
    return out;
}

UserActor* VelmoorMode::GetUserActor(int id) {
    for (UserActor* actor : Actors())
        if (actor->CatData() && actor->CatData()->id == id) return actor;
    return nullptr;
}

void VelmoorMode::SyncData() {
    _LoadMap();
    _SyncUserData();
}

void VelmoorMode::_LoadMap() {
    ResourceManager* resources = ResourceManager::Instance();
    MapObject* map =
        resources ? resources->LoadAssetInstantiate<MapObject>(kMapAddress, transform()) : nullptr;
    // Stored even when loading failed: the reference is then null, and the fever and decoration
    // handlers skip the map.
    _currentMap = engine::Ref<MapObject>(map);
    if (!map) {
        engine::Log::Errorf("VelmoorMode: no map at {}", kMapAddress);
        return;
    }
    map->Init();
    CommonUtil::AttachTransform(map->transform(), transform());
}

engine::Vec3 VelmoorMode::_RandomSpawnPos() {
    const float x = engine::Random::Range(-3.0f, 3.0f);
    const float y = engine::Random::Range(-2.0f, 5.0f);
    return {x, y, 0.0f};
}

// Clearing only forgets the actors; returning them to the pool is the work of _PetDespwanAll. Cats
// that _CreateCat rejects simply get no actor.
void VelmoorMode::_SyncUserData() {
    _catList.clear();
    UserDataManager* user = UserDataManager::Instance();
    if (!user) return;
    for (const std::shared_ptr<UserCatData>& cat : user->GetCatDecoList()) _CreateCat(cat, _RandomSpawnPos());
}

// Shared by the initial sync and by the drawn and placed cat messages, so its checks cover all
// three. A cat that is null, not placed or without a table row is ignored, and so is one that
// already has an actor, which makes a repeated message harmless.
void VelmoorMode::_CreateCat(const std::shared_ptr<UserCatData>& userCatData, engine::Vec3 spwanPos) {
    if (!userCatData || !userCatData->IsDecoCat() || !userCatData->CatData()) return;
    const Tavo::CSVData::CatData* catData = userCatData->CatData();
    if (GetUserActor(catData->id)) return;

    ResourceManager* resources = ResourceManager::Instance();
    InstancePoolManager* pools = InstancePoolManager::Instance();
    const std::string address(DefsPath::user_actor_path);
    UserActor* prefab = resources ? resources->LoadAssetFromPrefab<UserActor>(address) : nullptr;
    if (!prefab || !pools) {
        engine::Log::Errorf("VelmoorMode: cannot make the actor of cat {} ({})", catData->id,
                            prefab ? "no pool manager" : "no actor template");
        return;
    }
    // The pool is registered once per template, by the first cat that needs it; later cats go
    // straight to Spawn.
    if (!pools->IsRegistered(prefab)) pools->RegistPool(prefab, 5, true, 5);
    UserActor* actor = pools->Spawn<UserActor>(prefab);
    if (!actor) {
        engine::Log::Errorf("VelmoorMode: the actor pool gave no actor for cat {}", catData->id);
        return;
    }
    actor->Init(catData);
    actor->transform()->SetPosition(spwanPos);
    if (SpineAnimation* spine = actor->spineAnimation.Get()) spine->UpdateOrderInLayer(catData->id);
    // Listed before the gauge is requested, so the actor is tracked for lookup and removal even
    // when there is no message sender.
    _catList.emplace_back(actor);

    if (MessageSender* sender = MessageSender::Instance()) {
        // Remaining seconds are the period minus the elapsed time: with a period of 60, 20 elapsed
        // gives 40 and 75 gives 0. The upper bound uses max(period, 0) because std::clamp requires
        // that it not lie below the lower bound.
        const int period = catData->product_gold_sec;
        // After a long time away the timer can be past the period; the gauge shows 0 left then.
        const int left = std::clamp(period - userCatData->GoldRewardTime(), 0, std::max(period, 0));
        auto gauge = std::make_shared<WorldUI_CatGagueData>(actor->gaguePivotTr, static_cast<float>(period),
                                                            static_cast<float>(left));
        sender->UpdateWorldIconSlot(WorldUIUpdateType::Only, WorldUISlotType::CatGague, gauge, {});
    }
}

// An id without an actor does nothing. The pointer is taken out before erase, which invalidates
// the iterator.
void VelmoorMode::_RemovePet(int id) {
    auto it = std::find_if(_catList.begin(), _catList.end(), [id](const engine::Ref<UserActor>& ref) {
        UserActor* actor = ref.Get();
        return actor && actor->CatData() && actor->CatData()->id == id;
    });
    if (it == _catList.end()) return;
    UserActor* actor = it->Get();
    _catList.erase(it);
    // The gauge is found by the actor's pivot transform, so it is removed while the actor is still
    // in use, before the despawn.
    if (MessageSender* sender = MessageSender::Instance())
        sender->RemoveWorldIconTargetSlot(WorldUISlotType::CatGague, actor->gaguePivotTr.Get());
    actor->Despawn();
}

// The list is copied and emptied first, so a lookup made during the despawns finds no actor that
// is on its way out.
void VelmoorMode::_PetDespwanAll() {
    const std::vector<UserActor*> actors = Actors();
    _catList.clear();
    for (UserActor* actor : actors) {
        if (MessageSender* sender = MessageSender::Instance())
            sender->RemoveWorldIconTargetSlot(WorldUISlotType::CatGague, actor->gaguePivotTr.Get());
        actor->Despawn();
    }
}

void VelmoorMode::InitMode() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UIType::TitleUI);
}

void VelmoorMode::PlayMode() {
    _PlayMode();
}

// The flag lives in GamePlayManager, not in the mode, so starting another mode later does not
// initialise the game again.
void VelmoorMode::_PlayMode() {
    GamePlayManager* hub = GamePlayManager::Instance();
    if (hub && !hub->IsIntializedGame()) hub->Intialized();
}

void VelmoorMode::EndMode() {
    // The mode object is only destroyed at the frame's end: stop hearing the bus now,
    // so a message posted in between meets no half-ended mode.
    _Subscribe(false);
    // Set before the teardown so that the two handlers that create actors refuse to add one to an
    // ended mode.
    _isEnded = true;
    _PetDespwanAll();
    _currentMap = {};
    BaseMode::EndMode();
}

// The cast is unchecked, here and in the other handlers: it relies on each code being posted with
// its matching message type.
void VelmoorMode::_OnUpdateFeverMode(const IMessage& message) {
    const auto& m = static_cast<const UpdateFeverMode&>(message);
    if (MapObject* map = _currentMap.Get()) map->UpdateFeverMode(m.isStart);
    for (UserActor* actor : Actors()) actor->UpdateFeverMode(m.isStart);
}

// The message carries the cat and its position, whereas _OnAddDecoCat gets just an id, looks the
// cat up in the player's data and picks a random position.
void VelmoorMode::_OnDrawCat(const IMessage& message) {
    if (_isEnded) return;
    const auto& m = static_cast<const DrawCat&>(message);
    _CreateCat(m.catData, m.spwanPos);
}

void VelmoorMode::_OnAddDecoCat(const IMessage& message) {
    if (_isEnded) return;
    const auto& m = static_cast<const AddDecoCat&>(message);
    UserDataManager* user = UserDataManager::Instance();
    std::shared_ptr<UserCatData> cat = user ? user->GetCatData(m.id) : nullptr;
    if (!cat) return;
    _CreateCat(cat, _RandomSpawnPos());
}

void VelmoorMode::_OnRemoveDecoCat(const IMessage& message) {
    _RemovePet(static_cast<const RemoveDecoCat&>(message).id);
}

// The decoration kind selects the part of the map to update; None and unknown kinds change
// nothing.
void VelmoorMode::_OnApplyDeco(const IMessage& message) {
    const auto& m = static_cast<const ApplyDeco&>(message);
    MapObject* map = _currentMap.Get();
    if (!map) return;
    switch (m.decoType) {
        case DecoType::Tomb:
            map->UpdateDecoTomb(m.id);
            break;
        case DecoType::Theme:
            map->UpdateDecoBg(m.id);
            break;
        case DecoType::Object:
            map->UpdateDecoObject(m.id);
            break;
        default:
            break;
    }
}

// Goes through the same map calls as applying, but passes id 0 in place of the message's id.
void VelmoorMode::_OnReleaseDeco(const IMessage& message) {
    const auto& m = static_cast<const ReleaseDeco&>(message);
    MapObject* map = _currentMap.Get();
    if (!map) return;
    switch (m.decoType) {
        case DecoType::Tomb:
            map->UpdateDecoTomb(0);
            break;
        case DecoType::Theme:
            map->UpdateDecoBg(0);
            break;
        case DecoType::Object:
            map->UpdateDecoObject(0);
            break;
        default:
            break;
    }
}
