// VqCallbackHolder: the one stored purchase callback, a target object and a member
// function of it taking a text (a store identifier). There is no store on this
// platform: the purchase front end invokes it at once. The pair stays after a call.
#pragma once

#include <functional>

class VqCallbackHolder {
public:
    static VqCallbackHolder& shared();

    // Both are needed: a null target or function clears the holder.
    template <class Target>
    void set(Target* target, void (Target::*function)(const char*))
    {
        if (!target || !function) {
            m_callback = nullptr;
            return;
        }
        m_callback = [target, function](const char* argument) { (target->*function)(argument); };
    }
    // Calls the stored function on its target; nothing when none is stored.
    void invoke(const char* argument) const;

private:
    VqCallbackHolder() = default;

    std::function<void(const char*)> m_callback;
};
