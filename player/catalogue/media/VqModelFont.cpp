/*
 * Builds the font's .fnt path from the model id and makes counter labels from it, falling back to
 * a fontless label when the file fails.
 */
#include "catalogue/media/VqModelFont.h"

#include "catalogue/media/VqMediaFallback.h"
#include "catalogue/media/VqMediaPath.h"
#include "services/VqLog.h"

#include "labels/CCLabelBMFont.h"

std::string VqModelFont::fontPath() const
{
    return mediaPath(VqMediaKind::kFont, id(), ".fnt");
}

CCLabelBMFont* VqModelFont::createLabel() const
{
    const std::string path = fontPath();
    auto* label = new CCLabelBMFont();
    if (!label->initWithString("0", path, kCCLabelAutomaticWidth, kCCTextAlignmentLeft, CCPointZero)) {
        label->release();
        VqLog("VqModelFont::createLabel - the font %s cannot be used; its label stays empty", path.c_str());
        label = emptyLabel();
        // Retained so the caller owns one reference on both paths, as with the new label.
        label->retain();
    }
    label->setAlignment(kCCTextAlignmentLeft);
    label->setAnchorPoint(CCPoint(0.0f, 0.5f));
    return label;
}
