// VqModelObjectImage: a picture placed on a menu screen or the game field: the sprite
// container it shows, how long it stays before hiding itself and whether it keeps its
// distance to the visible screen's edges. Buttons and other widgets build on it.
#pragma once

#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/objects/VqModelObject.h"
#include "catalogue/media/VqModelSpriteContainer.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeSprite.h"

#include <memory>
#include <string>

class VqModelObjectImage : public VqModelClass<VqModelObjectImage, VqModelObject> {
public:
    static constexpr const char kClassName[] = "VqModelObjectImage";

    explicit VqModelObjectImage(const std::string& name = "Image");
    VqModelObjectImage(const VqModelObjectImage& source);

    // The "Image" container.
    std::shared_ptr<VqModelSpriteContainer> spriteContainer() const override { return attributeValue(m_image); }
    // Sets "Image" without telling anyone (a one-frame animation is being built).
    void setImage(const std::shared_ptr<VqModelSpriteContainer>& container, bool silent);

    // Seconds before the image hides itself; 0 never.
    float autohide() const { return attributeValue(m_autohide); }
    bool isStickToEdge() const { return attributeValue(m_stickToEdge); }
    // Notifies when the value changed.
    void setStickToEdge(bool stick);

    // Renaming the image renames the container it shows too.
    void attributeChanged(VqBaseAttribute* attribute, int kind) override;

protected:
    VqAttributeSprite* m_image = nullptr;

private:
    static const auto& attributeTable();

    VqAttributeFloat* m_autohide = nullptr;
    VqAttributeBool* m_stickToEdge = nullptr;
};
