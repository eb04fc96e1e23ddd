/*
 * Describes the URL button and the Facebook button. The URL button adds a single "URL" attribute.
 * The Facebook button adds a "Facebook ID" and shows the same m_url member as "Facebook URL". Each
 * uses its own static table: create on named construction, bind on copy.
 */
#include "catalogue/buttons/VqModelObjectButtonUrl.h"

const auto& VqModelObjectButtonUrl::attributeTable()
{
    static const VqAttributeTable table{
        vqAttribute(&VqModelObjectButtonUrl::m_url, "URL"),
    };
    return table;
}

VqModelObjectButtonUrl::VqModelObjectButtonUrl(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelObjectButtonUrl::VqModelObjectButtonUrl(const VqModelObjectButtonUrl& source) : VqModelClass(source)
{
    attributeTable().bind(*this);
}

const auto& VqModelObjectButtonFacebook::attributeTable()
{
    static const VqAttributeTable table{
        vqAttribute(&VqModelObjectButtonFacebook::m_facebookId, "Facebook ID"),
        vqRenamed(&VqModelObjectButtonFacebook::m_url, "Facebook URL"),
    };
    return table;
}

VqModelObjectButtonFacebook::VqModelObjectButtonFacebook(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelObjectButtonFacebook::VqModelObjectButtonFacebook(const VqModelObjectButtonFacebook& source)
    : VqModelClass(source)
{
    attributeTable().bind(*this);
}
