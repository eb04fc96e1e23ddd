// VqPObjectAssetMirror: a mirror of the game field, which the field draws again around
// its reflection pass. So far the passes draw nothing; the reflection comes with the
// mirror's own behaviour.
#pragma once

#include "objects/base/VqPObjectAsset.h"

class VqPObjectAssetMirror : public VqPObjectAsset {
public:
    explicit VqPObjectAssetMirror(std::shared_ptr<VqModel> model);

    virtual void beginReflectionPass() {}
    virtual void endReflectionPass() {}
};
