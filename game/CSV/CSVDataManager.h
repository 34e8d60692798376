#pragma once
// The table store: loads each design table the first time one of its lookups is
// called, keeps it for the life of the store and answers lookups by id, kind and
// count, and the weighted draws. Tables are handed out, not copied: the arrays
// are arrays of row pointers, so a caller that sorts one in place (the cat
// inventory sorts GetCatDatas()) reorders pointers and every row keeps its
// identity; every later reader sees that order. Rows stay valid while the store
// lives (a restart destroys it with the other managers).
//
// Tables load through ResourceManager::LoadAsset from the asset catalog (the
// loaders are registered when the store is created). A table that cannot be
// loaded is logged and served empty (ConstantDatas: every number 0); callers
// guard the numbers they divide by. One asked for before Main opened the load
// gate is asked for again at the next lookup. Main thread only.
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "game/CSV/CardData.h"
#include "game/CSV/CatCollectionData.h"
#include "game/CSV/CatData.h"
#include "game/CSV/ConstantDatas.h"
#include "game/CSV/DecoData.h"
#include "game/CSV/EnemyData.h"
#include "game/System/Singleton.h"

namespace Tavo::CSVData {

class CSVDataManager : public BasePlatform::Pattern::SingletonMB<CSVDataManager> {
  public:
    // The tuning numbers of table "ConstantDatas" (all 0 when the table cannot be loaded).
    const ::Tavo::CSVData::ConstantDatas& ConstantDatas();

    // The first cat row with this id, or null.
    const CatData* GetCatData(int id);
    // The cat array, in table order until a caller sorts it in place.
    std::vector<const CatData*>& GetCatDatas();
    // The number of cat rows (0 for an empty or missing table).
    int GetMaxDrawCatCount();
    // The first summon price row whose count equals the argument, or null.
    const CatSummonData* GetCatSummonData(int count);
    // The first cat weight row with this id, or null.
    const CatWeightData* GetCatWeightData(int id);
    // Every collection, in table order.
    const std::vector<const CatCollectionData*>& GetCatCollectionDataAll();
    // The first card row with this id, or null.
    const CardData* GetCardData(int id);
    // The first card row of this kind, in table order, or null.
    const CardData* GetCardData(CardType cardType);
    // The first card weight row with this id, or null.
    const CardDrawWeightData* GetCardDrawWeightData(int id);
    // The first decoration row with this id, in ascending order, or null.
    const DecoData* GetDecoData(int id);
    // Every decoration in ascending `order` (sorted once at the first load; equal orders keep table order).
    const std::vector<const DecoData*>& GetDecoDatas();
    // A new array of the decorations of this kind, in ascending order.
    std::vector<const DecoData*> GetDecoDataAll(DecoType decoType);
    // A new array of the decorations of this kind that the shop sells (price above 0), in ascending order.
    std::vector<const DecoData*> GetDecoDataAllFromShop(DecoType decoType);

    // One cat not among catIds, by weight through engine::Random; null when none can be drawn.
    const CatData* GetDrawCat(std::span<const int> catIds);
    // Exactly three cards by weight (repeats allowed) through engine::Random; an empty list, with an
    // error line, when the weight table can yield no card.
    std::vector<const CardData*> GetDrawCardList();
    // One enemy, uniformly through engine::Random; null (and an error line) for an empty table.
    const EnemyData* GetRandomEnemyData();
    // Every enemy, in table order.
    const std::vector<const EnemyData*>& GetEnemyDatas();

  protected:
    // Registers the table loaders with the asset catalog.
    void Awake() override;

  private:
    template <class H>
    struct RowCache {
        std::shared_ptr<const H> holder;           // owns the rows, in table order
        std::vector<const typename H::Row*> rows;  // the array handed out
        bool loaded = false;                       // tried once (a failure is not retried)
    };

    // The table asset "Assets/01BuiltInAssets/CSVDataAssets/{tableName}.asset", or null with an error line.
    template <class H>
    static std::shared_ptr<const H> _GetData(std::string_view tableName);
    template <class H>
    std::vector<const typename H::Row*>& _Rows(RowCache<H>& cache);
    static bool _LoadsServed();

    std::shared_ptr<const ::Tavo::CSVData::ConstantDatas> _constantDatas;
    bool _constantLoaded = false;
    RowCache<CatDatas> _catDatas;
    RowCache<CatSummonDatas> _catSummonDatas;
    RowCache<CatWeightDatas> _catWeightDatas;
    RowCache<CatCollectionDatas> _catCollectionDatas;
    RowCache<CardDatas> _cardDatas;
    RowCache<CardDrawWeightDatas> _cardDrawWeightDatas;
    RowCache<EnemyDatas> _enemyDatas;
    RowCache<DecoDatas> _decoDatas;
};

}  // namespace Tavo::CSVData
