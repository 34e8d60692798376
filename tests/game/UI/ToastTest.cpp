// Toasts: one at a time, a new one replacing the one on screen at once, each
// standing one second of game time, and the label back in its shown state
// (the hide motion rewound) whenever a new toast starts.
#include "content/templates/UITemplates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/UI/ToastMessage/ToastMessage.h"
#include "game/UI/ToastMessage/ToastMessageUI.h"
#include "game/UI/ToastMessage/ToastMessageUI_MeesageSlot.h"
#include "tests/game/UI/UITestEnv.h"

namespace {

class ToastTest : public uitest::UITestEnv {
  protected:
    void SetUp() override {
        UITestEnv::SetUp();
        Content::UI::RegisterUITemplates();
    }
    void OpenToastScreen() {
        manager->OpenUI(UIType::ToastMessageUI);
        Frames(2);
        slot = manager->GetUI<ToastMessageUI>(UIType::ToastMessageUI)->messageSlot.Get();
        ASSERT_NE(slot, nullptr);
    }
    bool Showing() const { return slot->gameObject()->activeInHierarchy(); }
    std::string Text() const { return slot->messageText->text; }
    float Alpha() const { return slot->canvasGroup->alpha; }

    ToastMessageUI_MeesageSlot* slot = nullptr;
};

TEST_F(ToastTest, AToastBeforeTheToastScreenIsLoadedIsDropped) {
    ToastMessage::Show("Not enough energy");
    OpenToastScreen();
    EXPECT_FALSE(Showing()) << "the screen opens with no toast";
    EXPECT_EQ(Text(), "");
}

TEST_F(ToastTest, ANewToastReplacesTheOneOnScreenAndStandsItsOwnSecond) {
    OpenToastScreen();
    ToastMessage::Show("Not enough energy");
    EXPECT_TRUE(Showing());
    EXPECT_EQ(Text(), "Not enough energy");
    Frames(18);  // 0.3 s
    ToastMessage::Show("Insufficient Gold.");
    EXPECT_EQ(Text(), "Insufficient Gold.") << "the text changes at once";
    Frames(59);  // 0.98 s after the second toast: the first's switch-off (at 1.0 s) did not happen
    EXPECT_TRUE(Showing());
    Frames(1);
    EXPECT_FALSE(Showing());
}

TEST_F(ToastTest, EachToastStartsFromTheShownLook) {
    OpenToastScreen();
    const engine::Vec2 home = slot->GetComponent<engine::RectTransform>()->anchoredPosition();
    ToastMessage::Show("Your purchase has been completed");
    Frames(29);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "the text stands for half a second";
    Frames(28);
    EXPECT_LT(Alpha(), 0.2f) << "then fades";
    Frames(10);
    EXPECT_FALSE(Showing());
    ToastMessage::Show("The default decorations cannot be removed.");
    EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "the hide motion is rewound";
    EXPECT_EQ(slot->GetComponent<engine::RectTransform>()->anchoredPosition(), home);
    // Mid-fade too.
    Frames(40);
    EXPECT_LT(Alpha(), 1.0f);
    ToastMessage::Show("You've collected all the cats");
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

TEST_F(ToastTest, WithTheTimeScaleAtZeroAToastStays) {
    OpenToastScreen();
    engine::Time::SetTimeScale(0.0f);
    ToastMessage::Show("Pell ghost is placed to the maximum quantity.");
    Frames(120);
    EXPECT_TRUE(Showing());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    engine::Time::SetTimeScale(1.0f);
    Frames(62);
    EXPECT_FALSE(Showing());
}

}  // namespace
