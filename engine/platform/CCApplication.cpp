/*
 * Runs the desktop frame loop around the director and maps locale settings to languages. The first
 * CCApplication made becomes the shared one, held in a file-level pointer. run registers the audio
 * frame callback, launches, loops, then removes the callback and shuts down. runLoop reads the
 * director's view again on each pass and remembers the last non-null one, so shutDown can close
 * its window.
 */
#include "platform/CCApplication.h"

#include "audio/AudioEngine.h"
#include "audio/SimpleAudioEngine.h"
#include "director/CCDirector.h"
#include "platform/CCEGLView.h"
#include "platform/CCEngineLog.h"

#include <SDL.h>

#include <chrono>
#include <cctype>
#include <cstdlib>
#include <thread>

namespace {
// Set only by the first constructor and cleared only by that same object's destructor.
CCApplication* g_sharedApplication = nullptr;

struct LanguageCode {
    const char* code;
    ccLanguageType language;
};

constexpr LanguageCode kLanguageCodes[] = {
    {"en", kLanguageEnglish}, {"zh", kLanguageChinese},  {"fr", kLanguageFrench},     {"it", kLanguageItalian},
    {"de", kLanguageGerman},  {"es", kLanguageSpanish},  {"ru", kLanguageRussian},    {"ko", kLanguageKorean},
    {"ja", kLanguageJapanese}, {"hu", kLanguageHungarian}, {"pt", kLanguagePortuguese}, {"ar", kLanguageArabic},
};

// Sleeps out the rest of a frame that started at `frameStart`.
void paceFrame(std::chrono::steady_clock::time_point frameStart, double interval)
{
    // duration_cast truncates toward zero. When the frame already overran, sleep_until returns at
    // once, so a late frame is not made up later. At 1/60 s and a 5 ms frame, it sleeps about 11.7
    // ms.
    const auto frameEnd = frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                           std::chrono::duration<double>(interval));
    std::this_thread::sleep_until(frameEnd);
}
} // namespace

CCApplication::CCApplication()
{
    if (g_sharedApplication != nullptr) {
        ccEngineLog("CCApplication: a second application object was made; the first stays the shared one");
        return;
    }
    g_sharedApplication = this;
}

CCApplication::~CCApplication()
{
    if (g_sharedApplication == this) {
        g_sharedApplication = nullptr;
    }
}

CCApplication* CCApplication::sharedApplication()
{
    return g_sharedApplication;
}

int CCApplication::run()
{
    // Effect finish reports reach the game once per frame, on the main thread.
    const unsigned int audioDelivery = CCDirector::addFrameCallback(&AudioEngine::update);
    if (applicationDidFinishLaunching()) {
        runLoop();
    }
    // Removed after the loop and before shutDown ends the audio engines.
    CCDirector::removeFrameCallback(audioDelivery);
    shutDown();
    // Also 0 when the launch returned false.
    return 0;
}

void CCApplication::runLoop()
{
    for (;;) {
        CCDirector* director = CCDirector::sharedDirector();
        CCEGLView* view = director->getOpenGLView();
        if (view != nullptr) {
            // Kept across passes so shutDown can still close this window after the director's view
            // is gone.
            m_lastView = view;
            view->pollEvents();
        }
        const bool ending = director->isEndRequested();
        const bool minimised = view != nullptr && view->isMinimised();
        // A fixed frame time means a test or scenario run: no pacing, as fast as it goes.
        // A minimised window draws nothing but keeps handling events at the frame rate.
        const bool paced = director->getFixedDeltaTime() <= 0.0f || minimised;
        const double interval = director->getAnimationInterval();
        // Taken after event handling, so the time spent polling is not counted against the frame.
        const auto frameStart = std::chrono::steady_clock::now();
        // A minimised window skips mainLoop, except on the pass where an end is requested.
        if (!minimised || ending) {
            director->mainLoop();
        }
        if (ending) {
            return;
        }
        if (paced) {
            paceFrame(frameStart, interval);
        }
    }
}

void CCApplication::shutDown()
{
    AudioEngine::end();
    SimpleAudioEngine::end();
    if (m_lastView != nullptr) {
        m_lastView->closeWindow();
        m_lastView = nullptr;
    }
    SDL_Quit();
}

void CCApplication::setAnimationInterval(double interval)
{
    CCDirector::sharedDirector()->setAnimationInterval(interval);
}

ccLanguageType CCApplication::getCurrentLanguage()
{
    // Checked in precedence order. Unset or empty variables are skipped, but the first non-empty
    // one decides, so LC_ALL=C gives English even when LANG names French.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') {
            return languageOfLocale(value);
        }
    }
    return kLanguageEnglish;
}

ccLanguageType CCApplication::languageOfLocale(const std::string& locale)
{
    const std::string code = locale.substr(0, 2);
    // The two letters count only when nothing alphabetic follows them: de_DE.UTF-8 and de alone
    // give German, while deu or a one-letter locale gives English.
    const bool standsAlone = locale.size() == 2 || (locale.size() > 2 && !std::isalpha(static_cast<unsigned char>(locale[2])));
    for (const LanguageCode& entry : kLanguageCodes) {
        if (standsAlone && code == entry.code) {
            return entry.language;
        }
    }
    return kLanguageEnglish;
}
