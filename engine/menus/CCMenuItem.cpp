/*
 * Holds a menu item's handler target and selector and its selected flag; activate calls the
 * handler with the item only while the item is enabled and both are set.
 */
#include "menus/CCMenuItem.h"

CCMenuItem::CCMenuItem()
{
    setAnchorPoint(CCPoint(0.5f, 0.5f));
}

bool CCMenuItem::initWithTarget(CCObject* target, SEL_MenuHandler selector)
{
    setTarget(target, selector);
    return true;
}

void CCMenuItem::setTarget(CCObject* target, SEL_MenuHandler selector)
{
    m_target = target;
    m_selector = selector;
}

void CCMenuItem::selected()
{
    m_selected = true;
}

void CCMenuItem::unselected()
{
    m_selected = false;
}

void CCMenuItem::activate()
{
    if (m_enabled && m_target && m_selector) {
        (m_target->*m_selector)(this);
    }
}
