#include "platform/CCApplication.h"

#include "director/CCDirector.h"
#include "platform/CCEngineLog.h"

#include <chrono>
#include <cctype>
#include <cstdlib>
#include <thread>

namespace {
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
    if (!applicationDidFinishLaunching()) {
        return 0;
    }
    for (;;) {
        CCDirector* director = CCDirector::sharedDirector();
        const bool ending = director->isEndRequested();
        // A fixed frame time means a test or scenario run: no pacing, as fast as it goes.
        const bool paced = director->getFixedDeltaTime() <= 0.0f;
        const double interval = director->getAnimationInterval();
        const auto frameStart = std::chrono::steady_clock::now();
        director->mainLoop();
        if (ending) {
            return 0;
        }
        if (paced) {
            paceFrame(frameStart, interval);
        }
    }
}

void CCApplication::setAnimationInterval(double interval)
{
    CCDirector::sharedDirector()->setAnimationInterval(interval);
}

ccLanguageType CCApplication::getCurrentLanguage()
{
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
    const bool standsAlone = locale.size() == 2 || (locale.size() > 2 && !std::isalpha(static_cast<unsigned char>(locale[2])));
    for (const LanguageCode& entry : kLanguageCodes) {
        if (standsAlone && code == entry.code) {
            return entry.language;
        }
    }
    return kLanguageEnglish;
}
