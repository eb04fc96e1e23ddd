// The small menu buttons that hand their press to the platform: the link button opens
// its "URL", the social-page button its "Facebook URL" with its "Facebook ID", and the
// consent button withdraws the player's ad consent. This desktop opens nothing. None of
// them runs the plain button's activation.
#pragma once

#include "objects/widgets/VqPObjectButton.h"

class VqPObjectButtonUrl : public VqPObjectButton {
public:
    static VqPObjectButtonUrl* create(CCNode* normalImage, CCNode* selectedImage, CCNode* disabledImage);
    void activate() override;
};

class VqPObjectButtonFacebook : public VqPObjectButton {
public:
    static VqPObjectButtonFacebook* create(CCNode* normalImage, CCNode* selectedImage, CCNode* disabledImage);
    void activate() override;
};

class VqPObjectButtonRevokeConsent : public VqPObjectButton {
public:
    static VqPObjectButtonRevokeConsent* create(CCNode* normalImage, CCNode* selectedImage, CCNode* disabledImage);
    void activate() override;
};
