/*
 * Checks how marked-up text becomes styled runs and how those runs are laid out as lines of
 * glyphs. The markup tests compare the text, style and link index of each run; the layout tests
 * rebuild strings from the placed glyphs, so a wrong break shows as a wrong word. Expected widths
 * and heights are mostly taken from MeasureText and the font's line height, not written as
 * constants, so they follow the font in use. The last test joins both halves by finding a link
 * from a point in the laid-out block.
 */
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine::ui;

// A line holds no text of its own: `first` and `count` mark its range in the block's shared glyph
// list. Code points are gathered first and encoded once, so letters outside ASCII come back whole.
std::string LineText(const TextBlock& block, const TextLine& line) {
    std::u32string letters;
    for (std::size_t i = line.first; i < line.first + line.count; ++i) letters += block.glyphs[i].codepoint;
    return EncodeUtf8(letters);
}

std::vector<std::string> Lines(const TextBlock& block) {
    std::vector<std::string> lines;
    for (const auto& line : block.lines) lines.push_back(LineText(block, line));
    return lines;
}

TEST(RichText, ReadsTagsIntoStyledRuns) {
    TextStyle base;
    base.size = 20;
    const Markup markup = ParseMarkup(
        "5% <color=green>+1%</color> <b>big <i>bold</i></b> <size=150%>x</size><link=\"shop\">buy</link>",
        base);
    ASSERT_EQ(markup.Plain(), "5% +1% big bold xbuy");
    struct Expected {
        std::string text;
        bool bold, italic;
        float size;
        int link;
    };
    // A run ends wherever the style changes, so the spaces between tags are runs of their own,
    // back in the base style. 150% is taken of the base size: 20 * 1.5 = 30. A link of -1 means
    // none; 0 is the index of "shop" in markup.links.
    const std::vector<Expected> expected = {{"5% ", false, false, 20, -1}, {"+1%", false, false, 20, -1},
                                            {" ", false, false, 20, -1},   {"big ", true, false, 20, -1},
                                            {"bold", true, true, 20, -1},  {" ", false, false, 20, -1},
                                            {"x", false, false, 30, -1},   {"buy", false, false, 20, 0}};
    // Must stop the test on a mismatch, because the loop below indexes the runs by the expected
    // count.
    ASSERT_EQ(markup.runs.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(markup.runs[i].text, expected[i].text);
        EXPECT_EQ(markup.runs[i].style.bold, expected[i].bold);
        EXPECT_EQ(markup.runs[i].style.italic, expected[i].italic);
        EXPECT_FLOAT_EQ(markup.runs[i].style.size, expected[i].size);
        EXPECT_EQ(markup.runs[i].style.link, expected[i].link);
    }
    EXPECT_EQ(markup.runs[1].style.color, *ParseColor("green"));
    EXPECT_EQ(markup.runs[2].style.color, base.color);
    EXPECT_EQ(markup.links, std::vector<std::string>{"shop"});
}

TEST(RichText, KeepsWhatIsNotAWellFormedTagAsText) {
    struct Case {
        std::string text, plain;
    };
    // In each case input and output are equal: a bad value, an unknown name, a stray closing tag
    // or a missing bracket leaves the characters in place. Nothing is dropped and no error is
    // raised.
    for (const auto& [text, plain] : std::vector<Case>{{"a < b > c", "a < b > c"},
                                                       {"<color=#zzz>x</color>", "<color=#zzz>x</color>"},
                                                       {"<size=-3>x", "<size=-3>x"},
                                                       {"</b>stray", "</b>stray"},
                                                       {"<unknown>x", "<unknown>x"},
                                                       {"open <b", "open <b"}}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseMarkup(text, {}).Plain(), plain);
    }
    // With the third argument false even well-formed tags stay as text.
    EXPECT_EQ(ParseMarkup("<b>x</b>", {}, false).Plain(), "<b>x</b>");
}

TEST(RichText, ParsesColoursAndStyles) {
    EXPECT_EQ(ParseColor("#ff0000"), (engine::Color{1, 0, 0, 1}));
    // In the short form each digit stands for itself doubled, so the alpha digit 8 becomes 0x88 =
    // 136 of 255.
    EXPECT_EQ(ParseColor("#0f08"), (engine::Color{0, 1, 0, 136.0f / 255.0f}));
    // The long form takes two digits a channel: 0x80 = 128 of 255.
    EXPECT_EQ(ParseColor("#00000080")->a, 128.0f / 255.0f);
    // Five digits match neither the short nor the long form, so there is no colour at all instead
    // of a partial one.
    EXPECT_FALSE(ParseColor("#12345"));
    EXPECT_FALSE(ParseColor("chartreuse-ish"));
    const Markup styled = ParseMarkup("<style=red>5</style>/10", {});
    EXPECT_EQ(styled.runs[0].style.color, *ParseColor("red"));
    EXPECT_EQ(styled.runs[1].text, "/10");
}

TEST(TextLayout, WrapsAtSpacesAndBreaksWordsLongerThanTheBox) {
    TextSettings settings;
    settings.fontSize = 20;
    // A width of 0 measures without wrapping, which gives the length of both words and the space
    // on one line.
    const float width = MeasureText("aaaa bbbb", settings, 0).x;
    // Room for one word and a bit: each word on its own line, the space dropped.
    EXPECT_EQ(Lines(LayoutText("aaaa bbbb", settings, {width * 0.6f, 100})),
              (std::vector<std::string>{"aaaa", "bbbb"}));
    // A line feed always breaks; without wrapping nothing else does.
    settings.wrap = false;
    EXPECT_EQ(Lines(LayoutText("one two\nthree", settings, {10, 100})),
              (std::vector<std::string>{"one two", "three"}));
    settings.wrap = true;
    const float letter = MeasureText("m", settings, 0).x;
    // Two letters take 2.0 of the 2.5 letter widths and a third would need 3.0, so six letters
    // without a space break into three pairs.
    const TextBlock broken = LayoutText("mmmmmm", settings, {letter * 2.5f, 100});
    EXPECT_EQ(Lines(broken), (std::vector<std::string>{"mm", "mm", "mm"}));
    // UTF-8 letters are letters, not bytes.
    EXPECT_EQ(LayoutText("Grüße", settings, {1000, 100}).letters, 5u);
}

TEST(TextLayout, AlignsLinesAndMeasuresTheirBox) {
    TextSettings settings;
    settings.fontSize = 30;
    const glm::vec2 size = MeasureText("Play", settings, 0);
    EXPECT_GT(size.x, 30.0f);
    // LineHeight is per unit of font size, so one line at size 30 is 30 times as high.
    EXPECT_NEAR(size.y, FindFont(DisplayFontName).LineHeight() * 30, 0.5f);
    settings.alignment = Alignment::Center;
    const TextBlock centred = LayoutText("Play", settings, {200, 100});
    // Half of the unused width lies left of the first glyph: a text 60 wide in a box of 200 would
    // start at 70.
    EXPECT_NEAR(centred.glyphs.front().origin.x, (200 - size.x) / 2, 0.01f);
    settings.alignment = Alignment::BottomRight;
    const TextBlock corner = LayoutText("Play", settings, {200, 100});
    // The right edge is met by the end of the last glyph's advance, not by its origin.
    EXPECT_NEAR(corner.glyphs.back().origin.x + corner.glyphs.back().advance, 200, 0.01f);
    // Heights grow upwards from the bottom of the box, so a line at the bottom has a small
    // baseline, here under 20 of 100.
    EXPECT_LT(corner.lines[0].baseline, 20.0f);
}

TEST(TextLayout, BestFitShrinksUntilTheTextFits) {
    TextSettings settings;
    settings.fontSize = 40;
    const std::string text = "Not enough coins to buy this";
    const glm::vec2 box{200, 60};
    // The last argument is the smallest size allowed; the font size in the settings is the
    // largest.
    const float size = BestFitSize(text, settings, box, 10);
    EXPECT_LT(size, 40.0f);
    EXPECT_GE(size, 10.0f);
    TextSettings fitted = settings;
    fitted.fontSize = size;
    // Only the height is compared, since the text wraps at the width of the box.
    EXPECT_LE(MeasureText(text, fitted, box.x).y, box.y);
    // One unit more already overflows, so the size found is within one unit of the largest that
    // fits, not just any small size.
    fitted.fontSize = size + 1;
    EXPECT_GT(MeasureText(text, fitted, box.x).y, box.y);
    // Short text keeps the full size and is not enlarged to fill the box.
    EXPECT_FLOAT_EQ(BestFitSize("ok", settings, box, 10), 40.0f);
}

TEST(TextLayout, BestFitShrinksRatherThanCutAWord) {
    TextSettings settings;
    settings.fontSize = 40;
    // Two lines of room: at the full size the long word only fits cut in two.
    const glm::vec2 box{200, FindFont(DisplayFontName).LineHeight() * 40 * 2.2f};
    const std::string word = "Wegweisheit";
    TextSettings full = settings;
    // These two checks set up the case: the word is too wide for one line, yet its cut form passes
    // on height. Without them a smaller size could come from the height alone.
    ASSERT_GT(MeasureText(word, full, 0).x, box.x);
    ASSERT_LE(MeasureText(word, full, box.x).y, box.y) << "cut in two it would fit";
    const float size = BestFitSize(word, settings, box, 10);
    TextSettings fitted = settings;
    fitted.fontSize = size;
    EXPECT_LE(MeasureText(word, fitted, 0).x, box.x) << "the word stays on one line";
    EXPECT_LT(size, 40.0f);
    // Two words may part at the space, so they need no shrinking in a box with room for two lines.
    EXPECT_FLOAT_EQ(BestFitSize("Big word", settings, {400, box.y}, 10), 40.0f);
}

TEST(TextLayout, FindsLinksUnderAPoint) {
    TextSettings settings;
    settings.fontSize = 20;
    const TextBlock block = LayoutText("Read the <link=terms>terms</link> first", settings, {400, 40});
    const TextLine& line = block.lines.front();
    auto glyphOf = [&](std::size_t index) { return block.glyphs[index]; };
    // Tags place no glyphs: "Read the " takes indices 0 to 8, so the link's text starts at 9.
    const PlacedGlyph t = glyphOf(9);  // the "t" of "terms"
    // One unit right of the origin and two above the baseline lands inside the letter's area. The
    // answer is the link's name, not its index.
    EXPECT_EQ(block.LinkAt({t.origin.x + 1, line.baseline + 2}), "terms");
    EXPECT_FALSE(block.LinkAt({glyphOf(0).origin.x + 1, line.baseline + 2}));
}

}  // namespace
