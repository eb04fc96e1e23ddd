// VqModelScreenScene: the game field as the editor defines it: a screen with the
// field's physics (gravity, time warp, friction, bounce), speed, camera, deletion
// thresholds and object frame, built from level sections (its children that are level
// sections, in the order they were added). A forced-movement or deletion-threshold
// component among its children replaces the field's own speed or thresholds.
#pragma once

#include "catalogue/VqCachedChildModel.h"
#include "catalogue/VqChildListModel.h"
#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/behaviour/VqModelComponentDeletionThreshold.h"
#include "catalogue/behaviour/VqModelComponentForcedMovement.h"
#include "catalogue/screens/VqModelLevelSection.h"
#include "catalogue/screens/VqModelScreen.h"
#include "model/VqAttributeEnum.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributePoint.h"
#include "model/VqAttributeSimpleValues.h"

#include "base/CCGeometry.h"

#include <memory>
#include <string>
#include <vector>

class VqModelScreenScene
    : public VqModelClass<VqModelScreenScene,
                          VqCachedChildModel<VqChildListModel<VqModelScreen, VqModelLevelSection,
                                                              &modelCast<VqModelLevelSection>>,
                                             VqModelComponentForcedMovement, VqModelComponentDeletionThreshold>,
                          VqModelScreen> {
public:
    static constexpr const char kClassName[] = "VqModelScreenScene";

    // The game field of that key, made and registered when missing.
    static std::shared_ptr<VqModelScreenScene> findByName(const std::string& key);

    explicit VqModelScreenScene(const std::string& name = "");
    VqModelScreenScene(const VqModelScreenScene& source);

    // Once every child is linked, the first forced-movement and deletion-threshold
    // components in child order are the ones that count.
    void unpackConnections(const VqMessagePack& map) override;
    void initConnectionsWithDictionary(CCDictionary* dictionary) override;
    // A deep copy keeps one character model per Z Depth: the characters in the groups of
    // the other sections become the init section's characters of the same depth.
    void copyChildrenFrom(const std::shared_ptr<VqModel>& source, bool deep, bool registerCopies,
                          bool silent) override;

    // Also true for a direct child of one of its level sections.
    bool containsModel(const std::shared_ptr<VqModel>& model) const override;
    // The screen's own objects, then those of each level section.
    std::vector<std::shared_ptr<VqModelObject>> objects() const override;

    const std::vector<std::shared_ptr<VqModelLevelSection>>& levelSections() const { return typedChildren(); }
    // The first level section marked "Init Section", or empty.
    std::shared_ptr<VqModelLevelSection> initLevelSection() const;
    const std::shared_ptr<VqModelComponentForcedMovement>& forcedMovement() const
    {
        return cachedChild<VqModelComponentForcedMovement>();
    }
    const std::shared_ptr<VqModelComponentDeletionThreshold>& deletionThreshold() const
    {
        return cachedChild<VqModelComponentDeletionThreshold>();
    }

    const CCPoint& gravity() const { return attributeValue(m_gravity); }
    float timeWarp() const { return attributeValue(m_timeWarp); }
    // The forced-movement component's values when there is one.
    float gameSpeedMin() const;
    float gameSpeedMax() const;
    float speedIncrease() const;
    float friction() const { return attributeValue(m_friction); }
    float velocityDrag() const { return attributeValue(m_velocityDrag); }
    float bounce() const { return attributeValue(m_bounce); }
    float scoreMultiplier() const { return attributeValue(m_scoreMultiplier); }
    // Degrees.
    float gameDirection() const { return attributeValue(m_gameDirection); }
    float cameraSmooth() const { return attributeValue(m_cameraSmooth); }
    bool alignCameraBorders() const { return attributeValue(m_alignCameraBorders); }
    // The deletion-threshold component's values when there is one; points.
    float backDeletionThreshold() const;
    float sidesDeletionThreshold() const;
    const CCRect& objectFrameRect() const { return attributeValue(m_objectFrameRect); }
    // What the camera does at edge 0 to 3 of the object frame (VqObjectFrameEdgeState);
    // 0 for any other edge.
    int objectFrameState(unsigned edge) const;

private:
    static const auto& attributeTable();
    void shareInitCharacters();

    VqAttributePoint* m_gravity = nullptr;
    VqAttributeFloat* m_timeWarp = nullptr;
    VqAttributeFloat* m_gameSpeedMin = nullptr;
    VqAttributeFloat* m_gameSpeedMax = nullptr;
    VqAttributeFloat* m_speedIncrease = nullptr;
    VqAttributeFloat* m_friction = nullptr;
    VqAttributeFloat* m_velocityDrag = nullptr;
    VqAttributeFloat* m_bounce = nullptr;
    VqAttributeFloat* m_scoreMultiplier = nullptr;
    VqAttributeFloat* m_gameDirection = nullptr;
    VqAttributeFloat* m_cameraSmooth = nullptr;
    VqAttributeBool* m_alignCameraBorders = nullptr;
    VqAttributeFloat* m_backDeletionThreshold = nullptr;
    VqAttributeFloat* m_sidesDeletionThreshold = nullptr;
    VqAttributeRect* m_objectFrameRect = nullptr;
    VqAttributeFrameEdgeState* m_objectFrameState1 = nullptr;
    VqAttributeFrameEdgeState* m_objectFrameState2 = nullptr;
    VqAttributeFrameEdgeState* m_objectFrameState3 = nullptr;
    VqAttributeFrameEdgeState* m_objectFrameState4 = nullptr;
};

// The first live parent of `model` that is exactly a screen-scene model, or empty.
std::shared_ptr<VqModelScreenScene> parentScreenScene(const VqModel& model);
