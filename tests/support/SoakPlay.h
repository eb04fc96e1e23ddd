// Simulated play for soak runs: a seeded player that, frame by frame on the start-up
// road's hook, presses and releases game actions 1 to 10 and keypad codes, pauses and
// resumes, sends the back key, clicks the buttons of the screen shown by action key,
// restarts, loses lives and goes back to the start menu, through the scenario harness's
// inputs; and the checks around it: the harness's field invariants and bounded counts on
// every frame, and on every settled visit to the start menu the live objects (beside the
// labels' glyphs, which follow the texts) and the live sounds back at their figures on
// the first visit after a field, and a sample of the allocated bytes. The first fault
// closes the window and is kept with its seed and frame of play.
#pragma once

#include <cstddef>
#include <random>
#include <set>
#include <string>
#include <vector>

class VqPScreen;
class VqPScreenScene;

class SoakPlay {
public:
    // The "Key" of the start menu the run keeps coming back to. Play starts once the
    // load has finished and the start menu has settled (frame 0 of play, so frame numbers
    // repeat whatever the loading thread took) and the window closes after `frames`.
    SoakPlay(unsigned int seed, std::string startMenuKey, unsigned int frames);

    // The hook of every frame.
    void onFrame();

    struct MemorySample {
        unsigned int frame; // of play
        std::size_t bytes;
    };
    // Taken on each settled start menu, in frame order.
    const std::vector<MemorySample>& memorySamples() const { return m_memory; }
    // Frames played; the run ended early when fewer than asked.
    unsigned int framesPlayed() const { return m_frame; }
    // "seed S, frame F: what" for the first fault; empty without one.
    const std::string& fault() const { return m_fault; }
    unsigned int menuVisits() const { return static_cast<unsigned int>(m_memory.size()); }
    unsigned int fieldFrames() const { return m_fieldFrames; }

private:
    void fail(const std::string& what);
    void followScreen(const std::string& key);
    void checkField();
    bool menuSettled() const;
    void checkMenu();
    void play(VqPScreen& screen);
    void playField(VqPScreenScene& field);
    void toggleAction();
    void toggleKeypadCode();
    void clickButton();
    void pauseOrResume(VqPScreenScene& field);
    void goToStartMenu();
    bool chance(double probability);

    std::mt19937 m_random;
    unsigned int m_seed;
    std::string m_startMenuKey;
    unsigned int m_frames;
    // Of play: 0 until the start menu has settled for the first time.
    unsigned int m_frame = 0;
    // Every frame of the road, for how long a screen has run.
    unsigned int m_tick = 0;
    std::string m_screenKey;
    unsigned int m_screenSince = 0;
    unsigned int m_lastMenuFrame = 0;
    std::set<int> m_heldActions;
    std::set<int> m_heldCodes;
    bool m_started = false;
    // The start menu shown now has been measured.
    bool m_measured = false;
    bool m_haveBaseline = false;
    std::size_t m_baselineObjects = 0;
    std::size_t m_baselineSounds = 0;
    std::vector<MemorySample> m_memory;
    unsigned int m_fieldFrames = 0;
    std::string m_fault;
};

// Until the process ends, a crash, an abort or a sanitizer report also prints
// "soak seed S, frame F" (of play) on the standard error the process started with (tests capture
// the later one).
void noteSoakFrameOnCrash(unsigned int seed);
