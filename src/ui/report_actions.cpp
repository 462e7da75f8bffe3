/*
 * Sends a report's text to a file or a printer of the person's choosing. Both functions set up a
 * Qt dialog, run it through dialog_hooks() and stop with no output when the hook returns false.
 * Saving passes the text to save_report and shows its error, while printing copies text out of the
 * view into a document of its own, so the view is only read.
 */
#include "ui/report_actions.hpp"

#include <QFile>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include "core/report.hpp"
#include "ui/dialogs.hpp"
#include "ui/look.hpp"

namespace zh {
namespace {

constexpr const char* kSaveFailedTitle = "计算书未保存";

}  // namespace

QStringList report_file_filters() {
  return {"All Files(*.*)", "Text Files(*.txt)", "Word Files(*.doc)"};
}

bool ask_and_save_report(QWidget* parent, const std::string& text) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // Qt's own dialog on every desktop: a name typed without an extension is
  // used as typed, and an existing report is replaced without a question.
  speak_chinese(dialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  const QStringList filters = report_file_filters();
  dialog.setNameFilters(filters);
  dialog.selectNameFilter(filters.back());
  if (!dialog_hooks().file(dialog)) return false;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.front().isEmpty()) return false;
  // The folder is kept before the write, so it is remembered even when the save then fails.
  remember_folder(chosen.front());
  const SaveResult saved = save_report(QFile::encodeName(chosen.front()).toStdString(), text);
  if (!saved.ok) tell(parent, kSaveFailedTitle, QString::fromStdString(saved.error));
  return saved.ok;
}

void ask_and_print_report(QWidget* parent, const QPlainTextEdit& view) {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, parent);
  const bool selected = view.textCursor().hasSelection();
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, selected);
  dialog.setPrintRange(selected ? QAbstractPrintDialog::Selection : QAbstractPrintDialog::AllPages);
  if (!dialog_hooks().print(dialog)) return;
  // Read back from the dialog, since the person may have switched from the preselected selection
  // to the whole text.
  const bool only_selection = dialog.printRange() == QAbstractPrintDialog::Selection;
  QTextDocument document;
  document.setDefaultFont(print_font(view.font().pointSizeF()));
  // A selection's toPlainText() separates paragraphs with newlines, where the cursor's
  // selectedText() would give U+2029.
  document.setPlainText(only_selection ? view.textCursor().selection().toPlainText()
                                       : view.toPlainText());
  document.print(&printer);
}

}  // namespace zh
