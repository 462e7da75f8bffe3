#pragma once
// The help window Form_guide: the user guide, with its pictures, in a
// browser of its own. The launcher's 使用说明 opens it at the top, a
// calculator's F1 at that window's section.

#include <QStringList>
#include <QTextDocument>
#include <string_view>

#include "ui/window.hpp"

class QLabel;
class QLineEdit;
class QTextBlock;
class QTextBrowser;
class QUrl;

namespace zh {

inline constexpr const char* kGuideName = "Form_guide";

// Where the guide may stand, first choice first: installed with the program,
// where Debian keeps documentation (share/doc/zhuheng/guide under the folder
// above the program's own, `program_dir`); in the source tree, for a program
// run from its build tree; under the install prefix it was built for.
QStringList guide_places(const QString& program_dir);
// The places for this program, run from where it stands.
QStringList guide_places();

// The first of `places` that exists, or an empty string.
QString find_guide(const QStringList& places);

// The anchor a Markdown heading gets where the guide is read on the web:
// lower case, blanks as '-', other punctuation dropped
// ("梁纵筋单排最大条数（Form_zjpl）" is "梁纵筋单排最大条数form_zjpl").
QString heading_anchor(const QString& heading);

class Form_guide : public Window {
  Q_OBJECT

 public:
  explicit Form_guide(const QStringList& places = guide_places());

  // Scrolls to the section of the window `name` (its heading names it in
  // parentheses, "（Form_zjpl）"); the top of the guide when none does.
  void show_section(std::string_view name);

  QTextBrowser& browser() const { return *browser_; }
  // Finds the text of the find bar from the view's cursor on, as Enter does.
  bool find(QTextDocument::FindFlags flags = {});
  QSize sizeHint() const override;

 private:
  // A link within the guide goes to its heading; one to the web opens the browser.
  void follow(const QUrl& link);
  void scroll_to(const QTextBlock& heading);
  void fit_pictures();
  QWidget* make_find_bar();

  QTextBrowser* browser_ = nullptr;
  QLineEdit* find_ = nullptr;
  QLabel* found_ = nullptr;
};

}  // namespace zh
