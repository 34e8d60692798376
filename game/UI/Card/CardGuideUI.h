#pragma once
// The card guide: explains a card outcome (the doubled draw, the steal, the
// shield) the first time it happens, with a picture per kind.
#include <map>
#include <memory>

#include "engine/core/Ref.h"
#include "game/UI/Common/UIBase.h"

namespace engine {
class Text;
}

class CardGuideUI : public UIBase {
  public:
    CardGuideUI() { openType = UIOpenType::MultiPopup; }

    // ---- Editor fields ----
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> descText;
    std::map<GuideType, engine::Ref<engine::GameObject>> guideObjDic;
    void Fields(engine::FieldVisitor& v) override;

    void Init() override {}
    void Remove() override {}
    // Base opening, keeps the parameter, then the texts and the picture of its kind.
    void OnOpenStart(std::shared_ptr<UIParam> data) override;
    // Base closing, then the parameter's onComplete (once per opening).
    void OnCloseStart() override;

    // The name and description keys of a guide kind ("" for a kind without a guide).
    static const char* NameKey(GuideType guideType);
    static const char* DescKey(GuideType guideType);

  private:
    void _Init();

    std::shared_ptr<UIParamCardGuideData> _paramData;
};
