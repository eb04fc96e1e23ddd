// VqComponentSlide: while its control is held (switch-on to switch-off, any sender),
// the owner slides: its body's first fixture gives way to the slide's shape, its own
// animation shows and the slide sound plays. A press while something else holds the
// owner's movement (a running move) waits and starts in the first update after.
#pragma once

#include "objects/components/VqComponent.h"

#include <memory>

class b2Fixture;
class VqModelComponentSlide;
class VqPAnimationObject;
class VqPObjectAsset;
class VqSound;

class VqComponentSlide : public VqComponent {
public:
    VqComponentSlide();
    ~VqComponentSlide() override;

    void update(float dt) override;
    void setModel(std::shared_ptr<VqModel> model) override;
    void setOwner(VqPObject* owner) override;
    // Dying or finishing ends a slide where it stands: the fixture stays as it is.
    void stateChanged() override;

    bool isPressed() const { return m_pressed; }
    VqPAnimationObject* animation() const { return m_animation; }

private:
    const VqModelComponentSlide& slideModel() const;
    void onPressed(CCObject* sender);
    void onReleased(CCObject* sender);
    void start();
    void end();
    // The owner's body loses its first fixture to the slide shape's, when it has one.
    void swapInSlideFixture(VqPObjectAsset& asset);
    // Puts the asset's own shape back unless the owner has replaced the fixture since.
    void restoreAssetFixture(VqPObjectAsset& asset);

    b2Fixture* m_slideFixture = nullptr;
    // The owner's fixture-replacement count right after the slide's swap.
    unsigned m_replacementsAtSwap = 0;
    VqPAnimationObject* m_animation = nullptr;
    bool m_pressed = false;
    std::unique_ptr<VqSound> m_sound;
};
