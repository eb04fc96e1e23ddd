/*
 * Describes the plain button's attributes: sprites, action, back-to targets, sounds, key, and
 * touch emulation. It resolves "Back To" against the registered menu and world nodes. It also
 * keeps per-instance interval bookkeeping, which its widget drives by calling countIntervalStep,
 * isIntervalDue, markUsed and resetInterval. That bookkeeping lives outside the attribute table,
 * so the table's bind step leaves it untouched.
 */
#include "catalogue/buttons/VqModelObjectButton.h"

#include "catalogue/VqDecimalText.h"
#include "catalogue/screens/VqModelScreen.h"
#include "catalogue/nodes/VqNodeScene.h"
#include "catalogue/nodes/VqNodeUI.h"
#include "catalogue/VqSaturatingInt.h"
#include "model/VqModelController.h"

#include <algorithm>

#include <climits>
#include <cstdint>

namespace {

// True when a registered node of exactly class Node shows the screen of that key
// (start nodes are not menu nodes here).
template <class Node>
bool nodeShowsScreen(const std::string& key)
{
    // This scans every registered node of the class on each call, so the cost grows with the
    // number of nodes.
    const auto nodes = VqModelController::sharedInstance()->getModels<Node>();
    return std::any_of(nodes.begin(), nodes.end(), [&](const auto& node) {
        // Nodes without a screen never match.
        const auto screen = screenOfNode(*node);
        return screen && screen->key() == key;
    });
}

} // namespace

const auto& VqModelObjectButton::attributeTable()
{
    static const VqAttributeTable table{
        vqAttribute(&VqModelObjectButton::m_imageSelected, "Image Selected").before("Autohide"),
        vqAttribute(&VqModelObjectButton::m_action, "Action"),
        vqAttribute(&VqModelObjectButton::m_interval, "Interval"),
        vqAttribute(&VqModelObjectButton::m_backTo, "Back To"),
        vqAttribute(&VqModelObjectButton::m_backToWorld, "Back To World"),
        vqAttribute(&VqModelObjectButton::m_clickSound, "Click Sound"),
        vqAttribute(&VqModelObjectButton::m_releaseSound, "Release Sound"),
        vqAttribute(&VqModelObjectButton::m_blockTouch, "Block Touch", true),
        vqAttribute(&VqModelObjectButton::m_keyboardKey, "Keyboard Key"),
        vqAttribute(&VqModelObjectButton::m_touchEmulation, "Touch Emulation").range(-1.0f, 1.0f),
    };
    return table;
}

VqModelObjectButton::VqModelObjectButton(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelObjectButton::VqModelObjectButton(const VqModelObjectButton& source) : VqModelClass(source)
{
    attributeTable().bind(*this);
}

std::string VqModelObjectButton::backToScreen() const
{
    const std::string& backTo = attributeValue(m_backTo);
    // Once "Back To World" is non-empty, "Back To" is returned unchecked, even when it is empty.
    if (!attributeValue(m_backToWorld).empty() || nodeShowsScreen<VqNodeUI>(backTo)) {
        return backTo;
    }
    return {};
}

std::string VqModelObjectButton::backToWorld() const
{
    const std::string& world = attributeValue(m_backToWorld);
    if (!world.empty()) {
        return world;
    }
    const std::string& backTo = attributeValue(m_backTo);
    // "Back To" counts as a world only when a scene node's screen has that key.
    return nodeShowsScreen<VqNodeScene>(backTo) ? backTo : std::string();
}

bool VqModelObjectButton::touchEmulation(float time, int state) const
{
    if (!m_touchEmulation) {
        return false;
    }
    // Example: a value of 0.2 plus a keyframe offset of 0.4 gives 0.6, so this returns true. A
    // value of 0.2 plus 0.2 gives 0.4, so it returns false.
    return m_touchEmulation->value() + m_touchEmulation->valueAtFrame(time, state) >= 0.5f;
}

unsigned VqModelObjectButton::powerupSelectionId() const
{
    return idFromText(action());
}

bool VqModelObjectButton::isIntervalDue() const
{
    if (m_used) {
        return false;
    }
    // An "Interval" in (0, 1) has no whole part to divide by: it counts as none.
    const int interval = saturatingInt(attributeValue(m_interval));
    if (interval <= 0) {
        return true;
    }
    // The 64-bit cast keeps counter minus one from overflowing at INT_MIN. A negative remainder is
    // zero only on an exact multiple. Example: with an interval of 3, counters of 1, -2 and -5 are
    // due, while 3, 2, 0 and -1 are not.
    return (static_cast<std::int64_t>(m_intervalCounter) - 1) % interval == 0;
}

void VqModelObjectButton::countIntervalStep()
{
    // The floor at INT_MIN keeps the decrement from overflowing.
    if (m_intervalCounter > INT_MIN) {
        --m_intervalCounter;
    }
    // Each step clears the used flag.
    m_used = false;
}

void VqModelObjectButton::resetInterval()
{
    m_intervalCounter = saturatingInt(attributeValue(m_interval));
    m_used = false;
}
