/*
 * Checks the score and checkpoint store. It covers parsing saved text into scoreTable and
 * checkpointTable and formatting it back, the handling of unreadable and non-finite numbers,
 * saturating additions to value cells, and carrying session values over on reload. It also covers
 * resets, totals across worlds and the records tied to the current screen. A ScoreRecord holds
 * distance, points and coins cells, each built as (session, best, total) with an optional
 * committed copy, and the empty name stands for the global record.
 */
#include "services/VqScoreStore.h"

#include "screens/VqPScreensController.h"

#include "CleanRun.h"
#include "SavedTextSupport.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <limits>
#include <string>

namespace {

class ScoreStoreTest : public CleanRunTest {};

// version is passed only to parseScores; the checkpoint cases leave it empty.
struct TextCase {
    const char* what;
    const char* version;
    const char* text;
    // The text written back, records sorted.
    const char* written;
};

// Score text is name:numbers pieces split by semicolons. Under version 1 each measure (distance,
// points, coins) is best, total and a committed flag, and a flag of 1 adds the committed cell's
// session, best and total. Under an empty version, six numbers read as best and total per measure,
// so W:10 20 1 2 3 4 gives distance 10 20, points 1 2, coins 3 4. A 12-number text round-trips
// unchanged in the version 1 layout. A flag of 2 stops the reading, leaving points and coins 0.
const TextCase kScoreTexts[] = {
    {"empty text", "1", "", ""},
    {"old format", "", "W:10 20 1 2 3 4", "W:10 20 0 1 2 0 3 4 0"},
    {"new format", "1", "World A:120.5 300 0 7 9 0 3 12 0", "World A:120.5 300 0 7 9 0 3 12 0"},
    {"committed cell", "1", "W:10 20 1 5 10 20 7 9 0 3 12 0", "W:10 20 1 5 10 20 7 9 0 3 12 0"},
    {"global record", "1", "<vqp_score_global>:1 2 0 3 4 0 5 6 0", "<vqp_score_global>:1 2 0 3 4 0 5 6 0"},
    {"sixth blank under an empty version", "", "W:1 2 0 3 4 0 5 6 1 7 8 9", "W:1 2 0 3 4 0 5 6 1 7 8 9"},
    {"name holding a colon", "1", "Act 1: Forest:1 2 0 3 4 0 5 6 0", "Act 1: Forest:1 2 0 3 4 0 5 6 0"},
    {"first record of a name wins", "1", "W:1 2 0 0 0 0 0 0 0;W:9 9 0 9 9 0 9 9 0", "W:1 2 0 0 0 0 0 0 0"},
    {"empty pieces and names skipped", "1", ";;:1 2 0 3 4 0 5 6 0;V:1 1 0 1 1 0 1 1 0;",
     "V:1 1 0 1 1 0 1 1 0"},
    {"several records", "1", "A:1 2 0 3 4 0 5 6 0;B:0.25 1e+10 0 3 4 0 2147483647 2147483647 0",
     "A:1 2 0 3 4 0 5 6 0;B:0.25 1e+10 0 3 4 0 2147483647 2147483647 0"},
    // The session value (0) raises them, as after a run.
    {"negative best and total read as 0", "1", "W:-1 -2 0 -3 -4 0 -5 -6 0", "W:0 0 0 0 0 0 0 0 0"},
    {"eight significant digits", "1", "W:3.14159265358 123456789 0 0 0 0 0 0 0", "W:3.1415927 1.2345679e+08 0 0 0 0 0 0 0"},
    // One unreadable number reads as 0 and loses only itself.
    {"distance best", "1", "W:inf 2.5 1 3.5 4.5 5.5 11 12 1 13 14 15 21 22 1 23 24 25",
     "W:0 2.5 1 3.5 4.5 5.5 11 12 1 13 14 15 21 22 1 23 24 25"},
    {"distance committed best", "1", "W:1.5 2.5 1 3.5 -inf 5.5 11 12 1 13 14 15 21 22 1 23 24 25",
     "W:1.5 2.5 1 3.5 0 5.5 11 12 1 13 14 15 21 22 1 23 24 25"},
    {"points total", "1", "W:1.5 2.5 1 3.5 4.5 5.5 11 nan 1 13 14 15 21 22 1 23 24 25",
     "W:1.5 2.5 1 3.5 4.5 5.5 11 0 1 13 14 15 21 22 1 23 24 25"},
    {"points committed session out of range", "1", "W:1.5 2.5 1 3.5 4.5 5.5 11 12 1 2147483648 14 15 21 22 1 23 24 25",
     "W:1.5 2.5 1 3.5 4.5 5.5 11 12 1 0 14 15 21 22 1 23 24 25"},
    {"coins best", "1", "W:1.5 2.5 1 3.5 4.5 5.5 11 12 1 13 14 15 abc 22 1 23 24 25",
     "W:1.5 2.5 1 3.5 4.5 5.5 11 12 1 13 14 15 0 22 1 23 24 25"},
    {"coins committed session as a float", "1", "W:1.5 2.5 1 3.5 4.5 5.5 11 12 1 13 14 15 21 22 1 2.5 24 25",
     "W:1.5 2.5 1 3.5 4.5 5.5 11 12 1 13 14 15 21 22 1 0 24 25"},
    {"first number", "1", "W:x 5 0 1 1 0 1 1 0", "W:0 5 0 1 1 0 1 1 0"},
    {"overflowed distance as once written", "1", "W:inf inf 1 942.18604 0 0 150 160 1 90 0 0 8 9 1 4 0 0",
     "W:0 0 1 942.18604 0 0 150 160 1 90 0 0 8 9 1 4 0 0"},
    {"old format, points best", "", "W:10 20 nan 2 3 4", "W:10 20 0 0 2 0 3 4 0"},
    {"missing numbers read as 0", "1", "W:7 8 1 9", "W:7 8 1 9 0 0 0 0 0 0 0 0"},
    {"committed flag other than 1 drops the cell", "1", "W:1 2 2 3 4 0 5 6 0", "W:1 2 0 0 0 0 0 0 0"},
    {"piece without a colon is all name", "1", "Lonely", "Lonely:0 0 0 0 0 0 0 0 0"},
};

// Checkpoint text is name:position x y, offset x y, distance and section id. The defaults are 0
// for the floats and -1 for the id, so S:1 2 writes back as S:1 2 0 0 0 -1.
const TextCase kCheckpointTexts[] = {
    {"empty text", "", "", ""},
    {"no checkpoint", "", "name:0 0 0 0 0 -1", "name:0 0 0 0 0 -1"},
    {"full record", "", "S:10.5 -20 3 4 1200.25 7", "S:10.5 -20 3 4 1200.25 7"},
    {"missing numbers keep the defaults", "", "S:1 2", "S:1 2 0 0 0 -1"},
    {"an unreadable id keeps -1", "", "S:1 2 3 4 5 x", "S:1 2 3 4 5 -1"},
    // One unreadable number keeps its default and loses only itself.
    {"position x", "", "S:inf 2 3 4 5 6", "S:0 2 3 4 5 6"},
    {"offset y", "", "S:1 2 3 nan 5 6", "S:1 2 3 0 5 6"},
    {"distance", "", "S:1 2 3 4 1e39 6", "S:1 2 3 4 0 6"},
    {"name holding a colon", "", "Act 1: Forest:1 2 3 4 5 6", "Act 1: Forest:1 2 3 4 5 6"},
    {"first record of a name wins, empty names skipped", "", ":1 1 1 1 1 1;;S:1 2 3 4 5 6;S:9 9 9 9 9 9",
     "S:1 2 3 4 5 6"},
    {"several records", "", "A:1 2 3 4 5 6;B:0.125 0 0 0 33.333332 -1", "A:1 2 3 4 5 6;B:0.125 0 0 0 33.333332 -1"},
};

// Reads each case's text into its table and writes the table back.
template <std::size_t N, typename Parse>
void expectRoundTrips(const TextCase (&cases)[N], Parse parse, std::string (*format)())
{
    // All cases run on the same tables, and written holds only the current case's records, so each
    // parse must replace what the previous case left. sortedRecords orders the formatted records
    // so the comparison does not depend on write order.
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.what);
        parse(c);
        EXPECT_EQ(sortedRecords(format()), c.written);
    }
}

void expectEveryTextRoundTrips()
{
    // The true argument discards earlier session values, so leftovers from one case cannot raise
    // the next case's best and total.
    expectRoundTrips(kScoreTexts, [](const TextCase& c) { parseScores(c.version, c.text, true); }, formatScores);
    expectRoundTrips(kCheckpointTexts, [](const TextCase& c) { parseCheckpoints(c.text); }, formatCheckpoints);
}

TEST_F(ScoreStoreTest, TextsReadAndWriteBack)
{
    expectEveryTextRoundTrips();
}

TEST_F(ScoreStoreTest, TextsIgnoreTheGlobalLocale)
{
    // Reruns every case with a comma as the global decimal separator; the same dotted texts must
    // still read and write back.
    const ScopedCommaLocale comma;
    expectEveryTextRoundTrips();
}

// Nothing the store writes may fail to read back: inf and -inf go in as the float
// range's ends, which read back as they are, and NaN as 0.
TEST_F(ScoreStoreTest, NumbersThatAreNotFiniteAreWrittenFinite)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    FloatValueCell distance(0.0f, inf, FLT_MAX);
    valueCellSaveCopy(distance);
    distance.committed->best = std::numeric_limits<float>::quiet_NaN();
    distance.committed->total = -inf;
    scoreTable()["W"].distance = distance;
    checkpointTable()["S"] = {CCPoint(inf, std::numeric_limits<float>::quiet_NaN()), CCPoint(-inf, 1.0f), inf, 7};

    const std::string scores = formatScores();
    const std::string checkpoints = formatCheckpoints();
    // Distance: best inf and total FLT_MAX both write as FLT_MAX, then flag 1. The committed cell
    // writes session 0, NaN best as 0 and -inf total as -FLT_MAX. Points and coins stay 0 0 0.
    EXPECT_EQ(scores, "W:3.4028235e+38 3.4028235e+38 1 0 0 -3.4028235e+38 0 0 0 0 0 0");
    EXPECT_EQ(checkpoints, "S:3.4028235e+38 0 -3.4028235e+38 1 3.4028235e+38 7");

    parseScores("1", scores, true);
    parseCheckpoints(checkpoints);
    EXPECT_EQ(scoreTable().at("W").distance.best, FLT_MAX);
    EXPECT_EQ(scoreTable().at("W").distance.committed->total, -FLT_MAX);
    EXPECT_EQ(checkpointTable().at("S").distance, FLT_MAX);
    EXPECT_EQ(formatScores(), scores);
    EXPECT_EQ(formatCheckpoints(), checkpoints);
}

TEST_F(ScoreStoreTest, AddingToACellStopsAtTheFiniteRange)
{
    // valueCellAdd adds to session and total and raises best, clamping each to the type's range.
    // FLT_MAX plus FLT_MAX stays FLT_MAX, and so does adding infinity.
    FloatValueCell distance(1.0f, 1.0f, FLT_MAX);
    valueCellAdd(distance, FLT_MAX);
    EXPECT_EQ(distance, FloatValueCell(FLT_MAX, FLT_MAX, FLT_MAX));
    valueCellAdd(distance, std::numeric_limits<float>::infinity());
    EXPECT_EQ(distance, FloatValueCell(FLT_MAX, FLT_MAX, FLT_MAX));

    // INT_MAX-1 plus 5 clamps to INT_MAX. Adding INT_MIN then gives session and total -1 while
    // best keeps INT_MAX. A second INT_MIN clamps both at INT_MIN, so totals can fall.
    IntValueCell points(INT_MAX - 1, 0, INT_MAX);
    valueCellAdd(points, 5);
    EXPECT_EQ(points, IntValueCell(INT_MAX, INT_MAX, INT_MAX));
    valueCellAdd(points, INT_MIN);
    EXPECT_EQ(points, IntValueCell(-1, INT_MAX, -1));
    valueCellAdd(points, INT_MIN);
    EXPECT_EQ(points, IntValueCell(INT_MIN, INT_MAX, INT_MIN));
}

TEST_F(ScoreStoreTest, OldFormatFillsBestAndTotal)
{
    // Old-format reads leave every session at 0 and no committed cell.
    parseScores("", "W:10 20 1 2 3 4", true);
    const ScoreRecord expected{{0.0f, 10.0f, 20.0f}, {0, 1, 2}, {0, 3, 4}};
    EXPECT_EQ(scoreTable().at("W"), expected);
}

TEST_F(ScoreStoreTest, GlobalRecordReadsBackUnderTheEmptyName)
{
    // The global record's marker name is stored under the empty name, with its coins total 6 from
    // the last number.
    parseScores("1", "<vqp_score_global>:1 2 0 3 4 0 5 6 0", true);
    ASSERT_EQ(scoreTable().size(), 1u);
    EXPECT_EQ(scoreTable().at("").coins.total, 6);
}

TEST_F(ScoreStoreTest, ReloadCarriesSessionValuesOverAndRaisesBestAndTotal)
{
    // Reading with false keeps these session values. Each best and total is raised to at least its
    // session: distance 50 over 10 and 30 gives (50, 50, 50), coins 2 under 5 and 9 stays (2, 5,
    // 9), and the global points 40 give (40, 40, 100). Fresh, with no session, reads as stored.
    scoreTable()["W"].distance.session = 50.0f;
    scoreTable()["W"].coins.session = 2;
    scoreTable()[""].points.session = 40;
    parseScores("1", "W:10 30 0 0 0 0 5 9 0;<vqp_score_global>:0 0 0 7 100 0 0 0 0;Fresh:1 1 0 1 1 0 1 1 0", false);

    EXPECT_EQ(scoreTable().at("W").distance, FloatValueCell(50.0f, 50.0f, 50.0f));
    EXPECT_EQ(scoreTable().at("W").coins, IntValueCell(2, 5, 9));
    EXPECT_EQ(scoreTable().at("").points, IntValueCell(40, 40, 100));
    EXPECT_EQ(scoreTable().at("Fresh").points, IntValueCell(0, 1, 1));
}

TEST_F(ScoreStoreTest, DiscardingEarlierValuesStartsTheSessionAtZero)
{
    scoreTable()["W"].distance.session = 50.0f;
    // With true, the earlier session of 50 is dropped before best and total are read, so nothing
    // is raised.
    parseScores("1", "W:10 30 0 0 0 0 0 0 0", true);
    EXPECT_EQ(scoreTable().at("W").distance, FloatValueCell(0.0f, 10.0f, 30.0f));
}

TEST_F(ScoreStoreTest, CopiesOfACellOwnTheirCommittedCell)
{
    // valueCellSaveCopy stores only the session in the committed cell, with best and total 0.
    FloatValueCell cell(3.0f, 4.0f, 5.0f);
    valueCellSaveCopy(cell);
    ASSERT_TRUE(cell.committed);
    EXPECT_EQ(*cell.committed, FloatValueCell(3.0f, 0.0f, 0.0f));

    // Copying and assigning give the copy its own committed cell, so writing through one leaves
    // the other at 3.
    FloatValueCell copy = cell;
    copy.committed->session = 9.0f;
    EXPECT_EQ(cell.committed->session, 3.0f);
    copy = cell;
    EXPECT_EQ(copy, cell);
}

TEST_F(ScoreStoreTest, ResetZeroesTheChosenMeasuresAndCommitsThem)
{
    ScoreRecord& record = scoreTable()["W"];
    // The first three arguments pick distance, points and coins. The fourth alone changes nothing.
    // Without the fourth, chosen measures zero their session and committed cell but keep best and
    // total. With it, the chosen points lose best and total too.
    record = {{1.0f, 2.0f, 3.0f}, {4, 5, 6}, {7, 8, 9}};

    resetScores(false, false, false, true);
    EXPECT_EQ(record, (ScoreRecord{{1.0f, 2.0f, 3.0f}, {4, 5, 6}, {7, 8, 9}}));

    resetScores(true, false, true, false);
    EXPECT_EQ(record.distance.session, 0.0f);
    EXPECT_EQ(record.distance.best, 2.0f);
    ASSERT_TRUE(record.distance.committed);
    EXPECT_EQ(*record.distance.committed, FloatValueCell());
    EXPECT_EQ(record.points, IntValueCell(4, 5, 6));
    EXPECT_EQ(record.coins.total, 9);

    resetScores(false, true, false, true);
    ASSERT_TRUE(record.points.committed);
    record.points.committed.reset();
    EXPECT_EQ(record.points, IntValueCell());
}

TEST_F(ScoreStoreTest, TotalsSumWorldSessionsAndSaturate)
{
    EXPECT_EQ(totalScoreCoins(), 0);
    // Coins 2^30 + 2^30 would overflow and stops at INT_MAX. Points INT_MIN + -1 stops at INT_MIN.
    // Distance 1.5 + 2.25 = 3.75. The global record's 100s are left out of every total.
    scoreTable()["A"].coins.session = 1 << 30;
    scoreTable()["B"].coins.session = 1 << 30;
    scoreTable()["C"].points.session = INT_MIN;
    scoreTable()["D"].points.session = -1;
    scoreTable()["A"].distance.session = 1.5f;
    scoreTable()["B"].distance.session = 2.25f;
    scoreTable()[""] = {{100.0f, 0.0f, 0.0f}, {100, 0, 0}, {100, 0, 0}};

    EXPECT_EQ(totalScoreCoins(), INT_MAX);
    EXPECT_EQ(totalScorePoints(), INT_MIN);
    EXPECT_EQ(totalScoreDistance(), 3.75f);
    // FLT_MAX + FLT_MAX stays FLT_MAX rather than becoming infinity.
    scoreTable()["A"].distance.session = FLT_MAX;
    scoreTable()["B"].distance.session = FLT_MAX;
    EXPECT_EQ(totalScoreDistance(), FLT_MAX);
}

TEST_F(ScoreStoreTest, CurrentRecordsFollowTheCurrentScreen)
{
    // With no current screen the score record is the global one under the empty name, and asking
    // for a checkpoint creates none.
    EXPECT_EQ(currentCheckpointRecord(), nullptr);
    EXPECT_TRUE(checkpointTable().empty());
    currentScoreRecord().coins.session = 3;
    EXPECT_EQ(scoreTable().at("").coins.session, 3);

    // After a screen is set, both records are fresh defaults made under its name, the checkpoint's
    // section id -1, and the returned pointer is the entry in the table.
    VqPScreensController::sharedInstance()->setCurrentScreen("World 2");
    EXPECT_EQ(currentScoreRecord(), ScoreRecord());
    CheckpointRecord* checkpoint = currentCheckpointRecord();
    ASSERT_NE(checkpoint, nullptr);
    EXPECT_EQ(*checkpoint, CheckpointRecord());
    EXPECT_EQ(checkpoint->sectionId, -1);
    EXPECT_EQ(checkpoint, &checkpointTable().at("World 2"));
}

} // namespace
