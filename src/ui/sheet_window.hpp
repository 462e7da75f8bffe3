#pragma once
// The preview of a calculator's calculation sheet (文件 → 计算书…): the
// title block's fields, the sheet as it prints, 导出 and 打印. It follows
// its calculator: every action there shows the sheet anew.

#include <QPointer>
#include <array>
#include <string>

#include "core/sheet.hpp"
#include "ui/title_fields.hpp"
#include "ui/window.hpp"

class QLineEdit;
class QTextBrowser;
class QTextDocument;

namespace zh {

class FormWindow;

class SheetWindow : public Window {
  Q_OBJECT

 public:
  explicit SheetWindow(FormWindow& source);
  ~SheetWindow() override;

  // The sheet as it now stands, with the title block typed here.
  SheetDocument document() const;
  // The title block as typed.
  Project project() const;
  QSize sizeHint() const override;

 public slots:
  void refresh();
  // 导出…: asks for a file and writes the sheet in the form its name asks
  // for; a failed save is told. True when a file was written.
  bool ask_and_export();
  // 打印…: Qt's print dialog, then the sheet on A4.
  void ask_and_print();

 private:
  QWidget* make_title_block();
  QWidget* make_buttons();
  // The people and dates kept for the project now named, when one is kept.
  void take_kept_people();

  QPointer<FormWindow> source_;
  TitleFields fields_;
  std::string shown_project_;  // the project whose people the fields hold
  QTextBrowser* view_ = nullptr;
  std::unique_ptr<QTextDocument> shown_;
};

}  // namespace zh
