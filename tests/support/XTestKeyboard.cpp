/*
 * Wraps one Xlib connection. Key names are turned into key codes and injected with XTEST, and each
 * call is synced so the server has handled it before returning. A lazily created window gives
 * tests somewhere to move the focus.
 */
#include "XTestKeyboard.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <stdexcept>

XTestKeyboard::XTestKeyboard()
    : m_display(XOpenDisplay(nullptr))
{
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    m_available = m_display != nullptr && XTestQueryExtension(m_display, &event, &error, &major, &minor);
}

XTestKeyboard::~XTestKeyboard()
{
    if (m_display == nullptr) {
        return;
    }
    // The helper window is destroyed before the connection that created it is closed.
    if (m_otherWindow != 0) {
        XDestroyWindow(m_display, m_otherWindow);
    }
    XCloseDisplay(m_display);
}

void XTestKeyboard::send(const std::string& keySym, bool pressed)
{
    const KeySym symbol = XStringToKeysym(keySym.c_str());
    const KeyCode keyCode = symbol != NoSymbol ? XKeysymToKeycode(m_display, symbol) : 0;
    // Unknown keysym names and keysyms with no key in the current keyboard mapping both throw.
    if (keyCode == 0) {
        throw std::invalid_argument("no key types " + keySym);
    }
    XTestFakeKeyEvent(m_display, keyCode, pressed ? True : False, CurrentTime);
    XSync(m_display, False);
}

void XTestKeyboard::press(const std::string& keySym)
{
    send(keySym, true);
}

void XTestKeyboard::release(const std::string& keySym)
{
    send(keySym, false);
}

void XTestKeyboard::tap(const std::string& keySym)
{
    press(keySym);
    release(keySym);
}

unsigned long XTestKeyboard::focusedWindow() const
{
    Window window = 0;
    int revertTo = 0;
    XGetInputFocus(m_display, &window, &revertTo);
    return window;
}

void XTestKeyboard::focus(unsigned long window)
{
    XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
    XSync(m_display, False);
}

unsigned long XTestKeyboard::otherWindow()
{
    if (m_otherWindow == 0) {
        // Created only once, at x 400 with a 64 by 64 size, and mapped so it can take the focus.
        m_otherWindow = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 400, 0, 64, 64, 0, 0, 0);
        XMapWindow(m_display, m_otherWindow);
        XSync(m_display, False);
    }
    return m_otherWindow;
}
