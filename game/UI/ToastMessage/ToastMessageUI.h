#pragma once
// The toast screen: one of the four base screens, opened when the game scene
// starts and kept open (mode changes do not close it). Its template carries the
// one label slot, hidden at every opening and between toasts.
#include <string>

#include "engine/core/Ref.h"
#include "game/UI/Common/UIBase.h"

class ToastMessageUI_MeesageSlot;

class ToastMessageUI : public UIBase {
  public:
    // Editor field: the toast label; the template must have one.
    engine::Ref<ToastMessageUI_MeesageSlot> messageSlot;
    void Fields(engine::FieldVisitor& v) override;

    void Init() override {}
    void Remove() override {}
    // The base opening, then the slot is hidden: the screen opens with no toast showing.
    void OnOpenStart(std::shared_ptr<UIParam> data) override;
    // Hides the slot, then starts the toast on it (the text changes at once).
    void StartMessage(const std::string& message);

  private:
    void _RemoveMessage();
};
