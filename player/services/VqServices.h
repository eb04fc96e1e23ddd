// VqServices: the front end of the platform's services (game services, reviews, score
// reports, dialogs, links, window mode). This desktop has no such services: most
// operations log or do nothing, dialogs answer yes at once, a score report goes nowhere,
// and the window mode and the close are posted to the window, whose hook (VqWindow.h)
// carries them out. Main thread only.
#pragma once

#include "base/CCObject.h"

#include <optional>
#include <string>

class VqServices {
public:
    using Answer = void (CCObject::*)(bool);

    static VqServices* sharedInstance();
    static void purgeSharedInstance();

    void screenOnEnter(const std::string& nodeName);
    void screenOnExit(const std::string& nodeName);
    void sceneOnEnter(const std::string& sectionName);
    void sceneOnExit(const std::string& sectionName);

    // Shows `message` and calls `answer` on `target` with the user's reply; with no dialog
    // here the reply is yes, at once. Without a target or answer nothing is called.
    void setCallback(const std::string& message, CCObject* target, Answer answer);
    // Whether game services are signed in; nothing here signs in.
    bool isEnabled() const { return false; }
    // The store the game runs under.
    const char* storeName() const { return "default"; }
    bool shouldHighlightDefaultButton() const { return false; }
    // Posts the window's switch to or from fullscreen.
    void setFullscreen(bool fullscreen);
    // The platform's rating request, and the openings of a web address and of a social
    // page (its address and page id): nothing to open them with here.
    void requestReview() {}
    void openUrl(const std::string&) {}
    void openFacebookPage(const std::string&, const std::string&) {}

    // Reports the score the general setting "Score Type" names: a session kind sums the
    // world records, a best or total kind reads the global record. No game service
    // receives it here; the last report is kept.
    void reportScore();
    // The value of the last report; none before one, or when "Score Type" names no score.
    std::optional<float> lastReportedScore() const { return m_lastReportedScore; }

private:
    std::optional<float> m_lastReportedScore;
};

// Logs, writes "Doing exit..." to standard output and posts the close to the game window.
void exitGame();
