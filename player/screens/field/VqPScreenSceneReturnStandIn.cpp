#include "screens/VqPScreenScene.h"

#include "objects/base/VqPAnimationObject.h"

#include "base/CCArray.h"

// Until the keys-and-pause work lands: the least of going back to the field after a
// restart, and of stopping the world's image actions at game over.

void VqPScreenScene::returnToField()
{
    m_paused = false;
    m_requestedPause = false;
}

void VqPScreenScene::pauseChildren(CCNode* node, bool pause)
{
    CCArray* children = node != nullptr ? node->getChildren() : nullptr;
    for (unsigned i = 0; children != nullptr && i < children->count(); ++i) {
        pauseChildren(static_cast<CCNode*>(children->objectAtIndex(i)), pause);
    }
    if (auto* animation = dynamic_cast<VqPAnimationObject*>(node)) {
        if (pause) {
            animation->pauseImageChildren();
        } else {
            animation->resumeImageChildren();
        }
    }
}
