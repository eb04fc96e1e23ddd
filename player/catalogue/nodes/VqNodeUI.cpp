/*
 * Builds menu nodes with free default names, and the start node, which swaps its inherited source
 * "Load" for a follower of the same name.
 */
#include "catalogue/nodes/VqNodeUI.h"

VqNodeUI::VqNodeUI(const std::string& name) : VqModelClass(name.empty() ? uniqueDefaultName() : name) {}

std::string VqNodeUI::uniqueDefaultName()
{
    return firstFreeName(typeHashOf<VqNodeUI>(), "New UI ");
}

VqNodeUIStart::VqNodeUIStart(const std::string& name) : VqModelClass(name)
{
    m_load->setConnectionMode(VqBaseAttribute::kNotConnected, true);
    // Renaming frees "Load" for the new follower; the old attribute stays on the node as "---".
    m_load->setName(VqKeyName("---"), false);
    m_load = new VqAttribute(VqKeyName("Load"), this);
    m_load->setConnectionMode(VqBaseAttribute::kFollower, true);
}
