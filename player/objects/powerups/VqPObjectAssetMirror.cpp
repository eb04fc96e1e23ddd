#include "objects/powerups/VqPObjectAssetMirror.h"

VqPObjectAssetMirror::VqPObjectAssetMirror(std::shared_ptr<VqModel> model) : VqPObjectAsset(std::move(model))
{
    setTypeFlags(kVqTypeMirror);
}
