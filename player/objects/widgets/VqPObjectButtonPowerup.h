// VqPObjectButtonPowerup: a button of the game field's heads-up screen that fires a power-up
// the player holds in the saved inventory. It shows how many are left and, while the
// inventory refills over time, a countdown to the next one; it stays hidden until the run
// has gone far enough. The screen's power-up handler does the firing.
#pragma once

#include "objects/widgets/VqPObjectButton.h"

#include <cstdint>
#include <memory>
#include <string>

class CCLabelBMFont;
class VqModelAssetPowerup;
class VqModelObjectButtonPowerup;

class VqPObjectButtonPowerup : public VqPObjectButton {
public:
    static VqPObjectButtonPowerup* create(CCNode* normalImage, CCNode* selectedImage, CCNode* disabledImage);

    // Hours, minutes and seconds of a refill countdown; the hours may take three or more
    // digits.
    static std::string countdownText(std::uint32_t seconds);

    // Makes the count and timer labels, finds the selected power-up and starts its refill
    // when the inventory is short.
    void setModel(std::shared_ptr<VqModelObjectButton> model) override;
    void update(float dt) override;
    // With "Force Action on Press" the press clicks and the release does nothing, so a
    // press fires exactly once.
    void selected() override;
    void activate() override;

    // Starts refilling the selected power-up's inventory, when the model refills at all.
    void startRefill();

    // The power-up asset that "Powerup Selection" names; none when it names none.
    const std::shared_ptr<VqModelAssetPowerup>& selectedPowerup() const { return m_selectedPowerup; }
    // The button's model as a power-up button model; none without one.
    const std::shared_ptr<VqModelObjectButtonPowerup>& powerupModel() const { return m_powerupModel; }
    CCLabelBMFont* countLabel() const { return m_countLabel; }
    CCLabelBMFont* timerLabel() const { return m_timerLabel; }

private:
    VqPObjectButtonPowerup() = default;

    bool forcesActionOnPress() const;
    // A label of the game's first font, a child of the button `raise` points above the
    // count's place; none when the game has no font.
    CCLabelBMFont* addLabel(float raise);
    void removeLabels();
    // False while the holding menu over a game field has its buttons disabled: the update
    // then leaves the enabled state as the field set it.
    bool mayEnable() const;
    // The run has gone far enough for the model's "Visibility Threshold".
    bool isFarEnough() const;
    void showCount(std::int32_t count);
    void showCountdown(std::int32_t count);

    std::shared_ptr<VqModelObjectButtonPowerup> m_powerupModel;
    std::shared_ptr<VqModelAssetPowerup> m_selectedPowerup;
    // Children of the button, held by it alone.
    CCLabelBMFont* m_countLabel = nullptr;
    CCLabelBMFont* m_timerLabel = nullptr;
};
