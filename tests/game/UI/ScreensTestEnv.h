#pragma once
// The whole game booted headless into play on a fresh save, for the screens of
// the shop, inventories, collection, comic and loading: open a screen by type,
// find its controls by name, tap them where they are drawn, and keep a picture.
// With CATCARDS_SCREENS_DIR set, Shot() writes PNGs there (docs/screens/).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/Canvas.h"
#include "game/GameBootTestEnv.h"
#include "game/Localization/LocalizationManager.h"
#include "game/System/UIManager.h"
#include "game/System/UserDataManager.h"
#include "game/UI/Common/UIBase.h"
#include "game/UI/Common/UILocalKeyText.h"

class ScreensTestEnv : public GameBootTestEnv {
  protected:
    void SetUp() override {
        GameBootTestEnv::SetUp();
        BeforePlay();
        StartPlay();
    }
    // Runs before the title is tapped (the language of a whole play, say).
    virtual void BeforePlay() {}

    static UIManager* UI() { return UIManager::Instance(); }
    static UserDataManager* User() { return UserDataManager::Instance(); }

    // Opens the screen and lets its show motion end.
    template <class T>
    T* Open(UIType type, std::shared_ptr<UIParam> param = nullptr) {
        UI()->OpenUI(type, std::move(param));
        Frames(25);
        return UI()->GetUI<T>(type);
    }
    // The first object of that name below root (active or not), or null.
    static engine::GameObject* Find(engine::GameObject* root, const std::string& name) {
        if (!root) return nullptr;
        for (int i = 0; i < root->transform()->childCount(); ++i) {
            engine::GameObject* go = root->transform()->GetChild(i)->gameObject();
            if (go->name == name) return go;
            if (engine::GameObject* found = Find(go, name)) return found;
        }
        return nullptr;
    }
    // The object at the path of names below the screen ("Card/BuyButton").
    static engine::GameObject* Control(engine::Component* screen, const std::string& path) {
        engine::GameObject* at = screen ? screen->gameObject() : nullptr;
        size_t start = 0;
        while (at && start <= path.size()) {
            size_t slash = path.find('/', start);
            at = Find(at, path.substr(start, slash - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return at;
    }
    // Where the control is drawn: the centre of its rectangle in screen pixels.
    static engine::ScreenPoint Where(engine::GameObject* go) {
        engine::Vec3 corners[4];
        go->rectTransform()->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    // A tap on the control where it is drawn, and a few frames for it to act.
    void Tap(engine::GameObject* go) {
        ASSERT_NE(go, nullptr);
        ASSERT_TRUE(go->activeInHierarchy()) << go->name << " is hidden";
        input.Tap(Where(go));
        Frames(3);
    }
    void Tap(engine::Component* screen, const std::string& path) {
        engine::GameObject* go = Control(screen, path);
        ASSERT_NE(go, nullptr) << path;
        Tap(go);
    }
    static bool Shown(engine::Component* screen, const std::string& path) {
        engine::GameObject* go = Control(screen, path);
        return go && go->activeInHierarchy();
    }
    // The saved value of an int key (what the player data wrote).
    static int Saved(const std::string& key, int fallback = -1) {
        return engine::SaveStore::GetInt(key, fallback);
    }

    // Plays on in that language as one who started the game in it: the game reads the
    // language at start-up, so the fixed labels already shown are filled again.
    void Language(const char* code) {
        LocalizationManager::Instance()->ChangeLanguage(code);
        if (engine::Canvas* canvas = UI()->uiCanvas.Get())
            for (auto* label : canvas->GetComponentsInChildren<UILocalKeyText>(true)) label->Refresh();
        Frames(2);
    }
    // Keeps the frame as name.png in CATCARDS_SCREENS_DIR (nothing without it).
    void Shot(const std::string& name) {
        game->Renderer()->DrawNextFrame();
        Frames(1);
        const char* dir = std::getenv("CATCARDS_SCREENS_DIR");
        if (!dir) return;
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(game->Renderer()->WritePng((std::filesystem::path(dir) / (name + ".png")).string()));
    }
};
