/*
 * Each lookup goes through _Rows, which loads a table on first use and caches the shared holder
 * together with an array of pointers to its rows. Searches walk that pointer array, so a sort done
 * by a caller changes which of two matching rows is found first. The weighted draws call _Rows
 * only to trigger the load and then read the holder's own rows, whose order no sort changes.
 * ConstantDatas follows the same load-once scheme for a single record.
 */
#include "game/CSV/CSVDataManager.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "game/CSV/TableAssetLoaders.h"
#include "game/CSV/WeightedDraws.h"
#include "game/Defs/DefsPath.h"
#include "game/System/Main.h"
#include "game/System/ResourceManager.h"

namespace Tavo::CSVData {
namespace {

// The draws' random source: the engine's one global generator.
class EngineDrawRandom : public IDrawRandom {
  public:
    float Range(float a, float b) override { return engine::Random::Range(a, b); }
    int Range(int a, int b) override { return engine::Random::Range(a, b); }
};

// Linear scan in the current order of the pointer array, so with duplicate ids the earliest one
// wins. Entries must not be null, since each is dereferenced before the test.
template <class T>
const T* FindFirstRow(const std::vector<const T*>& rows, auto pred) {
    for (const T* row : rows)
        if (pred(*row)) return row;
    return nullptr;
}

// The rows of a loaded holder in table order (the draws walk them so), or none.
template <class H>
std::span<const typename H::Row> RowsOf(const std::shared_ptr<const H>& holder) {
    if (!holder) return {};
    return std::span<const typename H::Row>(holder->datas);
}

}  // namespace

// Loads are served once Main has started; a table asked for before that is asked for again later.
bool CSVDataManager::_LoadsServed() {
    using BasePlatform::BaseSystem::Main;
    // CheckInstance comes first so that Instance() is dereferenced only once a Main exists.
    return Main::CheckInstance() && Main::Instance()->CheckCatalog();
}

void CSVDataManager::Awake() {
    SingletonMB::Awake();
    // Only the loaders are set up here; no table is read until a lookup asks for it.
    RegisterTableLoaders();
}

template <class H>
std::shared_ptr<const H> CSVDataManager::_GetData(std::string_view tableName) {
    // For the table name "CatData" this gives
    // "Assets/01BuiltInAssets/CSVDataAssets/CatData.asset".
    std::string address = DefsPath::Format(DefsPath::csv_asset_path, tableName);
    ResourceManager* resources = ResourceManager::Instance();
    if (!resources) {
        engine::Log::Errorf("CSVDataManager: no ResourceManager to load {}", address);
        return nullptr;
    }
    return resources->LoadAsset<H>(address);
}

template <class H>
std::vector<const typename H::Row*>& CSVDataManager::_Rows(RowCache<H>& cache) {
    if (cache.loaded) return cache.rows;
    // The name comes from the row type, not the holder: CatDatas loads the table named by
    // CatData::TableName.
    std::shared_ptr<const H> loaded = _GetData<H>(H::Row::TableName);
    // A table that is not there once loads are served stays empty for the run (it was logged).
    cache.loaded = loaded || _LoadsServed();
    // The row pointers point into holder->datas, so the holder must be kept as long as they are in
    // use.
    cache.holder = loaded;
    if (loaded) {
        cache.rows.reserve(loaded->datas.size());
        for (const auto& row : loaded->datas) cache.rows.push_back(&row);
    }
    return cache.rows;
}

const ::Tavo::CSVData::ConstantDatas& CSVDataManager::ConstantDatas() {
    // Static, so the returned reference stays valid. A caller that keeps it from before the load
    // goes on reading zeros; call again to see the loaded table.
    static const ::Tavo::CSVData::ConstantDatas kNone{};
    if (!_constantLoaded) {
        _constantDatas = _GetData<::Tavo::CSVData::ConstantDatas>(::Tavo::CSVData::ConstantDatas::TableName);
        _constantLoaded = _constantDatas || _LoadsServed();
    }
    return _constantDatas ? *_constantDatas : kNone;
}

const CatData* CSVDataManager::GetCatData(int id) {
    return FindFirstRow(_Rows(_catDatas), [id](const CatData& r) { return r.id == id; });
}

std::vector<const CatData*>& CSVDataManager::GetCatDatas() {
    return _Rows(_catDatas);
}

int CSVDataManager::GetMaxDrawCatCount() {
    return static_cast<int>(_Rows(_catDatas).size());
}

const CatSummonData* CSVDataManager::GetCatSummonData(int count) {
    return FindFirstRow(_Rows(_catSummonDatas), [count](const CatSummonData& r) { return r.count == count; });
}

const CatWeightData* CSVDataManager::GetCatWeightData(int id) {
    return FindFirstRow(_Rows(_catWeightDatas), [id](const CatWeightData& r) { return r.id == id; });
}

const std::vector<const CatCollectionData*>& CSVDataManager::GetCatCollectionDataAll() {
    return _Rows(_catCollectionDatas);
}

const CardData* CSVDataManager::GetCardData(int id) {
    return FindFirstRow(_Rows(_cardDatas), [id](const CardData& r) { return r.id == id; });
}

const CardData* CSVDataManager::GetCardData(CardType cardType) {
    return FindFirstRow(_Rows(_cardDatas), [cardType](const CardData& r) { return r.card_type == cardType; });
}

const CardDrawWeightData* CSVDataManager::GetCardDrawWeightData(int id) {
    return FindFirstRow(_Rows(_cardDrawWeightDatas),
                        [id](const CardDrawWeightData& r) { return r.id == id; });
}

const std::vector<const DecoData*>& CSVDataManager::GetDecoDatas() {
    // Read before _Rows, which sets loaded. After an early failed attempt loaded is still false,
    // so the later successful load gets sorted too. Reach this cache through GetDecoDatas only: a
    // direct _Rows call that loads the table would skip the sort for good.
    bool first = !_decoDatas.loaded;
    std::vector<const DecoData*>& rows = _Rows(_decoDatas);
    // Sorted once, in place: the pointers move, the rows keep their identity, equal orders keep table order.
    if (first)
        std::stable_sort(rows.begin(), rows.end(),
                         [](const DecoData* a, const DecoData* b) { return a->order < b->order; });
    return rows;
}

const DecoData* CSVDataManager::GetDecoData(int id) {
    // Goes through GetDecoDatas so that the sort happens even when this is the first lookup.
    return FindFirstRow(GetDecoDatas(), [id](const DecoData& r) { return r.id == id; });
}

std::vector<const DecoData*> CSVDataManager::GetDecoDataAll(DecoType decoType) {
    std::vector<const DecoData*> out;
    for (const DecoData* row : GetDecoDatas())
        if (row->deco_type == decoType) out.push_back(row);
    return out;
}

std::vector<const DecoData*> CSVDataManager::GetDecoDataAllFromShop(DecoType decoType) {
    std::vector<const DecoData*> out;
    for (const DecoData* row : GetDecoDatas())
        if (row->deco_type == decoType && row->unlock_need_gold > 0) out.push_back(row);
    return out;
}

const CatData* CSVDataManager::GetDrawCat(std::span<const int> catIds) {
    // Called for its side effect of filling the holder; the returned pointer array is not needed.
    _Rows(_catWeightDatas);
    EngineDrawRandom random;
    return DrawCat(
        RowsOf(_catWeightDatas.holder), catIds,
        [this](int id) {
            // The weight table and the cat table are separate, so a weight row may name an id with
            // no cat; that is logged and null is handed back to DrawCat.
            const CatData* cat = GetCatData(id);
            if (!cat) engine::Log::Errorf("CSVDataManager: the drawn cat {} has no CatData row", id);
            return cat;
        },
        random);
}

std::vector<const CardData*> CSVDataManager::GetDrawCardList() {
    _Rows(_cardDrawWeightDatas);
    // If the constants could not be loaded, both multiples passed below are 0.
    const ::Tavo::CSVData::ConstantDatas& constants = ConstantDatas();
    EngineDrawRandom random;
    return DrawCardList(
        RowsOf(_cardDrawWeightDatas.holder), [this](int id) { return GetCardData(id); },
        constants.first_card_multiple, constants.second_card_multiple, random);
}

const EnemyData* CSVDataManager::GetRandomEnemyData() {
    _Rows(_enemyDatas);
    EngineDrawRandom random;
    return DrawEnemy(RowsOf(_enemyDatas.holder), random);
}

const std::vector<const EnemyData*>& CSVDataManager::GetEnemyDatas() {
    return _Rows(_enemyDatas);
}

}  // namespace Tavo::CSVData
