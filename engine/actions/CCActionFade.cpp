/*
 * The fades read the node's opacity when they start and move it linearly toward the stored target
 * opacity on each update.
 */
#include "actions/CCActionFade.h"

#include "nodes/CCNodeRGBA.h"

CCFadeTo* CCFadeTo::create(float duration, GLubyte opacity)
{
    return ccCreateAutoreleasedWith<CCFadeTo>([&](CCFadeTo* fade) { return fade->initWithDuration(duration, opacity); });
}

bool CCFadeTo::initWithDuration(float duration, GLubyte opacity)
{
    CCActionInterval::initWithDuration(duration);
    m_toOpacity = opacity;
    return true;
}

void CCFadeTo::startWithTarget(CCNode* target)
{
    CCActionInterval::startWithTarget(target);
    // A target without CCRGBAProtocol leaves m_faded null, so every later update does nothing.
    m_faded = dynamic_cast<CCRGBAProtocol*>(target);
    if (m_faded != nullptr) {
        m_fromOpacity = m_faded->getOpacity();
    }
}

void CCFadeTo::update(float time)
{
    if (m_faded != nullptr && getTarget() != nullptr) {
        // The difference is computed as an int, so a fall works: from 200 to 0 at time 0.25 gives
        // 150. The cast to GLubyte truncates any fraction.
        const float opacity = m_fromOpacity + (m_toOpacity - m_fromOpacity) * time;
        m_faded->setOpacity(static_cast<GLubyte>(opacity));
    }
}

CCFadeOut* CCFadeOut::create(float duration)
{
    return ccCreateAutoreleasedWith<CCFadeOut>([&](CCFadeOut* fade) { return fade->initWithDuration(duration); });
}
