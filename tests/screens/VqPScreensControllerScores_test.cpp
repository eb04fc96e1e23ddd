/*
 * Tests the score-mode argument of the controller's moves and the section lookups the controller
 * provides to the catalogue. Mode 1 commits the session values of both the global record ("") and
 * the current world's record into their snapshots. Every other mode tested resets the global
 * record to its snapshot, using 0 where there is none, and leaves the world record alone. A move
 * that fails touches neither record. The section tests build model graphs by hand and read the
 * catalogue's hooks after the controller has been created.
 */
#include "ScreenGraphTestSupport.h"

#include "screens/VqPScreenScene.h"
#include "services/VqScoreStore.h"

#include "catalogue/VqCatalogueServices.h"
#include "catalogue/screens/VqModelLevelSection.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace screens_test;

namespace {

// The session values of a record and of its snapshot (none: no snapshot).
struct Values {
    // Session values of the three cells of a score record.
    float distance;
    int points;
    int coins;
};

// Sets the session value. When a snapshot is given, it also makes a new committed cell whose
// session holds that value, with the cell's other two constructor arguments default-valued. When
// none is given, any committed cell already there is left as it is.
template <typename T>
void setCell(ValueCell<T>& cell, T session, std::optional<T> snapshot)
{
    cell.session = session;
    if (snapshot) {
        cell.committed = std::make_unique<ValueCell<T>>(*snapshot, T{}, T{});
    }
}

template <typename T>
std::optional<T> snapshotOf(const ValueCell<T>& cell)
{
    // A snapshot is read as the committed cell's session value; no committed cell reads as
    // nullopt.
    return cell.committed ? std::optional<T>(cell.committed->session) : std::nullopt;
}

void expectRecord(const ScoreRecord& record, Values session, std::optional<Values> snapshot)
{
    EXPECT_FLOAT_EQ(record.distance.session, session.distance);
    EXPECT_EQ(record.points.session, session.points);
    EXPECT_EQ(record.coins.session, session.coins);
    // A null pointer stands for "no snapshot expected", so each of the three comparisons below
    // expects nullopt.
    const Values* snap = snapshot ? &*snapshot : nullptr;
    EXPECT_EQ(snapshotOf(record.distance), snap ? std::optional<float>(snap->distance) : std::nullopt);
    EXPECT_EQ(snapshotOf(record.points), snap ? std::optional<int>(snap->points) : std::nullopt);
    EXPECT_EQ(snapshotOf(record.coins), snap ? std::optional<int>(snap->coins) : std::nullopt);
}

class ScoreModeTest : public ScreenGraphTest {
protected:
    // World1 is current; the global record has no coin snapshot and the world record
    // no point snapshot.
    void SetUp() override
    {
        ScreenGraphTest::SetUp();
        screens().setCurrentScreen("World1");
        // scoreRecord returns a reference that is edited in place; the empty name selects the
        // global record.
        ScoreRecord& global = VqPScreenScene::scoreRecord("");
        setCell(global.distance, 5.5f, std::optional<float>(2.0f));
        setCell(global.points, 7, std::optional<int>(3));
        setCell(global.coins, 40, std::optional<int>());
        ScoreRecord& world = VqPScreenScene::scoreRecord("World1");
        setCell(world.distance, 10.0f, std::optional<float>(1.0f));
        setCell(world.points, 4, std::optional<int>());
        setCell(world.coins, 9, std::optional<int>(6));
        // Copied so that tests can check later that the world record did not change.
        worldBefore = world;
    }

    ScoreRecord worldBefore;
};

TEST_F(ScoreModeTest, ModeOneCommitsTheWorldAndGlobalRecords)
{
    // The third argument is the score mode. With mode 1, each session becomes its own snapshot,
    // and global coins gains a snapshot of 40 where it had none.
    ASSERT_TRUE(screens().openScreen("Next", false, 1));
    expectRecord(VqPScreenScene::scoreRecord(""), {5.5f, 7, 40}, Values{5.5f, 7, 40});
    expectRecord(VqPScreenScene::scoreRecord("World1"), {10.0f, 4, 9}, Values{10.0f, 4, 9});
}

// Any other mode takes the global record back to its snapshot, 0 where it has none;
// the world's record stays.
TEST_F(ScoreModeTest, OtherModesTakeTheGlobalRecordBack)
{
    // Covers openScreen with mode 0, setScreens into another world with mode 2, and setScreens to
    // a menu. Comparing setScreens' answer with 1 turns it into a bool.
    const std::function<bool()> moves[] = {
        [] { return VqPScreensController::sharedInstance()->openScreen("Next", false, 0); },
        [] { return VqPScreensController::sharedInstance()->setScreens("World2", "", 2) == 1; },
        [] { return VqPScreensController::sharedInstance()->setScreens("", "Main", 0) == 1; },
    };
    for (std::size_t i = 0; i < std::size(moves); ++i) {
        SCOPED_TRACE(i);
        resetProcessState();
        SetUp();
        ASSERT_TRUE(moves[i]());
        const ScoreRecord& global = VqPScreenScene::scoreRecord("");
        // Trace: distance goes back to its 2.0 snapshot and points to 3, while coins, which had no
        // snapshot, drops from 40 to 0.
        EXPECT_FLOAT_EQ(global.distance.session, 2.0f);
        EXPECT_EQ(global.points.session, 3);
        EXPECT_EQ(global.coins.session, 0);
        EXPECT_FALSE(global.coins.committed) << "taking back makes no snapshot";
        EXPECT_EQ(VqPScreenScene::scoreRecord("World1"), worldBefore);
    }
}

TEST_F(ScoreModeTest, AMoveThatFailsLeavesTheScores)
{
    const ScoreRecord globalBefore = VqPScreenScene::scoreRecord("");
    EXPECT_FALSE(screens().openScreen("Missing", false, 0));
    // World1 with Hud is the current place, so setScreens changes nothing and answers 0.
    EXPECT_EQ(screens().setScreens("World1", "Hud", 0), 0);
    EXPECT_EQ(VqPScreenScene::scoreRecord(""), globalBefore);
    EXPECT_EQ(VqPScreenScene::scoreRecord("World1"), worldBefore);
}

// Two game-field screens whose sections are registered interleaved: A1 B1 A2 B2, and
// one section that belongs to no screen.
class NextSectionTest : public CleanRunTest {
protected:
    // Sections are registered in the order A1 B1 A2 B2, so the next section of one screen is never
    // the one registered right after it.
    void SetUp() override
    {
        CleanRunTest::SetUp();
        for (VqModel* parent : {a.get(), b.get(), a.get(), b.get()}) {
            ids.push_back(section(parent));
        }
        // A section with no parent screen, used to check that lookups without a screen give 0.
        loose = section(nullptr);
    }

    static unsigned section(VqModel* parent)
    {
        auto made = makeModel<VqModelLevelSection>();
        if (parent != nullptr) {
            parent->addChild(made, true);
        }
        VqModelController::sharedInstance()->addModel(made);
        return made->id();
    }

    // Parents are weak references: the screens are kept here.
    std::shared_ptr<VqModelScreenScene> a = makeModel<VqModelScreenScene>();
    // a and b must outlive the test, since the sections only hold weak references to them.
    std::shared_ptr<VqModelScreenScene> b = makeModel<VqModelScreenScene>();
    std::vector<unsigned> ids;
    unsigned loose = 0;
};

TEST_F(NextSectionTest, TheNextSectionOfTheSameScreen)
{
    // Only creating the controller is needed here; the catalogue hooks read next are expected to
    // be filled once it exists.
    VqPScreensController::sharedInstance();
    const std::function<unsigned(unsigned)>& next = catalogueServices().nextLevelSectionId;
    // Trace: the section after A1 (ids[0]) is A2 (ids[2]), skipping B1.
    EXPECT_EQ(next(ids[0]), ids[2]);
    EXPECT_EQ(next(ids[1]), ids[3]);
    EXPECT_EQ(next(ids[2]), 0u) << "the screen's last section";
    // Id 0, an unknown id and a section with no screen all give 0, the same answer as the last
    // section of a screen.
    EXPECT_EQ(next(0), 0u);
    EXPECT_EQ(next(ids[3] + 1000), 0u) << "no section has the id";
    EXPECT_EQ(next(loose), 0u) << "a section of no screen";
}

TEST_F(NextSectionTest, TheSectionBeingPlayedReachesTheCatalogue)
{
    // The id set on the controller must be the one the catalogue's levelSectionId hook reports.
    VqPScreensController::sharedInstance()->setLevelSectionId(ids[1]);
    EXPECT_EQ(catalogueServices().levelSectionId(), ids[1]);
}

} // namespace
