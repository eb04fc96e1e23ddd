/*
 * Checks how CCString reads text as int, unsigned, float, double and bool, how it formats text and
 * wraps raw bytes, and how points, sizes and rects are parsed from brace text. A table of texts
 * drives a parameterised test that asks all four main readers about each text at once. The other
 * tests each check a few calls directly.
 */
#include "base/CCString.h"

#include "CleanRun.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// One text and the value each of the four readers must give for it.
struct NumberCase {
    const char* text;
    int asInt;
    unsigned int asUint;
    float asFloat;
    bool asBool;
};

// Malformed or out-of-range text reads as documented in the header: leading number,
// 0 when there is none, integers saturate, non-finite floats read as 0.
const NumberCase kNumberCases[] = {
    {"42", 42, 42u, 42.0f, true},
    {"-7", -7, 0u, -7.0f, true},
    {"  12abc", 12, 0u, 12.0f, true},
    {"3.75", 3, 3u, 3.75f, true},
    {"", 0, 0u, 0.0f, false},
    {"0", 0, 0u, 0.0f, false},
    {"false", 0, 0u, 0.0f, false},
    {"true", 0, 0u, 0.0f, true},
    {"abc", 0, 0u, 0.0f, true},
    {"4294967295", INT_MAX, 4294967295u, 4294967295.0f, true},
    {"99999999999999999999", INT_MAX, UINT_MAX, 1e20f, true},
    {"-99999999999999999999", INT_MIN, 0u, -1e20f, true},
    {"1e999", 1, 1u, 0.0f, true},
    {"nan", 0, 0u, 0.0f, true},
    {"-inf", 0, 0u, 0.0f, true},
};

// Parameterised over NumberCase, so each row of kNumberCases is reported as its own test.
class NumberReading : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberReading, GivesADefinedValue)
{
    const NumberCase& c = GetParam();
    // The text is wrapped once and all four readers are asked. For example, "1e999" gives int 1
    // and uint 1 from its leading digit, but float 0 because the value overflows to infinity.
    const CCString text(c.text);
    EXPECT_EQ(text.intValue(), c.asInt);
    EXPECT_EQ(text.uintValue(), c.asUint);
    EXPECT_FLOAT_EQ(text.floatValue(), c.asFloat);
    // In this table boolValue is false only for "", "0" and "false"; any other text, even "abc",
    // reads as true.
    EXPECT_EQ(text.boolValue(), c.asBool);
}

INSTANTIATE_TEST_SUITE_P(Texts, NumberReading, ::testing::ValuesIn(kNumberCases));

using CCStringTest = CleanRunTest;

TEST_F(CCStringTest, DoublesKeepTheirRangeAndRefuseNonFiniteText)
{
    // 1e300 is out of float range, so this shows doubleValue does not go through a float. 1e999
    // and nan still read as 0.
    EXPECT_DOUBLE_EQ(CCString("1e300").doubleValue(), 1e300);
    EXPECT_DOUBLE_EQ(CCString("-0.125x").doubleValue(), -0.125);
    EXPECT_DOUBLE_EQ(CCString("1e999").doubleValue(), 0.0);
    EXPECT_DOUBLE_EQ(CCString("nan").doubleValue(), 0.0);
}

TEST_F(CCStringTest, FormatsWithoutLengthLimit)
{
    const std::string longText(5000, 'x');
    // A 5000-character argument checks that the result is not cut short. 3000000000 is above
    // INT_MAX, so %u must print it as unsigned.
    CCString* formatted = CCString::createWithFormat("%s-%d-%u", longText.c_str(), -3, 3000000000u);
    EXPECT_TRUE(formatted->getString() == longText + "--3-3000000000");
    // %.3f pads to three decimals, so -2.5 prints as -2.500.
    EXPECT_EQ(ccFormat("{%.3f,%.3f}", 1.0, -2.5), "{1.000,-2.500}");
}

TEST_F(CCStringTest, DataWithZeroBytesKeepsItsLength)
{
    const unsigned char bytes[] = {'a', 0, 'b'};
    // The zero byte in the middle must not end the string, so the length stays 3. A null pointer
    // with a nonzero length gives an empty string.
    CCString* text = CCString::createWithData(bytes, sizeof bytes);
    EXPECT_EQ(text->length(), 3u);
    EXPECT_EQ(CCString::createWithData(nullptr, 10)->length(), 0u);
}

TEST(GeometryTextTest, WellFormedTextsRoundTripThroughTheWrittenForms)
{
    // Spaces around braces and commas are accepted, and the written forms with fixed decimals read
    // back to the same values.
    EXPECT_EQ(CCPointFromString("{1.500,-2.250}"), CCPoint(1.5f, -2.25f));
    EXPECT_EQ(CCPointFromString(" { 3 , 4 } "), CCPoint(3, 4));
    EXPECT_EQ(CCSizeFromString("{640.00,1136.00}"), CCSize(640, 1136));
    EXPECT_EQ(CCRectFromString("{{1.00,2.00},{3.00,4.00}}"), CCRect(1, 2, 3, 4));
    EXPECT_EQ(CCRectFromString("{ {1,2} , {3,4} }"), CCRect(1, 2, 3, 4));
}

TEST(GeometryTextTest, MalformedTextsReadAsZero)
{
    // A wrong brace count, stray text, an extra component or a non-finite number fails the whole
    // parse to zero rather than giving a partial value. A rect text is not a valid point or size.
    for (const char* text : {"", "{}", "{1}", "1,2", "{1,2", "1,2}", "{a,2}", "{1,2,3}", "{1,2}x", "{{1,2},{3,4}}",
                             "{nan,1}", "{1,inf}", "{1e999,0}"}) {
        EXPECT_EQ(CCPointFromString(text), CCPointZero) << text;
        EXPECT_EQ(CCSizeFromString(text), CCSizeZero) << text;
    }
    // Rects need exactly two brace pairs separated by a comma inside one outer pair; anything
    // else, including a nested third level, reads as zero.
    for (const char* text : {"", "{}", "{1,2}", "{{1,2}}", "{{1,2},{3}}", "{{1,2}{3,4}}", "{{1,2},{3,4}", "{{1,2},{3,4}}x",
                             "{{1,2},{3,4},{5,6}}", "{{{1,2},{3,4}}}", "{{1,nan},{3,4}}"}) {
        EXPECT_EQ(CCRectFromString(text), CCRectZero) << text;
    }
}

} // namespace
