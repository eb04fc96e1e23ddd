// What a change of world does to the score records: keep what was earned, or take back
// what was not committed.
#include "screens/VqPScreensController.h"

#include "screens/VqPScreenScene.h"
#include "services/VqScoreStore.h"

namespace {

template <typename T>
void rollBack(ValueCell<T>& cell)
{
    cell.session = cell.committed ? cell.committed->session : T{};
}

} // namespace

void VqPScreensController::settleScores(int scoreMode)
{
    ScoreRecord& global = VqPScreenScene::scoreRecord("");
    if (scoreMode != 1) {
        rollBackToSnapshot(global);
        return;
    }
    for (ScoreRecord* record : {&currentScoreRecord(), &global}) {
        valueCellSaveCopy(record->distance);
        valueCellSaveCopy(record->points);
        valueCellSaveCopy(record->coins);
    }
}

void VqPScreensController::rollBackToSnapshot(ScoreRecord& record)
{
    rollBack(record.distance);
    rollBack(record.points);
    rollBack(record.coins);
}
