#include "ui/sheet_window.hpp"

#include <QFile>
#include <QFileDialog>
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
  view_->setDocument(nullptr);
}

// The title block's fields: the project and the member, then two roles a
// row, each with who holds it and the day they sign.
QWidget* SheetWindow::make_title_block() {
  auto* box = new QWidget(this);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  const Project kept = Settings::instance().sheet_project();
  const auto field = [&](const QString& name, const QString& caption, const QString& shown,
                         const std::string& text, int row, int column, int span) {
    auto* f = new QLineEdit(qstr(text), box);
    f->setObjectName(name);
    f->setAccessibleName(caption);
    auto* label = new QLabel(shown, box);
    label->setBuddy(f);
    grid->addWidget(label, row, column);
    grid->addWidget(f, row, column + 1, 1, span);
    // What is typed shows on the sheet at once.
    connect(f, &QLineEdit::textChanged, this, &SheetWindow::refresh);
    return f;
  };
  name_ = field("project_name", "工程名称", "工程名称", kept.name, 0, 0, 3);
  member_ = field("project_member", "构件编号", "构件编号", "", 0, 4, 3);
  // A project named again brings back who signs its sheets.
  connect(name_, &QLineEdit::editingFinished, this, &SheetWindow::take_kept_people);
  shown_project_ = kept.name;
  const auto* day = new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("\\d{0,4}(-\\d{0,2}(-\\d{0,2})?)?")), box);
  for (std::size_t i = 0; i < std::size(kRoles); ++i) {
    const Role& r = kRoles[i];
    const QString caption = QString::fromUtf8(r.caption);
    const int row = 1 + int(i) / 2, column = 4 * (int(i) % 2);
    people_[i] = field(QStringLiteral("project_") + r.option, caption, caption, kept.*r.name, row,
                       column, 1);
    dates_[i] = field(QStringLiteral("project_%1_date").arg(r.option), caption + "日期",
                      QStringLiteral("日期"), kept.*r.date, row, column + 2, 1);
    dates_[i]->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
    dates_[i]->setValidator(day);
  }
  for (const int column : {1, 5}) grid->setColumnStretch(column, 1);
  return box;
}

void SheetWindow::take_kept_people() {
  const std::string name = str(name_);
  if (name == shown_project_) return;
  shown_project_ = name;
  const std::optional<Project> kept = Settings::instance().sheet_project(name);
  if (!kept) return;
  for (std::size_t i = 0; i < std::size(kRoles); ++i) {
    people_[i]->setText(qstr((*kept).*kRoles[i].name));
    dates_[i]->setText(qstr((*kept).*kRoles[i].date));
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
  Project p{.name = str(name_), .member = str(member_)};
  for (std::size_t i = 0; i < std::size(kRoles); ++i) {
    p.*kRoles[i].name = str(people_[i]);
    p.*kRoles[i].date = str(dates_[i]);
  }
  return p;
}

SheetDocument SheetWindow::document() const {
  return source_ ? source_->sheet_document(project()) : SheetDocument{};
}

// The preview keeps its place in the text while the sheet is shown anew.
void SheetWindow::refresh() {
  if (!source_) return;
  const int scrolled = view_->verticalScrollBar()->value();
  std::unique_ptr<QTextDocument> doc = sheet_text_document(document());
  view_->setDocument(doc.get());
  shown_ = std::move(doc);
  view_->verticalScrollBar()->setValue(scrolled);
}

bool SheetWindow::ask_and_export() {
  const SheetDocument d = document();
  QFileDialog dialog(this);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  speak_chinese(dialog);
  dialog.setNameFilters(sheet_file_filters());
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  const std::string member = d.project.member.empty() ? "" : d.project.member + " ";
  dialog.selectFile(qstr(member + d.caption + " 计算书.pdf"));
  // A name of another kind takes the extension of the kind chosen.
  connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
    const qsizetype star = filter.indexOf(QLatin1String("*."));
    if (star >= 0)
      dialog.setDefaultSuffix(filter.mid(star + 2).section(QRegularExpression("[ )]"), 0, 0));
  });
  if (!dialog_hooks().file(dialog)) return false;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.front().isEmpty()) return false;
  QString path = chosen.front();
  if (!is_sheet_file(path)) path += QStringLiteral(".pdf");
  Settings::instance().set_sheet_project(d.project);
  const SaveResult saved = export_sheet(d, QFile::encodeName(path).toStdString());
  if (!saved.ok) tell(this, QStringLiteral("计算书未导出"), qstr(saved.error));
  return saved.ok;
}

void SheetWindow::ask_and_print() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  if (!dialog_hooks().print(dialog)) return;
  Settings::instance().set_sheet_project(project());
  print_sheet(document(), printer);
}

}  // namespace zh
