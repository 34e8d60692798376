#pragma once
// The parameter records handed to a screen when it opens. A screen takes its own
// record from the UIParam it receives by a type test (dynamic_cast) and gets
// none when the record is absent or of another type. Records travel as
// std::shared_ptr<UIParam>; table rows are held by pointer (the tables keep them
// for the run). The onComplete actions are the caller's business: store weak
// callbacks (engine::BindWeak) or lambdas that capture no raw `this`.
#include <functional>

#include "game/Defs/GameEnums.h"
#include "game/Defs/TableEnums.h"

namespace Tavo::CSVData {
class CatData;
class DecoData;
}  // namespace Tavo::CSVData

// The empty base of every record.
class UIParam {
  public:
    virtual ~UIParam() = default;
};

// The loading indicator's delay before it shows, in seconds.
class UIParamIndicatorData : public UIParam {
  public:
    explicit UIParamIndicatorData(float _delay) : delay(_delay) {}
    float delay = 0;
};

// Which card guide to show, and what to do when it closes.
class UIParamCardGuideData : public UIParam {
  public:
    UIParamCardGuideData(GuideType _guideType, std::function<void()> _onComplete)
        : guideType(_guideType), onComplete(std::move(_onComplete)) {}
    GuideType guideType = GuideType::None;
    std::function<void()> onComplete;
};

// The steal popup: single or five-fold draw.
class UIParamAtkCardData : public UIParam {
  public:
    UIParamAtkCardData(MagnificationType _magnificationType, std::function<void()> _onComplete)
        : magnificationType(_magnificationType), onComplete(std::move(_onComplete)) {}
    MagnificationType magnificationType = MagnificationType::X1;
    std::function<void()> onComplete;
};

// The shield popup: single or five-fold draw.
class UIParamDefCardData : public UIParam {
  public:
    UIParamDefCardData(MagnificationType _magnificationType, std::function<void()> _onComplete)
        : magnificationType(_magnificationType), onComplete(std::move(_onComplete)) {}
    MagnificationType magnificationType = MagnificationType::X1;
    std::function<void()> onComplete;
};

// A cat; nothing builds or reads it.
class UIParamCatData : public UIParam {
  public:
    UIParamCatData(const Tavo::CSVData::CatData* _catData, std::function<void()> _onComplete)
        : catData(_catData), onComplete(std::move(_onComplete)) {}
    const Tavo::CSVData::CatData* catData = nullptr;
    std::function<void()> onComplete;
};

// The cat detail: with placing (Inven) or information only (Detail).
class UIParamCatDetailData : public UIParam {
  public:
    UIParamCatDetailData(CatDetailInfoType _detailInfoType, const Tavo::CSVData::CatData* _catData,
                         std::function<void()> _onComplete)
        : detailInfoType(_detailInfoType), catData(_catData), onComplete(std::move(_onComplete)) {}
    CatDetailInfoType detailInfoType = CatDetailInfoType::Inven;
    const Tavo::CSVData::CatData* catData = nullptr;
    std::function<void()> onComplete;
};

// The cat just drawn, for its result popup.
class UIParamDrawCatData : public UIParam {
  public:
    UIParamDrawCatData(const Tavo::CSVData::CatData* _catData, std::function<void()> _onComplete)
        : catData(_catData), onComplete(std::move(_onComplete)) {}
    const Tavo::CSVData::CatData* catData = nullptr;
    std::function<void()> onComplete;
};

// The decoration a shop detail shows.
class UIParamShopDecoData : public UIParam {
  public:
    explicit UIParamShopDecoData(const Tavo::CSVData::DecoData* _decoData) : decoData(_decoData) {}
    const Tavo::CSVData::DecoData* decoData = nullptr;
};
