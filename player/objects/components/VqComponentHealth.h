// VqComponentHealth: the hit points of a character or unit. The contact handling of an
// object that deals damage hands it each hit; a hit opens a window in which further
// hits are refused, and its feedback (sound, damage animation shown over every other
// look) follows in the next update. The hit that reaches 0 starts a delay at whose end
// the owner's kill is requested.
#pragma once

#include "objects/components/VqComponent.h"

#include <cstdint>

class VqModelComponentHealth;
class VqPAnimationObject;
class VqPObjectAsset;

class VqComponentHealth : public VqComponent {
public:
    ~VqComponentHealth() override;

    void update(float dt) override;
    // Hit points from "Health", at least 1.
    void setModel(std::shared_ptr<VqModel> model) override;
    // Builds the hidden damage animation when "Taking Damage Anim." has frames.
    void setOwner(VqPObject* owner) override;
    // Dying hides the damage animation.
    void stateChanged() override;

    // A hit of `amount` hit points, refused (false) once the hit points are gone or
    // within the window of the last hit taken; a taken hit opens a window of `window`
    // seconds, cut to whole milliseconds. Safe inside a contact callback.
    bool takeDamage(int amount, float window);

    int health() const { return m_health; }
    bool isDying() const { return m_dying; }
    VqPAnimationObject* damageAnimation() const { return m_damageAnimation; }

private:
    std::shared_ptr<VqModelComponentHealth> healthModel() const;
    VqPObjectAsset* assetOwner() const;
    void startDying();
    void showDamage();
    void hideDamageAnimation();
    // End of the damage animation: back to the look it covered.
    void damageAnimationEnded();

    // Retained; null without a "Taking Damage Anim." that has frames.
    VqPAnimationObject* m_damageAnimation = nullptr;
    int m_health = 0;
    bool m_dying = false;
    // A hit waits for its feedback in the next update.
    bool m_damaged = false;
    float m_deathTimer = 0.0f;
    // In ticks of vqMonotonicTicks; hits before it are refused.
    std::int64_t m_invulnerableUntil = 0;
};
