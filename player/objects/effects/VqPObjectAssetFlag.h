// VqPObjectAssetFlag: a cloth of 20 columns, fixed to its pole at the node's origin,
// whose wave travels along it with time and grows towards the free end.
#pragma once

#include "objects/base/VqPObjectAsset.h"

class CCTexture2D;
class VqModelObjectFlag;

class VqPObjectAssetFlag : public VqPObjectAsset {
public:
    static constexpr int kColumns = 20;
    static constexpr int kVertices = 2 * kColumns;

    explicit VqPObjectAssetFlag(std::shared_ptr<VqModel> model);
    ~VqPObjectAssetFlag() override;

    void update(float dt) override;
    void draw() override;
    CCRect boundingRect() override;

    // Fills the cloth's kVertices vertices and texture coordinates, in the node's space.
    void buildCloth(CCPoint* vertices, CCPoint* texCoords) const;
    float phase() const { return m_phase; }

private:
    std::shared_ptr<VqModelObjectFlag> m_flag;
    CCTexture2D* m_texture = nullptr;
    float m_phase = 0.0f;
};
