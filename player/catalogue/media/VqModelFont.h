// VqModelFont: one bitmap font of the game; its BMFont text file (".fnt") is named after
// the model id. Labels refer to it by id; counters are made with createLabel.
//
// Ownership: createLabel returns a label the caller owns one reference of (release it
// once it is added to a parent, or when it is not used).
#pragma once

#include "model/VqModelClass.h"

#include <memory>
#include <string>

class CCLabelBMFont;

class VqModelFont : public VqModelClass<VqModelFont, VqModel> {
public:
    static constexpr const char kClassName[] = "VqModelFont";

    explicit VqModelFont(const std::string& name = "Default Font") : VqModelClass(name) {}
    VqModelFont(const VqModelFont& source) = default;

    virtual std::string fontPath() const;

    // A left-aligned label showing "0" in this font, anchored at its left middle. When
    // the font file cannot be used the label (logged) has no font: it takes text and
    // shows nothing.
    CCLabelBMFont* createLabel() const;
};

// The model as a font when it is exactly a font, else empty.
inline std::shared_ptr<VqModelFont> castToModelFont(const std::shared_ptr<VqModel>& model)
{
    return modelCast<VqModelFont>(model);
}
