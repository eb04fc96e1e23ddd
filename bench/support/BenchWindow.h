// The game window at 1136 x 640 on the director, which steps a fixed kStep (BenchRun.h)
// a frame (the loop is not paced), with a media folder of its own as the file search root.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

class CCEGLView;

namespace vqbench {

constexpr int kFrameWidth = 1136;
constexpr int kFrameHeight = 640;

class BenchWindow {
public:
    // Makes the folder `folderName` below the temporary directory; false, with the
    // benchmark skipped, when there is no display or no window.
    bool open(benchmark::State& state, const std::string& folderName);

    const std::filesystem::path& media() const { return m_media; }

    // Ends the director after one last frame, drains the autorelease pool, clears the
    // search root and removes the media folder.
    void close();

private:
    CCEGLView* m_view = nullptr;
    std::filesystem::path m_media;
};

} // namespace vqbench
