/*
 * Handles restart requests, lives and the end of a run for the game field, along with the score
 * records a restart rolls back or keeps. requestRestart collects flags either straight into
 * m_pendingRestartFlags or, while an overlay is up, into m_deferredRestartFlags until that overlay
 * has closed. applyPendingRestart then acts on a set of flags. setGameOver spends one life on each
 * loss and ends the run only when none are left; otherwise it asks to go back to the field. Each
 * score record holds distance, points and coins cells, each with a session value and a committed
 * copy that rollback and commit move between.
 */
#include "screens/VqPScreenScene.h"

#include "catalogue/components/VqModelComponentHealth.h"
#include "catalogue/components/VqModelComponentScore.h"
#include "catalogue/screens/VqModelScreenScene.h"
#include "objects/base/VqPObjectAsset.h"
#include "objects/powerups/VqPObjectAssetPowerup.h"
#include "objects/widgets/VqPObjectButtonPurchase.h"
#include "screens/VqPScreenUi.h"
#include "screens/VqSwitchStates.h"
#include "screens/VqNodeWalk.h"
#include "services/VqPSettingsController.h"
#include "services/VqScoreStore.h"


// Restart requests and their flags, lives and the end of a run, and the score records a
// restart takes back or keeps.

namespace {
// It carries just kVqRestartBackToField, so a lost life neither clears the checkpoint nor drops
// the screen's score in applyPendingRestart.
constexpr unsigned kRestartLifeLost = kVqRestartBackToField;
// The object type of enemies among units.
constexpr int kEnemyObjectType = 2;

// Brings remaining lives back to the full count from lives(): for example, a run with 1 of 3 left
// goes back to 3.
void refillLives(VqModelComponentHealth& health)
{
    health.setRemainingLives(health.lives());
}

// Sets the session value back to the committed copy, or to the type's zero value when there is
// none, which undoes everything gathered since the last commit.
template <typename T>
void rollBackCell(ValueCell<T>& cell)
{
    cell.session = cell.committed ? cell.committed->session : T{};
}

// The global cell loses what the screen's cell holds, never going below 0.
template <typename T>
void subtractCell(ValueCell<T>& global, const ValueCell<T>& screen)
{
    // For example, global 50 and screen 20 give 30, while global 20 and screen 50 give 0 rather
    // than a negative or wrapped value.
    global.session = global.session > screen.session ? global.session - screen.session : T{};
}

// The zeroed value is then saved with valueCellSaveCopy, the same call scoreRecordCommit uses, so
// a later rollback lands on zero.
template <typename T>
void zeroCell(ValueCell<T>& cell)
{
    cell.session = T{};
    valueCellSaveCopy(cell);
}

void zeroRecord(ScoreRecord& record)
{
    zeroCell(record.distance);
    zeroCell(record.points);
    zeroCell(record.coins);
}
} // namespace

// resetField calls this for the current screen's record and for the record the code here calls
// global.
void VqPScreenScene::scoreRecordRollback(ScoreRecord& record)
{
    rollBackCell(record.distance);
    rollBackCell(record.points);
    rollBackCell(record.coins);
}

void VqPScreenScene::scoreRecordCommit(ScoreRecord& record)
{
    valueCellSaveCopy(record.distance);
    valueCellSaveCopy(record.points);
    valueCellSaveCopy(record.coins);
}

// With no overlay, the flags go straight to the pending set. With an overlay, they are gathered
// and handed over only once it has finished closing.
void VqPScreenScene::requestRestart(unsigned flags)
{
    if (m_overlayUi == nullptr) {
        m_pendingRestartFlags |= flags;
        return;
    }
    // The flags wait in the field, not in the closing action: another close of the
    // overlay replaces the action, and the pause menu takes the overlay away.
    m_deferredRestartFlags |= flags;
    // Requests made before the close merge by OR, and this action moves all of them at once.
    m_overlayUi->closeThen([this] {
        takeDeferredRestart();
        return false;
    });
}

// Clearing after the move means a flag is taken only once, even though showPauseUi also calls this
// before it removes the overlay.
void VqPScreenScene::takeDeferredRestart()
{
    m_pendingRestartFlags |= m_deferredRestartFlags;
    m_deferredRestartFlags = 0;
}

// Acts on a flag set in this order: from-start steps, then dropping the screen score, then
// refilling empty lives, then the field reset if this scene is running. UI visibility and the
// settings save run afterwards.
void VqPScreenScene::applyPendingRestart(int restartFlags)
{
    const auto flags = static_cast<unsigned>(restartFlags);
    // No flags means no restart: nothing is reset, the UI is untouched and settings are not saved.
    if (flags == 0) {
        return;
    }
    const auto health = livesModel();
    if (const auto screen = sceneModel()) {
        // Restarting from the start relocks per-game purchases, clears this screen's checkpoint so
        // the next reset begins at the start, and refills lives.
        if ((flags & kVqRestartFromStart) != 0) {
            VqPObjectButtonPurchase::relockPerGamePurchases();
            checkpointRecord(screen->key()) = CheckpointRecord();
            if (health) {
                refillLives(*health);
            }
        }
        if ((flags & kVqRestartDropScreenScore) != 0) {
            dropScreenScore(screen->key());
        }
    }
    // Even without from-start, a run with 0 lives left gets them back, so the restarted run does
    // not end on its first loss.
    if (health && health->remainingLives() == 0) {
        refillLives(*health);
    }
    // carryOutJump calls this on the next screen before replaceScene, so there only the lives,
    // score and checkpoint steps take effect here.
    if (VqPScreen::runningScreen() == this) {
        clearSwitchStates();
        m_gameOver = false;
        resetField();
        showAds();
        if ((flags & kVqRestartBackToField) != 0) {
            returnToField();
        }
    }
    setUiVisible(true);
    VqPSettingsController::sharedInstance()->save();
}

// Takes one screen's score out of the totals. Both records are first rolled back, the global cells
// lose the screen's amounts, the screen's record is zeroed and saved, and the global record is
// committed. For example, global points 500 and screen points 120 leave 380 global and 0 for the
// screen.
void VqPScreenScene::dropScreenScore(const std::string& screenKey)
{
    ScoreRecord& global = scoreRecord("");
    ScoreRecord& screen = scoreRecord(screenKey);
    scoreRecordRollback(global);
    scoreRecordRollback(screen);
    subtractCell(global.distance, screen.distance);
    subtractCell(global.points, screen.points);
    subtractCell(global.coins, screen.coins);
    zeroRecord(screen);
    scoreRecordCommit(global);
}

// The checkpoint is cleared and the screen record zeroed before resetField, so the run starts over
// from the beginning with no screen score. The global record is only rolled back to its committed
// values.
void VqPScreenScene::onRestartButton(CCObject*)
{
    VqPObjectButtonPurchase::relockPerGamePurchases();
    clearSwitchStates();
    if (CheckpointRecord* record = currentCheckpointRecord()) {
        *record = CheckpointRecord();
    }
    zeroRecord(currentScoreRecord());
    scoreRecordRollback(scoreRecord(""));
    resetField();
}

// Does nothing without a scene model or a score component. Otherwise it passes the component's
// three reset settings to resetScores with false as the last argument.
void VqPScreenScene::resetScoreComponents()
{
    const auto screen = sceneModel();
    const auto score = screen ? firstChildOf<VqModelComponentScore>(*screen) : nullptr;
    if (score) {
        resetScores(score->resetDistance(), score->resetPoints(), score->resetCoins(), false);
    }
}

void VqPScreenScene::setGameOver(bool over)
{
    // A second game over while one is in effect returns at once, so no second life is spent.
    if (m_gameOver && over) {
        return;
    }
    if (over) {
        if (const auto health = livesModel()) {
            // Spends one life without going below 0. With 3 left it becomes 2 and a restart is
            // requested instead of a game over; with 1 left it becomes 0 and the run ends; 0 stays
            // 0.
            const int left = health->remainingLives() < 1 ? 0 : health->remainingLives() - 1;
            health->setRemainingLives(left);
            if (left > 0) {
                requestRestart(kRestartLifeLost);
                return;
            }
        }
    }
    // This point is reached for a loss with no lives left or no lives model, and for over ==
    // false, which resets the field instead.
    m_gameOver = over;
    if (!over) {
        resetField();
        showAds();
        return;
    }
    // Freezes the world: image actions are paused, power-ups are set dying, settings are saved,
    // switch states are cleared, and the overlay's buttons are disabled when it is a VqPScreenUi.
    pauseChildren(worldLayer(), true);
    killPowerups(worldLayer());
    VqPSettingsController::sharedInstance()->save();
    clearSwitchStates();
    if (auto* overlay = dynamic_cast<VqPScreenUi*>(m_overlayUi)) {
        overlay->setButtonsEnabled(false);
    }
}

namespace {
// An enemy counts only if it is a unit that is destroyed by collision, is awake and visible, and
// has object type kEnemyObjectType.
bool isKillableEnemy(const VqPObjectAsset& object)
{
    return (object.typeFlags() & kVqTypeUnit) != 0 && object.destroyType() == VqPObjectAsset::kDestroyCollision &&
           object.isAwake() && object.isVisible() && object.objectType() == kEnemyObjectType;
}
} // namespace

void VqPScreenScene::killPowerups(CCNode* node)
{
    vqWalkChildren(node, [](CCNode& child) {
        if (auto* powerup = dynamic_cast<VqPObjectAssetPowerup*>(&child)) {
            powerup->setState(kVqStateDying);
        }
    });
}

// Used for clearing the field of enemies: each matching object below the world layer is set dying;
// anything else is left alone.
void VqPScreenScene::killAllEnemies()
{
    vqWalkChildren(worldLayer(), [](CCNode& child) {
        auto* object = dynamic_cast<VqPObjectAsset*>(&child);
        if (object != nullptr && isKillableEnemy(*object)) {
            object->setState(kVqStateDying);
        }
    });
}
