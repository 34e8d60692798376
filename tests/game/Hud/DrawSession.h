#pragma once
// A seeded player session on the whole game: draws (single and five-fold, some
// tapped twice), steal popups collected or dismissed with the back key, the
// shield popup sometimes dismissed early, drawn-cat popups closed (sometimes
// twice), short and long stays in the background (a long one restarts the
// game) and clock jumps for energy. It keeps its own account of what the drawn
// cards owed, from the cards themselves, and of what the bus announced as
// granted (fish gains and shield rises), across restarts.
#include <functional>
#include <random>

#include "content/scenes/GameBoot.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputInjector.h"
#include "engine/render/Renderer.h"
#include "engine/save/SaveStore.h"
#include "engine/time/DateTime.h"
#include "game/CSV/CSVDataManager.h"
#include "game/CSV/CardData.h"
#include "game/Defs/DefsValue.h"
#include "game/Message/MessageManager.h"
#include "game/Message/UserMessage.h"
#include "game/System/GamePlayManager.h"
#include "game/System/UIManager.h"
#include "game/System/UserDataManager.h"
#include "game/UI/Card/AtkCardUI.h"
#include "game/UI/Common/MenuUI.h"
#include "game/UI/Common/MenuUI_Draw.h"

class DrawSession {
  public:
    struct Account {
        long long owedFish = 0;     // what the drawn cards (and collected steals) owed
        long long grantedFish = 0;  // fish gains announced
        long long owedDef = 0;
        long long grantedDef = 0;  // shield rises announced
        int draws = 0;
    };

    // Nothing is drawn while it plays: the session is about the rules, and frames are many.
    DrawSession(Content::GameBoot& game, uint32_t seed) : _game(&game), _rng(seed) {
        if (engine::Renderer* r = game.Renderer()) r->drawsEveryFrame = false;
    }

    Account account;
    // Called after every change of the account (the kill test reports it).
    std::function<void(const Account&)> onChange;

    void Frame() {
        _input.BeginFrame();
        _game->Engine().Frame();
        _Hook();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Boots into play (Lobby, a tap on the title, the Game scene).
    bool StartPlay() {
        for (int i = 0; i < 4000; ++i) {
            auto* gpm = GamePlayManager::Instance();
            if (gpm && gpm->IsIntializedGame() && _Draw()) return true;
            if (i % 40 == 20) _input.Tap({360, 640});
            Frame();
        }
        return false;
    }
    // Plays until `draws` draws were made (or the step budget ran out); returns the draws made.
    int Play(int draws, int maxSteps = 200000) {
        for (int step = 0; step < maxSteps && account.draws < draws; ++step) _Step();
        return account.draws;
    }
    // Lets every running draw, popup and summon finish, closing what waits for the player.
    void Settle() {
        for (int i = 0; i < 6000; ++i) {
            MenuUI_Draw* d = _Draw();
            UIManager* ui = UIManager::Instance();
            bool busy = !d || d->IsDrawing() || d->IsDrawCat() || !ui;
            // Icons still in flight: what they carry is still owed.
            if (UserDataManager* u = UserDataManager::Instance())
                busy = busy || u->CheckFever() || u->RewardDebt().OwedFish() > 0 ||
                       u->RewardDebt().OwedDef() > 0;
            if (ui)
                for (UIType t :
                     {UIType::AtkCardUI, UIType::DefCardUI, UIType::CardGuideUI, UIType::CatDrawResultUI})
                    busy = busy || ui->IsOpen(t);
            if (!busy) return;
            _ClosePopups(true);
            Frame();
        }
    }

  private:
    MenuUI_Draw* _Draw() const {
        UIManager* ui = UIManager::Instance();
        MenuUI* hud = ui ? ui->GetUI<MenuUI>(UIType::MenuUI) : nullptr;
        return hud ? hud->draw.Get() : nullptr;
    }
    int _Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(_rng); }

    // (Re)subscribes after a restart rebuilt the bus, and books the draw just made.
    void _Hook() {
        MessageManager* bus = MessageManager::Instance();
        // The ear lives in the scene: a restart (or a new bus) needs a new one.
        if (bus && (bus != _bus || !_ear)) {
            _bus = bus;
            auto* ear = engine::GameObject::Create("SessionEar")->AddComponent<Ear>();
            _ear = engine::Ref<engine::Behaviour>(ear);
            ear->session = this;
            bus->AddMessageEvent(eMESSAGE_CODE::AddFish, ear, &Ear::OnFish);
            bus->AddMessageEvent(eMESSAGE_CODE::UpdateDef, ear, &Ear::OnDef);
            _lastDef = UserDataManager::Instance() ? UserDataManager::Instance()->GetDef() : 0;
        }
        // A draw is made when the saved draw counter grows (in the rule that spends its energy); the
        // panel that made it holds its cards.
        const int counter = engine::SaveStore::GetInt(std::string(DefsValue::saveGuideDrawCount), 0);
        MenuUI_Draw* d = _Draw();
        if (!d || counter == _lastCounter) return;
        _lastCounter = counter;
        const auto& draw = d->LastDraw();
        ++account.draws;
        for (const auto* card : draw.cards)
            account.owedFish += MenuUI_Draw::CardFishIcons(*card, draw.magnification, draw.isDouble);
        const int mult = draw.magnification == MagnificationType::X5 ? 5 : 1;
        if (draw.cardAllType == CardType::Fever)
            account.owedFish +=
                static_cast<long long>(
                    Tavo::CSVData::CSVDataManager::Instance()->ConstantDatas().fish_produced_per_fever) *
                mult;
        if (draw.cardAllType == CardType::Def) ++account.owedDef;
        _Changed();
    }
    void _Changed() {
        if (onChange) onChange(account);
    }

    struct Ear : engine::Behaviour {
        DrawSession* session = nullptr;
        void OnFish(const IMessage& m) {
            session->account.grantedFish += static_cast<const ::AddFish&>(m).addFish;
            session->_Changed();
        }
        void OnDef(const IMessage&) {
            const int def = UserDataManager::Instance()->GetDef();
            if (def > session->_lastDef) session->account.grantedDef += def - session->_lastDef;
            session->_lastDef = def;
            session->_Changed();
        }
    };

    void _ClosePopups(bool always) {
        UIManager* ui = UIManager::Instance();
        if (!ui) return;
        if (auto* atk = ui->GetUI<AtkCardUI>(UIType::AtkCardUI); atk && ui->IsActivated(UIType::AtkCardUI)) {
            if (atk->closeButtonObj && atk->closeButtonObj->activeInHierarchy() &&
                (always || _Roll(3) == 0)) {
                if (_Roll(4) == 0) {
                    ui->ClosePopup();  // the back key: the steal is given up
                } else {
                    account.owedFish +=
                        static_cast<long long>(atk->FishCount()) *
                        AtkCardUI::StealPerIcon(atk->BaseData() ? _StealKind(*atk) : MagnificationType::X1);
                    _Changed();
                    atk->OnClickBtnClose();
                    if (_Roll(3) == 0) atk->OnClickBtnClose();  // a double tap collects once
                }
            }
            return;
        }
        for (UIType t : {UIType::CardGuideUI, UIType::CatDrawResultUI, UIType::DefCardUI}) {
            if (!ui->IsActivated(t)) continue;
            if (t == UIType::DefCardUI && (always || _Roll(10) != 0)) continue;  // it closes itself
            if (!always && _Roll(2) == 0) continue;
            UIBase* screen = ui->GetUI<UIBase>(t);
            screen->Close();
            if (_Roll(3) == 0) screen->Close();
        }
    }
    static MagnificationType _StealKind(const AtkCardUI& atk) {
        auto param = std::dynamic_pointer_cast<UIParamAtkCardData>(atk.BaseData()->param);
        return param ? param->magnificationType : MagnificationType::X1;
    }

    void _Step() {
        UserDataManager* user = UserDataManager::Instance();
        MenuUI_Draw* d = _Draw();
        if (!user || !d) {
            Frame();
            return;
        }
        _ClosePopups(false);
        // Keeps a shield grant visible (below the maximum) and the cats from running out.
        if (user->GetDef() > 0 && !d->IsDrawing()) user->RemoveDef(user->GetDef());
        if (user->GetDrawCatCount() >= 20 && user->GetFish() > 0 && !d->IsDrawCat())
            user->RemoveFish(user->GetFish());
        if (user->GetDrawCount() < 6) engine::SystemClock::Advance(600.0);
        const int roll = _Roll(100);
        UIManager* ui = UIManager::Instance();
        // A steal still owed at a restart is paid with a haul of its own roll, which this account
        // cannot foresee (the kill test checks those); restarts wait until none is owed. They also wait
        // for the icons in flight: the grants a closing fly-in screen flushes are heard on a bus this
        // account no longer listens to (the kill test covers restarts mid-flight).
        const bool stealOwed = user->RewardDebt().OwedSteals(MagnificationType::X1) +
                                       user->RewardDebt().OwedSteals(MagnificationType::X5) >
                                   0 ||
                               (ui && ui->IsOpen(UIType::AtkCardUI)) || user->RewardDebt().OwedFish() > 0 ||
                               user->RewardDebt().OwedDef() > 0 || d->IsDrawing();
        // The draw button is reached only as a player reaches it: on the HUD, with no popup over it.
        const bool reachable = ui && ui->IsActivated(UIType::MenuUI) && ui->PopupList().empty();
        if (roll < 20 && !d->IsDrawing() && reachable) {
            if ((d->Magnification() == MagnificationType::X5) != (_Roll(5) == 0))
                d->OnClickBtnMagnification();
            d->OnClickBtnDraw();
            if (_Roll(6) == 0) d->OnClickBtnDraw();  // a double tap draws once
        } else if (roll == 20) {
            _Background(20.0);
        } else if (roll == 21 && _Roll(8) == 0 && !stealOwed) {
            _Background(700.0);  // long enough to restart the game
        }
        Frames(3);
    }
    void _Background(double seconds) {
        _game->Engine().ApplicationPause(true);
        engine::SystemClock::Advance(seconds);
        _game->Engine().ApplicationPause(false);
        if (seconds > 590.0) {
            _bus = nullptr;
            StartPlay();
        }
    }

    Content::GameBoot* _game;
    std::mt19937 _rng;
    engine::InputInjector _input;
    MessageManager* _bus = nullptr;
    engine::Ref<engine::Behaviour> _ear;
    int _lastCounter = 0;
    int _lastDef = 0;
};
