#pragma once
// The tutorial's states one after the other, as a new player passes them, on the
// booted game with a fresh save: the comic closed and the draw hint, a draw with
// its cards turning, the summon of the first cat and its result, the HUD's hints,
// the cat inventory and detail, the shop and its detail, the decoration
// inventory's three steps, the HUD after them, then a steal with its guide, a
// shield, a fever, the collection and the HUD with no energy left. Walk() stops in each state,
// its motions over, and hands the state's name to the test. Shared helpers find
// what is drawn where: screen boxes of controls and of the ink of a label.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/math/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "game/CSV/CSVDataManager.h"
#include "game/Defs/DefsValue.h"
#include "game/UI/Common/MenuUI.h"
#include "game/UI/Common/MenuUI_Draw.h"
#include "tests/game/UI/ScreensTestEnv.h"

class TutorialWalkEnv : public ScreensTestEnv {
  protected:
    using Look = std::function<void(const std::string& state)>;

    // Plays in the language from the title on, as a player of it does.
    void PlayIn(const char* language) {
        ASSERT_TRUE(RunUntil([] { return InScene("Lobby"); }));
        Language(language);
    }

    static MenuUI* Hud() { return UI()->GetUI<MenuUI>(UIType::MenuUI); }

    // Every open screen that is shown, bottom first.
    static std::vector<UIBase*> ShownScreens() {
        std::vector<UIBase*> out;
        engine::Transform* canvas = UI()->uiCanvas->transform();
        for (int i = 0; i < canvas->childCount(); ++i)
            if (auto* screen = canvas->GetChild(i)->gameObject()->GetComponent<UIBase>())
                if (screen->gameObject()->activeInHierarchy() && UI()->IsOpen(screen->uiType()))
                    out.push_back(screen);
        return out;
    }
    // The rectangle's box on the screen, in pixels from the bottom-left.
    static engine::Rect Box(const engine::RectTransform* rt) {
        engine::Vec3 c[4];
        rt->GetWorldCorners(c);
        return engine::Rect::MinMax(std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y),
                                    std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y));
    }
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
    }
    static engine::Rect Intersection(const engine::Rect& a, const engine::Rect& b) {
        const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
        const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
        return engine::Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
    }
    // The alpha the graphic is drawn with: its colour's times every group above it.
    static float DrawnAlpha(const engine::Graphic* graphic) {
        float alpha = graphic->color.a;
        for (const engine::Transform* t = graphic->transform(); t; t = t->parent())
            if (const auto* group = t->gameObject()->GetComponent<engine::CanvasGroup>())
                if (group->enabled()) alpha *= group->alpha;
        return alpha;
    }
    // The box of the label's glyphs (its laid-out lines inside its rectangle, by its
    // alignment), clipped by the masks above it; empty when nothing of it shows.
    static engine::Rect InkBox(engine::Text* label) {
        const engine::Rect box = Box(label->rectTransform());
        const engine::Vec2 local = label->rectTransform()->rect().size();
        const engine::TextLayoutResult& layout = label->Layout();
        const float sx = local.x > 0.0f ? box.width / local.x : 1.0f;
        const float sy = local.y > 0.0f ? box.height / local.y : 1.0f;
        const float w = std::min(box.width, layout.width * sx), h = std::min(box.height, layout.height * sy);
        const int a = static_cast<int>(label->alignment);
        const int column = a % 3, row = a / 3;  // left, centre, right; upper, middle, lower
        const float x = column == 0   ? box.xMin()
                        : column == 1 ? box.xMin() + (box.width - w) * 0.5f
                                      : box.xMax() - w;
        const float y = row == 0   ? box.yMax() - h
                        : row == 1 ? box.yMin() + (box.height - h) * 0.5f
                                   : box.yMin();
        engine::Rect ink(x, y, w, h);
        for (const engine::Transform* t = label->transform(); t; t = t->parent())
            if (const auto* mask = t->gameObject()->GetComponent<engine::RectMask2D>())
                if (mask->enabled()) ink = Intersection(ink, mask->screenRect());
        return ink;
    }
    // Where the object comes in the drawing order under the UI canvas: its sibling
    // indices from there (a later key is drawn over an earlier one).
    static std::vector<int> DrawKey(const engine::Transform* t) {
        std::vector<int> key;
        const engine::Transform* canvas = UI()->uiCanvas->transform();
        for (; t && t != canvas; t = t->parent()) key.insert(key.begin(), t->GetSiblingIndex());
        return key;
    }
    // The topmost dim over the whole screen (a popup's backdrop, the draw's or the
    // summon's), or null: what lies under it is not in play.
    static const engine::Graphic* TopDim() {
        const engine::Graphic* top = nullptr;
        for (UIBase* screen : ShownScreens())
            for (engine::Graphic* g : screen->GetComponentsInChildren<engine::Graphic>()) {
                if (dynamic_cast<engine::Text*>(g) || !g->enabled() || DrawnAlpha(g) < 0.3f) continue;
                const engine::Rect box = Box(g->rectTransform());
                if (box.width < 719.0f || box.height < 1279.0f) continue;
                if (!top || DrawKey(top->transform()) < DrawKey(g->transform())) top = g;
            }
        return top;
    }
    // The labels a player can see on the screen: shown, with text, not faded out.
    static std::vector<engine::Text*> ShownLabels(const UIBase* screen) {
        std::vector<engine::Text*> out;
        for (engine::Text* label : screen->GetComponentsInChildren<engine::Text>()) {
            if (!label->enabled() || label->text.empty() || DrawnAlpha(label) < 0.05f) continue;
            const engine::Rect ink = InkBox(label);
            if (ink.width >= 1.0f && ink.height >= 1.0f) out.push_back(label);
        }
        return out;
    }
    // The shown object of that name under the screen that is drawn highest on it
    // (the first row of a list), or null.
    static engine::GameObject* Topmost(const UIBase* screen, const std::string& name) {
        engine::GameObject* best = nullptr;
        for (auto* rt : screen->GetComponentsInChildren<engine::RectTransform>()) {
            if (rt->gameObject()->name != name) continue;
            if (!best || Box(rt).yMax() > Box(best->rectTransform()).yMax()) best = rt->gameObject();
        }
        return best;
    }

    // Until the draw is over, every popup it brought closed.
    void SettleDraw() {
        for (int i = 0; i < 40; ++i) {
            RunUntil([] { return !Hud()->draw->IsDrawing(); }, 900);
            bool closed = false;
            for (UIType type : {UIType::AtkCardUI, UIType::DefCardUI, UIType::CardGuideUI}) {
                if (!UI()->IsOpen(type)) continue;
                UI()->CloseUI(type);
                closed = true;
            }
            Frames(30);
            if (!closed && !Hud()->draw->IsDrawing()) return;
        }
    }

    void Walk(const Look& look) {
        CloseComic();
        Frames(40);
        look("hud_draw_hint");

        Tap(Topmost(Hud(), "DrawButton"));
        Frames(48);  // the cards turning
        look("draw_reveal");
        SettleDraw();
        User()->RemoveFish(User()->GetFish());

        User()->AddFish(User()->GetCatNeedFish());
        Frames(60);  // the summon: its glow at the fish gauge
        look("summon_start");
        Frames(120);  // its spark on the way to the middle
        look("summon_spark");
        Frames(66);  // the burst where the cat comes
        look("summon_burst");
        ASSERT_TRUE(RunUntil([] { return UI()->IsActivated(UIType::CatDrawResultUI); }, 600));
        Frames(40);
        look("new_cat");
        UI()->CloseUI(UIType::CatDrawResultUI);
        Frames(40);
        look("hud_inventory_hint");

        const auto* firstTomb =
            Tavo::CSVData::CSVDataManager::Instance()->GetDecoData(DefsValue::firstDecoId);
        User()->AddGold(firstTomb->unlock_need_gold - User()->GetGold());
        Frames(20);
        look("hud_shop_hint");

        Tap(Topmost(Hud(), "InventoryButton"));
        Frames(30);
        auto* inven = UI()->GetUI<UIBase>(UIType::InventoryUI);
        ASSERT_TRUE(UI()->IsActivated(UIType::InventoryUI));
        look("inventory");
        Tap(Topmost(inven, "Cell0"));
        Frames(30);
        ASSERT_TRUE(UI()->IsActivated(UIType::CatDetailUI));
        look("cat_detail");
        Tap(Topmost(UI()->GetUI<UIBase>(UIType::CatDetailUI), "ConfirmButton"));
        Frames(30);

        Tap(Topmost(Hud(), "ShopButton"));
        Frames(30);
        auto* shop = UI()->GetUI<UIBase>(UIType::ShopUI);
        ASSERT_TRUE(UI()->IsActivated(UIType::ShopUI));
        look("shop");
        Tap(Topmost(shop, "Cell0"));
        Frames(30);
        ASSERT_TRUE(UI()->IsActivated(UIType::ShopDetailUI));
        look("shop_detail");
        Tap(Topmost(UI()->GetUI<UIBase>(UIType::ShopDetailUI), "BuyButton"));
        Frames(240);  // the purchase's toast has come and gone
        look("hud_decor_hint");

        Tap(Topmost(Hud(), "DecoInventoryButton"));
        Frames(30);
        auto* decor = UI()->GetUI<UIBase>(UIType::DecoInventoryUI);
        ASSERT_TRUE(UI()->IsActivated(UIType::DecoInventoryUI));
        look("decor");
        Tap(Topmost(decor, "Cell1"));
        Frames(20);
        look("decor_wear");
        Tap(Topmost(decor, "ApplyButton"));
        Frames(20);
        look("decor_close");
        Tap(Topmost(decor, "CloseButton"));
        Frames(40);
        look("hud_after");

        // The draws that follow: a steal and its guide, a shield, a fever; then the collection.
        const auto& constants = Tavo::CSVData::CSVDataManager::Instance()->ConstantDatas();
        ForceNextDraw(constants.steal_force_event_count);
        Tap(Topmost(Hud(), "DrawButton"));
        ASSERT_TRUE(RunUntil([] { return UI()->IsActivated(UIType::AtkCardUI); }, 600));
        Frames(530);  // the stolen fish counted out
        look("steal");
        UI()->CloseUI(UIType::AtkCardUI);
        if (RunUntil([] { return UI()->IsActivated(UIType::CardGuideUI); }, 120)) {
            Frames(20);
            look("card_guide");
        }
        SettleDraw();
        ForceNextDraw(constants.def_force_event_count);
        Tap(Topmost(Hud(), "DrawButton"));
        ASSERT_TRUE(RunUntil([] { return UI()->IsActivated(UIType::DefCardUI); }, 600));
        Frames(60);
        look("shield");
        SettleDraw();
        ForceNextDraw(constants.fever_force_event_count);
        Tap(Topmost(Hud(), "DrawButton"));
        ASSERT_TRUE(RunUntil([] { return User()->CheckFever(); }, 600));
        Frames(30);
        look("fever");
        RunUntil([] { return !User()->CheckFever(); }, 1800);
        SettleDraw();
        for (int i = 0; i < 10 && (Hud()->draw->IsDrawCat() || UI()->IsOpen(UIType::CatDrawResultUI)); ++i) {
            RunUntil([] { return UI()->IsActivated(UIType::CatDrawResultUI); }, 600);  // the fever's fish
            UI()->CloseUI(UIType::CatDrawResultUI);                                    // summon cats
            Frames(40);
        }
        Tap(Topmost(Hud(), "CollectionButton"));
        Frames(30);
        ASSERT_TRUE(UI()->IsActivated(UIType::CatCollectionUI));
        look("collection");

        // A few minutes of draws later the energy runs out: X1 turns red.
        UI()->CloseUI(UIType::CatCollectionUI);
        Frames(30);
        ASSERT_TRUE(User()->RemoveDrawCount(User()->GetDrawCount()));
        Frames(5);
        look("hud_no_energy");
    }
    // The draw counter that makes the next draw a steal, a shield or a fever.
    static void ForceNextDraw(int count) {
        engine::SaveStore::SetInt(std::string(DefsValue::saveGuideDrawCount), count);
    }
};
