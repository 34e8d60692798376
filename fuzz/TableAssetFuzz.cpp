// Table assets: any bytes fill a holder or are refused with a reason; what
// loads writes back to bytes that load the same.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "game/CSV/CardData.h"
#include "game/CSV/CatCollectionData.h"
#include "game/CSV/CatData.h"
#include "game/CSV/ConstantDatas.h"
#include "game/CSV/DecoData.h"
#include "game/CSV/EnemyData.h"
#include "game/CSV/TableAsset.h"

namespace {

template <class H>
void Load(std::span<const uint8_t> bytes) {
    H holder;
    std::string error;
    if (!Tavo::CSVData::LoadTableAsset(bytes, holder, error)) {
        fuzz::Check(!error.empty(), "a refused asset says why");
        return;
    }
    std::vector<uint8_t> again = Tavo::CSVData::WriteTableAsset(holder);
    H second;
    fuzz::Check(Tavo::CSVData::LoadTableAsset(std::span<const uint8_t>(again), second, error),
                "a loaded table writes back to a loadable asset");
    fuzz::Check(Tavo::CSVData::WriteTableAsset(second) == again, "the same table gives the same bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    // The input is the asset without its checksum, sealed here, so the search reaches the fields; an
    // input that starts with '!' goes in as it is, checksum and all.
    std::vector<uint8_t> sealed;
    std::span<const uint8_t> bytes(data, size);
    if (size == 0 || data[0] != '!') {
        sealed.assign(data, data + size);
        uint32_t sum = Tavo::CSVData::Fnv1a(bytes);
        for (int i = 0; i < 4; ++i) sealed.push_back(static_cast<uint8_t>(sum >> (8 * i)));
        bytes = std::span<const uint8_t>(sealed);
    } else {
        bytes = bytes.subspan(1);
    }
    using namespace Tavo::CSVData;
    Load<CatDatas>(bytes);
    Load<CatSummonDatas>(bytes);
    Load<CatWeightDatas>(bytes);
    Load<CatCollectionDatas>(bytes);
    Load<CardDatas>(bytes);
    Load<CardDrawWeightDatas>(bytes);
    Load<EnemyDatas>(bytes);
    Load<DecoDatas>(bytes);
    Load<ConstantDatas>(bytes);
    return 0;
}
