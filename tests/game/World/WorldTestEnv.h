#pragma once
// The whole game booted headless into play, with handles on the world: the play
// mode, its map and actors, the camera, and pictures of what a player sees
// (kept in CATCARDS_TEST_PNG_DIR when it is set).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Renderer.h"
#include "game/GamePlay/ModeController.h"
#include "game/GamePlay/VelmoorMode.h"
#include "game/Map/MapObject.h"
#include "game/System/CameraManager.h"
#include "game/System/UserDataManager.h"
#include "game/User/UserActor.h"
#include "tests/game/GameBootTestEnv.h"

class WorldTestEnv : public GameBootTestEnv {
  protected:
    static VelmoorMode* Mode() {
        auto* modes = ModeController::Instance();
        return modes ? dynamic_cast<VelmoorMode*>(modes->CurMode()) : nullptr;
    }
    static MapObject* Map() { return Mode() ? Mode()->CurrentMap() : nullptr; }
    static UserDataManager* User() { return UserDataManager::Instance(); }
    engine::Renderer* Picture() { return game->Renderer(); }

    // Owns and places the cat (the mode makes its actor from the placed message).
    static void PlaceCat(int id) {
        User()->AddCat(id);
        User()->AddDecoCat(id);
    }
    // Owns and applies the decoration.
    static void Apply(DecoType type, int id) {
        User()->AddDeco(id);
        User()->ApplyDeco(type, id);
    }

    // The pixel at (x, y) from the top-left, as the screenshot shows it: 0xRRGGBB.
    uint32_t Pixel(int x, int y) { return Picture()->PixelAt(x, 1279 - y) & 0xFFFFFFu; }
    static int Distance(uint32_t a, uint32_t b) {
        int d = 0;
        for (int shift : {0, 8, 16}) d += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
        return d;
    }
    // Writes the last frame where the test keeps its pictures.
    void Keep(const std::string& name) {
        const std::string tmp = (std::filesystem::path(testing::TempDir()) / name).string();
        EXPECT_TRUE(Picture()->WritePng(tmp));
        if (const char* dir = std::getenv("CATCARDS_TEST_PNG_DIR")) {
            std::filesystem::create_directories(dir);
            Picture()->WritePng((std::filesystem::path(dir) / name).string());
        }
    }
};
