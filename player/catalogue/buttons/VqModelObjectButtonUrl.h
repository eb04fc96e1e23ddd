// VqModelObjectButtonUrl: a button that opens a web page ("URL"), and its Facebook
// form, which opens a page ("Facebook URL") or a Facebook profile ("Facebook ID"). The
// Facebook button's kind test skips the URL button: code that looks for URL buttons
// never takes a Facebook button for one.
#pragma once

#include "catalogue/buttons/VqModelObjectButton.h"

#include <string>

class VqModelObjectButtonUrl : public VqModelClass<VqModelObjectButtonUrl, VqModelObjectButton> {
public:
    static constexpr const char kClassName[] = "VqModelObjectButtonUrl";

    explicit VqModelObjectButtonUrl(const std::string& name = "Url Button");
    VqModelObjectButtonUrl(const VqModelObjectButtonUrl& source);

    const std::string& url() const { return attributeValue(m_url); }

protected:
    VqAttributeString* m_url = nullptr;

private:
    static const auto& attributeTable();
};

class VqModelObjectButtonFacebook
    : public VqModelClass<VqModelObjectButtonFacebook, VqModelObjectButtonUrl, VqModelObjectButton> {
public:
    static constexpr const char kClassName[] = "VqModelObjectButtonFacebook";

    explicit VqModelObjectButtonFacebook(const std::string& name = "Facebook Button");
    VqModelObjectButtonFacebook(const VqModelObjectButtonFacebook& source);

    const std::string& facebookId() const { return attributeValue(m_facebookId); }

private:
    static const auto& attributeTable();

    VqAttributeString* m_facebookId = nullptr;
};
