/*
 * Declares the path's attributes once in a static table and keeps its point list beside them,
 * outside the table. A new path creates its attributes through that table and a copy binds them,
 * so the member pointers refer to each object's own attributes. Both persisted forms write the
 * base class's keys first and then the points under "points", and both read forms restore the base
 * first.
 */
#include "catalogue/fieldobjects/VqModelObjectPath.h"

#include "catalogue/VqDecimalText.h"
#include "model/VqMessagePack.h"

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"

namespace {

const VqKeyName kPoints("points");

} // namespace

const auto& VqModelObjectPath::attributeTable()
{
    // Built once on the first call and shared by every path; Search Radius, Speed and Attraction
    // Force start at 50, with Attraction Force held in 0 to 100, and Keep Velocity starts on.
    static const VqAttributeTable table{
        vqAttribute(&VqModelObjectPath::m_searchRadius, "Search Radius", 50.0f),
        vqAttribute(&VqModelObjectPath::m_speed, "Speed", 50.0f),
        vqAttribute(&VqModelObjectPath::m_attractionForce, "Attraction Force", 50.0f).range(0.0f, 100.0f),
        vqAttribute(&VqModelObjectPath::m_keepVelocity, "Keep Velocity", true),
        vqAttribute(&VqModelObjectPath::m_imageDirection, "Image Direction"),
        vqAttribute(&VqModelObjectPath::m_playMode, "Play Mode"),
        vqAttribute(&VqModelObjectPath::m_affectedAsset, "Affected Asset"),
        vqAttribute(&VqModelObjectPath::m_objectAsset, "Object Asset"),
        vqAttribute(&VqModelObjectPath::m_imageTransition, "Image Transition"),
    };
    return table;
}

VqModelObjectPath::VqModelObjectPath(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelObjectPath::VqModelObjectPath(const VqModelObjectPath& source)
    : VqModelClass(source), m_points(source.m_points)
{
    attributeTable().bind(*this);
}

void VqModelObjectPath::collectKeys() const
{
    VqModelClass::collectKeys();
    VqMessagePack::collectKey(kPoints);
}

void VqModelObjectPath::pack(VqMessagePack& map) const
{
    VqModelClass::pack(map);
    map.set(kPoints, m_points);
}

void VqModelObjectPath::unpack(const VqMessagePack& map)
{
    VqModelClass::unpack(map);
    map.read(kPoints, m_points);
}

CCDictionary* VqModelObjectPath::dictionary() const
{
    CCDictionary* dictionary = VqModelClass::dictionary();
    // Reserves one slot per point so the loop below adds without growing the array.
    CCArray* points = CCArray::createWithCapacity(static_cast<unsigned>(m_points.size()));
    for (const CCPoint& point : m_points) {
        // For example, the point (1.5, -2) is written as "{1.500,-2.000}", the form
        // CCPointFromString reads back below.
        points->addObject(CCString::createWithFormat("{%.3f,%.3f}", point.x, point.y));
    }
    dictionary->setObject(points, kPoints);
    return dictionary;
}

void VqModelObjectPath::initWithDictionary(CCDictionary* dictionary)
{
    VqModelClass::initWithDictionary(dictionary);
    // With no dictionary, or when "points" is missing or is no array, the points are left as they
    // were.
    auto* points = dictionary ? dynamic_cast<CCArray*>(dictionary->objectForKey(kPoints)) : nullptr;
    if (!points) {
        return;
    }
    for (CCObject* entry : *points) {
        auto* text = dynamic_cast<CCString*>(entry);
        if (!text) {
            // Points already appended before a non-text entry are kept.
            return;
        }
        // New points are added after any already held, since the list is not cleared first.
        m_points.push_back(CCPointFromString(text->getString()));
    }
}

int VqModelObjectPath::objectAssetId() const
{
    // The "Object Asset" text is turned into an int by numberFromText.
    return numberFromText<int>(attributeValue(m_objectAsset));
}
