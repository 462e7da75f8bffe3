#include "ui/drawings/form_kkl.hpp"

#include <QPainter>
#include <cmath>

#include "ui/drawings/sketch.hpp"

namespace zh {
namespace {

// Both drawings are laid out on this page and scaled to the widget.
constexpr double kPageWidth = 400;
constexpr double kPageHeight = 258;
// On a small screen the window gives way down to this share of the page,
// where the labels are still legible.
constexpr double kSmallest = 0.7;

// The beam: its top and bottom edges on the page.
constexpr double kTop = 50, kBottom = 200;
constexpr double kCover = 6;  // stirrups stop this far inside the edges

// Scales the page to the widget, keeping its proportions, and sets up the pen.
void begin_page(QPainter& p, const QWidget& w) {
  const double k = std::min(w.width() / kPageWidth, w.height() / kPageHeight);
  p.translate((w.width() - kPageWidth * k) / 2, (w.height() - kPageHeight * k) / 2);
  p.scale(k, k);
  sketch::begin(p);
}

void caption(QPainter& p, const QString& text) {
  sketch::label(p, QPointF(kPageWidth / 2, kPageHeight - 10), text);
}

// The beam from x0 to x1, cut off at both ends.
void beam(QPainter& p, double x0, double x1) {
  sketch::elevation(p, QRectF(QPointF(x0, kTop), QPointF(x1, kBottom)));
  sketch::break_line(p, QPointF(x0, kTop), QPointF(x0, kBottom));
  sketch::break_line(p, QPointF(x1, kTop), QPointF(x1, kBottom));
}

// Full-height stirrups at the given distances from x on both sides.
void stirrups_beside(QPainter& p, double x, std::initializer_list<double> offsets) {
  for (const double dx : offsets)
    for (const double side : {-1.0, 1.0})
      sketch::stirrup(p, QPointF(x + side * dx, kTop + kCover),
                      QPointF(x + side * dx, kBottom - kCover));
}

// ---- (a) -------------------------------------------------------------------

constexpr double kLeft = 12, kRight = 322;
constexpr double kCx = 165, kR = 25;
constexpr double kHc = 50;               // top of the beam to the opening
constexpr double kCy = kTop + kHc + kR;  // centre of the opening
constexpr double kHoleTop = kCy - kR, kHoleBottom = kCy + kR;
constexpr double kZone = 72;           // C, from the centre to the last stirrup
constexpr double kSc = 12;             // chord stirrup spacing
constexpr double kBarGap = 7;          // chord bars above and below the opening
constexpr double k20d = 45, kLa = 62;  // anchorage past the opening's edge

// The inclined bars: four straight bars at 45 degrees that clear the opening
// and cross one another above, below and beside it.
void inclined_bars(QPainter& p) {
  const double reach = (kR + 5) * std::sqrt(2.0);  // centre to a crossing
  const double past = 14;                          // past each crossing, along the bar
  const QPointF top(kCx, kCy - reach), bottom(kCx, kCy + reach);
  const QPointF left(kCx - reach, kCy), right(kCx + reach, kCy);
  const auto bar = [&](QPointF a, QPointF b) {
    const QPointF unit = (b - a) / QLineF(a, b).length();
    sketch::bar_line(p, a - unit * past, b + unit * past, 1.8);
  };
  bar(left, top);
  bar(top, right);
  bar(right, bottom);
  bar(bottom, left);
}

void chord_reinforcement(QPainter& p) {
  // Chord stirrups over the opening's width, top and bottom chord.
  for (const double dx : {-1.5 * kSc, -0.5 * kSc, 0.5 * kSc, 1.5 * kSc}) {
    sketch::stirrup(p, QPointF(kCx + dx, kTop + kCover), QPointF(kCx + dx, kHoleTop - 3));
    sketch::stirrup(p, QPointF(kCx + dx, kHoleBottom + 3), QPointF(kCx + dx, kBottom - kCover));
  }
  const double top_bar = kHoleTop - kBarGap, bottom_bar = kHoleBottom + kBarGap;
  sketch::bar_line(p, QPointF(kCx - kR - k20d, top_bar), QPointF(kCx + kR + k20d, top_bar));
  sketch::bar_line(p, QPointF(kCx - kR - kLa, bottom_bar), QPointF(kCx + kR + kLa, bottom_bar));
}

void opening_dimensions(QPainter& p) {
  // hc, d0, hd up the right-hand side and h outside them, with upright
  // symbols; their witness lines start clear of the stirrups.
  const double witness = kCx + kZone + 6, chain = kRight + 16, overall = kRight + 44;
  const double levels[] = {kBottom, kHoleBottom, kHoleTop, kTop};
  const char* const names[] = {"hd", "d0", "hc"};
  for (int i = 0; i < 3; ++i)
    sketch::dimension(p, QPointF(witness, levels[i]), QPointF(witness, levels[i + 1]), names[i],
                      witness - chain, true);
  sketch::dimension(p, QPointF(kRight, kBottom), QPointF(kRight, kTop), "h", kRight - overall,
                    true);
  // Below: the zone C from the opening's centre line (the same on the other
  // side), and the tension chord bar's anchorage past the opening's edge.
  const double below = 16, edge = kCx + kR;
  sketch::dimension(p, QPointF(kCx - kZone, kBottom), QPointF(kCx, kBottom), "C", -below);
  sketch::centre_line(p, QPointF(kCx, kBottom), QPointF(kCx, kBottom + below + 6));
  const double bottom_bar = kHoleBottom + kBarGap, top_bar = kHoleTop - kBarGap;
  sketch::dimension(p, QPointF(edge, bottom_bar), QPointF(edge + kLa, bottom_bar), "≥la",
                    bottom_bar - kBottom - below);
  // Above: the compression chord bar's anchorage and the chord stirrups' spacing.
  sketch::dimension(p, QPointF(edge, top_bar), QPointF(edge + k20d, top_bar), "≥20d",
                    top_bar - kTop + 16);
  sketch::dimension(p, QPointF(kCx - 1.5 * kSc, kTop + kCover),
                    QPointF(kCx - 0.5 * kSc, kTop + kCover), "Sc", kCover + 16);
}

void opening_labels(QPainter& p) {
  sketch::label(p, QPointF(kRight - 34, kTop + kHc / 2), "受压区");
  sketch::label(p, QPointF(kRight - 34, kBottom - (kBottom - kHoleBottom) / 2), "受拉区");
  sketch::leader(p, QPointF(kCx - 53, kCy + 22), QPointF(44, kCy + 8), "Av");
  sketch::leader(p, QPointF(kCx - kR - 30, kHoleTop - kBarGap),
                 QPointF(44, kHoleTop - kBarGap - 18), "As2");
  sketch::leader(p, QPointF(kCx - kR - 40, kHoleBottom + kBarGap), QPointF(44, kBottom - 12),
                 "As2/As3");
  sketch::leader(p, QPointF(kCx - 1.5 * kSc, kTop + 16), QPointF(kCx - 72, kTop - 14), "Asv/Sc");
  const double reach = (kR + 5) * std::sqrt(2.0);
  sketch::leader(p, QPointF(kCx + reach + 7, kCy + 7), QPointF(kRight - 34, kCy), "Ad");
  // The 45 degrees are measured from the beam's axis.
  const QPointF vertex(kCx + reach, kCy);
  sketch::guide(p, vertex, vertex + QPointF(24, 0));
  sketch::angle(p, vertex, 16, 0, 45, "45°");
}

// ---- (b) -------------------------------------------------------------------

constexpr double kLeftB = 12, kRightB = 388;
constexpr double kRb = 22;
constexpr double kCyB = kTop + 53 + kRb;
constexpr double kFirst = 118, kSecond = 282;  // the openings' centres
constexpr double kGroup[] = {32, 45, 58};      // stirrups from a centre

QSize page_size(double scale) {
  return {static_cast<int>(std::lround(kPageWidth * scale)),
          static_cast<int>(std::lround(kPageHeight * scale))};
}

}  // namespace

QSize OpeningPage::sizeHint() const {
  return page_size(1);
}

QSize OpeningPage::minimumSizeHint() const {
  return page_size(kSmallest);
}

void OpeningSketch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  begin_page(p, *this);
  beam(p, kLeft, kRight);
  sketch::opening(p, QPointF(kCx, kCy), kR);
  stirrups_beside(p, kCx, {kZone - 38, kZone - 19, kZone});
  chord_reinforcement(p);
  inclined_bars(p);
  opening_dimensions(p);
  opening_labels(p);
  caption(p, "(a) 单个圆孔");
}

void NeighbourOpeningsSketch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  begin_page(p, *this);
  beam(p, kLeftB, kRightB);
  for (const double cx : {kFirst, kSecond}) {
    sketch::opening(p, QPointF(cx, kCyB), kRb);
    stirrups_beside(p, cx, {kGroup[0], kGroup[1], kGroup[2]});
  }
  // S3 between the openings' edges, below; the gap between the stirrup
  // groups of the two openings, above.
  sketch::dimension(p, QPointF(kFirst + kRb, kCyB), QPointF(kSecond - kRb, kCyB), "S3",
                    -(kBottom + 18 - kCyB));
  sketch::dimension(p, QPointF(kFirst + kGroup[2], kTop + kCover),
                    QPointF(kSecond - kGroup[2], kTop + kCover), "100~150", kCover + 16);
  sketch::leader(p, QPointF(kFirst - kGroup[1], kCyB + 30), QPointF(36, kBottom - 14), "Av");
  sketch::diameter(p, QPointF(kSecond, kCyB), kRb, 45, "d0");
  caption(p, "(b) 相邻两圆孔，补强钢筋同图(a)");
}

}  // namespace zh
