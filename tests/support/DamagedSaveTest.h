#pragma once
// A save file in a fresh folder on a fixed clock, for the tests that damage it and
// open it again: the name a damaged file is moved aside under carries the clock's
// time, so it is known in advance (Aside()). Case is the table row of the test.
#include <gtest/gtest.h>

#include <string>

#include "engine/TempFolder.h"
#include "engine/save/SaveStore.h"
#include "engine/time/DateTime.h"

template <class Case>
class DamagedSaveTest : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        engine::SystemClock::SetFixed(*engine::DateTime::FromParts(2026, 1, 1, 12, 0, 0));
    }
    void TearDown() override {
        engine::SaveStore::Close();
        engine::SystemClock::Reset();
    }
    // Where the store moves the damaged file, on this fixture's clock.
    std::string Aside() const { return _path + ".damaged-20260101-120000"; }

    TempFolder _folder;
    std::string _path = _folder.File("save.db");
};
