// The drawings floor: how much room a text is given without a font, the
// geometry a picture is checked by (which finds each fault it names), the
// marks that keep their values clear, and the SVG a sheet holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drawing/geometry.hpp"
#include "drawing/marks.hpp"
#include "drawing/svg.hpp"
#include "drawing/text.hpp"

namespace zh::drawing {
namespace {

TEST(TextRoom, ChineseTakesAnEmLatinLessAndTheBoxReachesOnlyAsFarAsItsCharacters) {
  struct Case {
    std::string text;
    double width, ascent, descent;  // at 10 units an em
  } cases[] = {
      {"梁截面", 30, 9, 1.4},
      {"200", 19.2, 7.6, 0.2},
      {"面筋 3D20", 20 + 3.2 + 6.4 + 7.8 + 6.4 + 6.4, 9, 1.4},
      {"q=12", 6.4 + 8.4 + 12.8, 7.6, 2.4},  // q descends
      {"As=1884mm²", 6.9 + 5.3 + 8.4 + 25.6 + 19.6 + 5, 7.6, 0.2},
      {"", 0, kAscent * 10, kDescent * 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_NEAR(text_width(c.text, 10), c.width, 1e-9);
    const Text t{.at = {100, 50}, .text = c.text, .size = 10, .valign = VAlign::Baseline};
    const Rect r = text_rect(t);
    EXPECT_NEAR(r.top, 50 - c.ascent, 1e-9);
    EXPECT_NEAR(r.bottom(), 50 + c.descent, 1e-9);
    EXPECT_NEAR(text_origin(t).y, 50, 1e-9);
  }
}

TEST(TextRoom, AnchorsPlaceTheBoxAndATurnedTextTurnsItAboutTheAnchor) {
  const Text start{
      .at = {10, 20}, .text = "25", .size = 10, .align = Align::Start, .valign = VAlign::Top};
  EXPECT_NEAR(text_rect(start).left, 10, 1e-9);
  EXPECT_NEAR(text_rect(start).top, 20, 1e-9);
  Text end = start;
  end.align = Align::End;
  end.valign = VAlign::Bottom;
  EXPECT_NEAR(text_rect(end).right(), 10, 1e-9);
  EXPECT_NEAR(text_rect(end).bottom(), 20, 1e-9);
  // Read from below (turned -90°), a middle-anchored value runs up the page.
  const Text up{.at = {0, 0}, .text = "25", .size = 10, .angle = -90};
  const Points c = text_corners(up);
  const double w = text_width("25", 10), h = text_height("25", 10);
  EXPECT_NEAR(c[0].x, -h / 2, 1e-9);  // its top left now at the left bottom
  EXPECT_NEAR(c[0].y, w / 2, 1e-9);
  EXPECT_NEAR(c[1].y, -w / 2, 1e-9);
}

TEST(TextRoom, WrappingBreaksBetweenChineseCharactersNeverInsideANumber) {
  EXPECT_EQ(wrapped("计算完成后在此绘出梁截面", 10, 45),
            (std::vector<std::string>{"计算完成", "后在此绘", "出梁截面"}));
  EXPECT_EQ(wrapped("hw=365<450，本梁不需要配腰筋", 10, 65),
            (std::vector<std::string>{"hw=365<450，", "本梁不需要配", "腰筋"}));
  EXPECT_EQ(wrapped("一行", 10, 100), (std::vector<std::string>{"一行"}));
}

// A picture with one fault at a time; the clean one has none.
TEST(LayoutFaults, EachFaultIsFoundAndNamed) {
  const auto section = [](Picture& p) { hatched(p, Rect{50, 50, 100, 100}, 8); };
  struct Case {
    std::string name;
    void (*draw)(Picture&);
    std::string fault;  // empty: none
  };
  const Case cases[] = {
      {"a clean picture",
       [](Picture& p) {
         hatched(p, Rect{50, 50, 100, 100}, 8);
         bar(p, {70, 70}, 5);
         label(p, {160, 100}, "面筋", kRightOf);
         dimension(p, {50, 150}, {150, 150}, "200", -14);
       },
       ""},
      {"a text out of the picture",
       [](Picture& p) {
         label(p, {190, 20}, "面筋 3D20", kRightOf);
       },
       "“面筋 3D20”出了图的边界"},
      {"two texts on one another",
       [](Picture& p) {
         label(p, {20, 20}, "As2");
         label(p, {30, 24}, "Av");
       },
       "“As2”与“Av”重叠"},
      {"a line across a patched text",
       [](Picture& p) {
         label(p, {100, 20}, "受压区");
         p.add(Line{{60, 20}, {140, 20}});
       },
       "“受压区”被线(60,20)–(140,20)穿过"},
      {"hatching under an unpatched value",
       [](Picture& p) {
         hatched(p, Rect{50, 50, 100, 100}, 8);
         p.add(Text{.at = {100, 100}, .text = "250"});
       },
       "“250”被线"},
      {"a bar out of its section",
       [](Picture& p) {
         hatched(p, Rect{50, 50, 100, 100}, 8);
         bar(p, {52, 100}, 5);
       },
       "钢筋(52,100)不在构件截面内"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Picture p = blank({200, 200});
    c.draw(p);
    const std::vector<std::string> faults = layout_faults(p);
    if (c.fault.empty()) {
      EXPECT_TRUE(faults.empty()) << faults.front();
    } else {
      ASSERT_EQ(faults.size(), 1u);
      EXPECT_EQ(faults[0].rfind(c.fault, 0), 0u) << faults[0];
    }
  }
  // Hatching is a patched label's ground.
  Picture p = blank({200, 200});
  section(p);
  label(p, {100, 100}, "端柱");
  EXPECT_TRUE(layout_faults(p).empty());
}

TEST(Hatching, LinesAreCutToAnOutlineThatTurnsBack) {
  // An L: the hatch lines must stop at the inner corner, not cross the notch.
  const Points outline{{0, 0}, {40, 0}, {40, 60}, {100, 60}, {100, 100}, {0, 100}};
  const std::vector<Segment> lines = hatch_lines(outline, 7);
  ASSERT_GT(lines.size(), 10u);
  for (const Segment& s : lines) {
    EXPECT_TRUE(inside((s.a + s.b) / 2, outline));
    EXPECT_NEAR(s.b.y - s.a.y, -(s.b.x - s.a.x), 1e-9);  // at 45 degrees, up to the right
  }
  EXPECT_TRUE(hatch_lines(outline, 0).empty());
}

TEST(Marks, AShortDimensionKeepsItsValueClearOfTheExtensionLineItShares) {
  // A 25 mm cover on a 200 mm width: the cover's value stands inside from
  // the face, where the width's extension line passes by.
  for (const Value place : {Value::Middle, Value::FromStart}) {
    Picture p = blank({200, 120});
    dimension(p, {20, 60}, {180, 60}, "200", 31);
    dimension(p, {20, 60}, {30, 60}, "25", 14, place);
    EXPECT_EQ(layout_faults(p).empty(), place == Value::FromStart);
  }
}

TEST(Marks, AnAngleValueStandsWhereNoLineCrossesIt) {
  Picture p = blank({200, 200});
  const Point vertex{100, 100};
  // Lines through the middle of the angle, where its value would go first.
  for (const double x : {125.0, 133.0, 141.0}) p.add(Line{{x, 40}, {x, 160}, Stroke{kSteel}});
  angle(p, vertex, 16, 0, 45, "45°", {{150, 92}});
  EXPECT_TRUE(layout_faults(p).empty()) << layout_faults(p).front();
}

TEST(Marks, ALeaderStopsAtItsLabelAndStartsWhereItPassesTheValues) {
  Picture p = blank({200, 200});
  leader(p, {20, 150}, {100, 100}, "As2/As3");
  EXPECT_TRUE(layout_faults(p).empty());
  // A value between the first point offered and the label: the leader starts
  // from the second.
  Picture q = blank({200, 200});
  label(q, {60, 60}, "150");
  leader(q, Points{{20, 40}, {20, 100}}, {140, 100}, "每侧6D8", kRightOf);
  EXPECT_TRUE(layout_faults(q).empty()) << layout_faults(q).front();
  const auto* start = std::get_if<Line>(&q.items[1]);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->a, (Point{20, 100}));
}

TEST(Svg, TheElementsAndTheirTextsAsAPageHoldsThem) {
  Picture p = blank({120, 80});
  hatched(p, Rect{10, 10, 50, 50}, 7);
  bar(p, {20, 20}, 3);
  label(p, {90, 20}, "a<b & \"c\"");
  label(p, {90, 50}, "地\x01砖");  // a control character typed into a field is no XML
  dimension(p, {10, 60}, {60, 60}, "50", -10);
  const std::string s = svg(p, "梁 & 柱");
  EXPECT_EQ(s.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
  EXPECT_NE(s.find("width=\"120\" height=\"80\" viewBox=\"0 0 120 80\""), std::string::npos);
  EXPECT_NE(s.find("<title>梁 &amp; 柱</title>"), std::string::npos);
  EXPECT_NE(s.find(">a&lt;b &amp; &quot;c&quot;</text>"), std::string::npos);
  EXPECT_NE(s.find(">地砖</text>"), std::string::npos);
  EXPECT_NE(s.find("<circle cx=\"20\" cy=\"20\" r=\"3\" fill=\"#b41e1e\"/>"), std::string::npos);
  EXPECT_EQ(s.find("nan"), std::string::npos);
  EXPECT_EQ(s.substr(s.size() - 7), "</svg>\n");
  // Twice as large on paper: the same view, in more pixels.
  EXPECT_NE(svg(p, "", 2).find("width=\"240\" height=\"160\" viewBox=\"0 0 120 80\""),
            std::string::npos);
}

}  // namespace
}  // namespace zh::drawing
