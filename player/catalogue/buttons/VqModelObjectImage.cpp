/*
 * Builds the image model's three attributes from one shared table and guards its two setters
 * against a missing attribute. It also carries a change of the model's "Name" over to the sprite
 * container it shows. A new image creates the attributes, while a copy calls bind on the same
 * table instead.
 */
#include "catalogue/buttons/VqModelObjectImage.h"

const auto& VqModelObjectImage::attributeTable()
{
    // Built once, on the first call, and shared by every image; "Stick To Edge" starts true, the
    // others at their attribute's default.
    static const VqAttributeTable table{
        vqAttribute(&VqModelObjectImage::m_image, "Image"),
        vqAttribute(&VqModelObjectImage::m_autohide, "Autohide"),
        vqAttribute(&VqModelObjectImage::m_stickToEdge, "Stick To Edge", true),
    };
    return table;
}

VqModelObjectImage::VqModelObjectImage(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelObjectImage::VqModelObjectImage(const VqModelObjectImage& source) : VqModelClass(source)
{
    attributeTable().bind(*this);
}

void VqModelObjectImage::setImage(const std::shared_ptr<VqModelSpriteContainer>& container, bool silent)
{
    // With no "Image" attribute the call does nothing.
    if (m_image) {
        m_image->setValue(container, silent);
    }
}

void VqModelObjectImage::setStickToEdge(bool stick)
{
    if (m_stickToEdge) {
        m_stickToEdge->setValue(stick);
    }
}

void VqModelObjectImage::attributeChanged(VqBaseAttribute* attribute, int kind)
{
    // The base handler sees every change first; only a change of the "Name" attribute goes on, and
    // an image showing no container has nothing to rename.
    VqModelClass::attributeChanged(attribute, kind);
    if (attribute != this->attribute("Name")) {
        return;
    }
    if (auto container = spriteContainer()) {
        container->setName(name());
    }
}
