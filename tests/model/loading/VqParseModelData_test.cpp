// Model files record by record: attributes records replace the model holding their id,
// connections records link registered models, nil ends a file, and corrupt or hostile
// bytes end in one clear error before anything large is allocated.
#include "LoadingTestSupport.h"

#include "catalogue/settings/VqModelGeneralSettings.h"
#include "model/VqModelFileRecords.h"

#include <optional>

namespace loading_test {
namespace {

// Fixed key indices that SetUp installs, so the hand-built records below can use them directly.
constexpr int kIdIndex = 42;
constexpr int kClassNameIndex = 33;
constexpr int kValueIndex = 10;
constexpr int kUserIdIndex = 50;
constexpr int kChildrenIndex = 60;

// A record with the entries that are given.
std::string record(std::optional<unsigned> id, std::optional<std::string> className,
                   std::optional<std::string> userId = std::nullopt, const std::vector<unsigned>& children = {})
{
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> packer(buffer);
    // The map size counts only the entries present, so each optional can be left out without a bad
    // header.
    packer.pack_map(static_cast<uint32_t>(id.has_value() + className.has_value() + userId.has_value() +
                                          !children.empty()));
    if (id) {
        packer.pack(kIdIndex).pack(*id);
    }
    if (className) {
        packer.pack(kClassNameIndex).pack(*className);
    }
    if (userId) {
        // "User ID" is written as a nested map with its "value", as attributes are packed.
        packer.pack(kUserIdIndex).pack_map(1).pack(kValueIndex).pack(*userId);
    }
    if (!children.empty()) {
        packer.pack(kChildrenIndex).pack(children);
    }
    return std::string(buffer.data(), buffer.size());
}

// A lone msgpack nil, which the parser takes as the end of a file.
const std::string kNil = "\xc0";

void parse(const std::string& bytes, int kind)
{
    // Parses the whole buffer as one file of the given kind.
    controller().parseModelData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), kind);
}

std::string classAt(unsigned id)
{
    const auto model = controller().getModel(id);
    // Gives an empty string when no model holds the id, which is how the unregistered-class case
    // shows a removal.
    return model ? model->className() : "";
}

class ParseModelData : public LoadingTest {
protected:
    void SetUp() override
    {
        LoadingTest::SetUp();
        // Replaces the key list for each test, so the record indices and the parser agree.
        VqMessagePack::setKeys({{"id", kIdIndex}, {"Class Name", kClassNameIndex}, {"value", kValueIndex},
                                {"User ID", kUserIdIndex}, {"children", kChildrenIndex}});
    }
    // Creates a VqModelSdk under `id` and registers it, as an earlier file would have done.
    static std::shared_ptr<VqModel> registerSdk(unsigned id)
    {
        auto model = controller().createModel("VqModelSdk");
        model->setId(id);
        controller().addModel(model);
        return model;
    }
};

TEST_F(ParseModelData, AnAttributesRecordReplacesTheModelHoldingItsIdEvenWhenItMakesNone)
{
    const struct {
        const char* what;
        std::optional<unsigned> id;
        std::optional<std::string> className;
        std::string classAfter;
        bool sameModel;
    } cases[] = {
        {"same class", 5, "VqModelSdk", "VqModelSdk", false},
        {"another class", 5, "VqModelGeneralSettings", "VqModelGeneralSettings", false},
        {"an unregistered class", 5, "NoSuchModel", "", false},
        {"no id", std::nullopt, "VqModelSdk", "VqModelSdk", true},
        {"no class name", 5, std::nullopt, "VqModelSdk", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto held = registerSdk(5);
        parse(record(c.id, c.className), VqModelController::kAttributesFile);

        EXPECT_EQ(classAt(5), c.classAfter);
        EXPECT_EQ(controller().getModel(5) == held, c.sameModel);
        // Clears the controller so every case starts from a single model 5.
        controller().clear();
    }
}

TEST_F(ParseModelData, AGeneralSettingsRecordRenewsTheSettingsOfItsIdOrMovesThemToIt)
{
    const auto settings = VqModelGeneralSettings::sharedInstance();
    settings->setId(1);

    // A settings record for id 1 builds a new settings object in place of the shared one and takes
    // its user id.
    parse(record(1, "VqModelGeneralSettings", "renewed"), VqModelController::kAttributesFile);
    const auto renewed = controller().getModelAs<VqModelGeneralSettings>(1);
    ASSERT_TRUE(renewed);
    EXPECT_NE(renewed, settings);
    EXPECT_EQ(renewed->userId(), "renewed");

    // A settings record with another id moves that same object to id 7, and nothing remains under
    // id 1.
    parse(record(7, "VqModelGeneralSettings", "moved"), VqModelController::kAttributesFile);
    EXPECT_EQ(controller().getModel(7), renewed);
    EXPECT_FALSE(controller().getModel(1));
    EXPECT_EQ(renewed->userId(), "moved");
}

TEST_F(ParseModelData, ConnectionsLinkRegisteredModelsOnlyAndNilEndsTheFile)
{
    const auto parent = registerSdk(5);
    const auto child = registerSdk(6);
    // Record 99 names no registered model, so it is skipped and creates nothing. Record 5 links
    // child 6. The nil ends the file, so the record after it is never read.
    parse(record(99, std::nullopt, std::nullopt, {6}) + record(5, std::nullopt, std::nullopt, {6}) + kNil +
              record(6, std::nullopt, std::nullopt, {5}),
          VqModelController::kConnectionsFile);

    ASSERT_EQ(parent->children().size(), 1u);
    EXPECT_EQ(parent->children().front(), child);
    EXPECT_TRUE(child->children().empty()) << "read past the nil";
    EXPECT_FALSE(controller().getModel(99));
}

std::string bytes(std::initializer_list<int> values)
{
    std::string text;
    for (const int value : values) {
        // Each value is truncated to one byte, which is all the raw headers below need.
        text += static_cast<char>(value);
    }
    return text;
}

TEST_F(ParseModelData, CorruptOrHostileFilesEndInOneErrorAfterTheRecordsBeforeThem)
{
    const std::string good = record(5, "VqModelSdk");
    // Each error gives the offset where the bad record begins, which is just past the good record,
    // then the reason in parentheses.
    const std::string at = "bad data at byte " + std::to_string(good.size()) + " (";
    // Array headers that claim 16384 elements each: within the library's per-container
    // limits for this file, yet together far more elements than it holds.
    std::string claimChain;
    // Eight headers claim 8 × 16384 = 131072 elements in all, while about 20000 nil bytes follow.
    for (int level = 0; level < 8; ++level) {
        claimChain += bytes({0xdc, 0x40, 0x00});
    }
    claimChain += std::string(20000, '\xc0');
    const struct {
        const char* what;
        std::string tail;
        std::string reason;
    } cases[] = {
        {"an array of 2^32-1 elements", bytes({0xdd, 0xff, 0xff, 0xff, 0xff}),
         "containers claim more elements than the file holds)"},
        {"a map of 2^32-1 pairs", bytes({0xdf, 0xff, 0xff, 0xff, 0xff}), "containers claim more elements than the file holds)"},
        {"a string of 2^32-1 bytes", bytes({0xdb, 0xff, 0xff, 0xff, 0xff}), "insufficient bytes)"},
        {"a binary of 2^32-1 bytes", bytes({0xc6, 0xff, 0xff, 0xff, 0xff}), "insufficient bytes)"},
        {"200 nested arrays", std::string(200, '\x91') + kNil, "containers nested too deeply)"},
        {"20 nested arrays", std::string(20, '\x91') + kNil, "depth size overflow)"},
        {"nested claims that add up beyond the file", claimChain, "containers claim more elements than the file holds)"},
        {"a truncated record", good.substr(0, good.size() - 1), "insufficient bytes)"},
        {"a reserved type byte", bytes({0xc1}), "parse error)"},
        {"a record that is not a map", bytes({0x93, 1, 2, 3}), "a record that is not a map)"},
        {"an id that is not an unsigned number", bytes({0x81, kIdIndex, 0xff}), "a value of the wrong type)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // The good record comes first, so the test can check that it was applied before the
            // error.
            parse(good + c.tail, VqModelController::kAttributesFile);
            // Reached only if parsing returned normally.
            ADD_FAILURE() << "no exception";
        } catch (const VqModelFileError& error) {
            EXPECT_EQ(std::string(error.what()), at + c.reason);
        }
        // The record read before the bad bytes stays applied. The error does not undo it.
        EXPECT_EQ(classAt(5), "VqModelSdk") << "the record before the bad one";
        controller().clear();
    }
}

} // namespace
} // namespace loading_test
