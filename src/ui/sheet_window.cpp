/*
 * Shows a calculator's sheet under an editable title block and sends it to a file or a printer.
 * Each edit of a field and each action of the calculator rebuilds the text document from the
 * source window and the typed project, and the view then shows it. Export and printing build the
 * sheet anew from the same two sources instead of reading the preview, and both store the title
 * block in the settings once their dialog is accepted.
 */
#include "ui/sheet_window.hpp"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include "ui/dialogs.hpp"
#include "ui/form_window.hpp"
#include "ui/keys.hpp"
#include "ui/settings.hpp"
#include "ui/sheet_export.hpp"
#include "ui/sheet_view.hpp"
#include "ui/title_fields.hpp"

namespace zh {
namespace {

// Room for an A4 page's width of text beside the title block.
constexpr QSize kNaturalSize{780, 700};

QString qstr(const std::string& s) {
  return QString::fromStdString(s);
}

std::string str(const QLineEdit* field) {
  return field->text().trimmed().toStdString();
}

}  // namespace

SheetWindow::SheetWindow(FormWindow& source)
    : Window(source.objectName() + "_sheet", source.windowTitle() + QStringLiteral(" — 计算书")),
      source_(&source) {
  // A document to read: its window may be made larger.
  set_resizable(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(make_title_block());
  view_ = new SheetView(this);
  view_->setObjectName("sheet_view");
  view_->setAccessibleName(QStringLiteral("计算书"));
  layout->addWidget(view_, 1);
  layout->addWidget(make_buttons());
  connect(&source, &FormWindow::acted, this, &SheetWindow::refresh);
  auto* print = new QShortcut(QKeySequence::Print, this);
  connect(print, &QShortcut::activated, this, &SheetWindow::ask_and_print);
  close_with_escape(*this);
  refresh();
}

QSize SheetWindow::sizeHint() const {
  return kNaturalSize;
}

SheetWindow::~SheetWindow() {
  // The view is a child widget, deleted by the base class after this class's members are gone.
  // Letting go of the document here keeps it from pointing at one that shown_ has already freed.
  view_->setDocument(nullptr);
}

// The title block's fields: the project and the member, then two roles a
// row, each with who holds it and the day they sign.
QWidget* SheetWindow::make_title_block() {
  const Project kept = Settings::instance().sheet_project();
  // The fields are filled before any signal is connected, so filling them calls no refresh(). That
  // matters because view_ does not exist yet when the constructor calls this method.
  fields_ = make_title_fields(this, kept, "project_member", QStringLiteral("构件编号"), "");
  // What is typed shows on the sheet at once.
  for (QLineEdit* f : fields_.box->findChildren<QLineEdit*>())
    connect(f, &QLineEdit::textChanged, this, &SheetWindow::refresh);
  // A project named again brings back who signs its sheets.
  connect(fields_.name, &QLineEdit::editingFinished, this, &SheetWindow::take_kept_people);
  shown_project_ = kept.name;
  return fields_.box;
}

// editingFinished also comes when the field merely loses focus, so an unchanged name returns early
// and people typed by hand are not overwritten. A name with nothing kept still becomes the shown
// project but leaves the people and dates as they are.
void SheetWindow::take_kept_people() {
  const std::string name = str(fields_.name);
  if (name == shown_project_) return;
  shown_project_ = name;
  const std::optional<Project> kept = Settings::instance().sheet_project(name);
  if (!kept) return;
  for (std::size_t i = 0; i < std::size(kRoles); ++i) {
    fields_.people[i]->setText(qstr((*kept).*kRoles[i].name));
    fields_.dates[i]->setText(qstr((*kept).*kRoles[i].date));
  }
}

QWidget* SheetWindow::make_buttons() {
  auto* row = new QWidget(this);
  auto* buttons = new QHBoxLayout(row);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->addStretch(1);
  const auto button = [&](const char* name, const char* caption, auto slot) {
    auto* b = new QPushButton(QString::fromUtf8(caption), row);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, this, slot);
    buttons->addWidget(b);
  };
  button("export_sheet", "导出…", &SheetWindow::ask_and_export);
  button("print_sheet", "打印…", &SheetWindow::ask_and_print);
  button("close_sheet", "关闭", &QWidget::close);
  return row;
}

Project SheetWindow::project() const {
  Project p{.name = str(fields_.name), .member = str(fields_.second)};
  take_people(fields_, p);
  return p;
}

SheetDocument SheetWindow::document() const {
  // source_ turns null once the calculator is deleted; the sheet is then empty, whereas refresh()
  // leaves the last preview standing.
  return source_ ? source_->sheet_document(project()) : SheetDocument{};
}

// The preview keeps its place in the text while the sheet is shown anew.
void SheetWindow::refresh() {
  if (!source_) return;
  const int scrolled = view_->verticalScrollBar()->value();
  std::unique_ptr<QTextDocument> doc = sheet_text_document(document());
  // The view does not own its document, so it must take the new one before the assignment to
  // shown_ frees the old. The scroll bar is set last, when it has the new document's range, and
  // clamps the old value to it.
  view_->setDocument(doc.get());
  shown_ = std::move(doc);
  view_->verticalScrollBar()->setValue(scrolled);
}

bool SheetWindow::ask_and_export() {
  const SheetDocument d = document();
  // The space belongs to the member, so a missing one leaves no leading blank: member "B1" and
  // caption "X" suggest "B1 X 计算书.pdf", no member "X 计算书.pdf".
  const std::string member = d.project.member.empty() ? "" : d.project.member + " ";
  const std::optional<QString> path = ask_export_file(
      this, sheet_file_filters(), qstr(member + d.caption + " 计算书.pdf"), is_sheet_file);
  if (!path) return false;
  // Stored before the export, so the title block is kept even when writing the file fails.
  Settings::instance().set_sheet_project(d.project);
  const SaveResult saved = export_sheet(d, QFile::encodeName(*path).toStdString());
  if (!saved.ok) tell(this, QStringLiteral("计算书未导出"), qstr(saved.error));
  return saved.ok;
}

void SheetWindow::ask_and_print() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  // The sheet is printed whole, so the dialog offers no choice of a selection.
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  if (!dialog_hooks().print(dialog)) return;
  Settings::instance().set_sheet_project(project());
  print_sheet(document(), printer);
}

}  // namespace zh
