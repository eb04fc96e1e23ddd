// VqServices: the front end of the platform's services (game services, reviews, score
// reports, dialogs, links, window mode). This desktop has no such services: most
// operations log or do nothing, dialogs answer yes at once, and the window mode is posted
// to the window.
#pragma once

#include "base/CCObject.h"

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
    bool isEnabled() const { return false; }
    bool shouldHighlightDefaultButton() const { return false; }
    // Posts the window's switch to or from fullscreen.
    void setFullscreen(bool fullscreen);
    void requestReview() {}
    void reportScore() {}
};

// Logs and closes the game window.
void exitGame();
