/*
 * Compares a drawn frame with a stored PNG, or rewrites that PNG when VQ_UPDATE_REFERENCES is "1".
 * The comparison decodes the reference, requires the same width and height, and counts the pixels
 * whose red, green or blue channel is off by more than the tolerance. It fails only when that
 * count exceeds one pixel in kDifferingShare, and then saves the failing frame under the build
 * folder.
 */
#include "ReferencePicture.h"

#include "textures/CCImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr int kChannelTolerance = 24;
// One pixel in this many may differ beyond the tolerance.
constexpr std::size_t kDifferingShare = 200;

bool updatingReferences()
{
    const char* update = std::getenv("VQ_UPDATE_REFERENCES");
    // Only exactly "1" turns updating on; "true" or "0" compare as usual.
    return update != nullptr && std::string(update) == "1";
}

std::size_t differingPixels(const std::vector<unsigned char>& actual, const std::vector<unsigned char>& expected)
{
    std::size_t differing = 0;
    // Alpha is skipped, and a pixel counts once however many of its channels differ.
    for (std::size_t i = 0; i < actual.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            // The bytes are promoted to int, so the difference can be negative before abs takes
            // it.
            if (std::abs(actual[i + c] - expected[i + c]) > kChannelTolerance) {
                ++differing;
                break;
            }
        }
    }
    return differing;
}

} // namespace

void expectMatchesReference(const CCFrameImage& frame, const std::string& folder, const std::string& name)
{
    const std::filesystem::path reference = std::filesystem::path(VQ_TEST_FIXTURES_DIR) / folder / name;
    if (updatingReferences()) {
        std::filesystem::create_directories(reference.parent_path());
        ASSERT_TRUE(frame.saveToPNG(reference.string()));
        return;
    }
    std::ifstream in(reference, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    CCImage expected;
    std::string error;
    ASSERT_TRUE(expected.initWithImageData(bytes.data(), bytes.size(), error)) << reference << ": " << error;
    // The sizes are checked first because differingPixels walks the expected pixels by the actual
    // frame's size.
    ASSERT_EQ(expected.getWidth(), frame.getWidth());
    ASSERT_EQ(expected.getHeight(), frame.getHeight());
    const std::size_t differing = differingPixels(frame.getPixels(), expected.getData());
    const std::size_t pixels = frame.getPixels().size() / 4;
    // Multiplying avoids integer division: a 256 x 256 frame has 65536 pixels, so 327 differing
    // pass (65400) and 328 fail (65600).
    if (differing * kDifferingShare > pixels) {
        const std::filesystem::path failures = std::filesystem::path(VQ_BINARY_DIR) / "reference-failures" / folder;
        std::filesystem::create_directories(failures);
        frame.saveToPNG((failures / name).string());
        ADD_FAILURE() << folder << "/" << name << ": " << differing << " of " << pixels
                      << " pixels differ; the frame is in " << (failures / name);
    }
}
