// Typing into whatever window holds the X focus through XTEST, the extension that injects
// input as a physical keyboard does (every client of the window sees it as it would a
// person's keys), and moving the focus as a window manager does when a person clicks.
// Talks to $DISPLAY on a connection of its own.
#pragma once

#include <string>

struct _XDisplay;

class XTestKeyboard {
public:
    XTestKeyboard();
    ~XTestKeyboard();
    XTestKeyboard(const XTestKeyboard&) = delete;
    XTestKeyboard& operator=(const XTestKeyboard&) = delete;

    // False without a display or without the XTEST extension.
    bool available() const { return m_available; }

    // Keys by their X keysym names: "j", "Right", "KP_Enter", "Escape".
    void press(const std::string& keySym);
    void release(const std::string& keySym);
    void tap(const std::string& keySym);

    unsigned long focusedWindow() const;
    void focus(unsigned long window);
    // A plain window of its own, shown, to take the focus away; closed with the object.
    unsigned long otherWindow();

private:
    void send(const std::string& keySym, bool pressed);

    _XDisplay* m_display = nullptr;
    bool m_available = false;
    unsigned long m_otherWindow = 0;
};
