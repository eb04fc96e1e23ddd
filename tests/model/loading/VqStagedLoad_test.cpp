// The staged load: class by class and file by file from the data directory, entry by
// entry in package order from data.pkg, the percent each step stores, reloading, and
// the texts that a damaged game ends a step with.
#include "LoadingTestSupport.h"

#include "catalogue/settings/VqModelGeneralSettings.h"
#include "model/VqArchiveReader.h"
#include "model/VqModelFileRecords.h"

#include <stdexcept>

namespace loading_test {
namespace {

// Gives the ids in the order children() returns them, so a test checks both which models were
// parented and in what order.
std::vector<unsigned> childIds(const VqModel& model)
{
    std::vector<unsigned> ids;
    for (const auto& child : model.children()) {
        ids.push_back(child->id());
    }
    return ids;
}

// Keeps, in the given order, only the candidates the controller returns a model for. For example,
// after a load that lost SDK files 1 and 2, {1, 10, 11, 12, 13} gives {1, 10}.
std::vector<unsigned> registeredIds(std::initializer_list<unsigned> candidates)
{
    std::vector<unsigned> ids;
    for (const unsigned id : candidates) {
        if (controller().getModel(id)) {
            ids.push_back(id);
        }
    }
    return ids;
}

// The ASSERT returns from this helper on an empty list before front() or back() are read. A full
// load must store 0 first and 100 last, with every stored value no lower than the one before it
// and none above 100.
void expectNeverBackwardsNorAbove100(const std::vector<int>& percents)
{
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.front(), 0);
    EXPECT_EQ(percents.back(), 100);
    for (std::size_t i = 1; i < percents.size(); ++i) {
        EXPECT_LE(percents[i - 1], percents[i]) << "step " << i;
        EXPECT_LE(percents[i], 100) << "step " << i;
    }
}

// The start-up load, then the full load on a cleared controller, as the player runs them.
class StagedLoad : public LoadingTest {
protected:
    // The start-up load's own log is discarded. clear() then empties the controller, so loadAll in
    // the test starts from no models and its log holds only the full load's reads.
    void startFullLoad(const GameFolder& folder)
    {
        useGame(folder);
        loadLog([] { ASSERT_TRUE(startUp()) << controller().lastError(); });
        controller().clear();
    }
};

// Only attributes file 1 is removed. Stage 0 reads SDK file 0 and stops at the gap, so file 2 and
// its models 12 and 13 are never read. Stage 1 still reads connection files 0, 1 and 2 because
// they are all present.
TEST_F(StagedLoad, DataDirectoryReadsEachClassFromFileZeroUntilAGap)
{
    GameFolder folder(sdkGame());
    folder.remove("VqModelSdk.1.attributes.pack");
    startFullLoad(folder);
    std::vector<int> percents;
    const auto log = loadLog([&] { percents = loadAll(); });

    EXPECT_EQ(log, (std::vector<std::string>{"0 VqModelGeneralSettings.0.attributes.pack", "0 VqModelSdk.0.attributes.pack",
                                             "1 VqModelGeneralSettings.0.connections.pack", "1 VqModelSdk.0.connections.pack",
                                             "1 VqModelSdk.1.connections.pack", "1 VqModelSdk.2.connections.pack"}));
    EXPECT_EQ(registeredIds({1, 10, 11, 12, 13}), (std::vector<unsigned>{1, 10}));
    EXPECT_EQ(childIds(*controller().getModel(1)), std::vector<unsigned>{10});
    expectNeverBackwardsNorAbove100(percents);
    // With two stages, the connections stage begins at the halfway value.
    EXPECT_NE(std::find(percents.begin(), percents.end(), 50), percents.end()) << "the connections stage starts at 50";
}

TEST_F(StagedLoad, PackageLoadsTheGeneralSettingsFirstThenTheStagesEntriesInPackageOrder)
{
    GameFolder folder(sdkGame());
    // File numbers mean nothing here: without file 0 of the SDK models, 1 and 2 still load.
    folder.pack({"Keys.pack", "VqModelSdk.2.connections.pack", "VqModelSdk.2.attributes.pack", "folder/",
                 "VqModelGeneralSettings.0.connections.pack", "VqModelSdk.1.attributes.pack",
                 "VqModelGeneralSettings.0.attributes.pack", "VqModelSdk.1.connections.pack"});
    // The package lists the general settings after two SDK entries, yet each stage reads them
    // first. The SDK entries then follow in package order, 2 before 1. Keys.pack and the folder
    // entry never appear in the log.
    startFullLoad(folder);
    std::vector<int> percents;
    const auto log = loadLog([&] { percents = loadAll(); });

    EXPECT_EQ(log, (std::vector<std::string>{"0 VqModelGeneralSettings.0.attributes.pack", "0 VqModelSdk.2.attributes.pack",
                                             "0 VqModelSdk.1.attributes.pack", "1 VqModelGeneralSettings.0.connections.pack",
                                             "1 VqModelSdk.2.connections.pack", "1 VqModelSdk.1.connections.pack"}));
    EXPECT_EQ(registeredIds({1, 10, 11, 12, 13}), (std::vector<unsigned>{1, 11, 12, 13}));
    // Children come out as 11, 12, 13 although file 2, holding 12 and 13, was read before file 1.
    EXPECT_EQ(childIds(*controller().getModel(1)), (std::vector<unsigned>{11, 12, 13}));
    expectNeverBackwardsNorAbove100(percents);
}

TEST_F(StagedLoad, PercentNeverRunsBackwardsNorPasses100WithMoreEntriesThanClasses)
{
    std::string sdkModels;
    for (int i = 0; i < 100; ++i) {
        // A comma goes before every entry but the first. This gives ids 1000 to 1099, each in its
        // own file 0 to 99.
        sdkModels += std::string(i ? "," : "") + R"({"id": )" + std::to_string(1000 + i) + R"(, "file": )" + std::to_string(i) + "}";
    }
    GameFolder folder(R"({"models": {"VqModelGeneralSettings": [{"id": 1, "attributes": {"User ID": "many"}}],
                          "VqModelSdk": [)" + sdkModels + "]}}",
                      "--package --plain");
    // More entries than registered classes shows that the percent is not computed per class, where
    // it could pass 100.
    ASSERT_LT(controller().registeredClassNames().size(), 100u) << "the entries must outnumber the classes";
    startFullLoad(folder);
    std::vector<int> percents;
    loadLog([&] { percents = loadAll(); });

    // There are 101 model files, the general settings' file and 100 SDK files. Read once in each
    // of 2 stages, they give 202 steps.
    EXPECT_EQ(percents.size(), 202u) << "one step per model file and stage";
    expectNeverBackwardsNorAbove100(percents);
    // Id 1099 sits in the last file, 99, so its presence shows every SDK file was read.
    EXPECT_TRUE(controller().getModel(1099));
}

TEST_F(StagedLoad, AStepAfterACompleteLoadClearsTheControllerAndLoadsAfresh)
{
    // Entry names match whatever their case: the general settings' entry is loaded once.
    for (const char* writerOptions : {"", "--package", "--package --lower-case-names"}) {
        SCOPED_TRACE(writerOptions);
        GameFolder folder(sdkGame(), writerOptions);
        startFullLoad(folder);
        loadLog([] { loadAll(); });
        // The first settings object is kept so that afterwards a new object can be shown to
        // replace it.
        const std::shared_ptr<VqModel> firstSettings = controller().getModel(1);
        ASSERT_TRUE(firstSettings);

        std::vector<int> percents;
        const auto log = loadLog([&] {
            // step() on a finished load returns false. It resets progress to 0, and at that point
            // only id 1 is registered.
            EXPECT_FALSE(step());
            EXPECT_EQ(controller().loadingProgress(), 0);
            EXPECT_EQ(registeredIds({1, 10, 11, 12, 13}), std::vector<unsigned>{1}) << "cleared first";
            percents = loadAll();
        });

        // A different pointer for id 1 shows the settings were loaded again, not kept from the
        // first load.
        EXPECT_NE(controller().getModel(1), firstSettings);
        EXPECT_EQ(registeredIds({1, 10, 11, 12, 13}), (std::vector<unsigned>{1, 10, 11, 12, 13}));
        EXPECT_EQ(childIds(*controller().getModel(1)), (std::vector<unsigned>{10, 11, 12, 13}));
        EXPECT_EQ(percents.back(), 100);
        // Four files, the settings' file 0 and SDK files 0, 1 and 2, are each read once in each of
        // 2 stages, which gives 8 log lines.
        EXPECT_EQ(log.size(), 8u) << "each of the four files once per stage";
        // Each writer option needs a fresh process state, or the next case would begin with this
        // one's models.
        resetProcessState();
    }
}

TEST_F(StagedLoad, ArchiveStepsWithoutAnOpenPackageThrowInsteadOfNeverEnding)
{
    GameFolder folder(sdkGame(), "--package");
    startFullLoad(folder);
    loadLog([] { loadAll(); });
    // The load has finished, and the package is then closed under the controller.
    controller().closeArchive();

    // Two attempts show that every step with no open package throws again and sets the same
    // lastError, rather than moving on quietly.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            step();
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "No data archive, file may be corrupted. Code=2");
        }
        EXPECT_EQ(controller().lastError(), "No data archive, file may be corrupted. Code=2");
    }
    // After clear(), the lower-level calls report the missing package without throwing.
    // loadDataFromArchive returns kFileUnreadable, readFileArchive returns nothing, and a line
    // goes to stderr.
    controller().clear();
    testing::internal::CaptureStderr();
    EXPECT_EQ(controller().loadDataFromArchive("Keys.pack", 0, kStoredPackagePassword), VqModelController::kFileUnreadable);
    EXPECT_EQ(controller().lastError(), "No data archive, file may be corrupted. Code=2");
    EXPECT_TRUE(controller().readFileArchive("Keys.pack", kStoredPackagePassword).empty());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("readFileArchive error - dataArchive is empty"),
              std::string::npos);
}

// The SDK models' file 2 holds the records of 12 and 13; cutting its last byte leaves
// the record of 12 whole.
std::string withoutLastByte(const std::string& bytes)
{
    return bytes.substr(0, bytes.size() - 1);
}

TEST_F(StagedLoad, DamagedFilesAndEntriesEndTheStepWithTheirErrorAfterTheRecordsBeforeThem)
{
    const std::string file2 = "VqModelSdk.2.attributes.pack";
    // Each case damages the SDK models' file 2, or the package holding it. It gives the error
    // text's fixed start and end and the ids loaded before the step ended.
    const struct {
        const char* what;
        std::function<void(const GameFolder&)> damage;
        std::string expectedStart;
        std::string expectedEnd;
        std::vector<unsigned> loaded;
    } cases[] = {
        {"a truncated model file", [&](const GameFolder& f) { f.write(file2, withoutLastByte(f.read(file2))); },
         "Unable to load the model file data/" + file2 + ": bad data at byte ", "(insufficient bytes)",
         {1, 10, 11, 12}},
        {"a model file with a record that is not a map", [&](const GameFolder& f) { f.write(file2, f.read(file2) + "\x07"); },
         "Unable to load the model file data/" + file2 + ": bad data at byte ", "(a record that is not a map)",
         {1, 10, 11, 12, 13}},
        {"a truncated third entry of an AES package",
         [&](const GameFolder& f) {
             f.write(file2, withoutLastByte(f.read(file2)));
             // The package order is Keys, settings, file 2, then SDK file 0. File 2 ends the step,
             // so SDK file 0 and its model 10 are never read. Package errors name the entry
             // without the data/ prefix.
             f.pack({"Keys.pack", "VqModelGeneralSettings.0.attributes.pack", file2, "VqModelSdk.0.attributes.pack"});
         },
         "Unable to load the model file " + file2 + ": bad data at byte ", "(insufficient bytes)", {1, 12}},
        {"a package entry whose CRC does not match",
         [&](const GameFolder& f) {
             // With an expectedEnd of "", ends_with always holds, so only the start of the text is
             // checked.
             f.pack({"Keys.pack", "VqModelGeneralSettings.0.attributes.pack", file2}, false);
             ZipEntryPatcher patch(f.dataFile("data.pkg"), file2);
             patch.setCrc(0x12345678);
             patch.save();
         },
         "Unable to read the file: Bad archive", "", {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameFolder folder(sdkGame());
        // The damage is done before the start-up load, which in these cases reads only the general
        // settings and so still succeeds.
        c.damage(folder);
        startFullLoad(folder);
        try {
            loadLog([] { loadAll(); });
            ADD_FAILURE() << "no exception";
        } catch (const std::exception& error) {
            const std::string text = error.what();
            // The byte offset between the fixed start and end is not checked.
            EXPECT_TRUE(text.starts_with(c.expectedStart)) << text;
            EXPECT_TRUE(text.ends_with(c.expectedEnd)) << text;
        }
        // The appended byte comes after both whole records, so 12 and 13 load. Cutting the last
        // byte loses only 13.
        EXPECT_EQ(registeredIds({1, 10, 11, 12, 13}), c.loaded);
        resetProcessState();
    }
}

TEST_F(StagedLoad, AnUnreadableFileEndsItsClassAndLeavesTheErrorText)
{
    GameFolder folder(sdkGame());
    // Larger than any model file may be: treated as unreadable, never read into memory.
    std::filesystem::resize_file(folder.dataFile("VqModelSdk.1.attributes.pack"), VqArchiveReader::kMaxEntrySize + 1);
    startFullLoad(folder);
    std::vector<int> percents;
    loadLog([&] { percents = loadAll(); });

    // The oversized file does not throw: the load still reaches 100, and only lastError records
    // the failure.
    EXPECT_EQ(percents.back(), 100);
    EXPECT_EQ(controller().lastError(), "Unable to load data, file may be corrupted. Code=2");
    // The unreadable SDK file 1 ends its class, so file 2 and models 12 and 13 are skipped as well
    // as 11.
    EXPECT_EQ(registeredIds({1, 10, 11, 12, 13}), (std::vector<unsigned>{1, 10}));
}

} // namespace
} // namespace loading_test
