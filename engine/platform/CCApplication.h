// CCApplication: the desktop application object. The game derives from it and makes
// exactly one; run() launches the game and drives the director's main loop until the
// director is ended: each pass handles the view's window events and messages, runs one
// frame (none while the window is minimised) and, unless the frame time is fixed,
// sleeps out the rest of the frame. At the end the audio engines and the window close
// and SDL shuts down.
#pragma once

#include "platform/CCApplicationProtocol.h"

#include <string>

class CCEGLView;

class CCApplication : public CCApplicationProtocol {
public:
    CCApplication();
    CCApplication(const CCApplication&) = delete;
    CCApplication& operator=(const CCApplication&) = delete;
    ~CCApplication() override;

    // The one application object, or null before it is made.
    static CCApplication* sharedApplication();

    // Returns the exit status (0) once the director has ended.
    virtual int run();

    void setAnimationInterval(double interval) override;
    // From the locale settings of the environment (LC_ALL, LC_MESSAGES, LANG); English
    // when none names a known language.
    ccLanguageType getCurrentLanguage() override;
    TargetPlatform getTargetPlatform() override { return kTargetLinux; }

    // The language of a locale name such as "de_DE.UTF-8"; English when unknown.
    static ccLanguageType languageOfLocale(const std::string& locale);

private:
    void runLoop();
    void shutDown();

    // The view the loop last drove; its window is closed at the end of the run.
    CCEGLView* m_lastView = nullptr;
};
