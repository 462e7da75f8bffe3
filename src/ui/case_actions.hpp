#pragma once
// Case files in the desktop program: the open and save dialogs, reading a
// case with its refusals told, saving one safely, and asking before a window
// with unsaved changes closes or the program ends. Every dialog goes through
// the dialog hooks.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/case_file.hpp"
#include "core/project.hpp"

class QWidget;

namespace zh {

// The file a person picks to open, or none when they cancel.
std::optional<QString> ask_case_to_open(QWidget* parent);

// The file a person names to save `window`'s case in (".zhc" added to a name
// typed without it), or none when they cancel.
std::optional<QString> ask_case_to_save(QWidget* parent, const QString& suggested);

// The case in `path`; a file that cannot be read, or that is no case this
// program can replay, is told in a message and gives none.
std::optional<Case> load_case(QWidget* parent, const QString& path);

// Saves the form's journal as a case; a failure is told in a message.
bool save_case(QWidget* parent, const QString& path, const Form& form);

// The same for projects (.zhp): the files a person picks, reading one with
// its refusals told, saving one safely.
std::optional<QString> ask_project_to_open(QWidget* parent);
std::optional<QString> ask_project_to_save(QWidget* parent, const QString& suggested);
std::optional<ProjectFile> load_project(QWidget* parent, const QString& path);
bool save_project(QWidget* parent, const QString& path, const ProjectFile& p);

enum class CloseChoice { Save, Discard, Cancel };

// Asks what to do with unsaved changes before `caption`'s window closes:
// changes to be kept as a case (算例), or as a project (工程).
CloseChoice ask_before_closing(QWidget* parent, const QString& caption,
                               const QString& kept_as = QStringLiteral("算例"));

// Whether a window with unsaved changes may close: asked as above, `save`
// run for 保存 (false when it failed or was cancelled).
bool may_close(QWidget* parent, const QString& caption, const QString& kept_as,
               const std::function<bool()>& save);

enum class EndChoice { SaveAll, Discard, Cancel };

// Asks once, before the program ends, what to do with the unsaved changes of
// the windows whose titles are `titles`: 全部保存, 不保存 or 取消.
EndChoice ask_before_ending(QWidget* parent, const QStringList& titles);

}  // namespace zh
