/*
 * Starting records the target as both current and original target, and stopping or detaching
 * clears both.
 */
#include "actions/CCAction.h"

void CCAction::startWithTarget(CCNode* target)
{
    m_target = target;
    m_originalTarget = target;
}

void CCAction::stop()
{
    detachFromTarget();
}

void CCAction::detachFromTarget()
{
    m_target = nullptr;
    m_originalTarget = nullptr;
}
