#pragma once
// The two explanatory drawings of the circular web opening window: (a) the
// reinforcement round one opening, (b) two neighbouring openings.

#include "ui/drawings/drawing.hpp"

namespace zh {

// Both drawings stand on the same page, scaled to the widget.
class OpeningPage : public Drawing {
 public:
  // The page stands on the window's own background.
  OpeningPage(const Form& form, QWidget* parent) : Drawing(form, parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
  }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
};

// (a): the opening d0 in a beam of height h, the chords hc (compression) and
// hd (tension), the vertical stirrups Av over the zone C on each side, the
// inclined bars Ad at 45 degrees, the chord stirrups Asv at Sc and the chord
// bars As2 and As2/As3 with their anchorage past the opening.
class OpeningSketch : public OpeningPage {
 public:
  using OpeningPage::OpeningPage;

 protected:
  void paintEvent(QPaintEvent*) override;
};

// (b): two openings at the distance S3, the stirrup groups between them 100
// to 150 mm apart; the reinforcement as in (a).
class NeighbourOpeningsSketch : public OpeningPage {
 public:
  using OpeningPage::OpeningPage;

 protected:
  void paintEvent(QPaintEvent*) override;
};

}  // namespace zh
