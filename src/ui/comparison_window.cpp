/*
 * Shows a calculator's steps worked under both code editions and writes the same comparison to a
 * file. The result is not stored: refreshing and exporting each compute it from the source form's
 * journal, its day and the settings' project, and the source's acted signal asks for a refresh.
 * The source is not owned; once it is gone, a refresh leaves the last text standing.
 */
#include "ui/comparison_window.hpp"

#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "core/save.hpp"
#include "ui/dialogs.hpp"
#include "ui/form_window.hpp"
#include "ui/settings.hpp"
#include "windows/registry.hpp"

namespace zh {
namespace {

constexpr QSize kNaturalSize{860, 700};

QString qstr(const std::string& s) {
  return QString::fromStdString(s);
}

}  // namespace

ComparisonWindow::ComparisonWindow(FormWindow& source)
    : Window(source.objectName() + "_comparison",
             source.windowTitle() + QStringLiteral(" — 两版对比")),
      source_(&source) {
  set_resizable(true);
  auto* layout = new QVBoxLayout(this);
  view_ = new QTextBrowser(this);
  view_->setObjectName("comparison_view");
  view_->setAccessibleName(QStringLiteral("两版对比"));
  layout->addWidget(view_, 1);
  auto* row = new QWidget(this);
  auto* buttons = new QHBoxLayout(row);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->addStretch(1);
  const auto button = [&](const char* name, const QString& caption, auto slot) {
    auto* b = new QPushButton(caption, row);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, this, slot);
    buttons->addWidget(b);
  };
  button("export_comparison", QStringLiteral("导出…"), &ComparisonWindow::ask_and_export);
  button("close_comparison", QStringLiteral("关闭"), &QWidget::close);
  layout->addWidget(row);
  // Qt drops this connection when either window is destroyed, so there is nothing to undo by hand.
  connect(&source, &FormWindow::acted, this, &ComparisonWindow::refresh);
  refresh();
}

QSize ComparisonWindow::sizeHint() const {
  return kNaturalSize;
}

EditionComparison ComparisonWindow::comparison() const {
  if (!source_) return {};
  const Form& form = source_->form();
  // Relies on the form's name being in the registry; the entry's `make` builds the forms that are
  // compared.
  const WindowEntry* entry = find_window(form.name());
  return compare_editions(entry->make, form.journal(), form.today(),
                          Settings::instance().sheet_project());
}

void ComparisonWindow::refresh() {
  if (!source_) return;
  // setHtml sends the view back to the top, so the position is read before and set after. If the
  // new text is shorter, the scroll bar stops at its end.
  const int scrolled = view_->verticalScrollBar()->value();
  view_->setHtml(qstr(comparison_html(comparison())));
  view_->verticalScrollBar()->setValue(scrolled);
}

bool ComparisonWindow::ask_and_export() {
  // Computed before the dialog opens, so the proposed name and the contents written come from the
  // same comparison.
  const EditionComparison c = comparison();
  QString path =
      ask_file_to_save(this,
                       {QStringLiteral("网页 (*.html)"), QStringLiteral("Markdown (*.md)"),
                        QStringLiteral("文本 (*.txt)"), QStringLiteral("JSON (*.json)")},
                       QStringLiteral("html"), qstr(c.caption + " 两版对比.html"));
  if (path.isEmpty()) return false;
  std::optional<SheetForm> form = sheet_form_of(path.toStdString());
  // A name for which no form is found keeps its ending and gains another: "a.xyz" would become
  // "a.xyz.html", so the contents match the name.
  if (!form) {
    path += QStringLiteral(".html");
    form = SheetForm::Html;
  }
  const SaveResult saved =
      save_file(QFile::encodeName(path).toStdString(), write_comparison(c, *form), "两版对比");
  if (!saved.ok) tell(this, QStringLiteral("两版对比未导出"), qstr(saved.error));
  return saved.ok;
}

}  // namespace zh
