#include "desktop/VqKeyBindings.h"

#include "services/VqPInputController.h"

#include "catalogue/settings/VqModelGeneralSettings.h"
#include "model/VqModelController.h"

namespace {

// The matching order: a key bound twice triggers the earlier action.
constexpr std::array<int, 10> kActions = {
    kVqActionMoveUp,        kVqActionMoveDown,       kVqActionMoveLeft,      kVqActionMoveRight,
    kVqActionMotorClockwise, kVqActionMotorCounterClockwise, kVqActionRotateLeft, kVqActionRotateRight,
    kVqActionShoot,         kVqActionJump,
};

} // namespace

VqKeyBindings::VqKeyBindings()
{
    // A settings model of its own, never registered: its values are the defaults.
    refresh(*VqModelController::createModel<VqModelGeneralSettings>());
}

void VqKeyBindings::refresh(const VqModelGeneralSettings& settings)
{
    m_keys = {settings.moveUpKey(),   settings.moveDownKey(),   settings.moveLeftKey(), settings.moveRightKey(),
              settings.motorCwKey(),  settings.motorCcwKey(),   settings.rotateLeftKey(), settings.rotateRightKey(),
              settings.shootKey(),    settings.jumpKey()};
}

std::optional<int> VqKeyBindings::actionFor(int editorKey) const
{
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i] == editorKey) {
            return kActions[i];
        }
    }
    return std::nullopt;
}
