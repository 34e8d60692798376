/*
 * Opens shared libraries by name at run time and binds their functions to typed pointers; a
 * failure comes back as null or false.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/LoadedLibrary.h"

namespace {

namespace Library = engine::LoadedLibrary;

TEST(LoadedLibrary, AMissingLibraryOrFunctionIsAnErrorNotACrash) {
    std::string error;
    EXPECT_EQ(Library::Open("libcatcards-not-there.so.1", error), nullptr);
    EXPECT_NE(error.find("libcatcards-not-there.so.1 could not be opened"), std::string::npos) << error;
    EXPECT_EQ(Library::Find(nullptr, "zlibVersion"), nullptr) << "no library: nothing found in it";

    error.clear();
    void* zlib = Library::Open("libz.so.1", error);
    ASSERT_NE(zlib, nullptr) << error;
    // The same handle comes back for a name already open.
    EXPECT_EQ(Library::Open("libz.so.1", error), zlib) << "opened once";
    const char* (*version)() = nullptr;
    ASSERT_TRUE(Library::Bind(zlib, "zlibVersion", version));
    // Calling through the pointer proves that it was bound: zlib's version starts with 1.
    EXPECT_EQ(std::string(version()).substr(0, 1), "1");
    void (*missing)() = nullptr;
    EXPECT_FALSE(Library::Bind(zlib, "catcards_no_such_function", missing));
    EXPECT_EQ(missing, nullptr);
}

}  // namespace
