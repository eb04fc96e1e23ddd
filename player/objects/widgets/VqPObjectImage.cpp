/*
 * Shows one sprite from the model's sprite container and, on each update, places it and sets its
 * opacity from the model's time curves. With an autohide time set, the children fade out once that
 * many seconds of update time have passed while visible. After that, the model no longer drives
 * their opacity, though placement continues. The animation action tagged kAnimationTag is kept
 * retained, so restart can run it again after the sprite's actions were stopped. The pause,
 * resume, stop and frame methods act on every sprite child.
 */
#include "objects/widgets/VqPObjectImage.h"

#include "objects/widgets/VqWidgetPlacement.h"

#include "catalogue/buttons/VqModelObjectImage.h"

#include "actions/CCActionFade.h"
#include "actions/CCActionManager.h"
#include "actions/CCActionRepeat.h"
#include "sprites/CCSprite.h"

namespace {

constexpr int kAnimationTag = VqModelSpriteContainer::kAnimationActionTag;
constexpr float kFadeOutSeconds = 2.0f;


} // namespace

VqPObjectImage::VqPObjectImage(std::shared_ptr<VqModelObjectImage> model) : m_model(std::move(model)) {}

VqPObjectImage::~VqPObjectImage()
{
    if (m_animationAction != nullptr) {
        m_animationAction->release();
    }
}

// A null model gives an empty node that is still updated once. update(0) applies the starting
// placement and opacity.
VqPObjectImage* VqPObjectImage::create(std::shared_ptr<VqModelObjectImage> model, float speed, bool forever)
{
    auto* image = new VqPObjectImage(std::move(model));
    image->autorelease();
    if (image->m_model) {
        image->addSprite(speed, forever);
        placeFromModel(*image, *image->m_model, 0.0f, 0, image->m_model->isStickToEdge());
        image->setUserData(image->m_model.get());
        image->setContentSize(image->m_model->contentSize(0.0f));
    }
    image->update(0.0f);
    return image;
}

void VqPObjectImage::addSprite(float speed, bool forever)
{
    const auto container = m_model->spriteContainer();
    CCSprite* sprite = container ? container->getSprite(speed, forever) : nullptr;
    if (sprite == nullptr) {
        return;
    }
    addChild(sprite);
    // The action is retained so it outlives stopAllActions and can be rerun by restart; the
    // destructor releases it.
    m_animationAction = sprite->getActionByTag(kAnimationTag);
    if (m_animationAction != nullptr) {
        m_animationAction->retain();
    }
    sprite->release();
}

void VqPObjectImage::update(float dt)
{
    if (!m_model) {
        return;
    }
    m_time += dt;
    const float autohide = m_model->autohide();
    // The check runs only while the node is visible and not yet hidden, so the fade starts once.
    // With an autohide of 3, the fade starts on the first update at or after 3 seconds and lasts 2
    // seconds.
    if (autohide > 0.0f && isVisible() && !m_hidden && m_time >= autohide) {
        startFadeOut();
    }
    placeFromModel(*this, *m_model, m_time, m_animationKey, m_model->isStickToEdge());
    // While hidden, opacity is left alone, so the fade is not overwritten.
    if (m_hidden) {
        return;
    }
    setChildrenOpacity(*this, m_model->opacity(m_time, m_animationKey) * m_opacityFactor);
}

void VqPObjectImage::startFadeOut()
{
    for (CCObject* child : *getChildren()) {
        static_cast<CCNode*>(child)->runAction(CCRepeat::create(CCFadeOut::create(kFadeOutSeconds), 1));
    }
    m_hidden = true;
}

void VqPObjectImage::restart()
{
    if (!m_model) {
        return;
    }
    m_time = 0.0f;
    forEachSprite([this](CCSprite& sprite) {
        if (!m_hidden) {
            sprite.setOpacity(255);
        }
        if (CCAction* running = sprite.getActionByTag(kAnimationTag)) {
            // The retain keeps the running action alive through stopAllActions, so it can be run
            // again from the start. Stopping all actions also removes a running fade.
            running->retain();
            sprite.stopAllActions();
            sprite.runAction(running);
            running->release();
        } else if (m_animationAction != nullptr) {
            sprite.runAction(m_animationAction);
        }
    });
}

void VqPObjectImage::setAnimationKey(int key)
{
    m_animationKey = key;
}

void VqPObjectImage::pauseAnimation()
{
    forEachSprite([](CCSprite& sprite) { sprite.getActionManager()->pauseTarget(&sprite); });
}

void VqPObjectImage::resumeAnimation()
{
    forEachSprite([](CCSprite& sprite) { sprite.getActionManager()->resumeTarget(&sprite); });
}

void VqPObjectImage::stopAnimation()
{
    // Only sprites running the tagged action are stopped, and then all of their actions stop, a
    // fade included.
    forEachSprite([](CCSprite& sprite) {
        if (sprite.getActionByTag(kAnimationTag) != nullptr) {
            sprite.stopAllActions();
        }
    });
}

void VqPObjectImage::showFrame(int index)
{
    const auto container = m_model ? m_model->spriteContainer() : nullptr;
    if (!container) {
        return;
    }
    forEachSprite([&](CCSprite& sprite) {
        // A frame index the container returns no frame for leaves the sprite as it is.
        if (CCSpriteFrame* frame = container->getSpriteFrame(index)) {
            sprite.setDisplayFrame(frame);
        }
    });
}

void VqPObjectImage::forEachSprite(const std::function<void(CCSprite&)>& action) const
{
    for (CCObject* child : *getChildren()) {
        // Children that are not sprites are skipped.
        if (auto* sprite = dynamic_cast<CCSprite*>(child)) {
            action(*sprite);
        }
    }
}
