// VqModelSound: one sound of the game (music or effect); its mp3 file is named after
// the model id. Buttons, screens, assets and components refer to it.
#pragma once

#include "model/VqModelClass.h"

#include <string>

class VqModelSound : public VqModelClass<VqModelSound, VqModel> {
public:
    static constexpr const char kClassName[] = "VqModelSound";

    explicit VqModelSound(const std::string& name = "") : VqModelClass(name) {}
    VqModelSound(const VqModelSound& source) = default;

    virtual std::string soundPath() const;
};
