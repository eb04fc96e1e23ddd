#include "SoakPlay.h"

#include "AllocatedBytes.h"
#include "ScenarioHarness.h"

#include "objects/widgets/VqPObjectButton.h"
#include "screens/VqPScreen.h"
#include "screens/VqPScreenScene.h"
#include "services/VqPInputController.h"
#include "services/VqSound.h"
#include "catalogue/buttons/VqModelObjectButton.h"

#include "base/CCArray.h"
#include "base/CCObject.h"
#include "director/CCDirector.h"
#include "labels/CCLabelBMFont.h"
#include "nodes/CCScene.h"
#include "platform/CCEGLView.h"

#include <array>
#include <chrono>
#include <thread>
#include <csignal>
#include <iterator>
#include <unistd.h>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define VQ_SOAK_SANITIZER_NOTE 1
#endif

namespace {

// Frames the start menu runs untouched before its figures are read: its opening
// animation and the scene it replaced are gone by then.
constexpr unsigned int kSettleFrames = 60;
// At a millisecond each, the most frames the start menu waits for effects to end.
constexpr unsigned int kSoundWaitFrames = 3000;
// Past this many frames away from the start menu the player heads back to it, so that
// every stretch of a run holds settled visits to compare.
constexpr unsigned int kMaxFramesAway = 900;
// Far above what the demo holds at once: a count past these only grows.
constexpr std::size_t kMaxSounds = 64;
constexpr int kMaxWorldNodes = 4000;
constexpr int kMaxBodies = 2000;
constexpr int kMaxJoints = 500;

constexpr std::array kKeypadCodes{19, 20, 21, 22, 23, 96, 99, 100};
// Restart flag words a player reaches through buttons and deaths.
constexpr std::array kRestartFlags{1u, 2u, 1u | 4u, 8u};
// Buttons whose click ends the program.
constexpr std::array kSkippedActions{"kExitButton"};

// --- the crash note: async-signal-safe, so plain globals and write(2) ---------------
unsigned int g_noteSeed = 0;
volatile unsigned int g_noteFrame = 0;

void writeText(const char* text)
{
    std::size_t length = 0;
    while (text[length] != '\0') {
        ++length;
    }
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text, length);
}

void writeNumber(unsigned int value)
{
    char digits[16];
    char* end = std::end(digits);
    char* at = end;
    *--at = '\0';
    do {
        *--at = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    writeText(at);
}

void writeNote()
{
    writeText("\nsoak seed ");
    writeNumber(g_noteSeed);
    writeText(", frame ");
    writeNumber(g_noteFrame);
    writeText("\n");
}

void noteAndDie(int signal)
{
    writeNote();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

bool skipped(const std::string& action)
{
    for (const char* key : kSkippedActions) {
        if (action == key) {
            return true;
        }
    }
    return false;
}

// A node, its children array and the same of every descendant.
std::size_t subtreeObjects(const CCNode* node)
{
    std::size_t objects = 2;
    for (CCObject* child : *node->getChildren()) {
        objects += subtreeObjects(static_cast<const CCNode*>(child));
    }
    return objects;
}

// What the shown labels hold for their glyphs: one sprite per character, so a coin total
// that gains a digit holds more. Left out of the count a visit must come back to.
std::size_t glyphObjects(const CCNode* node)
{
    if (dynamic_cast<const CCLabelBMFont*>(node) != nullptr) {
        return subtreeObjects(node);
    }
    std::size_t objects = 0;
    for (CCObject* child : *node->getChildren()) {
        objects += glyphObjects(static_cast<const CCNode*>(child));
    }
    return objects;
}

} // namespace

void noteSoakFrameOnCrash(unsigned int seed)
{
    g_noteSeed = seed;
    for (const int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) {
        std::signal(signal, noteAndDie);
    }
#ifdef VQ_SOAK_SANITIZER_NOTE
    __sanitizer_set_death_callback(writeNote);
#endif
}

SoakPlay::SoakPlay(unsigned int seed, std::string startMenuKey, unsigned int frames)
    : m_random(seed), m_seed(seed), m_startMenuKey(std::move(startMenuKey)), m_frames(frames)
{
}

bool SoakPlay::chance(double probability)
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_random) < probability;
}

void SoakPlay::fail(const std::string& what)
{
    if (m_fault.empty()) {
        m_fault = "seed " + std::to_string(m_seed) + ", frame " + std::to_string(m_frame) + ": " + what;
        CCEGLView::postMessage(kCCMessageClose);
    }
}

void SoakPlay::onFrame()
{
    if (!m_fault.empty() || m_frame >= m_frames) {
        return;
    }
    ++m_tick;
    VqPScreen* screen = scenario::runningScreen();
    followScreen(scenario::screenKey(screen));
    if (VqSound::sounds().size() > kMaxSounds) {
        fail(std::to_string(VqSound::sounds().size()) + " live sounds");
    }
    // Until the start menu has settled nothing is touched and no frame of play counts,
    // so frame numbers repeat whatever the load and the sound device took.
    if (m_screenKey == m_startMenuKey) {
        m_lastMenuFrame = m_tick;
        if (!m_measured) {
            m_measured = menuSettled();
            if (m_measured) {
                checkMenu();
            }
            return;
        }
    }
    if (m_started && ++m_frame == m_frames) {
        CCEGLView::postMessage(kCCMessageClose);
    }
    g_noteFrame = m_frame;
    if (dynamic_cast<VqPScreenScene*>(screen) != nullptr) {
        ++m_fieldFrames;
        checkField();
    }
    if (screen != nullptr && m_fault.empty() && m_started) {
        play(*screen);
    }
}

void SoakPlay::followScreen(const std::string& key)
{
    if (key == m_screenKey) {
        return;
    }
    // Keys held on a screen that has gone are nobody's any more.
    m_heldActions.clear();
    m_heldCodes.clear();
    m_screenKey = key;
    m_screenSince = m_tick;
    m_measured = false;
}

bool SoakPlay::menuSettled() const
{
    if (m_tick < m_screenSince + kSettleFrames) {
        return false;
    }
    // Frames run far faster than sound plays: an effect started just before the menu
    // came is let finish in real time.
    const std::size_t expected = m_haveBaseline ? m_baselineSounds : 0;
    if (VqSound::sounds().size() > expected && m_tick < m_screenSince + kSettleFrames + kSoundWaitFrames) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return false;
    }
    return true;
}

void SoakPlay::checkField()
{
    if (const std::string broken = scenario::brokenInvariant(); !broken.empty()) {
        fail(broken);
    } else if (scenario::worldNodeCount() > kMaxWorldNodes || scenario::bodyCount() > kMaxBodies ||
               scenario::jointCount() > kMaxJoints) {
        fail(std::to_string(scenario::worldNodeCount()) + " nodes under the world layer, " +
             std::to_string(scenario::bodyCount()) + " bodies and " + std::to_string(scenario::jointCount()) +
             " joints");
    }
}

void SoakPlay::checkMenu()
{
    const std::size_t objects = CCObject::liveCount() - glyphObjects(CCDirector::sharedDirector()->getRunningScene());
    const std::size_t sounds = VqSound::sounds().size();
    if (!m_started) {
        m_started = true;
        return;
    }
    m_memory.push_back({m_frame, allocatedBytes()});
    // The field's first entry fills caches the start menu never needed (4 objects on
    // the demo), so the figures to come back to are those after the first field.
    if (!m_haveBaseline) {
        if (m_fieldFrames == 0) {
            return;
        }
        m_haveBaseline = true;
        m_baselineObjects = objects;
        m_baselineSounds = sounds;
        return;
    }
    if (objects != m_baselineObjects || sounds != m_baselineSounds) {
        fail("back on the start menu with " + std::to_string(objects) + " live objects beside the labels' glyphs and " +
             std::to_string(sounds) + " sounds; the first visit after a field had " + std::to_string(m_baselineObjects) +
             " and " + std::to_string(m_baselineSounds));
    }
}

void SoakPlay::play(VqPScreen& screen)
{
    if (auto* field = dynamic_cast<VqPScreenScene*>(&screen)) {
        playField(*field);
        return;
    }
    if (chance(0.02)) {
        clickButton();
    } else if (chance(0.002)) {
        scenario::backKey();
    } else if (m_tick > m_lastMenuFrame + kMaxFramesAway) {
        goToStartMenu();
    }
}

void SoakPlay::playField(VqPScreenScene& field)
{
    if (m_tick > m_lastMenuFrame + kMaxFramesAway || chance(0.0008)) {
        goToStartMenu();
    } else if (chance(0.06)) {
        toggleAction();
    } else if (chance(0.01)) {
        toggleKeypadCode();
    } else if (chance(0.004)) {
        scenario::backKey();
    } else if (chance(0.006)) {
        clickButton();
    } else if (chance(0.004)) {
        pauseOrResume(field);
    } else if (chance(0.002)) {
        field.requestRestart(kRestartFlags[m_random() % kRestartFlags.size()]);
    } else if (chance(0.001) && field.inputController() != nullptr) {
        field.inputController()->killAllCharacters();
    }
}

void SoakPlay::toggleAction()
{
    const int action = 1 + static_cast<int>(m_random() % 10);
    if (m_heldActions.erase(action) != 0) {
        scenario::releaseAction(action);
    } else {
        m_heldActions.insert(action);
        scenario::pressAction(action);
    }
}

void SoakPlay::toggleKeypadCode()
{
    const int code = kKeypadCodes[m_random() % kKeypadCodes.size()];
    if (m_heldCodes.erase(code) != 0) {
        scenario::keyUp(code);
    } else {
        m_heldCodes.insert(code);
        scenario::keyDown(code);
    }
}

// A button of the screen the player sees (the field's overlay or the menu), chosen by its
// action key among those shown and clicked by that key.
void SoakPlay::clickButton()
{
    std::vector<std::string> actions;
    for (const VqPObjectButton* button : scenario::shownButtons()) {
        if (!skipped(button->model()->action())) {
            actions.push_back(button->model()->action());
        }
    }
    if (!actions.empty()) {
        scenario::click(actions[m_random() % actions.size()]);
    }
}

void SoakPlay::pauseOrResume(VqPScreenScene& field)
{
    if (!field.isPaused()) {
        field.openPauseScreen(nullptr);
        return;
    }
    if (!scenario::click("kBackButton")) {
        field.returnToField();
    }
}

void SoakPlay::goToStartMenu()
{
    m_lastMenuFrame = m_tick;
    scenario::backToMenu(m_startMenuKey);
}
