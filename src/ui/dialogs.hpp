#pragma once
// Every modal dialog of the view is shown through these hooks. A person gets
// the ordinary exec(); a test replaces a hook to inspect the prepared dialog
// and answer it without blocking.

#include <QString>
#include <functional>

class QDialog;
class QFileDialog;
class QMessageBox;
class QPrintDialog;
class QWidget;

namespace zh {

struct DialogHooks {
  // Each returns true when the person accepted the dialog.
  std::function<bool(QFileDialog&)> file;
  std::function<bool(QPrintDialog&)> print;
  std::function<void(QMessageBox&)> message;
  // A question with Yes and No: true for Yes.
  std::function<bool(QMessageBox&)> question;
  // A question with several answers: the button the person pressed.
  std::function<int(QMessageBox&)> choice;
  // A dialog of the program's own, filled in (a member's id, a revision):
  // true when the person accepted it.
  std::function<bool(QDialog&)> form;
};

// The hooks in use; they start as the dialogs' own exec().
DialogHooks& dialog_hooks();

// A file dialog of the program's own: Qt's widgets, their sizes, dates and
// kinds of file in Chinese whatever the system's locale (Qt's file model
// takes them from the system's, which is often C); it opens in the folder of
// the last case or report a person chose (remember_folder).
void speak_chinese(QFileDialog& dialog);
// Asks for a file to write, of one of the kinds `filters` names ("网页
// (*.html)"), the name `name` proposed: a name of another kind chosen takes
// that kind's extension. The path chosen, or empty where the person cancelled.
QString ask_file_to_save(QWidget* parent, const QStringList& filters, const QString& suffix,
                         const QString& name);
// The folder of `file`, a case or report just chosen, kept for the next dialog.
void remember_folder(const QString& file);

// A modal notice with an OK button, as the calculators' message boxes are.
void tell(QWidget* parent, const QString& title, const QString& text);

// A modal question with Yes and No (No preselected); true when the person says Yes.
bool ask(QWidget* parent, const QString& title, const QString& text);

}  // namespace zh
