#pragma once
// Game tests with the localisation service reading string tables written by the
// test, the system language set by the test, and the bus in place.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameTestEnv.h"
#include "engine/TempFolder.h"
#include "engine/app/AppInfo.h"
#include "engine/localization/Localization.h"
#include "game/Message/MessageManager.h"
#include "game/Message/MessageSender.h"

class LocalizationTestEnv : public GameTestEnv {
  protected:
    void SetUp() override {
        GameTestEnv::SetUp();
        std::filesystem::create_directories(_folder.Path() / "strings");
        bus = Make<MessageManager>("MessageManager");
        Make<MessageSender>("MessageSender");
    }
    void TearDown() override {
        GameTestEnv::TearDown();
        auto& service = engine::Localization::Instance();
        service.Shutdown();
        service.SetContentRoot(std::string(CATCARDS_SOURCE_DIR) + "/content");
        engine::AppInfo::SetSystemLanguageOverride("");
    }

    // Writes strings/Common.tsv with these locale columns; each row is the key and
    // one text per locale, tab-separated. Then (re)initialises the service.
    void Strings(const std::vector<std::string>& locales, const std::vector<std::string>& rows = {}) {
        std::string text = "key";
        for (const auto& l : locales) text += "\t" + l;
        text += "\n";
        for (const auto& r : rows) text += r + "\n";
        std::ofstream(_folder.Path() / "strings" / "Common.tsv", std::ios::binary) << text;
        auto& service = engine::Localization::Instance();
        service.Shutdown();
        service.SetContentRoot(_folder.Path().string());
        service.WaitForInitialization();
    }
    static void Device(const char* language) { engine::AppInfo::SetSystemLanguageOverride(language); }

    MessageManager* bus = nullptr;

  private:
    TempFolder _folder;
};
