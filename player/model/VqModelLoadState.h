// VqModelLoadState: the progress record of the staged loader. File mode walks the
// registered classes and their file numbers; package mode walks the package entries.
// Only `percent` is shared across threads while a load runs.
#pragma once

#include <atomic>
#include <string>
#include <unordered_set>

struct VqModelLoadState {
    static constexpr const char kFirstClassName[] = "VqModelGeneralSettings";
    enum Stage : int { kAttributesStage = 0, kConnectionsStage = 1, kDoneStage = 2 };

    // File mode: the class being loaded; package mode: the entry to load next.
    std::string currentName = kFirstClassName;
    // File mode: the number of the next file to try for the current class.
    unsigned nextId = 0;
    // Class names (file mode) or entry names (package mode) finished in this stage.
    std::unordered_set<std::string> finished;
    int stage = kAttributesStage;
    // Package mode: the next step is the first of its stage.
    bool firstStep = true;
    // Loading progress in percent, shown by the loading bar.
    std::atomic<int> percent{0};

    // Back to the first class of a stage (the stage itself stays).
    void reset();
    // "<current name>.<next id>.attributes.pack" in stage 0, ".connections.pack" in
    // stage 1, empty otherwise.
    std::string fileName() const;
    // Resets and moves to the next stage; reaching the done stage stores 100 percent.
    int nextStage();
};
