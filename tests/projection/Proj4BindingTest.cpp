#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "Proj4Internal.h"
#include "TestPlatform.h"

namespace fs = std::filesystem;

namespace {

bool AllSlotsEmpty() {
    for (void* entry : ProjEntryPoints)
        if (entry) return false;
    return true;
}

// Every test starts and ends with nothing loaded, and gets an empty folder of its own.
class Proj4Binding : public testing::Test {
  protected:
    void SetUp() override {
        UnloadProjLibrary();
        folder_ = fs::temp_directory_path() /
                  ("proj4binding-" + std::to_string(TestProcessId()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        UnloadProjLibrary();
        fs::remove_all(folder_);
    }
    fs::path folder_;
};

TEST_F(Proj4Binding, MissingFileRaisesNamingItAndTheNextLoadTriesAgain) {
    const std::string file = (folder_ / ProjLibFileName).string();
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            LoadProjLibrary(file, true);
            FAIL() << "no error raised";
        } catch (const EOSError& error) {
            std::string message = error.what();
            EXPECT_EQ(
                message.rfind("System Error.  Code: " + std::to_string(error.Code()) + ".\n", 0),
                0u)
                << message;
            if (kLoaderTextNamesWhatFailed) {
                EXPECT_NE(message.find(file), std::string::npos) << message;
            }
            EXPECT_NE(message.back(), '.');
            EXPECT_EQ(error.Code(), ProjLibNotFoundCode);
        }
        EXPECT_EQ(ProjLibHandle, nullptr);
        EXPECT_FALSE(ProjLibLoaded);
    }
    EXPECT_FALSE(LoadProjLibrary(file, false));

    fs::copy_file(CLASSIC_LIBRARY_PATH, file);
    EXPECT_TRUE(LoadProjLibrary(file, true));
    EXPECT_TRUE(ProjLibLoaded);
}

TEST_F(Proj4Binding, MissingEntryPointLeavesThePartlyLoadedState) {
    try {
        LoadProjLibrary(FIXTURE_WITHOUT_FWD_PATH, true);
        FAIL() << "no error raised";
    } catch (const EOSError& error) {
        if (kLoaderTextNamesWhatFailed) {
            EXPECT_NE(std::string(error.what()).find("pj_fwd"), std::string::npos) << error.what();
        }
        EXPECT_EQ(error.Code(), ProjEntryNotFoundCode);
    }
    void* handle = ProjLibHandle;
    ASSERT_NE(handle, nullptr);
    EXPECT_FALSE(ProjLibLoaded);
    EXPECT_NE(ProjEntryPoints[PjInitPlus], nullptr);
    EXPECT_NE(ProjEntryPoints[PjTransform], nullptr);
    for (int slot = PjFwd; slot < ProjEntryCount; ++slot) EXPECT_EQ(ProjEntryPoints[slot], nullptr);

    // The next load keeps the handle, whatever file it names, and looks all six up again
    // from the first: an emptied first slot is filled anew.
    ProjEntryPoints[PjInitPlus] = nullptr;
    EXPECT_THROW(LoadProjLibrary(CLASSIC_LIBRARY_PATH, true), EOSError);
    EXPECT_EQ(ProjLibHandle, handle);
    EXPECT_NE(ProjEntryPoints[PjInitPlus], nullptr);

    // Without raising, every lookup runs and the load is refused.
    EXPECT_FALSE(LoadProjLibrary(CLASSIC_LIBRARY_PATH, false));
    EXPECT_EQ(ProjEntryPoints[PjFwd], nullptr);
    EXPECT_NE(ProjEntryPoints[PjInv], nullptr);
    EXPECT_NE(ProjEntryPoints[PjStrerrno], nullptr);
    EXPECT_FALSE(ProjLibLoaded);

    UnloadProjLibrary();
    EXPECT_EQ(ProjLibHandle, nullptr);
    EXPECT_TRUE(AllSlotsEmpty());
}

TEST_F(Proj4Binding, LoadsAfterSuccessTakeNoLock) {
    ASSERT_TRUE(LoadProjLibrary(ProjLibFileName, true));
    std::unique_lock<std::mutex> held(ProjLibLock);
    auto later =
        std::async(std::launch::async, [] { return LoadProjLibrary("no-such-file", true); });
    ASSERT_EQ(later.wait_for(std::chrono::seconds(10)), std::future_status::ready)
        << "the fast path waited for the lock";
    EXPECT_TRUE(later.get());
}

TEST_F(Proj4Binding, UnloadWithNothingLoadedOnlyClearsTheState) {
    UnloadProjLibrary();
    EXPECT_EQ(ProjLibHandle, nullptr);
    EXPECT_FALSE(ProjLibLoaded);
    EXPECT_TRUE(AllSlotsEmpty());
    EXPECT_TRUE(LoadProjLibrary(ProjLibFileName, true));
}

TEST_F(Proj4Binding, ALibraryInTheCurrentDirectoryIsNotLoaded) {
    fs::copy_file(FIXTURE_WITHOUT_FWD_PATH, folder_ / ProjLibFileName);
    const fs::path before = fs::current_path();
    fs::current_path(folder_);
    bool loaded = LoadProjLibrary(ProjLibFileName, true);
    fs::current_path(before);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(fs::canonical(LibraryFileOf(ProjEntryPoints[PjFwd])),
              fs::canonical(CLASSIC_LIBRARY_PATH));
}

TEST_F(Proj4Binding, AFileThatIsNoLibraryHasItsOwnCode) {
    const fs::path file = folder_ / ProjLibFileName;
    std::ofstream(file) << "not a library";
    try {
        LoadProjLibrary(file.string(), true);
        FAIL() << "no error raised";
    } catch (const EOSError& error) {
        EXPECT_EQ(error.Code(), ProjLibUnusableCode);
        EXPECT_EQ(
            std::string(error.what())
                .rfind("System Error.  Code: " + std::to_string(ProjLibUnusableCode) + ".\n", 0),
            0u);
    }
}

TEST_F(Proj4Binding, UnloadingUnmapsTheLibraryAndALoadMapsItAnew) {
    const fs::path library = CLASSIC_LIBRARY_PATH;
    ASSERT_FALSE(LibraryMapped(library));
    ASSERT_TRUE(LoadProjLibrary(ProjLibFileName, true));
    EXPECT_TRUE(LibraryMapped(library));
    UnloadProjLibrary();
    EXPECT_FALSE(LibraryMapped(library)) << "unloading left the library mapped";
    ASSERT_TRUE(LoadProjLibrary(ProjLibFileName, true));
    EXPECT_TRUE(LibraryMapped(library));
}

TEST_F(Proj4Binding, ThreadsLoadingAtOnceAllSeeTheWholeLibrary) {
    for (int round = 0; round < 20; ++round) {
        UnloadProjLibrary();
        std::atomic<bool> go{false};
        std::vector<std::future<bool>> loads;
        for (int i = 0; i < 8; ++i)
            loads.push_back(std::async(std::launch::async, [&go] {
                while (!go) std::this_thread::yield();
                if (!LoadProjLibrary(ProjLibFileName, true)) return false;
                for (void* entry : ProjEntryPoints)
                    if (!entry) return false;
                return true;
            }));
        go = true;
        for (auto& load : loads) EXPECT_TRUE(load.get());
        // The file was loaded once: one handle, the one every caller saw.
        EXPECT_NE(ProjLibHandle, nullptr);
    }
}

}  // namespace
