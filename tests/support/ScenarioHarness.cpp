/*
 * Plays scripted runs of a packed demo game frame by frame, and gives the scripts observations and
 * inputs. A Script is a queue of steps, each a predicate given the frames spent on it, with a
 * frame cap. play gives the startup driver a per-frame callback that checks the field's physics
 * invariants, then advances the script. It posts a close message once either one fails or the
 * script ends. Observations read the running screen, its world layer and the Box2D world, and the
 * inputs feed the input controller, the keypad dispatcher, the frame's listener or the view's
 * touch handlers.
 */
#include "ScenarioHarness.h"

#include "objects/base/VqPObject.h"
#include "objects/base/VqPhysicsUserData.h"
#include "objects/widgets/VqPObjectButton.h"
#include "catalogue/buttons/VqModelObjectButton.h"
#include "screens/VqPScreenScene.h"
#include "screens/VqPScreensController.h"
#include "desktop/VqInputListener.h"
#include "services/VqPInputControllerCharacterList.h"
#include "services/VqRandom.h"

#include "base/CCArray.h"
#include "director/CCDirector.h"
#include "dispatch/CCKeypadDispatcher.h"
#include "platform/CCEGLView.h"
#include "storage/CCUserDefault.h"

#include <box2d/b2_body.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <unordered_set>

namespace scenario {

namespace {

// Queues longer than this mean entries pile up instead of being worked off.
constexpr std::size_t kQueueBound = 64;
// Frames the road may take past the script's own caps (its first frames, the close).
constexpr unsigned kFrameMargin = 120;

// The road's input listener while a script plays.
VqInputListener* g_input = nullptr;

template <typename Visit>
void forEachDescendant(CCNode* node, const Visit& visit)
{
    // A node without a children array has nothing below it; the loop condition checks for null.
    CCArray* children = node->getChildren();
    for (unsigned i = 0; children != nullptr && i < children->count(); ++i) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
        // Depth first, pre-order: each node is visited before its children.
        visit(child);
        forEachDescendant(child, visit);
    }
}

std::unordered_set<const VqPObject*> worldObjects(VqPScreenScene& field)
{
    std::unordered_set<const VqPObject*> objects;
    forEachDescendant(field.worldLayer(), [&](CCNode* node) {
        // Only VqPObject nodes are collected, at any depth below the world layer.
        if (const auto* object = dynamic_cast<const VqPObject*>(node)) {
            objects.insert(object);
        }
    });
    return objects;
}

std::string brokenBody(b2Body& body, const std::unordered_set<const VqPObject*>& objects)
{
    const VqPObject* owner = physicsOwner(&body);
    // Bodies without an owner are not checked against the set.
    if (owner != nullptr && objects.count(owner) == 0) {
        return "a body owned by an object that is not under the world layer";
    }
    const b2Vec2 at = body.GetPosition();
    if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(body.GetAngle())) {
        return "a body at a position or angle that is not finite";
    }
    return {};
}

} // namespace

// --- script -------------------------------------------------------------------------

Script& Script::add(Step step)
{
    // The script's cap is the sum of its step caps; actions add 0.
    m_frameCap += step.cap;
    m_steps.push_back(std::move(step));
    return *this;
}

Script& Script::then(std::function<void()> action)
{
    // Immediate with cap 0: the action runs and finishes in the frame it is reached, and the cap
    // never fails it.
    return add({"an action", [action = std::move(action)](unsigned) { action(); return true; }, 0, true});
}

Script& Script::frames(unsigned count)
{
    // Done once count frames have passed since the step began: frames(3) begun at frame 10
    // finishes at frame 13.
    return add({"frames", [count](unsigned spent) { return spent >= count; }, count, false});
}

Script& Script::until(std::string what, std::function<bool()> condition, unsigned cap)
{
    return add({std::move(what), [condition = std::move(condition)](unsigned) { return condition(); }, cap, false});
}

Script& Script::during(unsigned count, std::function<void(unsigned)> each)
{
    return add({"frames with input",
                [count, each = std::move(each)](unsigned spent) {
                    // The check comes first, so each runs for spent 0 to count - 1, count calls in
                    // all, and the step ends on the next frame.
                    if (spent >= count) {
                        return true;
                    }
                    each(spent);
                    return false;
                },
                count, false});
}

bool Script::advance(unsigned frame)
{
    // Finished steps are popped within the same frame, so several steps, such as consecutive
    // actions, can complete in one frame; the next step starts there with spent 0.
    while (!m_steps.empty() && m_failure.empty()) {
        Step& step = m_steps.front();
        if (!m_started) {
            m_started = true;
            m_stepStart = frame;
        }
        // spent counts frames since this step began; frame numbers are expected to grow.
        const unsigned spent = frame - m_stepStart;
        if (!step.done(spent)) {
            // A step still pending at or past its cap records a failure, and advance then returns
            // false, which ends the run.
            if (spent >= step.cap && !step.immediate) {
                m_failure = step.what + " did not happen within " + std::to_string(step.cap) + " frames (frame " +
                            std::to_string(frame) + ")";
            }
            // true means keep running: the current step is still pending.
            return m_failure.empty();
        }
        m_steps.pop_front();
        m_started = false;
    }
    // false both when the script is done and when it failed; failure() tells them apart.
    return false;
}

ScenarioRun play(const GameFolder& game, Script& script, std::chrono::milliseconds loadStepDelay)
{
    bool closing = false;
    std::string broken;
    VqStartupDriver driver;
    // The budget covers every step cap, plus a margin for the first frames and the close.
    driver.frameBudget = script.frameCap() + kFrameMargin;
    driver.loadStepDelay = loadStepDelay;
    driver.onFrame = [&](const VqStartupFrame& frame) {
        // Once the close message has been posted, later frames neither check nor advance.
        if (closing) {
            return;
        }
        g_input = &frame.input;
        // Only the first broken invariant is kept, with the number of its frame.
        if (broken.empty()) {
            if (std::string problem = brokenInvariant(); !problem.empty()) {
                broken = problem + " (frame " + std::to_string(frame.number) + ")";
            }
        }
        if (!broken.empty() || !script.advance(frame.number)) {
            closing = true;
            // The run is ended through the window's message path, not stopped from inside the
            // callback.
            CCEGLView::postMessage(kCCMessageClose);
        }
    };
    ScenarioRun run = startup_test::runScenario(game, driver);
    // Cleared so that pressKey and releaseKey fail after the run instead of using a listener from
    // a finished frame.
    g_input = nullptr;
    if (testing::Test::HasFailure()) {
        // Failures inside the frames were printed into the captured output.
        std::fputs(run.out.c_str(), stdout);
    }
    EXPECT_EQ(broken, "");
    EXPECT_EQ(script.failure(), "") << run.err;
    // closing is set only in the frame callback, so false means the driver stopped before the
    // script ended or an invariant broke.
    EXPECT_TRUE(closing) << "the frame budget ran out before the script ended";
    return run;
}

// --- observations ---------------------------------------------------------------------

VqPScreenScene* field()
{
    // Null when the running screen is not a game field.
    return dynamic_cast<VqPScreenScene*>(runningScreen());
}

VqPScreen* shownScreen()
{
    if (VqPScreenScene* gameField = field()) {
        // On a game field the shown screen is its overlay UI, not the field itself.
        return gameField->overlayUi();
    }
    return runningScreen();
}

std::string shownScreenKey()
{
    return screenKey(shownScreen());
}

bool shownScreenHolds(const std::function<bool(CCNode&)>& test)
{
    VqPScreen* screen = shownScreen();
    bool held = false;
    if (screen != nullptr) {
        // Short-circuits: once held is true, test is not called on the remaining nodes.
        forEachDescendant(screen, [&](CCNode* node) { held = held || test(*node); });
    }
    return held;
}

std::size_t characterCount()
{
    const VqPScreenScene* gameField = field();
    // 0 without a field or an input controller.
    return gameField != nullptr && gameField->inputController() != nullptr
               ? gameField->inputController()->characters().count()
               : 0;
}

VqPObjectAssetCharacter* firstCharacter()
{
    const VqPScreenScene* gameField = field();
    return gameField != nullptr && gameField->inputController() != nullptr
               ? gameField->inputController()->characters().first()
               : nullptr;
}

int bodyCount()
{
    const VqPScreenScene* gameField = field();
    const b2World* world = gameField != nullptr ? gameField->physicsWorld() : nullptr;
    // 0 when there is no field or no physics world.
    return world != nullptr ? world->GetBodyCount() : 0;
}

int jointCount()
{
    const VqPScreenScene* gameField = field();
    const b2World* world = gameField != nullptr ? gameField->physicsWorld() : nullptr;
    return world != nullptr ? world->GetJointCount() : 0;
}

int ownedBodyCount()
{
    const VqPScreenScene* gameField = field();
    int owned = 0;
    if (gameField != nullptr && gameField->physicsWorld() != nullptr) {
        for (b2Body* body = gameField->physicsWorld()->GetBodyList(); body != nullptr; body = body->GetNext()) {
            // Counts the bodies physicsOwner maps to an object; bodyCount minus this gives the
            // bodies without one.
            owned += physicsOwner(body) != nullptr ? 1 : 0;
        }
    }
    return owned;
}

int worldNodeCount()
{
    VqPScreenScene* gameField = field();
    int count = 0;
    if (gameField != nullptr) {
        // Counts every descendant node, objects or not, excluding the layer itself.
        forEachDescendant(gameField->worldLayer(), [&](CCNode*) { ++count; });
    }
    return count;
}

int worldObjectCount(int typeFlags)
{
    VqPScreenScene* gameField = field();
    int count = 0;
    if (gameField != nullptr) {
        // Unlike worldNodeCount, only direct children of the world layer are counted.
        for (CCObject* child : *gameField->worldLayer()->getChildren()) {
            const auto* object = dynamic_cast<const VqPObject*>(child);
            // An object counts when it has any of the given flag bits, so passing two flags counts
            // objects with either.
            count += object != nullptr && (object->typeFlags() & typeFlags) != 0 ? 1 : 0;
        }
    }
    return count;
}

std::string brokenInvariant()
{
    VqPScreenScene* gameField = field();
    // Without a field or a world there is nothing to check, which is reported as no problem.
    if (gameField == nullptr || gameField->physicsWorld() == nullptr) {
        return {};
    }
    // The set is built once per call and shared by the body, joint and mirror checks.
    const auto objects = worldObjects(*gameField);
    for (b2Body* body = gameField->physicsWorld()->GetBodyList(); body != nullptr; body = body->GetNext()) {
        if (std::string problem = brokenBody(*body, objects); !problem.empty()) {
            return problem;
        }
    }
    for (b2Joint* joint = gameField->physicsWorld()->GetJointList(); joint != nullptr; joint = joint->GetNext()) {
        // Both ends of every joint are checked.
        for (b2Body* body : {joint->GetBodyA(), joint->GetBodyB()}) {
            const VqPObject* owner = physicsOwner(body);
            if (owner != nullptr && objects.count(owner) == 0) {
                return "a joint holding a body of an object that is not under the world layer";
            }
        }
    }
    for (const VqPObject* mirror : gameField->mirrors()) {
        if (objects.count(mirror) == 0) {
            return "a mirror that is not under the world layer";
        }
    }
    // Both queue lengths are reported even when only one exceeds kQueueBound.
    if (gameField->creationQueueLength() > kQueueBound || gameField->teleportQueueLength() > kQueueBound) {
        return "a creation or teleport queue of " + std::to_string(gameField->creationQueueLength()) + " and " +
               std::to_string(gameField->teleportQueueLength()) + " entries";
    }
    return {};
}

std::string storeText()
{
    // The store writes on its own thread: what was flushed is on disk once it is done.
    CCUserDefault::sharedUserDefault()->waitForPendingWrite();
    std::ifstream in(startup_test::demoStoreFile(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// --- inputs ---------------------------------------------------------------------------

void pressAction(int action)
{
    // Does nothing when there is no field or input controller, as on a menu.
    if (VqPScreenScene* gameField = field(); gameField != nullptr && gameField->inputController() != nullptr) {
        gameField->inputController()->actionPressed(action, nullptr);
    }
}

void releaseAction(int action)
{
    if (VqPScreenScene* gameField = field(); gameField != nullptr && gameField->inputController() != nullptr) {
        gameField->inputController()->actionReleased(action, nullptr);
    }
}

void keyDown(int code)
{
    // Goes through the director's keypad dispatcher, not through the frame's input listener that
    // pressKey uses.
    CCDirector::sharedDirector()->getKeypadDispatcher()->dispatchKeyDown(code);
}

void keyUp(int code)
{
    CCDirector::sharedDirector()->getKeypadDispatcher()->dispatchKeyUp(code);
}

void backKey()
{
    // The back key is sent as a keypad message, not as a key code.
    CCDirector::sharedDirector()->getKeypadDispatcher()->dispatchKeypadMSG(kTypeBackClicked);
}

std::vector<VqPObjectButton*> shownButtons()
{
    std::vector<VqPObjectButton*> buttons;
    if (VqPScreen* screen = shownScreen()) {
        forEachDescendant(screen, [&](CCNode* node) {
            // Buttons without a model are left out, so findButton can read model()->name() on each
            // one.
            if (auto* button = dynamic_cast<VqPObjectButton*>(node); button != nullptr && button->model()) {
                buttons.push_back(button);
            }
        });
    }
    return buttons;
}

VqPObjectButton* findButton(const std::string& key)
{
    VqPScreen* screen = shownScreen();
    if (screen == nullptr) {
        return nullptr;
    }
    // The screen's own lookup comes first; otherwise the key is matched against the model names of
    // the shown buttons.
    if (VqPObjectButton* button = screen->findButton(key)) {
        return button;
    }
    for (VqPObjectButton* button : shownButtons()) {
        if (button->model()->name() == key) {
            return button;
        }
    }
    return nullptr;
}

bool click(const std::string& key)
{
    VqPObjectButton* button = findButton(key);
    if (button == nullptr) {
        return false;
    }
    // Selection and unselection run before activate, so button code tied to either one runs as
    // well.
    button->selected();
    button->unselected();
    button->activate();
    return true;
}

void pressKey(OIS::KeyCode key)
{
    // Fails the test when no script is playing, because g_input is set only inside a frame
    // callback.
    ASSERT_NE(g_input, nullptr);
    g_input->keyPressed(key, 0);
}

void releaseKey(OIS::KeyCode key)
{
    ASSERT_NE(g_input, nullptr);
    g_input->keyReleased(key, 0);
}

void touch(const CCPoint& point)
{
    // Touch id 0 begins and ends at the same point: a tap with no movement.
    const int id = 0;
    CCEGLView::sharedOpenGLView()->handleTouchesBegin(1, &id, &point.x, &point.y);
    CCEGLView::sharedOpenGLView()->handleTouchesEnd(1, &id, &point.x, &point.y);
}

int backToMenu(const std::string& key)
{
    VqPScreensController& controller = *VqPScreensController::sharedInstance();
    // The section is reset to 0 before the screens are set up.
    controller.setLevelSectionId(0);
    const int screens = controller.setScreens("", key, 0);
    // The scene is replaced only when setScreens returns a nonzero count, which is also what this
    // returns.
    if (screens != 0) {
        CCDirector::sharedDirector()->replaceScene(controller.currentScene());
    }
    return screens;
}

// --- fixture --------------------------------------------------------------------------

void ScenarioTest::SetUp()
{
    StartupTest::SetUp();
    // The data home belongs to this fixture and is destroyed with it.
    m_dataHome = std::make_unique<ScopedDataHome>();
    // A fixed seed makes the random rolls repeat from run to run.
    vqSeedRandom(kScenarioSeed);
}

const GameFolder& ScenarioTest::demo(const std::function<void(std::string&)>& edit)
{
    // The game is packed once per test; later calls return the same folder and ignore edit.
    if (!m_demo) {
        m_demo = std::make_unique<startup_test::PackedGame>(startup_test::demoDescription(edit));
    }
    return m_demo->folder();
}

} // namespace scenario
