// A clean run for every test: the process-wide singletons of the engine and the player
// back in the state of a fresh start, before and after each test, and a fresh
// XDG_DATA_HOME so that no two tests share a key/value store.
#pragma once

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

// Puts every process-wide singleton back as a fresh run finds it. Each new singleton
// adds its reset here, in the place its dependencies call for (see CleanRun.cpp). The
// store is pointed below the current XDG_DATA_HOME, so call it inside a CleanRunTest;
// a test may call it again between the rounds of a loop.
void resetProcessState();

// Tests that touch any singleton derive from this. A derived SetUp calls
// CleanRunTest::SetUp() first and a derived TearDown calls CleanRunTest::TearDown()
// last; a derived fixture resets only what it made itself.
class CleanRunTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The test's own XDG_DATA_HOME; the store's folder lies below it.
    const std::filesystem::path& dataHome() const { return m_dataHome.path(); }

private:
    ScopedDataHome m_dataHome;
};

// A clean run whose file utilities resolve relative names under a fresh temporary
// folder, as they do under a game's folder.
class CleanRunInFolderTest : public CleanRunTest {
protected:
    void SetUp() override;

    TempDir dir;
};
