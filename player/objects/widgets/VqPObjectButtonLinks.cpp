/*
 * Each activation casts the model to its own button model class and hands the link to the shared
 * services, or withdraws ad consent. When a needed value is empty, it logs instead of opening.
 */
#include "objects/widgets/VqPObjectButtonLinks.h"

#include "objects/widgets/VqButtonCreation.h"

#include "catalogue/buttons/VqModelObjectButtonKinds.h"
#include "catalogue/buttons/VqModelObjectButtonUrl.h"
#include "model/VqModel.h"
#include "services/VqAdController.h"
#include "services/VqLog.h"
#include "services/VqServices.h"

VqPObjectButtonUrl* VqPObjectButtonUrl::create(CCNode* normalImage, CCNode* selectedImage, CCNode* disabledImage)
{
    return initCreatedButton(new VqPObjectButtonUrl(), normalImage, selectedImage, disabledImage);
}

void VqPObjectButtonUrl::activate()
{
    // A model of another class casts to none and is reported the same as an empty link.
    const auto link = modelCast<VqModelObjectButtonUrl>(model());
    if (link && !link->url().empty()) {
        VqServices::sharedInstance()->openUrl(link->url());
    } else {
        VqLog("Button URL is empty");
    }
}

VqPObjectButtonFacebook* VqPObjectButtonFacebook::create(CCNode* normalImage, CCNode* selectedImage,
                                                         CCNode* disabledImage)
{
    return initCreatedButton(new VqPObjectButtonFacebook(), normalImage, selectedImage, disabledImage);
}

void VqPObjectButtonFacebook::activate()
{
    const auto page = modelCast<VqModelObjectButtonFacebook>(model());
    // Both the page link and its ID must be non-empty.
    if (page && !page->url().empty() && !page->facebookId().empty()) {
        VqServices::sharedInstance()->openFacebookPage(page->url(), page->facebookId());
    } else {
        VqLog("Facebook button URL and ID is empty");
    }
}

VqPObjectButtonRevokeConsent* VqPObjectButtonRevokeConsent::create(CCNode* normalImage, CCNode* selectedImage,
                                                                   CCNode* disabledImage)
{
    return initCreatedButton(new VqPObjectButtonRevokeConsent(), normalImage, selectedImage, disabledImage);
}

void VqPObjectButtonRevokeConsent::activate()
{
    // The model is not read; any press withdraws consent.
    VqAdController::sharedInstance()->revokeConsent();
}
