// readThroughAsset: how a placement answers for its asset. The placement's asset may be
// unset, missing from the game data or of another class than the placement expects; then
// the answer is the plain value of the getter's type (an empty pointer, false, 0, an
// empty text) instead of a call through an empty pointer.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

template <class Asset, class Result>
Result readThroughAsset(const std::shared_ptr<Asset>& asset, Result (Asset::*getter)() const)
{
    if (asset) {
        return (asset.get()->*getter)();
    }
    if constexpr (std::is_reference_v<Result>) {
        static const std::remove_cvref_t<Result> kNone{};
        return kNone;
    } else {
        return Result{};
    }
}
