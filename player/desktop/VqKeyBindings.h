// VqKeyBindings: the ten key bindings of the general settings as the keyboard listener
// matches them: a copy taken on the main thread, so that keys never read the settings
// while the loading thread writes them. Start-up refreshes it before loading begins and
// again when loading has finished; until then it holds the default bindings.
#pragma once

#include <array>
#include <optional>

class VqModelGeneralSettings;

class VqKeyBindings {
public:
    VqKeyBindings();

    // Copies the bindings of `settings`.
    void refresh(const VqModelGeneralSettings& settings);

    // The game action of the first binding that matches the editor key code, in the
    // order move up, down, left, right, motor clockwise, counter-clockwise, rotate left,
    // right, shoot, jump; none when no binding does.
    std::optional<int> actionFor(int editorKey) const;

private:
    std::array<int, 10> m_keys{};
};
