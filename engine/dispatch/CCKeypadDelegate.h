// CCKeypadDelegate: receives keypad events (the back key is Escape on the desktop) and
// key codes. It removes itself from the dispatcher when it is destroyed.
#pragma once

class CCKeypadDispatcher;

class CCKeypadDelegate {
public:
    CCKeypadDelegate() = default;
    CCKeypadDelegate(const CCKeypadDelegate&) = delete;
    CCKeypadDelegate& operator=(const CCKeypadDelegate&) = delete;
    virtual ~CCKeypadDelegate();

    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
    // The argument is a key code in the engine's key-event numbering.
    virtual void keyDown(int) {}
    virtual void keyUp(int) {}

private:
    CCKeypadDispatcher* m_keypadDispatcher = nullptr;
    friend class CCKeypadDispatcher;
};
