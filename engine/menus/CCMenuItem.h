// CCMenuItem: a node a menu can select and activate. Activation calls the target's
// menu handler with the item, but only while the item is enabled.
#pragma once

#include "nodes/CCNodeRGBA.h"

class CCMenuItem : public CCNodeRGBA {
public:
    CCMenuItem();

    // Sets the target and selector only: enabled and selected states survive a second
    // initialisation.
    bool initWithTarget(CCObject* target, SEL_MenuHandler selector);
    void setTarget(CCObject* target, SEL_MenuHandler selector);

    // Shown pressed (a touch went down on it, or a key).
    virtual void selected();
    // Shown released.
    virtual void unselected();
    // Clicked: calls the target when enabled.
    virtual void activate();
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    virtual bool isEnabled() const { return m_enabled; }
    bool isSelected() const { return m_selected; }

private:
    // Not retained: the target usually owns the item, and the two would keep each other alive.
    CCObject* m_target = nullptr;
    SEL_MenuHandler m_selector = nullptr;
    bool m_enabled = true;
    bool m_selected = false;
};
