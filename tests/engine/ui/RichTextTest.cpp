/*
 * Feeds marked-up strings to RichText::Parse and compares the coloured runs it returns with a
 * table. Each table row becomes one test, which also checks that the plain text equals the runs
 * joined in order.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

using namespace engine;
using namespace engine::ui;

namespace {

struct RichCase {
    const char* name;
    const char* text;
    std::vector<TextRun> expected;
};

// GoogleTest finds this overload by argument lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const RichCase& c, std::ostream* os) { *os << c.name; }

class RichTextColours : public ::testing::TestWithParam<RichCase> {};

// The half alpha shows that a tag's alpha is multiplied by the base: an opaque red tag has to come
// out at 0.5.
const Color kBase{1, 1, 1, 0.5f};
const Color kRedHalf{1, 0, 0, 0.5f};
const Color kBlueHalf{0, 0, 1, 0.5f};
const Color kGreenHalf{0, 1, 0, 0.5f};

TEST_P(RichTextColours, SplitIntoColouredRuns) {
    std::vector<TextRun> runs;
    std::string plain;
    RichText::Parse(GetParam().text, kBase, runs, plain);
    // Stops the test on a mismatch, since the loop indexes the expected runs by the parsed count.
    ASSERT_EQ(runs.size(), GetParam().expected.size());
    std::string joined;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, GetParam().expected[i].text) << "run " << i;
        EXPECT_EQ(runs[i].color, GetParam().expected[i].color) << "run " << i;
        joined += runs[i].text;
    }
    EXPECT_EQ(plain, joined);
}

// Neighbouring text of one colour is expected as a single run, so a malformed tag does not split
// the text around it.
INSTANTIATE_TEST_SUITE_P(
    Table, RichTextColours,
    ::testing::Values(
        RichCase{"Plain", "no tags", {{"no tags", kBase}}},
        RichCase{"KillLineWithQuotedValues", "<color='#ff0000'>Rex</color>><color='#0000ff'>Ann</color>",
                 {{"Rex", kRedHalf}, {">", kBase}, {"Ann", kBlueHalf}}},
        RichCase{"BareAndDoubleQuotedAndNamed", "<color=#00FF00>a</color><color=\"#ff0000\">b</color><color=blue>c</color>",
                 {{"a", kGreenHalf}, {"b", kRedHalf}, {"c", kBlueHalf}}},
        RichCase{"NestedTagsRestoreTheOuterColour", "<color=red>x<color=blue>y</color>z</color>",
                 {{"x", kRedHalf}, {"y", kBlueHalf}, {"z", kRedHalf}}},
        RichCase{"AlphaOfTheTagMultipliesTheBase", "<color=#ff000080>f</color>", {{"f", Color(1, 0, 0, 128.f / 255.f * 0.5f)}}},
        RichCase{"MalformedTagsStayText", "a < b <color=#zzzzzz>c</color> <color=#ff0000",
                 {{"a < b <color=#zzzzzz>c</color> <color=#ff0000", kBase}}},
        RichCase{"UnclosedTagColoursTheRest", "<color=red>rest", {{"rest", kRedHalf}}},
        RichCase{"EmptyText", "", {}}));

}  // namespace
