/*
 * Prepares modal dialogs and runs them through one replaceable set of functions, where the waiting
 * for an answer happens. File dialogs first pass through speak_chinese, which picks Qt's own
 * widgets, the kept folder and a proxy that rewrites the list's columns. The path is read from the
 * dialog after its hook returns, so a hook that answers for a person must leave its choice in the
 * dialog.
 */
#include "ui/dialogs.hpp"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QTreeView>

#include "ui/settings.hpp"

namespace zh {
namespace {

// The file list's size, kind and date columns written with the program's
// locale (the file model's own come from the system's).
class ChineseFileColumns : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    // Names, and roles other than the text such as icons, pass through unchanged, as does
    // everything while no file model is attached.
    if (role != Qt::DisplayRole || !files || index.column() == 0)
      return QIdentityProxyModel::data(index, role);
    // The file model knows only its own indexes; the proxy's must be mapped before it is asked.
    const QModelIndex source = mapToSource(index);
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    // The columns of QFileSystemModel: 1 size, 2 kind, 3 last change. A file's kind, unlike a
    // folder's, keeps the model's own text.
    switch (index.column()) {
      case 1:
        return files->isDir(source) ? QString() : chinese.formattedDataSize(files->size(source));
      case 2:
        if (files->isDir(source)) return QStringLiteral("文件夹");
        break;
      case 3:
        return chinese.toString(files->lastModified(source), QStringLiteral("yyyy-MM-dd HH:mm"));
    }
    return QIdentityProxyModel::data(index, role);
  }
};

}  // namespace

void speak_chinese(QFileDialog& dialog) {
  // A proxy model and the tree view looked up below exist only in Qt's own dialog, so the native
  // one is turned off first.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // A kept folder that has since been removed is passed over, and the dialog starts where it would
  // by itself.
  if (const QString folder = Settings::instance().files_folder();
      !folder.isEmpty() && QFileInfo(folder).isDir())
    dialog.setDirectory(folder);
  // The dialog is the proxy's parent and deletes it.
  dialog.setProxyModel(new ChineseFileColumns(&dialog));
  // Sizes and dates stand whole beside the names.
  if (auto* details = dialog.findChild<QTreeView*>("treeView"))
    for (int column = 1; column < 4; ++column)
      details->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

QString ask_file_to_save(QWidget* parent, const QStringList& filters, const QString& suffix,
                         const QString& name) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  speak_chinese(dialog);
  dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(suffix);
  dialog.selectFile(name);
  QObject::connect(
      &dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        // "Markdown (*.md)" leaves "md)" after the star and dot, cut at the bracket to "md". With
        // several patterns, as in "(*.html *.htm)", the space ends the first and gives "html".
        const qsizetype star = filter.indexOf(QLatin1String("*."));
        if (star >= 0)
          dialog.setDefaultSuffix(filter.mid(star + 2).section(QRegularExpression("[ )]"), 0, 0));
      });
  if (!dialog_hooks().file(dialog)) return {};
  const QStringList chosen = dialog.selectedFiles();
  return chosen.isEmpty() ? QString() : chosen.front();
}

void remember_folder(const QString& file) {
  // Keeps the folder alone: "/a/b.zhc" leaves "/a".
  Settings::instance().set_files_folder(QFileInfo(file).absolutePath());
}

DialogHooks& dialog_hooks() {
  // Made on the first call and shared by the whole program: a hook assigned through the reference
  // serves every later dialog until it is set back.
  static DialogHooks hooks{
      .file = [](QFileDialog& d) { return d.exec() == QDialog::Accepted; },
      .print = [](QPrintDialog& d) { return d.exec() == QDialog::Accepted; },
      .message = [](QMessageBox& b) { b.exec(); },
      .question = [](QMessageBox& b) { return b.exec() == QMessageBox::Yes; },
      .choice = [](QMessageBox& b) { return b.exec(); },
      .form = [](QDialog& d) { return d.exec() == QDialog::Accepted; },
  };
  return hooks;
}

void tell(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  dialog_hooks().message(box);
}

bool ask(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::No);
  return dialog_hooks().question(box);
}

}  // namespace zh
