/*
 * Pins down the key-list helpers that the package writer and the player share. readKeyIndex turns
 * descrambled text into names indexed by line. makeKeysScrambleTable derives a 64-byte table from
 * a user id, and descrambleKeys applies that table cyclically. unscramblePassword decodes base64
 * in either alphabet and then unscrambles the bytes. The writer tests read Keys.pack back through
 * descrambleKeys and then readKeyIndex, so these cases fix the format that both sides depend on.
 */
#include "model/VqKeysPack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Writes any byte range as lower-case hex, two digits per byte. The cast to unsigned char keeps a
// signed char such as '\xc3' from bringing sign bits into the shift, so it prints c3.
std::string hex(const auto& bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (const auto byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        text += digits[value >> 4];
        text += digits[value & 15];
    }
    return text;
}

// Views the string's bytes without copying. The span is only valid while `text` lives, and every
// caller here passes a named string that outlives the call.
std::span<const unsigned char> asBytes(const std::string& text)
{
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

// `what` labels a failing case. In `names`, an empty string marks an index that a repeated name
// used up.
struct KeyListCase {
    const char* what;
    std::string text;
    std::vector<std::string> names;
};

TEST(ReadKeyIndex, SplitsLinesTheWayTheKeyTableCountsThem)
{
    // Only a line feed ends a line, and an empty line takes no index. A repeat still uses up an
    // index, left empty, so later names keep their count. For example, abc, abc, x gives x index
    // 2.
    const KeyListCase cases[] = {
        {"empty lines take no index", "abc\n\ndef", {"abc", "def"}},
        {"a repeat keeps the first index and uses one up", "abc\nabc\nx", {"abc", "", "x"}},
        {"a carriage return stays in the name", "name\r\nx\n", {"name\r", "x"}},
        {"the last line counts without a line feed", "a\nb", {"a", "b"}},
        {"leading and trailing line feeds", "\n\n\na\n\n", {"a"}},
        {"names are bytes, spaces and all", " Linear Velocity \n\xc3\xa9\n", {" Linear Velocity ", "\xc3\xa9"}},
    };
    for (const KeyListCase& c : cases) {
        EXPECT_EQ(readKeyIndex(c.text), c.names) << c.what;
    }
}

TEST(ReadKeyIndex, RefusesWhatCannotBeAKeyList)
{
    // Each pair holds the input text and the start of the expected runtime_error message.
    const std::pair<std::string, std::string> cases[] = {
        {"", "Keys.pack is empty"},
        {"no line feed anywhere", "Keys.pack has no line feed"},
        {"\n\n\n", "Keys.pack holds no key name"},
    };
    for (const auto& [text, message] : cases) {
        try {
            readKeyIndex(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::runtime_error& error) {
            // rfind(message, 0) == 0 tests for a prefix, so the thrown message may carry more text
            // after the expected start.
            EXPECT_EQ(std::string(error.what()).rfind(message, 0), 0u) << error.what();
        }
    }
}

TEST(KeysScramble, TableIsTwoSha256OfTheUserId)
{
    // SHA-256("Keys.pack/0demo-user") || SHA-256("Keys.pack/1demo-user"), from Python's hashlib.
    EXPECT_EQ(hex(makeKeysScrambleTable("demo-user")),
              "c4bb8fcce033fcb43209feb02b08879399f41ecea8a319c32991fb672681843"
              "515b9196e1ab06f1c358cd065792f0bfd21dd48c8163158d28fc0680735d75822");
}

TEST(KeysScramble, DescramblingWrapsTheTableEvery64Bytes)
{
    // The zero input makes the output equal the table itself, so it can be compared byte by byte.
    const auto table = makeKeysScrambleTable("user");
    const std::vector<unsigned char> zeros(130, 0);
    const std::string plain = descrambleKeys(zeros, "user");
    ASSERT_EQ(plain.size(), zeros.size());
    // With 130 bytes and a 64-byte table, bytes 64 and 128 must repeat table[0]. That proves the
    // table wraps rather than running out.
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(static_cast<unsigned char>(plain[i]), table[i % 64]) << i;
    }
    const std::string text = "value\nid\n";
    const std::string scrambled = descrambleKeys(asBytes(text), "user");
    // Applying the same call twice must restore the text, and applying it once must change it.
    // Scrambling and descrambling are therefore one operation.
    EXPECT_NE(scrambled, text);
    EXPECT_EQ(descrambleKeys(asBytes(scrambled), "user"), text);
}

TEST(UnscramblePassword, StoredStartUpTextGivesFifteenNonZeroBytes)
{
    const std::string password = unscramblePassword("__QISZPOQ_UPLAIFAY__");
    EXPECT_EQ(hex(password), "a5182bf9439ed47edff84e4214195c");
    // The 15 unscrambled bytes must hold no zero byte.
    EXPECT_EQ(std::count(password.begin(), password.end(), '\0'), 0);
}

TEST(UnscramblePassword, AcceptsBothAlphabetsWithOrWithoutPadding)
{
    // '/' and '_' decode alike, as do '+' and '-', so standard and URL-safe base64 give the same
    // bytes. Trailing '=' padding is optional.
    EXPECT_EQ(unscramblePassword("//QISZPOQ/UPLAIFAY//"), unscramblePassword("__QISZPOQ_UPLAIFAY__"));
    EXPECT_EQ(unscramblePassword("+-"), unscramblePassword("-+"));
    EXPECT_EQ(unscramblePassword("QUI="), unscramblePassword("QUI"));
    EXPECT_EQ(unscramblePassword("QUJDRA=="), unscramblePassword("QUJDRA"));
    // The expected value shows each decoded byte XOR-ed with a byte chosen by its position: 0x5a
    // for the first and 0x3c for the second.
    EXPECT_EQ(hex(unscramblePassword("QUI")), hex(std::string{'A' ^ 0x5a, 'B' ^ 0x3c}));
    // Empty input decodes to empty output rather than throwing.
    EXPECT_EQ(unscramblePassword(""), "");
}

TEST(UnscramblePassword, RejectsTextThatIsNotBase64)
{
    // Each of these must throw invalid_argument: a lone character, too much padding, padding
    // before data, a space, and a character in neither alphabet.
    for (const char* text : {"Q", "QUI==", "QU===", "QU=I", "QU I", "QU*I"}) {
        EXPECT_THROW(unscramblePassword(text), std::invalid_argument) << text;
    }
}

} // namespace
