// VqPScreenScene: the game field, the screen in which a level is played. It makes its
// own input controller, which thereby becomes the shared one, with input enabled, and
// purges the shared controller when it goes. So far it is only that; the field's frame,
// sections, objects and services come with the field itself.
#pragma once

#include "screens/VqPScreen.h"
#include "services/VqPInputController.h"

class VqPScreenScene : public VqPScreen {
public:
    explicit VqPScreenScene(std::shared_ptr<VqModelScreen> model)
        : VqPScreen(std::move(model)), m_inputController(new VqPInputController())
    {
        m_inputController->setInputEnabled(true);
    }
    ~VqPScreenScene() override
    {
        VqPInputController::purgeSharedController();
        m_inputController->release();
    }

    // The field's own controller: its characters, motor joints and spawning units.
    VqPInputController* inputController() const { return m_inputController; }

private:
    VqPInputController* m_inputController;
};
