#pragma once
// The looks the toolbox's windows share: the Song face of reports and of the
// launcher's link, the dark blue of link labels, and the program's icon.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>

class QLabel;

namespace zh {

// 宋体 at `points`; where SimSun is missing, the program's own face, which
// every window has loaded already.
QFont song_font(double points, bool bold = false);

// 宋体 for a report view. Its Latin letters and blanks are half as wide as its
// Chinese characters, and reports line their columns up by blanks on that
// ("                 = 4.1 kN" stands under the "=" above it), so the
// fallback is the Noto CJK face with the same half widths.
QFont report_font(double points);

// 宋体 for a printed report, falling back to AR PL UMing CN, a Ming face with
// the same half widths. Unlike the Noto CJK faces it gives no radical (⽔) the
// glyph of an ideograph (水), and a PDF maps each glyph back to one character:
// so the printed text is the report's text when copied or searched.
QFont print_font(double points);

// The faces of a calculation sheet on paper: its Latin letters and digits in
// a serif face where l, 1 and I, 0 and O differ (a Ming face's Latin l reads
// as 1, so "l₀" as "10"), its Chinese in 宋体 or the Ming face that stands in
// for it in print.
struct PrintFaces {
  QString latin, cjk;
};
PrintFaces sheet_faces();
// Those faces at `points`, the Latin one first.
QFont sheet_font(double points);
// The face a failed verdict stands out in where a painter draws it (the
// running header): the sheet's, bold.
QFont sheet_bold_font(double points);

// Dark blue, the colour of every link label.
inline const QColor kLinkColour{0, 0, 192};

// The look of every link label: 9-point 宋体, dark blue, underlined.
void style_as_link(QLabel& label);

// The program's icon (a beam on two columns with its bottom bars), drawn at
// `size` pixels square; program_icon() holds the sizes window managers ask for.
QPixmap icon_picture(int size);
QIcon program_icon();

}  // namespace zh
