/*
 * Watches for one game condition, named by the model's event type, while the current scene is a
 * VqPScreenUi. Each update runs testEvent; when it returns true, jump closes the screen and jumps
 * to the model's name. Score events are looked up in a table that maps each key to a global or
 * world record, a measure and an amount. Their values are read as floats and compared with the
 * model's limit. The one-shot events (second play, review, last scene) share one armed flag, which
 * the first test clears. Visit counts are kept in the saved settings, keyed by the screen model's
 * key.
 */
#include "objects/widgets/VqPObjectEventObserver.h"

#include "catalogue/VqSaturatingInt.h"
#include "catalogue/gameobjects/VqModelObjectEventObserver.h"
#include "catalogue/screens/VqModelLevelSection.h"
#include "catalogue/screens/VqModelScreen.h"
#include "model/VqModelController.h"
#include "screens/VqPGameFieldServices.h"
#include "screens/VqPScreenUi.h"
#include "screens/VqPScreensController.h"
#include "services/VqLog.h"
#include "services/VqPSettingsController.h"
#include "services/VqScoreStore.h"
#include "services/VqServices.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <string_view>

namespace {

enum class Measure { kDistance, kPoints, kCoins };
enum class Amount { kSession, kTotal, kBest };

// global picks a fixed entry of the score table instead of the current world's record. logLine is
// the text placed into the log when the limit is reached.
struct ScoreEvent {
    std::string_view key;
    bool global;
    Measure measure;
    Amount amount;
    const char* logLine;
};

// The coin keys name their scope the other way round from their siblings.
constexpr std::array kScoreEvents{
    ScoreEvent{"kScoreSessionDistance", false, Measure::kDistance, Amount::kSession, "world session distance"},
    ScoreEvent{"kScoreSessionPoints", false, Measure::kPoints, Amount::kSession, "world session points"},
    ScoreEvent{"kScoreWorldSessionCoins", false, Measure::kCoins, Amount::kSession, "world session coins"},
    ScoreEvent{"kScoreTotalDistance", false, Measure::kDistance, Amount::kTotal, "world total distance"},
    ScoreEvent{"kScoreTotalPoints", false, Measure::kPoints, Amount::kTotal, "world total points"},
    ScoreEvent{"kScoreWorldTotalCoins", false, Measure::kCoins, Amount::kTotal, "world total coins"},
    ScoreEvent{"kScoreBestDistance", false, Measure::kDistance, Amount::kBest, "world best distance"},
    ScoreEvent{"kScoreBestPoints", false, Measure::kPoints, Amount::kBest, "world best points"},
    ScoreEvent{"kScoreWorldBestCoins", false, Measure::kCoins, Amount::kBest, "world best coins"},
    ScoreEvent{"kScoreGlobalSessionDistance", true, Measure::kDistance, Amount::kSession, "global session distance"},
    ScoreEvent{"kScoreGlobalSessionPoints", true, Measure::kPoints, Amount::kSession, "global session points"},
    ScoreEvent{"kScoreSessionCoins", true, Measure::kCoins, Amount::kSession, "global session coins"},
    ScoreEvent{"kScoreGlobalTotalDistance", true, Measure::kDistance, Amount::kTotal, "global total distance"},
    ScoreEvent{"kScoreGlobalTotalPoints", true, Measure::kPoints, Amount::kTotal, "global total points"},
    ScoreEvent{"kScoreTotalCoins", true, Measure::kCoins, Amount::kTotal, "global total coins"},
    ScoreEvent{"kScoreGlobalBestDistance", true, Measure::kDistance, Amount::kBest, "global best distance"},
    ScoreEvent{"kScoreGlobalBestPoints", true, Measure::kPoints, Amount::kBest, "global best points"},
    ScoreEvent{"kScoreBestCoins", true, Measure::kCoins, Amount::kBest, "global best coins"},
};

// Cell needs session, total and best members. kSession, and any value outside the enum, falls
// through to the session field.
template <class Cell>
float amountOf(const Cell& cell, Amount amount)
{
    switch (amount) {
    case Amount::kTotal:
        return static_cast<float>(cell.total);
    case Amount::kBest:
        return static_cast<float>(cell.best);
    case Amount::kSession:
        break;
    }
    return static_cast<float>(cell.session);
}

// The measure picks the cell and the amount picks the field. For example, kScoreBestCoins maps to
// global, kCoins and kBest, so it reads the coins' best value from the table's global entry.
float scoreValue(const ScoreEvent& event)
{
    const ScoreRecord& record = event.global ? scoreTable()[""] : currentScoreRecord();
    switch (event.measure) {
    case Measure::kDistance:
        return amountOf(record.distance, event.amount);
    case Measure::kPoints:
        return amountOf(record.points, event.amount);
    case Measure::kCoins:
        break;
    }
    return amountOf(record.coins, event.amount);
}

int restartFlagsFor(const std::string& function)
{
    // Any function not named here, an empty one included, takes the last value. The result becomes
    // closeThenJump's third argument.
    if (function == "kStartKeepScores") {
        return 10;
    }
    return function == "kStartCheckpointButton" ? 0 : 14;
}

const std::string& screenKey(const VqPScreenUi& screen)
{
    // Every model-less screen gets this one shared key. The key is static, so the returned
    // reference outlives the call.
    static const std::string kNone;
    return screen.model() ? screen.model()->key() : kNone;
}

// Counts this visit of `screen`; the visits before it.
std::int32_t countVisit(const VqPScreenUi& screen)
{
    VqPSettingsController* settings = VqPSettingsController::sharedInstance();
    // The count is read before it is raised, so a first visit returns 0. If the saved count is 2,
    // this returns 2 and saves 3.
    const std::int32_t played = settings->screenPlayedCount(screenKey(screen));
    settings->increaseScreenPlayedCount(screenKey(screen));
    return played;
}

} // namespace

VqPObjectEventObserver* VqPObjectEventObserver::create(std::shared_ptr<VqModelObjectEventObserver> model)
{
    auto* observer = new VqPObjectEventObserver();
    observer->setModel(std::move(model));
    observer->autorelease();
    return observer;
}

void VqPObjectEventObserver::setModel(std::shared_ptr<VqModelObjectEventObserver> model)
{
    m_model = std::move(model);
    // The model's time is divided by 1000, so a time of 2500 leaves 2.5 seconds for kTimeout.
    // Without a model the time is 0, but update then does nothing.
    m_remainingTime = m_model ? static_cast<float>(m_model->time()) / 1000.0f : 0.0f;
}

void VqPObjectEventObserver::update(float dt)
{
    // The observer does nothing while the current scene is not a VqPScreenUi or while no model is
    // set.
    auto* screen = dynamic_cast<VqPScreenUi*>(VqPScreensController::sharedInstance()->currentScreenScene());
    if (screen == nullptr || !m_model) {
        return;
    }
    // Game over, score and timeout events are not one-shot. They return true, and jump again, on
    // every frame their condition holds.
    if (testEvent(*screen, dt)) {
        jump(*screen);
    }
}

bool VqPObjectEventObserver::testEvent(VqPScreenUi& screen, float dt)
{
    const std::string& type = m_model->eventType();
    if (type == "kGameOver") {
        // The game-over test reads the current screen, not the scene. Any screen that is not a
        // game field never reports game over.
        const auto* field = dynamic_cast<VqPGameFieldServices*>(VqPScreensController::sharedInstance()->currentScreen());
        if (field == nullptr || !field->isGameOver()) {
            return false;
        }
        VqLog("[VqPObjectEventObserver] Got Game OVER in observer");
        return true;
    }
    if (type == "kSecondPlay") {
        // The flag is cleared before the plays test, and && skips that test once the flag is
        // clear. A visit is therefore counted only on the observer's first frame.
        return disarm() && testPlays(screen);
    }
    if (type == "kRequestReview") {
        // A review request never makes the observer jump.
        if (disarm() && testReview(screen)) {
            VqServices::sharedInstance()->requestReview();
        }
        return false;
    }
    if (type == "kLastScene") {
        // The flag is cleared even when this is not the last section, so the event cannot fire
        // later for this observer.
        if (!disarm() || !isLastSection()) {
            return false;
        }
        VqLog("[VqPObjectEventObserver] Got \"Last Scene\" event in observer");
        return true;
    }
    const auto score = std::find_if(kScoreEvents.begin(), kScoreEvents.end(),
                                    [&type](const ScoreEvent& event) { return event.key == type; });
    if (score != kScoreEvents.end()) {
        // The comparison is negated rather than written as <, so a NaN value or limit never fires.
        if (!(scoreValue(*score) >= m_model->limitNumber())) {
            return false;
        }
        VqLog("[VqPObjectEventObserver] an event observer got %s limit", score->logLine);
        return true;
    }
    if (type == "kTimeout") {
        // Time passes only on frames where the observer updates. Once at or below zero, the
        // timeout stays true on every later frame.
        m_remainingTime -= dt;
        return m_remainingTime <= 0.0f;
    }
    return false;
}

bool VqPObjectEventObserver::disarm()
{
    // Returns the flag as it was and clears it: true only on the first call.
    const bool armed = m_armed;
    m_armed = false;
    return armed;
}

// Counts this visit after the test.
bool VqPObjectEventObserver::testPlays(VqPScreenUi& screen) const
{
    // With playsBeforeRedirect 1, the first visit gives 0 >= 1, which fails, and the second gives
    // 1 >= 1, which fires.
    return static_cast<float>(countVisit(screen)) >= m_model->playsBeforeRedirect();
}

// A review every n visits; an n below 1 (or not a number, or past int) asks for none.
bool VqPObjectEventObserver::testReview(VqPScreenUi& screen) const
{
    // The visit is counted before the range check, so invalid values still count it. The check
    // keeps plays within [1, INT_MAX) before it becomes an int. With n = 3, reviews come on visits
    // that return 2, 5, 8. A fractional n never fires, because an integer remainder cannot equal n
    // - 1.
    const std::int32_t played = countVisit(screen);
    const float plays = m_model->playsBeforeRedirect();
    if (!(plays >= 1.0f) || plays >= static_cast<float>(INT_MAX)) {
        return false;
    }
    return static_cast<float>(played % saturatingInt(plays)) == plays - 1.0f;
}

// The section being played is the last of its world. An unknown section, or one that
// belongs to no world, is not.
bool VqPObjectEventObserver::isLastSection()
{
    // Ids at or below zero name no section.
    const auto id = static_cast<std::int32_t>(VqPScreensController::sharedInstance()->levelSectionId());
    if (id <= 0) {
        return false;
    }
    const VqModelController* models = VqModelController::sharedInstance();
    const auto section = models->getModelAs<VqModelLevelSection>(static_cast<unsigned>(id));
    const auto world = section ? section->parent() : nullptr;
    if (!world) {
        return false;
    }
    std::shared_ptr<VqModelLevelSection> last;
    // The last section is the last match in getModels' order whose parent is the same world. It is
    // compared with the played section by pointer.
    for (const auto& candidate : models->getModels<VqModelLevelSection>()) {
        if (candidate->parent() == world) {
            last = candidate;
        }
    }
    return last == section;
}

void VqPObjectEventObserver::jump(VqPScreenUi& screen) const
{
    // The pause argument is 0 only when the model pauses the current world. The score argument is
    // 0 only for game over.
    const int pauseMode = m_model->pauseCurrentWorld() ? 0 : 1;
    const int scoreMode = m_model->eventType() == "kGameOver" ? 0 : 1;
    screen.closeThenJump(m_model->name(), 0, restartFlagsFor(m_model->function()), pauseMode, scoreMode);
}
