#pragma once
// The HUD's goods counters: owned cats against the cat table, gold and
// shields. They follow the bus while active and refresh whenever they become
// active again, so a counter hidden through a change never shows a stale value.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class IMessage;
namespace engine {
class Text;
}

class MenuUI_DecoGoodsInfo : public engine::Behaviour {
  public:
    // ---- Editor fields ----
    engine::Ref<engine::Text> catDrawCountText;
    engine::Ref<engine::Text> goldCountText;
    engine::Ref<engine::Text> defCountText;
    void Fields(engine::FieldVisitor& v) override;

    // Refreshes the three counters.
    void Init();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void _UpdateCat(const IMessage&);
    void _UpdateGold(const IMessage&);
    void _UpdateDef(const IMessage&);
    void _RefreshCat();
    void _RefreshGold();
    void _RefreshDef();
};
