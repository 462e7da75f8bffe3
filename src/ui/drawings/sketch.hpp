#pragma once
// The marks of an engineer's sketch, shared by every window's drawing: thin
// outlines, hatched concrete, bars as dots, dimension lines with ticks and
// their value, arrows for loads and labels that stay legible at any scale.

#include <QColor>
#include <QLineF>
#include <QPainter>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <vector>

namespace zh::sketch {

inline const QColor kInk{20, 20, 20};
inline const QColor kSteel{180, 30, 30};       // bars and stirrups
inline const QColor kDimension{0, 0, 160};     // dimension lines and their values
inline const QColor kSoil{236, 226, 200};      // fill and natural ground
inline const QColor kConcrete{238, 236, 230};  // concrete seen in elevation

// A painter set up for sketches: antialiased, the ink colour, a pen whose
// width is in the painter's units (so lines keep their weight beside the text
// on a high-density screen, where a cosmetic pen would thin to a hairline)
// and the window's font at `points`.
void begin(QPainter& p, double points = 9);

// A concrete outline hatched at 45 degrees (`spacing` in the painter's units).
void hatched(QPainter& p, const QPolygonF& outline, double spacing = 8);
void hatched(QPainter& p, const QRectF& rect, double spacing = 8);

// A round bar seen end on.
void bar(QPainter& p, QPointF centre, double radius = 3);

// `n` bars along a closed outline (a stirrup's core): one at each corner
// first, the rest one by one into the middle of the longest gap. At most
// `most` are drawn; a larger count is the label's to tell.
void bars_along(QPainter& p, const QPolygonF& outline, double n, double radius = 3, int most = 40);

// A stirrup leg seen in plan.
void stirrup(QPainter& p, const QLineF& leg);

// A region of a member tinted to set it apart (a confined zone, a segment).
void zone(QPainter& p, const QPolygonF& region, const QColor& tint);
void zone(QPainter& p, const QRectF& region, const QColor& tint);

// An arrow from `from` to `to`, its head at `to`.
void arrow(QPainter& p, QPointF from, QPointF to, double head = 6);

// A dimension between a and b, drawn `offset` away from the line a-b (to its
// left seen from a to b; negative for the right), with extension lines,
// ticks and the label centred on it, turned to read along the line, or
// upright beside it (a symbol such as "hc" on a vertical dimension).
void dimension(QPainter& p, QPointF a, QPointF b, const QString& label, double offset = 12,
               bool upright = false);

// A member in elevation: its outline filled as concrete (an opening drawn
// afterwards is cut out of it with `opening`).
void elevation(QPainter& p, const QRectF& rect);

// A circular opening of radius r: white, outlined, with its centre lines.
void opening(QPainter& p, QPointF centre, double r);

// Where a drawing cuts a member off: a line across it from a to b with a
// zigzag in the middle, a little past both edges.
void break_line(QPainter& p, QPointF a, QPointF b);

// A centre line: long and short dashes, thin.
void centre_line(QPainter& p, QPointF a, QPointF b);

// A bar seen along its length; main bars heavier than stirrups.
void bar_line(QPainter& p, QPointF a, QPointF b, double width = 2.2);

// A stirrup seen from the side, from top to bottom, with the 135 degree hook
// mark at its top.
void stirrup(QPainter& p, QPointF top, QPointF bottom);

// The diameter of a circle: a line across it at `degrees` with arrows at
// the circle, running on outside it to its label.
void diameter(QPainter& p, QPointF centre, double r, double degrees, const QString& text);

// A leader: a dot on the member, a thin line to the label and the label on
// its patch, aligned away from the line.
void leader(QPainter& p, QPointF on_member, QPointF text_at, const QString& text,
            Qt::Alignment align = Qt::AlignCenter);

// Soil: the outline filled in an earth colour with a sparse stipple.
void soil(QPainter& p, const QPolygonF& outline, double spacing = 10);

// The natural ground along a -> b: the line, with short strokes below it.
void ground(QPainter& p, QPointF a, QPointF b, double spacing = 7);

// A thin dashed reference line (a normal, a horizontal to measure from).
void guide(QPainter& p, QPointF a, QPointF b);

// An angle at `vertex`: an arc of `radius` from `from_degrees` turning
// `span_degrees` (counter-clockwise on screen, 0 pointing right), with its
// label just outside the arc's middle.
void angle(QPainter& p, QPointF vertex, double radius, double from_degrees, double span_degrees,
           const QString& label);

// An extension line carried from a feature to a dimension that stands on a
// common baseline further out.
void extension(QPainter& p, QPointF from, QPointF to);

// Text centred on (or aligned at) a point, on a light patch so lines behind it
// do not cross it.
void label(QPainter& p, QPointF at, const QString& text, Qt::Alignment align = Qt::AlignCenter,
           const QColor& colour = kInk);

// ---- pictures of a press ------------------------------------------------------

// Millimetres onto the picture at one scale both ways, y downward: the box
// `mm` as large as it fits in `room`, centred there.
class Fit {
 public:
  Fit(const QRectF& mm, const QRectF& room);
  QPointF operator()(double x, double y) const;
  QPointF operator()(QPointF mm) const { return (*this)(mm.x(), mm.y()); }
  QRectF operator()(const QRectF& mm) const;
  QPolygonF operator()(const QPolygonF& mm) const;
  double length(double mm) const { return mm * k_; }

 private:
  QRectF box_;
  double k_ = 1;
  QPointF origin_;
};

// A number as the fields show it.
QString number(double value);
QString number(float value);
// A length no field shows, to `places` decimals.
QString rounded(double value, int places = 1);

// A picture of a window's last calculation begins on white, with the pen and
// the font of a sketch.
void begin_picture(QPainter& p, QWidget& w);

// What a picture shows in place of its member: before a calculation, after
// one that stopped, or for sizes it cannot draw to scale.
void note(QPainter& p, const QRectF& area, const QString& text);
// The sizes a picture cannot draw to scale say so in one line.
inline constexpr const char* kNotToScale = "本次尺寸不能按比例绘出";

// A picture whose results are out of date is greyed as they are, and says so.
void out_of_date(QPainter& p, const QRectF& area);

// Where an outline is cut short: the zigzag from a to b of a break line, as
// points to join into the outline.
QPolygonF break_path(QPointF a, QPointF b);

// Where n bars stand across a width b, as distances from its left face: the
// outer ones `side` from the faces (the cover and half a bar), the rest evenly
// between; a single one in the middle.
std::vector<double> bars_across(int n, double b, double side);

// A closed stirrup seen in section, along its centre line, `width` thick.
void hoop(QPainter& p, const QRectF& centre_line, double width);

}  // namespace zh::sketch
