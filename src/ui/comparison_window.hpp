#pragma once
// The member under both code editions (文件 → 两版对比…) of a calculator
// that has them: the difference sheet as it reads, and 导出 in any of its
// forms. It follows its calculator: every action there compares anew.

#include <QPointer>

#include "core/edition_compare.hpp"
#include "ui/window.hpp"

class QTextBrowser;

namespace zh {

class FormWindow;

class ComparisonWindow : public Window {
  Q_OBJECT

 public:
  explicit ComparisonWindow(FormWindow& source);
  QSize sizeHint() const override;

  // The comparison of the calculator's steps as they now stand.
  EditionComparison comparison() const;

 public slots:
  void refresh();
  // 导出…: asks for a file and writes the comparison in the form its name
  // asks for (.html, .md, .txt, .json); a failed save is told.
  bool ask_and_export();

 private:
  QPointer<FormWindow> source_;
  QTextBrowser* view_ = nullptr;
};

}  // namespace zh
