// VqPObjectButtonSwitch: a menu button that toggles on each press (not on release) and
// fires game action 11 when it turns on, 12 when it turns off. Its state lives in the
// program-wide switch-state table under its model, so a rebuilt screen shows the state
// the player left; a switch without an entry starts on.
#pragma once

#include "objects/widgets/VqPObjectButton.h"

class VqPObjectButtonSwitch : public VqPObjectButton {
public:
    static VqPObjectButtonSwitch* create(CCNode* normalImage, CCNode* selectedImage, CCNode* disabledImage);

    void setModel(std::shared_ptr<VqModelObjectButton> model) override;
    void selected() override;
    void unselected() override;

    bool isOn() const { return m_isOn; }

private:
    void takeStoredState();

    bool m_isOn = true;
};
