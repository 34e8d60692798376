/*
 * Connects the table decoder to the asset catalog. Each holder type gets a loader that decodes the
 * catalog's bytes into a new holder and gives it out only when decoding succeeds; otherwise the
 * reason is logged under the asset's address.
 */
#include "game/CSV/TableAssetLoaders.h"

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "game/CSV/CardData.h"
#include "game/CSV/CatCollectionData.h"
#include "game/CSV/CatData.h"
#include "game/CSV/ConstantDatas.h"
#include "game/CSV/DecoData.h"
#include "game/CSV/EnemyData.h"
#include "game/CSV/TableAsset.h"

namespace Tavo::CSVData {
namespace {

template <class H>
void Register() {
    // A loader already present for this type stays in place, which makes repeated calls harmless.
    if (engine::Assets::HasLoader<H>()) return;
    engine::Assets::RegisterLoader<H>([](const engine::AssetData& data) -> std::shared_ptr<H> {
        auto table = std::make_shared<H>();
        std::string error;
        if (LoadTableAsset(data.bytes, *table, error)) return table;
        engine::Log::Errorf("{}: {}", data.address, error);
        return nullptr;
    });
}

}  // namespace

void RegisterTableLoaders() {
    Register<CatDatas>();
    Register<CatSummonDatas>();
    Register<CatWeightDatas>();
    Register<CatCollectionDatas>();
    Register<CardDatas>();
    Register<CardDrawWeightDatas>();
    Register<EnemyDatas>();
    Register<DecoDatas>();
    Register<ConstantDatas>();
}

}  // namespace Tavo::CSVData
