// The every-class game goes through the package writer, as loose files and as a
// package, and the load gives back each model as it was made: class, every attribute's
// record and connections, children, the outlines' and the path's points.
#include "VqPackRunner.h"
#include "EveryClassGame.h"

#include "catalogue/fieldobjects/VqModelObjectPath.h"
#include "catalogue/media/VqModelPolygon.h"
#include "model/VqStoredPassword.h"

#include "TempDir.h"

#include "platform/CCFileUtils.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace catalogue_test;

namespace {

// Packs only the attribute's connection records into a fresh MessagePack map and returns the
// bytes, so two attributes compare equal only when their connections serialize identically. The
// zone backs the map, so both stay local and the bytes are taken before either goes away.
std::string connectionBytes(const VqBaseAttribute& attribute)
{
    msgpack::zone zone;
    VqMessagePack map(&zone);
    attribute.packConnections(map);
    return bytesOf(map);
}

// Ids in child order: the loaded children are different objects from the made ones, so ids are
// what can be compared, and order counts too.
std::vector<unsigned> childIds(const VqModel& model)
{
    std::vector<unsigned> ids;
    for (const auto& child : model.children()) {
        ids.push_back(child->id());
    }
    return ids;
}

// The points a model keeps beside its attributes.
std::vector<CCPoint> ownPoints(const std::shared_ptr<VqModel>& model)
{
    // A polygon gives its outline points with the one-way collision vector appended, so a wrong
    // vector also shows as a mismatch. A path gives its points. Any other model gives an empty
    // list, which always matches.
    if (auto polygon = modelKindCast<VqModelPolygon>(model)) {
        auto points = polygon->points();
        points.push_back(polygon->oneWayCollisionVector());
        return points;
    }
    if (auto path = modelCast<VqModelObjectPath>(model)) {
        return path->points();
    }
    return {};
}

// Runs once per writer mode flag, "--directory" or "--package", and writes into a fresh temporary
// folder each time.
class EveryClassRoundTripTest : public CatalogueTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Writes the game with the writer's mode option, then loads it as the player does.
    void writeAndLoad(const EveryClassGame& game)
    {
        // The writer's log lands beside the folder, as "game.log", and is printed if the writer
        // returns non-zero.
        const auto folder = m_dir.path() / "game";
        ASSERT_EQ(vqpack::run(folder, game.description(), GetParam()), 0) << logOf(folder);
        controller().clear();
        CCFileUtils::sharedFileUtils()->setSearchRoot(folder.string());
        // Archive mode is chosen by whether data/data.pkg exists under the new search root. The
        // next line requires that only the "--package" run produced one.
        controller().setArchiveMode(VqModelController::packageAvailable("data/data.pkg"));
        ASSERT_EQ(controller().archiveMode(), std::string(GetParam()) == "--package");
        ASSERT_TRUE(controller().loadStartupData("data/data.pkg", kStoredPackagePassword)) << controller().lastError();
        // Cleared again after the startup data, so every model found after the loop was built by
        // the stepwise load below.
        controller().clear();
        // loadStep returns true once the load is done. The 10000-step cap turns a load that never
        // finishes into a failure instead of a hang.
        for (int step = 0; !loadStep(); ++step) {
            ASSERT_LT(step, 10000) << "the load never completes";
        }
        EXPECT_EQ(controller().loadingProgress(), 100);
        EXPECT_EQ(controller().lastError(), "");
    }

    static bool loadStep()
    {
        // In archive mode each step reads the next package files with the stored password;
        // otherwise it reads the next loose file.
        return controller().archiveMode() ? controller().loadNextArchiveFiles(kStoredPackagePassword)
                                          : controller().loadNextFile();
    }
    static std::string logOf(const std::filesystem::path& folder)
    {
        // A missing log leaves the stream empty, so the failure message is just empty.
        std::ifstream log(folder.string() + ".log");
        std::ostringstream text;
        text << log.rdbuf();
        return text.str();
    }

    TempDir m_dir;
};

TEST_P(EveryClassRoundTripTest, LoadsBackEveryModelAsItWasMade)
{
    const EveryClassGame game;
    writeAndLoad(game);
    // An ASSERT inside writeAndLoad only leaves the helper, so the test has to stop here itself.
    ASSERT_FALSE(HasFatalFailure());

    // Made and loaded models both go into the key table, so every name either side emits gets a
    // code.
    std::vector<const VqModel*> everything;
    for (const auto& model : game.models()) {
        everything.push_back(model.get());
        if (auto loaded = controller().getModel(model->id())) {
            everything.push_back(loaded.get());
        }
    }
    // While collecting is on, collectKeys records each name a model packs. Each distinct name then
    // gets a code from 100 in collected order. For names "A", "B", "A", A gets 100 and B 101;
    // emplace keeps the first code for a repeat.
    VqMessagePack::setCollectingKeys(true);
    for (const VqModel* model : everything) {
        model->collectKeys();
    }
    VqMessagePack::setCollectingKeys(false);
    std::unordered_map<std::string, int> keys;
    for (const std::string& name : VqMessagePack::collectedKeys()) {
        keys.emplace(name, static_cast<int>(100 + keys.size()));
    }
    // The table is installed before any attribute is packed below, so both sides serialize with
    // the same codes.
    VqMessagePack::setKeys(keys);

    for (const auto& made : game.models()) {
        SCOPED_TRACE(std::string(made->className()) + " " + std::to_string(made->id()));
        const auto loaded = controller().getModel(made->id());
        ASSERT_NE(loaded, nullptr);
        EXPECT_STREQ(loaded->className(), made->className());
        // Names are asserted equal first, so the index loop pairs matching attributes and never
        // indexes past the loaded list.
        ASSERT_EQ(attributeNames(*loaded), attributeNames(*made));
        for (std::size_t i = 0; i < made->attributes().size(); ++i) {
            const VqBaseAttribute& original = *made->attributes()[i];
            const VqBaseAttribute& read = *loaded->attributes()[i];
            EXPECT_EQ(attributeBytes(read), attributeBytes(original)) << original.name();
            EXPECT_EQ(connectionBytes(read), connectionBytes(original)) << original.name();
        }
        EXPECT_EQ(childIds(*loaded), childIds(*made));
        EXPECT_EQ(ownPoints(loaded), ownPoints(made));
    }
}

// Each test runs twice, as loose files and as a package.
INSTANTIATE_TEST_SUITE_P(DirectoryAndPackage, EveryClassRoundTripTest, ::testing::Values("--directory", "--package"));

} // namespace
