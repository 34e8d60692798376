/*
 * Keeps the owned decorations, the buff sums they add up to and the applied decoration per kind in
 * memory, backed by one save key per decoration and one per kind. Start-up rebuilds all three from
 * those keys and the decoration table, summing buffs afresh because they are not saved themselves.
 * Later changes run inside a save rule: the key is written first, then memory, with an undo
 * registered for each memory change, and messages are queued before the commit. Granting and
 * buying share one adding step, and applying and releasing share one setting step, so saved and
 * in-memory state change together.
 */
#include "game/User/UserDecoDatas.h"

#include "engine/log/Log.h"
#include "engine/save/SaveStore.h"
#include "game/Defs/DefsValue.h"
#include "game/System/UserDataManager.h"
#include "game/UI/ToastMessage/ToastMessage.h"
#include "game/User/UserServices.h"

using UserServices::PostMessage;
using UserServices::Tables;

namespace {

// Null when the table store is absent, so callers handle a missing table and an unknown id with
// one test.
const Tavo::CSVData::DecoData* Row(int id) {
    Tavo::CSVData::CSVDataManager* tables = Tables();
    return tables ? tables->GetDecoData(id) : nullptr;
}

}  // namespace

void UserDecoDatas::Init() {
    _decoList.clear();
    // The sums are rebuilt by adding, so a second Init without this clear would count each buff
    // twice.
    _buffDic.clear();
    if (Tavo::CSVData::CSVDataManager* tables = Tables()) {
        // The key's presence marks ownership; its value is not read. A free decoration gets its
        // key written here, so it stays owned even if its row later carries a price. Going through
        // _AddDeco rather than AddDeco posts no BuyDeco message for decorations owned at start-up.
        for (const Tavo::CSVData::DecoData* row : tables->GetDecoDatas())
            if (engine::SaveStore::HasKey(DefsValue::KeyOf(DefsValue::saveDeco, row->id)) ||
                row->unlock_need_gold == 0)
                _AddDeco(row);
    }
    _applyDecoDic.clear();
    _LoadApplyDeco(DecoType::Tomb, DefsValue::defaultTombDecoId);
    _LoadApplyDeco(DecoType::Theme, DefsValue::defaultThemeDecoId);
    _LoadApplyDeco(DecoType::Object, 0);
}

void UserDecoDatas::_LoadApplyDeco(DecoType decoType, int defaultId) {
    std::string key = DefsValue::KeyOf(DefsValue::saveDecoApply, decoType);
    int id = engine::SaveStore::GetInt(key, defaultId);
    // Only a saved id is checked against the table; the default is used as it is. A theme id saved
    // under the tomb key, for instance, is logged and replaced by the tomb default in memory,
    // while the saved value stays until the next apply or release.
    if (id != 0 && engine::SaveStore::HasKey(key)) {
        const Tavo::CSVData::DecoData* row = Row(id);
        if (!row || row->deco_type != decoType) {
            engine::Log::Errorf("UserDecoDatas: {} names decoration {}, which is no {} decoration; using {}",
                                key, id, BasePlatform::Util::EnumName(decoType), defaultId);
            id = defaultId;
        }
    }
    // A saved 0 means the player took the decoration off, so the kind stays empty instead of
    // returning to its default. The map therefore holds no zero ids, and a missing entry means
    // none.
    if (id != 0) _applyDecoDic[decoType] = id;
}

// Shared by start-up, grants and purchases. It does not test for ownership, so callers must pass a
// row that is not yet in the list, or the list and the buff would count it twice.
bool UserDecoDatas::_AddDeco(const Tavo::CSVData::DecoData* decoData) {
    if (!_save.SetInt(DefsValue::KeyOf(DefsValue::saveDeco, decoData->id), decoData->id)) return false;
    UserDecoData owned;
    owned.Init(decoData);
    _decoList.push_back(owned);
    // Removes the last entry, which is this one as long as any later addition has been undone
    // first.
    _save.OnUndo([this] { _decoList.pop_back(); });
    if (decoData->buff_type == BuffType::None) return true;

    // Single precision, term by term: 5000 stands for +0.5.
    float increment = decoData->buff_type == BuffType::Attempt_Max_Count_Up
                          ? static_cast<float>(decoData->value)
                          : decoData->value * 0.0001f;
    // Two decorations worth 5000 and 2500 of the same buff give about 0.5, then 0.75. Undoing the
    // second puts the stored 0.5 back rather than subtracting, which could leave a rounding error.
    auto it = _buffDic.find(decoData->buff_type);
    bool had = it != _buffDic.end();
    float previous = had ? it->second : 0.0f;
    _buffDic[decoData->buff_type] = had ? previous + increment : increment;
    BuffType type = decoData->buff_type;
    _save.OnUndo([this, type, had, previous] {
        if (had)
            _buffDic[type] = previous;
        else
            _buffDic.erase(type);
    });
    // Must follow the change to the sum, because the new energy maximum is computed from it.
    _UpdateStat(type);
    return true;
}

// The energy maximum is a stored number that has to be recomputed when its buff grows. The other
// buff types need no step here.
void UserDecoDatas::_UpdateStat(BuffType buffType) {
    if (buffType == BuffType::Attempt_Max_Count_Up) _owner.UpdateMaxDrawCount();
}

float UserDecoDatas::GetBuffValue(BuffType buffType) const {
    auto it = _buffDic.find(buffType);
    return it == _buffDic.end() ? 0.0f : it->second;
}

bool UserDecoDatas::AddDeco(int id) {
    const Tavo::CSVData::DecoData* row = Row(id);
    if (!row || CheckHaveDeco(id)) {
        engine::Log::Errorf("UserDecoDatas: AddDeco({}) refused: {}", id,
                            row ? "already owned" : "no such decoration");
        return false;
    }
    // The rule opens only after the checks, so a refused call writes nothing.
    UserSaveRule rule(_save);
    if (!_AddDeco(row)) return false;
    PostMessage(_save, [row](MessageSender& s) { s.BuyDeco(row); });
    return rule.Commit();
}

bool UserDecoDatas::BuyDeco(int id) {
    const Tavo::CSVData::DecoData* row = Row(id);
    // The first failing test names the reason. The missing row must come first, since the price
    // test reads the row.
    const char* refusal = !row                                       ? "no such decoration"
                          : CheckHaveDeco(id)                        ? "already owned"
                          : !_owner.CheckGold(row->unlock_need_gold) ? "not enough gold"
                                                                     : nullptr;
    if (refusal) {
        engine::Log::Errorf("UserDecoDatas: BuyDeco({}) refused: {}", id, refusal);
        return false;
    }
    UserSaveRule rule(_save);
    // Spending and owning belong to one rule: if the decoration cannot be saved, the return skips
    // the commit that would have kept the gold spent.
    if (!_owner.RemoveGold(row->unlock_need_gold) || !_AddDeco(row)) return false;
    PostMessage(_save, [row](MessageSender& s) { s.BuyDeco(row); });
    _save.Post([] { ToastMessage::Show("Your purchase has been completed"); });
    return rule.Commit();
}

// Saves 0 for a release instead of dropping the key. With no key, the next start would bring the
// tomb or theme default back. In memory the same 0 becomes a missing entry.
bool UserDecoDatas::_SetApplied(DecoType decoType, int id) {
    if (!_save.SetInt(DefsValue::KeyOf(DefsValue::saveDecoApply, decoType), id)) return false;
    auto it = _applyDecoDic.find(decoType);
    bool had = it != _applyDecoDic.end();
    int previous = had ? it->second : 0;
    if (id != 0)
        _applyDecoDic[decoType] = id;
    else
        _applyDecoDic.erase(decoType);
    // Restores a missing entry as missing, so an undone first apply leaves no zero id behind.
    _save.OnUndo([this, decoType, had, previous] {
        if (had)
            _applyDecoDic[decoType] = previous;
        else
            _applyDecoDic.erase(decoType);
    });
    return true;
}

// Applying the decoration that is already on is not short-circuited: it goes through the save step
// and posts again.
bool UserDecoDatas::ApplyDeco(DecoType decoType, int id) {
    UserSaveRule rule(_save);
    if (!_SetApplied(decoType, id)) return false;
    PostMessage(_save, [decoType, id](MessageSender& s) { s.ApplyDeco(decoType, id); });
    return rule.Commit();
}

bool UserDecoDatas::ReleaseDeco(DecoType decoType) {
    if (GetApplayDecoId(decoType) == 0) return false;
    UserSaveRule rule(_save);
    if (!_SetApplied(decoType, 0)) return false;
    PostMessage(_save, [decoType](MessageSender& s) { s.ReleaseDeco(decoType, 0); });
    return rule.Commit();
}

bool UserDecoDatas::ReleaseDeco(DecoType decoType, int id) {
    // An id of 0 never matches, because the map holds no zeros, so this overload cannot release an
    // empty kind.
    if (!CheckApplayDeco(decoType, id)) return false;
    UserSaveRule rule(_save);
    if (!_SetApplied(decoType, 0)) return false;
    PostMessage(_save, [decoType, id](MessageSender& s) { s.ReleaseDeco(decoType, id); });
    return rule.Commit();
}

bool UserDecoDatas::CheckHaveDeco(int id) const {
    for (const UserDecoData& deco : _decoList)
        if (deco.DecoData()->id == id) return true;
    return false;
}

bool UserDecoDatas::CheckApplayDeco(DecoType decoType, int id) const {
    auto it = _applyDecoDic.find(decoType);
    return it != _applyDecoDic.end() && it->second == id;
}

bool UserDecoDatas::CheckApplayDecoAble(DecoType decoType, int id) const {
    return !CheckApplayDeco(decoType, id);
}

int UserDecoDatas::GetApplayDecoId(DecoType decoType) const {
    auto it = _applyDecoDic.find(decoType);
    return it == _applyDecoDic.end() ? 0 : it->second;
}

bool UserDecoDatas::CheckFirstDecoBuyAble() const {
    const Tavo::CSVData::DecoData* first = Row(DefsValue::firstDecoId);
    if (!first) {
        if (!_loggedNoFirstDeco)
            engine::Log::Errorf("UserDecoDatas: decoration {} is not in the table; its tutorials never show",
                                DefsValue::firstDecoId);
        _loggedNoFirstDeco = true;
        return false;
    }
    // Gold equal to the price is enough. Once the decoration is owned this stays false, however
    // much gold is held.
    return !CheckHaveDeco(DefsValue::firstDecoId) && _owner.CheckGold(first->unlock_need_gold);
}
