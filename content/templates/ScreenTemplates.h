#pragma once
// The templates of the shop, the inventories, the collection, the comic and the
// mode-loading screen, with the grid's layout the three grids share, and the
// addresses they are registered at.
#include <string>
#include <vector>

#include "engine/math/Vec2.h"

namespace engine {
class GameObject;
}

namespace Content::UI {

// The five-to-a-row grids: a row of kCellsPerRow cells of kCellSize across kRowSize.
inline constexpr int kCellsPerRow = 5;
inline constexpr engine::Vec2 kCellSize{112.0f, 150.0f};
// The cat inventory's cells: the picture's side and its frame's.
inline constexpr float kCatIconSide = 96.0f, kCatFrameSide = 112.0f;
inline constexpr engine::Vec2 kRowSize{600.0f, 160.0f};
// The x of cell i's centre in its row.
inline float CellX(int i) {
    const float gap = (kRowSize.x - kCellSize.x * kCellsPerRow) / (kCellsPerRow + 1);
    return -kRowSize.x * 0.5f + gap + kCellSize.x * 0.5f + static_cast<float>(i) * (kCellSize.x + gap);
}

engine::GameObject* BuildShopUI();
engine::GameObject* BuildShopDetailUI();
engine::GameObject* BuildDecoInventoryUI();
engine::GameObject* BuildInventoryUI();
engine::GameObject* BuildCatDetailUI();
engine::GameObject* BuildCatCollectionUI();
engine::GameObject* BuildCartoonUI();
engine::GameObject* BuildGameLoadingUI();

// A screen template of this file: its address and builder.
struct ScreenTemplate {
    std::string address;
    engine::GameObject* (*build)();
};
// Every screen template the game registers (these, the title and the quit popup).
std::vector<ScreenTemplate> ScreenTemplates();
// The atlas sprites the screens' code names besides those of the table rows:
// {atlas, sprite}.
const std::vector<std::pair<std::string, std::string>>& ScreenSprites();
// The whole pictures the screens load by address (the comic's pages).
std::vector<std::string> ScreenPictures();
// The address of the comic's page (0-based).
std::string CartoonPageAddress(int page);
inline constexpr int kCartoonPages = 4;
// The canvas units a comic page's picture is drawn at.
inline constexpr float kCartoonArtWidth = 600.0f, kCartoonArtHeight = 760.0f;
// Registers ScreenTemplates(). Harmless again.
void RegisterScreenTemplates();

}  // namespace Content::UI
