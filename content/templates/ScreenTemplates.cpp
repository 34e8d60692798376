/*
 * Ties each screen's address to the function that builds it, and lists the sprites and pictures
 * those screens need. RegisterScreenTemplates walks the table from ScreenTemplates and passes each
 * pair to engine::Assets. The other two lists are only returned to callers, so a new screen needs
 * a row in the table and, if it names new art, an entry there too.
 */
#include "content/templates/ScreenTemplates.h"

#include "content/templates/UITemplates.h"
#include "engine/assets/Assets.h"
#include "game/Defs/DefsPath.h"

namespace Content::UI {

std::vector<ScreenTemplate> ScreenTemplates() {
    auto at = [](std::string_view folder, const char* name) { return DefsPath::Format(folder, name); };
    // The rows hold plain function pointers, so making the table builds no screen.
    return {
        {at(DefsPath::common_ui_Path, "TitleUI"), BuildTitleUI},
        {at(DefsPath::common_ui_Path, "ExitGamePopupUI"), BuildExitGamePopupUI},
        {at(DefsPath::common_ui_Path, "CartoonUI"), BuildCartoonUI},
        {at(DefsPath::loading_ui_Path, "GameLoadingUI"), BuildGameLoadingUI},
        {at(DefsPath::shop_ui_Path, "ShopUI"), BuildShopUI},
        {at(DefsPath::shop_ui_Path, "ShopDetailUI"), BuildShopDetailUI},
        {at(DefsPath::inven_ui_Path, "DecoInventoryUI"), BuildDecoInventoryUI},
        {at(DefsPath::inven_ui_Path, "InventoryUI"), BuildInventoryUI},
        {at(DefsPath::inven_ui_Path, "CatDetailUI"), BuildCatDetailUI},
        {at(DefsPath::collection_ui_Path, "CatCollectionUI"), BuildCatCollectionUI},
    };
}

const std::vector<std::pair<std::string, std::string>>& ScreenSprites() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::pair<std::string, std::string>> sprites = {
        {"InvenShop", "inven_box"}, {"InvenShop", "inven_box_special"},
        {"Main2", "fish_up"},       {"Main2", "card_up"},
        {"Main2", "fever_up"},      {"Main2", "steal_up"},
    };
    return sprites;
}

std::vector<std::string> ScreenPictures() {
    std::vector<std::string> pictures;
    pictures.reserve(kCartoonPages);
    // Pages count from 0, so four pages ask for addresses 0 to 3.
    for (int i = 0; i < kCartoonPages; ++i) pictures.push_back(CartoonPageAddress(i));
    return pictures;
}

void RegisterScreenTemplates() {
    for (const ScreenTemplate& t : ScreenTemplates()) engine::Assets::RegisterTemplate(t.address, t.build);
}

}  // namespace Content::UI
