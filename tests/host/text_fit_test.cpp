// Laying a label's text out in its box: wrap before shrinking, never below the smallest
// size, line breaks where each script allows them.

#include "host/text_fit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "host/utf8.h"

namespace {

// Every character (a code point, not a byte) half the size wide; lines the size apart.
int CharacterCount(const std::string& s) {
  int n = 0;
  // The second member is the character's length in bytes, so i moves by bytes while n counts
  // characters: "Bonificación" is 13 bytes but counts as 12.
  for (size_t i = 0; i < s.size(); ++n) i += host::DecodeUtf8(s, i).second;
  return n;
}
// Multiplies before halving, so odd sizes round down once per line: 11 characters at size 19 are
// 104 wide, not 99.
const host::TextMetrics kHalfWidth{
    .width = [](const std::string& line, int size) { return CharacterCount(line) * size / 2; },
    .lineSkip = [](int size) { return size; }};

// The text, size and box are the input and the rest is expected output. A box of 0 by 0 means no
// limit. Only a case that overflows has to spell out fits.
struct FitCase {
  const char* name;
  std::string text;
  int size, width, height;
  int fittedSize;
  std::vector<std::string> lines;
  bool fits = true;
};

// GoogleTest finds this by argument type and prints the case's name when a test fails.
void PrintTo(const FitCase& c, std::ostream* os) {
  *os << c.name;
}

class FitTextCases : public testing::TestWithParam<FitCase> {};

TEST_P(FitTextCases, LayOutAsThePlayerShouldReadThem) {
  const FitCase& c = GetParam();
  // "Only winnable deals" in 120 by 40 needs three lines at size 20, 60 high. At 19 its first two
  // words are still 123 wide; at 18 they are 117, and two lines take 36.
  const host::FittedText fitted = host::FitText(c.text, c.size, c.width, c.height, kHalfWidth);
  EXPECT_EQ(fitted.pixelSize, c.fittedSize);
  EXPECT_EQ(fitted.lines, c.lines);
  // False when even the smallest size overflows: "Bonificación" at 14 is 84 wide in a box of 60,
  // and is still returned whole.
  EXPECT_EQ(fitted.fits, c.fits);
}

// At size 20 a character is 10 wide and a line 20 high.
INSTANTIATE_TEST_SUITE_P(
    Texts, FitTextCases,
    testing::Values(
        FitCase{"FitsAsWritten", "Deal number", 20, 200, 20, 20, {"Deal number"}},
        FitCase{"NoBoxNoChange", "a rather long caption", 20, 0, 0, 20, {"a rather long caption"}},
        FitCase{"WrapsBeforeShrinking",
                "Only winnable deals",
                20,
                130,
                40,
                20,
                {"Only winnable", "deals"}},
        FitCase{"ShrinksALittleToHoldTheLinesItWraps",
                "Only winnable deals",
                20,
                120,
                40,
                18,
                {"Only winnable", "deals"}},
        FitCase{"ShrinksWhenTheBoxHoldsOneLine", "Best streak", 20, 100, 20, 18, {"Best streak"}},
        FitCase{
            "NeverBelowTheSmallestSize", "Bonificación", 20, 60, 20, 14, {"Bonificación"}, false},
        FitCase{"KeepsTheLinesItWasGiven",
                "Start again\nor play on",
                20,
                110,
                40,
                20,
                {"Start again", "or play on"}},
        FitCase{"NoBreakAtANoBreakSpace",
                "Vous avez gagn\u00E9\u00A0!",
                20,
                150,
                40,
                20,
                {"Vous avez", "gagn\u00E9\u00A0!"}},
        FitCase{"JapaneseBreaksBetweenCharacters",
                "新しいゲームを始めますか",
                20,
                60,
                40,
                20,
                {"新しいゲーム", "を始めますか"}},
        FitCase{"JapaneseKeepsClosingMarksWithTheirCharacter",
                "カードがありません。",
                20,
                90,
                40,
                20,
                {"カードがありませ", "ん。"}},
        FitCase{"JapaneseKeepsBracketsWithWhatTheyEnclose",
                "統計（1枚めくり）",
                20,
                30,
                80,
                20,
                {"統計", "（1枚", "めく", "り）"}}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(WrapLines, AWordWiderThanTheBoxStaysWhole) {
  const auto width = [](const std::string& s) { return CharacterCount(s) * 10; };
  // At 10 per character "Klondike" is 80 wide in a box of 50. It overflows on its own line instead
  // of being split, and neither neighbour can join it.
  EXPECT_EQ(host::WrapLines("a Klondike b", 50, width),
            (std::vector<std::string>{"a", "Klondike", "b"}));
}

}  // namespace
