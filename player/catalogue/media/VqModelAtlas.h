// VqModelAtlas: a texture into which the editor packed sprites (its children of
// exactly the sprite class), with the property list that names each sprite's frame.
// Both files are named after the model id; the start-up loads every atlas's list into
// the sprite-frame cache. Sizes are in pixels.
#pragma once

#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/media/VqModelSprite.h"
#include "catalogue/VqChildListModel.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqModelClass.h"

#include <memory>
#include <string>
#include <vector>

class VqModelAtlas
    : public VqModelClass<VqModelAtlas, VqChildListModel<VqModel, VqModelSprite, &modelCast<VqModelSprite>>, VqModel> {
public:
    static constexpr const char kClassName[] = "VqModelAtlas";

    explicit VqModelAtlas(const std::string& name = "");
    VqModelAtlas(const VqModelAtlas& source);

    virtual std::string imagePath() const;
    virtual std::string plistPath() const;

    const std::vector<std::shared_ptr<VqModelSprite>>& sprites() const { return typedChildren(); }
    float width() const { return attributeValue(m_width); }
    float height() const { return attributeValue(m_height); }
    float padding() const { return attributeValue(m_padding); }

private:
    static const auto& attributeTable();

    VqAttributeFloat* m_width = nullptr;
    VqAttributeFloat* m_height = nullptr;
    VqAttributeFloat* m_padding = nullptr;
};
