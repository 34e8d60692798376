// The catalog check against a content server on 127.0.0.1 started by each test:
// off by default, updates verified by SHA-256 before use and switched at a frame
// boundary, tampered files refused, an unreachable server reported as a failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "engine/TempFolder.h"
#include "engine/assets/Assets.h"
#include "engine/assets/CatalogSignature.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestContent.h"

namespace {

using engine::Assets;
using engine::CatalogOperation;
using engine::TextAsset;

// Runs catalog checks and updates against a small HTTP server that each test fills with files of
// its own. A check fetches the server's catalog hash and compares it; an update fetches the
// catalog and the files not yet held, verifies them, stores them in the cache folder and switches
// over as a whole. After a restart, InitializeAsync brings the stored catalog back into use.
// Results arrive while frames are stepped, so the tests call Await before reading one. Server,
// key, cache folder and hook are set through static calls on Assets and must be undone after each
// test.
constexpr const char* kHello = "Assets/01BuiltInAssets/Texts/Hello.txt";
constexpr const char* kStay = "Assets/01BuiltInAssets/Texts/Stay.txt";
constexpr const char* kNew = "Assets/01BuiltInAssets/Texts/New.txt";

class CatalogCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // What the game ships...
        testcontent::WriteContent(local.Path(), {
                                                    {kHello, {"01BuiltInAssets/Texts/Hello.txt", "hello"}},
                                                    {kStay, {"01BuiltInAssets/Texts/Stay.txt", "stay"}},
                                                });
        ASSERT_TRUE(Assets::Open((local.Path() / "catalog.tsv").string()));
        // A separate temporary folder per test, so that no update stored by one test turns up in
        // another.
        Assets::SetCacheFolder((cache.Path()).string());
        Assets::SetNetworkTimeouts(500, 2000);
        // The list is static and would otherwise still hold the previous test's requests.
        hookUrls.clear();
        Assets::SetWebRequestHook([](const engine::WebRequestInfo& info) {
            hookUrls.push_back(info.url);
            EXPECT_TRUE(info.disposeDownloadHandlerOnDispose);
        });
    }
    // These settings survive closing and reopening a catalog, so each one is put back by hand
    // before the next test.
    void TearDown() override {
        Assets::SetCatalogPublicKey("");
        Assets::ClearWebRequestHook();
        Assets::SetContentServer("");
        Assets::SetCacheFolder("");
        Assets::SetNetworkTimeouts(5000, 15000);
        Assets::Close();
    }

    // ...and what the server publishes: Hello changed, Stay the same, New added.
    void PublishUpdate(const std::string& helloServed = "hello, again") {
        // Writes the catalog together with the real bytes, so its entries describe "hello, again".
        testcontent::WriteContent(remote.Path(), {
                                                     {kHello, {"files/Hello.txt", "hello, again"}},
                                                     {kStay, {"files/Stay.txt", "stay"}},
                                                     {kNew, {"files/New.txt", "new"}},
                                                 });
        // Replaces only the served file and leaves the entry as it was. With the default argument
        // the bytes are the same again; with other text the server hands out something its own
        // catalog does not describe.
        testcontent::WriteText(remote.Path() / "files/Hello.txt", helloServed);
    }

    // Steps frames until the operation is done (the worker runs in real time).
    bool Await(const CatalogOperation& op) {
        // Real time sets the limit, since the network work does not advance with frames. After 10
        // s the loop gives up and the result is false.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!op.isDone() && std::chrono::steady_clock::now() < until) {
            // Frames must go on while waiting, because an answer is delivered only at a frame
            // boundary.
            engine.Frame();
            if (!op.isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return op.isDone();
    }
    CatalogOperation Check() {
        auto op = Assets::CheckForCatalogUpdatesAsync();
        // EXPECT rather than ASSERT: a fatal assertion cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(Await(op));
        return op;
    }
    // Gives a marker instead of null when the load fails, so that a failure shows up as a readable
    // mismatch.
    static std::string Text(const char* address) {
        auto t = Assets::Load<TextAsset>(address);
        return t ? t->text : std::string("<null>");
    }
    // Counts only regular files that lie directly in a folder called "files", so whatever else the
    // cache stores, such as the catalog, is left out.
    static int CachedFiles(const std::filesystem::path& folder) {
        int n = 0;
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
            if (e.is_regular_file() && e.path().parent_path().filename() == "files") ++n;
        return n;
    }

    // Declared before the engine and so destroyed after it.
    TempFolder local, remote, cache;
    engine::Engine engine;
    // Static so that the hook, a lambda without captures, can reach it.
    static inline std::vector<std::string> hookUrls;
};

TEST_F(CatalogCheckTest, WithoutAServerTheCheckSucceedsWithNoUpdates) {
    auto init = Assets::InitializeAsync();
    auto check = Assets::CheckForCatalogUpdatesAsync();
    // No frame has been stepped yet: with no server both operations are finished when they are
    // returned.
    ASSERT_TRUE(init.isDone() && check.isDone()) << "nothing to wait for";
    EXPECT_TRUE(init.operation()->isDone());
    EXPECT_TRUE(init.succeeded());
    EXPECT_TRUE(check.succeeded());
    EXPECT_TRUE(check.catalogIds().empty());
    EXPECT_TRUE(hookUrls.empty()) << "no request is made";
    auto update = Assets::UpdateCatalogsAsync({"content"});
    ASSERT_TRUE(Await(update));
    // A check without a server counts as success, but an update asked for by name fails, since
    // there is nowhere to get it from.
    EXPECT_FALSE(update.succeeded());
    EXPECT_EQ(Text(kHello), "hello");
}

TEST_F(CatalogCheckTest, AServerWithOurCatalogHasNoUpdates) {
    std::filesystem::copy(
        local.Path(), remote.Path(),
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    LoopbackHttpServer server(remote.Path());
    ASSERT_TRUE(server.ok());
    // The extra slash must not end up doubled in the request path; the request list below shows
    // "/catalog.hash".
    ASSERT_TRUE(Assets::SetContentServer(server.Url() + "/"));
    auto pending = Assets::CheckForCatalogUpdatesAsync();
    EXPECT_FALSE(pending.isDone()) << "a server's answer arrives at a frame boundary";
    ASSERT_TRUE(Await(pending));
    auto check = Check();
    EXPECT_TRUE(check.succeeded()) << check.error();
    EXPECT_TRUE(check.catalogIds().empty());
    // Two checks, two requests: when the hash matches, the catalog itself is not fetched.
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"/catalog.hash", "/catalog.hash"}));
}

TEST_F(CatalogCheckTest, AnUpdateIsVerifiedStoredAndSwitchedIn) {
    PublishUpdate();
    LoopbackHttpServer server(remote.Path());
    ASSERT_TRUE(Assets::SetContentServer(server.Url()));
    // Loads the old text into the cache first, so that the update has an object to drop.
    EXPECT_EQ(Text(kHello), "hello");
    // Held across the update, to be compared by pointer afterwards.
    auto stayBefore = Assets::Load<TextAsset>(kStay);

    auto check = Check();
    ASSERT_TRUE(check.succeeded()) << check.error();
    ASSERT_EQ(check.catalogIds(), std::vector<std::string>{"content"});
    auto update = Assets::UpdateCatalogsAsync(check.catalogIds());
    ASSERT_TRUE(Await(update));
    ASSERT_TRUE(update.succeeded()) << update.error();

    EXPECT_EQ(Text(kHello), "hello, again") << "the old object was dropped with its bytes";
    EXPECT_EQ(Text(kNew), "new");
    // The server keeps this file under another path, yet the object stays: what counts is the
    // content, not where it is stored.
    EXPECT_EQ(Assets::Load<TextAsset>(kStay), stayBefore) << "unchanged content keeps its object";
    // Only what we lacked was downloaded, stored under names made from its hash.
    EXPECT_EQ(CachedFiles(cache.Path()), 2);
    auto asked = server.Requests();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "/files/Stay.txt"), 0);
    // The hook must have seen as many requests as the server, the first of them for the hash.
    EXPECT_EQ(hookUrls.size(), asked.size()) << "every request reaches the hook";
    EXPECT_EQ(hookUrls.front(), server.Url() + "/catalog.hash");

    // Checked again, the server has nothing new.
    auto again = Check();
    EXPECT_TRUE(again.succeeded());
    EXPECT_TRUE(again.catalogIds().empty());
}

TEST_F(CatalogCheckTest, TheDownloadedCatalogIsUsedAfterARestartWithoutTheServer) {
    PublishUpdate();
    {
        // The inner block ends the server's life before the restart below, so the new content can
        // come only from the cache.
        LoopbackHttpServer server(remote.Path());
        ASSERT_TRUE(Assets::SetContentServer(server.Url()));
        // Asks for the update without a check before it, which works as well.
        auto update = Assets::UpdateCatalogsAsync({"content"});
        ASSERT_TRUE(Await(update));
        ASSERT_TRUE(update.succeeded()) << update.error();
    }
    // Opening the shipped catalog again stands for a restart. The cache folder set in SetUp stays
    // in force.
    ASSERT_TRUE(Assets::Open((local.Path() / "catalog.tsv").string()));
    EXPECT_EQ(Text(kHello), "hello") << "the built-in catalog until initialised";
    auto init = Assets::InitializeAsync();
    ASSERT_TRUE(Await(init));
    EXPECT_TRUE(init.succeeded());
    EXPECT_EQ(Text(kHello), "hello, again");
    EXPECT_EQ(Text(kNew), "new");
}

TEST_F(CatalogCheckTest, ADownloadedFileChangedOnTheDeviceIsNotLoaded) {
    PublishUpdate();
    {
        LoopbackHttpServer server(remote.Path());
        ASSERT_TRUE(Assets::SetContentServer(server.Url()));
        auto update = Assets::UpdateCatalogsAsync({"content"});
        ASSERT_TRUE(Await(update));
        ASSERT_TRUE(update.succeeded()) << update.error();
    }
    // Every downloaded file gets other bytes of the same size, as a damaged disk would give.
    for (const auto& e : std::filesystem::recursive_directory_iterator(cache.Path()))
        if (e.is_regular_file() && e.path().parent_path().filename() == "files")
            testcontent::WriteText(e.path(), std::string(std::filesystem::file_size(e.path()), '#'));
    // Reopens and initialises, so that the stored catalog is in use and its damaged files are the
    // ones loaded. Their sizes still match, which leaves the hash as the only thing that can tell.
    ASSERT_TRUE(Assets::Open((local.Path() / "catalog.tsv").string()));
    auto init = Assets::InitializeAsync();
    ASSERT_TRUE(Await(init));
    engine::LogCapture log;
    EXPECT_EQ(Text(kNew), "<null>");
    EXPECT_EQ(Text(kHello), "<null>");
    // One line for each of the two downloaded files, New and Hello.
    EXPECT_EQ(log.Count("does not match its catalog entry"), 2);
    EXPECT_EQ(Text(kStay), "stay") << "a built-in file the update kept still loads";
}

TEST_F(CatalogCheckTest, ATamperedFileIsRejectedAndTheOldContentKept) {
    PublishUpdate("hello, EVIL!");  // same size as the listed bytes, other content
    LoopbackHttpServer server(remote.Path());
    ASSERT_TRUE(Assets::SetContentServer(server.Url()));
    engine::LogCapture log;
    auto check = Check();
    ASSERT_EQ(check.catalogIds().size(), 1u);
    auto update = Assets::UpdateCatalogsAsync(check.catalogIds());
    ASSERT_TRUE(Await(update));
    EXPECT_FALSE(update.succeeded());
    // The message names the address, so a bad file can be found among many.
    EXPECT_TRUE(log.Contains("rejected " + std::string(kHello)));
    EXPECT_EQ(Text(kHello), "hello");
    // New itself was served correctly, but one rejected file holds back the whole update.
    EXPECT_FALSE(Assets::HasAddress(kNew)) << "all or nothing: the catalog is unchanged";
    // The next check still sees the update pending.
    EXPECT_EQ(Check().catalogIds().size(), 1u);
}

TEST_F(CatalogCheckTest, AServerCatalogThatIsUnsafeOrNotTheOneAnnouncedIsRefused) {
    PublishUpdate();
    LoopbackHttpServer server(remote.Path());
    ASSERT_TRUE(Assets::SetContentServer(server.Url()));
    // This check remembers the announced hash, which the first update below is measured against.
    auto check = Check();
    ASSERT_TRUE(check.succeeded());

    // The catalog changes after the check announced its hash.
    engine::CatalogFile unsafe;
    unsafe.entries[kHello] = testcontent::EntryFor("../../outside.txt", "x");
    // Swaps the server's catalog after that check, so the bytes fetched no longer fit the
    // remembered hash.
    testcontent::WriteCatalog(remote.Path(), unsafe);
    auto mismatched = Assets::UpdateCatalogsAsync(check.catalogIds());
    ASSERT_TRUE(Await(mismatched));
    EXPECT_FALSE(mismatched.succeeded());
    EXPECT_NE(mismatched.error().find("does not match its catalog.hash"), std::string::npos);

    // Announced properly, the unsafe path is refused all the same.
    auto unsafeCheck = Check();
    auto refused = Assets::UpdateCatalogsAsync(unsafeCheck.catalogIds());
    ASSERT_TRUE(Await(refused));
    EXPECT_FALSE(refused.succeeded());
    EXPECT_NE(refused.error().find("unsafe file path"), std::string::npos);
    EXPECT_EQ(Text(kHello), "hello");
}

TEST_F(CatalogCheckTest, WithAPublicKeySetOnlyASignedCatalogIsUsed) {
    // Two independent pairs: one whose public key is configured, and one whose signatures are well
    // formed but made with the wrong key.
    auto keys = engine::CatalogSignature::GenerateKeyPair();
    auto stranger = engine::CatalogSignature::GenerateKeyPair();
    ASSERT_TRUE(keys && stranger);
    PublishUpdate();
    LoopbackHttpServer server(remote.Path());
    ASSERT_TRUE(Assets::SetContentServer(server.Url()));
    ASSERT_TRUE(Assets::SetCatalogPublicKey(keys->publicKey));
    std::string catalog;
    {
        // Read in binary, because the signature covers the exact bytes and a translated line
        // ending would break it.
        std::ifstream in(remote.Path() / "catalog.tsv", std::ios::binary);
        catalog.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Publishes the given signature, or removes the file when the string is empty, then tries an
    // update and tells whether it succeeded. The catalog stays the same, so only the signature
    // decides.
    auto updateWith = [&](const std::string& signature) {
        if (signature.empty())
            std::filesystem::remove(remote.Path() / "catalog.sig");
        else
            testcontent::WriteText(remote.Path() / "catalog.sig", signature + "\n");
        auto update = Assets::UpdateCatalogsAsync({"content"});
        EXPECT_TRUE(Await(update));
        return update.succeeded();
    };
    EXPECT_FALSE(updateWith("")) << "no signature";
    // Signs the right bytes with the other private key, so nothing but the key can be the reason
    // for refusal.
    EXPECT_FALSE(updateWith(engine::CatalogSignature::Sign(stranger->privateKey, catalog)))
        << "someone else's";
    EXPECT_EQ(Text(kHello), "hello");
    ASSERT_TRUE(updateWith(engine::CatalogSignature::Sign(keys->privateKey, catalog)));
    EXPECT_EQ(Text(kHello), "hello, again");

    // The kept catalog is checked again at the next start: under another key it is not used.
    ASSERT_TRUE(Assets::Open((local.Path() / "catalog.tsv").string()));
    // The key has to be set before InitializeAsync, which is where the kept catalog is verified.
    Assets::SetCatalogPublicKey(stranger->publicKey);
    ASSERT_TRUE(Await(Assets::InitializeAsync()));
    // Initialising finishes all the same and leaves the shipped content in use.
    EXPECT_EQ(Text(kHello), "hello");
    ASSERT_TRUE(Assets::Open((local.Path() / "catalog.tsv").string()));
    Assets::SetCatalogPublicKey(keys->publicKey);
    ASSERT_TRUE(Await(Assets::InitializeAsync()));
    // The refusal did not discard the kept catalog: under the right key it is used again.
    EXPECT_EQ(Text(kHello), "hello, again");
}

TEST_F(CatalogCheckTest, AnUnreachableServerFailsTheCheck) {
    // A port on which nothing listens, so the connection itself fails.
    ASSERT_TRUE(
        Assets::SetContentServer("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort())));
    auto check = Check();
    EXPECT_FALSE(check.succeeded());
    EXPECT_NE(check.error().find("cannot reach the content server"), std::string::npos);
    // The hook saw the one request that was tried, although no answer ever came.
    EXPECT_EQ(hookUrls.size(), 1u);
    EXPECT_EQ(Text(kHello), "hello");
}

TEST_F(CatalogCheckTest, OnlyHttpServersAreAccepted) {
    engine::LogCapture log;
    EXPECT_FALSE(Assets::SetContentServer("file:///etc"));
    // The refused address is not kept, so the check that follows behaves as if no server had been
    // set.
    EXPECT_TRUE(Assets::contentServer().empty());
    EXPECT_TRUE(Check().catalogIds().empty()) << "the check stays off";
}

TEST_F(CatalogCheckTest, ClosingTheCatalogFailsCallsInFlight) {
    PublishUpdate();
    LoopbackHttpServer server(remote.Path());
    ASSERT_TRUE(Assets::SetContentServer(server.Url()));
    auto check = Assets::CheckForCatalogUpdatesAsync();
    // Closed before a single frame was stepped, so the check cannot have received its answer yet.
    Assets::Close();
    // The pending operation must still finish, as a failure, rather than leave its caller waiting
    // forever.
    ASSERT_TRUE(Await(check));
    EXPECT_FALSE(check.succeeded());
}

}  // namespace
