#include "toolkit/caption_fit_rule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using toolkit::CaptionBox;
using toolkit::CaptionChoice;
using toolkit::CaptionFit;
using toolkit::CaptionRule;
using toolkit::CaptionSize;

// The rule's numbers of the 13 px panel font, and of a desktop scaled twice.
constexpr CaptionRule kRule{13, 11, -256, 64, 1};
constexpr CaptionRule kRuleTwice{26, 22, -512, 64, 2};
// A command button of 112 x 26 with a 2 px frame: 108 x 22 inside, 4 px of it the theme's.
constexpr CaptionBox kBox{108, 22, 4, 4};
constexpr CaptionBox kBoxTwice{216, 44, 8, 8};

// A font that scales plainly with its size, whose letters move by the spacing, and whose ink
// reaches `overhang` pixels further once its letters are moved closer.
struct ScalingFont {
  CaptionSize at_panel;
  long letters;
  double overhang;
  int panel_pixels;
  std::set<int>* sizes_loaded;
  CaptionSize operator()(int pixels, int spacing) const {
    if (pixels != panel_pixels) sizes_loaded->insert(pixels);
    const double scale = static_cast<double>(pixels) / panel_pixels;
    const double moved = (letters - 1) * spacing / 1024.0 + (spacing != 0 ? overhang : 0);
    return {static_cast<int>(std::ceil(at_panel.width * scale + moved)),
            static_cast<int>(std::ceil(at_panel.height * scale))};
  }
};

TEST(CaptionFitRule, DecidesFromMeasuredSizesAndLoadsNoSizeThatCannotFit) {
  const struct {
    const char* what;
    CaptionRule rule;
    CaptionBox box;
    CaptionSize at_panel;
    long letters;
    double overhang;
    CaptionFit fit;
    bool spread_width, spread_height;
    int pixels, spacing;
    std::set<int> sizes_loaded;
  } cases[] = {
      // clang-format off
      // what, rule, box, needs at the panel font, letters, overhang,
      // fit, spread width, spread height, pixels, spacing, sizes loaded
      {"fits the theme's place", kRule, kBox, {90, 15}, 12, 0,
       CaptionFit::Whole, false, false, 13, 0, {}},
      {"exactly the theme's place", kRule, kBox, {104, 18}, 12, 0,
       CaptionFit::Whole, false, false, 13, 0, {}},
      {"into the theme's padding", kRule, kBox, {106, 15}, 16, 0,
       CaptionFit::Spread, true, false, 13, 0, {}},
      {"exactly the inside", kRule, kBox, {108, 22}, 16, 0,
       CaptionFit::Spread, true, true, 13, 0, {}},
      // 3 px to win over 17 gaps: -181/1024 px each at the first try.
      {"a pixel too wide", kRule, kBox, {109, 15}, 18, 0,
       CaptionFit::Tightened, true, false, 13, -181, {}},
      // The ink reaches a pixel further: a sixteenth of a pixel closer per try.
      {"tightened step by step", kRule, kBox, {109, 15}, 18, 1,
       CaptionFit::Tightened, true, false, 13, -245, {}},
      {"at the tightest spacing", kRule, kBox, {110, 15}, 17, 0,
       CaptionFit::Tightened, true, false, 13, -256, {}},
      // Needs 4.25 px, a quarter pixel per gap gives 4 px: 12 px, which fits as it is.
      {"too wide to tighten", kRule, kBox, {110, 15}, 18, 1.5,
       CaptionFit::Smaller, true, false, 12, 0, {12}},
      {"one letter cannot be tightened", kRule, kBox, {109, 15}, 1, 0,
       CaptionFit::Smaller, true, false, 12, 0, {12}},
      // Scaled from 13 px, 12 px is beyond reach: only the 11 px size is loaded.
      {"17 px too wide", kRule, kBox, {125, 15}, 20, 0,
       CaptionFit::Smaller, true, false, 11, 0, {11}},
      {"11 px and tightened", kRule, kBox, {129, 15}, 20, 0,
       CaptionFit::Smaller, true, false, 11, -216, {11}},
      {"too wide even tightened at 11 px", kRule, kBox, {131, 15}, 20, 0,
       CaptionFit::Cut, true, false, 11, 0, {11}},
      {"too tall", kRule, kBox, {60, 25}, 8, 0,
       CaptionFit::Smaller, false, true, 11, 0, {11}},
      {"too wide even at 11 px", kRule, kBox, {200, 15}, 30, 0,
       CaptionFit::Cut, true, false, 11, 0, {11}},
      {"twice the size: a pixel too wide", kRuleTwice, kBoxTwice, {217, 30}, 18, 0,
       CaptionFit::Tightened, true, false, 26, -302, {}},
      {"twice the size: 44 px too wide", kRuleTwice, kBoxTwice, {260, 30}, 20, 0,
       CaptionFit::Smaller, true, false, 22, -432, {22}},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::set<int> sizes_loaded;
    const ScalingFont font{c.at_panel, c.letters, c.overhang, c.rule.panel_pixels, &sizes_loaded};
    const CaptionChoice choice =
        toolkit::ChooseCaptionFit(c.box, c.letters, c.at_panel, c.rule, font);
    EXPECT_EQ(choice.fit, c.fit);
    EXPECT_EQ(choice.spread_width, c.spread_width);
    EXPECT_EQ(choice.spread_height, c.spread_height);
    EXPECT_EQ(choice.pixels, c.pixels);
    EXPECT_EQ(choice.spacing, c.spacing);
    EXPECT_EQ(sizes_loaded, c.sizes_loaded);
    // Whatever was chosen but a cut stands whole inside the frame, a tightened caption clear of
    // its lines by the margin.
    if (choice.fit != CaptionFit::Cut) {
      const CaptionSize drawn = choice.pixels == c.rule.panel_pixels && choice.spacing == 0
                                    ? c.at_panel
                                    : font(choice.pixels, choice.spacing);
      const int margin = choice.spacing != 0 ? c.rule.margin : 0;
      EXPECT_LE(drawn.width, c.box.inside_width - 2 * margin);
      EXPECT_LE(drawn.height, c.box.inside_height);
      EXPECT_GE(choice.spacing, c.rule.tightest_spacing);
    }
  }
}

// A size is measured before it is taken, and the largest that measures as fitting is taken,
// however far the font's sizes are from plain scaling.
TEST(CaptionFitRule, TakesTheLargestSizeThatMeasuresAsFitting) {
  std::set<int> asked;
  // A font whose 12 px size is as wide as its 13 px one, and whose 11 px size fits.
  const auto font = [&](int pixels, int) {
    asked.insert(pixels);
    return CaptionSize{pixels == 11 ? 100 : 112, 15};
  };
  const CaptionChoice choice = toolkit::ChooseCaptionFit(kBox, 18, {112, 15}, kRule, font);
  EXPECT_EQ(choice.fit, CaptionFit::Smaller);
  EXPECT_EQ(choice.pixels, 11);
  EXPECT_EQ(choice.spacing, 0);
  EXPECT_EQ(asked, (std::set<int>{12, 11}));
}

}  // namespace
