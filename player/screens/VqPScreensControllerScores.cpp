// What a change of world does to the score records: keep what was earned, or take back
// what was not committed.
#include "screens/VqPScreensController.h"

#include "screens/VqPScreenScene.h"
#include "services/VqScoreStore.h"

void VqPScreensController::settleScores(int scoreMode)
{
    ScoreRecord& global = VqPScreenScene::scoreRecord("");
    if (scoreMode != 1) {
        VqPScreenScene::scoreRecordRollback(global);
        return;
    }
    VqPScreenScene::scoreRecordCommit(currentScoreRecord());
    VqPScreenScene::scoreRecordCommit(global);
}
