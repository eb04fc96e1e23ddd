// VqModelObjectPath: a path of the game field: a list of points (relative to the path's
// position) along which it moves the objects it catches within "Search Radius", or
// pulls them with "Attraction Force" (percent), played once, looping or back and forth
// ("kPlayModeSingle", "kPlayModeLoop", "kPlayModePingPong"). It affects all objects,
// assets or characters ("kAll", "kAssets", "kCharacter"); "Object Asset" names the
// asset that follows it. The points are the model's own: written under "points".
#pragma once

#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/assets/VqModelObjectAsset.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeString.h"

#include "base/CCGeometry.h"

#include <string>
#include <vector>

class VqModelObjectPath : public VqModelClass<VqModelObjectPath, VqModelObjectAsset> {
public:
    static constexpr const char kClassName[] = "VqModelObjectPath";
    static constexpr CCSize kMarkerSize{30.0f, 30.0f};

    explicit VqModelObjectPath(const std::string& name = "Path");
    // Copies the points too.
    VqModelObjectPath(const VqModelObjectPath& source);

    // The base keys, then "points".
    void collectKeys() const override;
    // The base, then "points": an array of [x, y] arrays.
    void pack(VqMessagePack& map) const override;
    // The base, then "points" replaces the points when the record holds it.
    void unpack(const VqMessagePack& map) override;
    // The base, then "points" as "{x,y}" texts (three decimals).
    CCDictionary* dictionary() const override;
    // The base, then the "points" texts are appended, up to the first that is no text.
    void initWithDictionary(CCDictionary* dictionary) override;
    CCSize contentSize(float) const override { return kMarkerSize; }

    const std::vector<CCPoint>& points() const { return m_points; }

    float searchRadius() const { return attributeValue(m_searchRadius); }
    float speed() const { return attributeValue(m_speed); }
    float attractionForce() const { return attributeValue(m_attractionForce); }
    bool keepVelocity() const { return attributeValue(m_keepVelocity); }
    bool imageDirection() const { return attributeValue(m_imageDirection); }
    const std::string& playMode() const { return attributeValue(m_playMode); }
    const std::string& affectedAsset() const { return attributeValue(m_affectedAsset); }
    // The id in "Object Asset"; 0 when it holds no number.
    int objectAssetId() const;
    const std::string& imageTransition() const { return attributeValue(m_imageTransition); }

private:
    static const auto& attributeTable();

    std::vector<CCPoint> m_points;
    VqAttributeFloat* m_searchRadius = nullptr;
    VqAttributeFloat* m_speed = nullptr;
    VqAttributeFloat* m_attractionForce = nullptr;
    VqAttributeBool* m_keepVelocity = nullptr;
    VqAttributeBool* m_imageDirection = nullptr;
    VqAttributeStringList* m_playMode = nullptr;
    VqAttributeStringList* m_affectedAsset = nullptr;
    VqAttributeStringList* m_objectAsset = nullptr;
    VqAttributeStringList* m_imageTransition = nullptr;
};
