/*
 * Steps the staged loader: reset rewinds within a stage, fileName names the current file, and
 * nextStage advances the stage and marks completion.
 */
#include "model/VqModelLoadState.h"

void VqModelLoadState::reset()
{
    currentName = kFirstClassName;
    nextId = 0;
    finished = std::unordered_set<std::string>(8);
    firstStep = true;
}

std::string VqModelLoadState::fileName() const
{
    // std::to_string never groups digits, whatever the locale.
    const char* suffix = stage == kAttributesStage    ? ".attributes.pack"
                         : stage == kConnectionsStage ? ".connections.pack"
                                                      : nullptr;
    // Example: VqModelGeneralSettings, nextId 2, stage 0 gives
    // "VqModelGeneralSettings.2.attributes.pack".
    return suffix ? currentName + "." + std::to_string(nextId) + suffix : std::string();
}

int VqModelLoadState::nextStage()
{
    reset();
    ++stage;
    if (stage == kDoneStage) {
        percent.store(100);
    }
    return stage;
}
