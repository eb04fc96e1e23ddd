// VqPAppDelegate: the application: starts the game, loads the package on a second thread
// behind the loading screen and then shows the start position.
#pragma once

class VqPAppDelegate {
public:
    // The application, once it has been made; none before.
    static VqPAppDelegate* sharedDelegate();

    // Called each frame by the loading screen: once the loading thread has finished,
    // finishes the loading on the main thread (which runs the start position's scene).
    void checkLoadingFinished();
};
