// The score and checkpoint tables, the current records and the totals; the texts are
// in VqScoreText.cpp.
#include "services/VqScoreStore.h"

#include "screens/VqPScreensController.h"

namespace {

// The session values of the world records, summed by `measure`.
template <typename Sum, typename Measure>
Sum sumOfWorldSessions(Measure measure)
{
    Sum sum = 0;
    for (const auto& [name, record] : scoreTable()) {
        // The empty name is the global record, left out of the totals.
        if (!name.empty()) {
            sum += (record.*measure).session;
        }
    }
    return sum;
}

template <typename T>
void resetCell(ValueCell<T>& cell, bool bestAndTotal)
{
    cell.session = 0;
    if (bestAndTotal) {
        cell.best = 0;
        cell.total = 0;
    }
    // Commits the zeroed session, so a later restore of the committed cell cannot bring the old
    // session back.
    valueCellSaveCopy(cell);
}

} // namespace

ScoreTable& scoreTable()
{
    // Function-local static: built on first use, one table for the program.
    static ScoreTable table;
    return table;
}

CheckpointTable& checkpointTable()
{
    static CheckpointTable table;
    return table;
}

ScoreRecord& currentScoreRecord()
{
    // operator[] adds a zero-filled record when absent; an empty current name lands on the global
    // record.
    return scoreTable()[VqPScreensController::sharedInstance()->currentScreenName()];
}

CheckpointRecord* currentCheckpointRecord()
{
    const std::string& name = VqPScreensController::sharedInstance()->currentScreenName();
    if (name.empty()) {
        return nullptr;
    }
    return &checkpointTable()[name];
}

float totalScoreDistance()
{
    // Summed in double first, e.g. two sessions of 3e38 give 6e38, which is then held to FLT_MAX.
    return heldToRange<float>(sumOfWorldSessions<double>(&ScoreRecord::distance));
}

std::int32_t totalScorePoints()
{
    return heldToRange<std::int32_t>(sumOfWorldSessions<std::int64_t>(&ScoreRecord::points));
}

std::int32_t totalScoreCoins()
{
    return heldToRange<std::int32_t>(sumOfWorldSessions<std::int64_t>(&ScoreRecord::coins));
}

void resetScores(bool distance, bool points, bool coins, bool bestAndTotal)
{
    // The global record is reset along with the world records.
    for (auto& [name, record] : scoreTable()) {
        if (distance) {
            resetCell(record.distance, bestAndTotal);
        }
        if (points) {
            resetCell(record.points, bestAndTotal);
        }
        if (coins) {
            resetCell(record.coins, bestAndTotal);
        }
    }
}
