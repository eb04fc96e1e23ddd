#include "actions/CCAction.h"

void CCAction::startWithTarget(CCNode* target)
{
    m_pTarget = target;
    m_pOriginalTarget = target;
}

void CCAction::stop()
{
    detachFromTarget();
}

void CCAction::detachFromTarget()
{
    m_pTarget = nullptr;
    m_pOriginalTarget = nullptr;
}
