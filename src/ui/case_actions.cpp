/*
 * Takes cases and projects from a path a person picks to an object in memory and back, with
 * refusals told in message boxes. The four pickers share ask(), which gives a path or none.
 * Loading runs through read_kept_file, whose bytes the core parsers turn into a Case or a
 * ProjectFile; saving passes freshly made bytes to save_file. The questions about unsaved changes
 * share one box and turn the button pressed into an enum, where a button not listed counts as
 * cancel. Nothing is kept between calls here but the folder last chosen, which goes to the
 * settings.
 */
#include "ui/case_actions.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <cerrno>
#include <cstring>
#include <initializer_list>

#include "core/save.hpp"
#include "ui/dialogs.hpp"
#include "windows/registry.hpp"

namespace zh {
namespace {

constexpr const char* kCaseFilter = "算例文件(*.zhc)";
constexpr const char* kProjectFilter = "工程文件(*.zhp)";
constexpr const char* kAllFilter = "All Files(*.*)";
// The answer that keeps no case, the same word before a window closes and
// before the program ends.
constexpr const char* kDiscard = "不保存";

// The defaults make this a dialog for cases; projects pass their own filter and suffix. The folder
// is remembered only once a path was chosen, so a cancelled dialog does not move the next one.
std::optional<QString> ask(QWidget* parent, QFileDialog::AcceptMode mode, const QString& suggested,
                           const char* filter = kCaseFilter, const char* suffix = "zhc") {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                     : QFileDialog::ExistingFile);
  // Must come before selectFile: a suggestion with a full path takes the dialog to its own folder,
  // and setting the remembered folder afterwards would undo that.
  speak_chinese(dialog);
  dialog.setNameFilters({QString::fromUtf8(filter), QString::fromUtf8(kAllFilter)});
  // When saving, a name without an extension gets this one: "beam" comes back as "beam.zhc", while
  // "beam.txt" stays as typed.
  dialog.setDefaultSuffix(QString::fromUtf8(suffix));
  if (!suggested.isEmpty()) dialog.selectFile(suggested);
  if (!dialog_hooks().file(dialog)) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.front().isEmpty()) return std::nullopt;
  remember_folder(chosen.front());
  return chosen.front();
}

// One button of a question: the value the choice hook reports when it is pressed, and the words
// shown on it.
struct Answer {
  QMessageBox::StandardButton button;
  const char* caption = nullptr;  // none: the toolkit's own
};

// A question about unsaved changes, its first answer preselected.
int ask_about_changes(QWidget* parent, const QString& text, std::initializer_list<Answer> answers) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("保存算例"), text, QMessageBox::NoButton,
                  parent);
  // The text holds captions and window titles; as plain text, a "<" in one of them is not taken
  // for markup.
  box.setTextFormat(Qt::PlainText);
  for (const Answer& a : answers) {
    QPushButton* button = box.addButton(a.button);
    if (a.caption) button->setText(QString::fromUtf8(a.caption));
  }
  // Reads the first entry, so the list must not be empty. Both callers put the saving answer
  // first, which makes it the one Enter presses.
  box.setDefaultButton(answers.begin()->button);
  return dialog_hooks().choice(box);
}

// Why a case cannot be opened for reading.
QString unreadable(int err) {
  switch (err) {
    case ENOENT:
      return QStringLiteral("文件不存在");
    case EACCES:
    case EPERM:
      return QStringLiteral("没有读取权限");
    case ELOOP:
      return QStringLiteral("符号链接嵌套过多");
    default:
      // strerror writes in the locale's encoding, which need not be UTF-8.
      return QString::fromLocal8Bit(std::strerror(err));
  }
}

}  // namespace

std::optional<QString> ask_case_to_open(QWidget* parent) {
  return ask(parent, QFileDialog::AcceptOpen, {});
}

std::optional<QString> ask_case_to_save(QWidget* parent, const QString& suggested) {
  return ask(parent, QFileDialog::AcceptSave, suggested);
}

namespace {

// The bytes of a file a person opens (a case, a project), or none after the
// refusal is told: only a plain file is read, opened without waiting, and
// looked at again once open, in case a pipe took its name in between.
std::optional<QByteArray> read_kept_file(QWidget* parent, const QString& path, const QString& title,
                                         const QString& kind, std::size_t limit) {
  const QByteArray name = QFile::encodeName(path);
  const auto refuse = [&](unsigned mode) {
    tell(parent, title,
         QStringLiteral("“%1”不是%2：%3。")
             .arg(path, kind, QString::fromStdString(not_a_file(mode))));
  };
  // The window never waits on a file: a named pipe would wait for a writer
  // and a device may never end.
  struct stat st {};
  // A stat that fails is not told here: for a missing file the open below fails too, and its errno
  // supplies the reason.
  if (::stat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
    refuse(st.st_mode);
    return std::nullopt;
  }
  // O_NONBLOCK lets the open of a pipe without a writer return at once; O_CLOEXEC keeps the
  // descriptor from programs started while it is open.
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    tell(parent, title, QStringLiteral("无法读取“%1”：%2。").arg(path, unreadable(errno)));
    return std::nullopt;
  }
  // Asks the descriptor, not the name, so the answer is about what was really opened. Until QFile
  // takes the descriptor over, each early return has to close it by hand.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    refuse(st.st_mode);
    return std::nullopt;
  }
  const QString too_large = QStringLiteral("“%1”不是%2：文件太大。").arg(path, kind);
  // Refuses by the size fstat gave, before reading a byte. A file of exactly `limit` bytes passes.
  if (st.st_size > static_cast<off_t>(limit)) {
    ::close(fd);
    tell(parent, title, too_large);
    return std::nullopt;
  }
  QFile file;
  // From a successful open on, `file` owns the descriptor and closes it when it goes out of scope;
  // after a failed one it is still closed here.
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    tell(parent, title, QStringLiteral("无法读取“%1”：%2。").arg(path, file.errorString()));
    return std::nullopt;
  }
  // Read to one byte past the limit, so a file that grew since stops too.
  const auto largest = static_cast<qint64>(limit);
  // With a limit of 100 this asks for 101 bytes: up to 100 back are kept, 101 mean the file is too
  // large.
  QByteArray bytes = file.read(largest + 1);
  if (bytes.size() > largest) {
    tell(parent, title, too_large);
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

// A file that read_case refuses with CaseError ends as a message and no case; any other exception
// goes on to the caller.
std::optional<Case> load_case(QWidget* parent, const QString& path) {
  const QString title = QStringLiteral("算例未能打开");
  const std::optional<QByteArray> bytes =
      read_kept_file(parent, path, title, QStringLiteral("算例文件"), kLargestCase);
  // The refusal has been told already, so a second message would only repeat it.
  if (!bytes) return std::nullopt;
  try {
    // The view does not copy the bytes, so it is good only while `bytes` lives, here to the end of
    // the call.
    return read_case(std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())),
                     make_form);
  } catch (const CaseError& e) {
    tell(parent, title,
         QStringLiteral("“%1”无法打开：%2。").arg(path, QString::fromUtf8(e.what())));
    return std::nullopt;
  }
}

// Runs as load_case does, with the project's own size limit, parser and exception type; a change
// to one of the two usually belongs in the other.
std::optional<ProjectFile> load_project(QWidget* parent, const QString& path) {
  const QString title = QStringLiteral("工程未能打开");
  const std::optional<QByteArray> bytes =
      read_kept_file(parent, path, title, QStringLiteral("工程文件"), kLargestProject);
  if (!bytes) return std::nullopt;
  try {
    return read_project(
        std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())), make_form);
  } catch (const ProjectError& e) {
    tell(parent, title,
         QStringLiteral("“%1”无法打开：%2。").arg(path, QString::fromUtf8(e.what())));
    return std::nullopt;
  }
}

// The path goes out in the file system's encoding and the error comes back as UTF-8. True means
// save_file reported success, so a caller may then treat the changes as kept.
bool save_project(QWidget* parent, const QString& path, const ProjectFile& p) {
  const SaveResult saved =
      save_file(QFile::encodeName(path).toStdString(), project_bytes(p), "工程");
  if (!saved.ok) tell(parent, QStringLiteral("工程未保存"), QString::fromStdString(saved.error));
  return saved.ok;
}

std::optional<QString> ask_project_to_open(QWidget* parent) {
  return ask(parent, QFileDialog::AcceptOpen, {}, kProjectFilter, "zhp");
}

std::optional<QString> ask_project_to_save(QWidget* parent, const QString& suggested) {
  return ask(parent, QFileDialog::AcceptSave, suggested, kProjectFilter, "zhp");
}

// Only the form's name and its journal go into the file, so whatever a case is to bring back must
// follow from those two.
bool save_case(QWidget* parent, const QString& path, const Form& form) {
  const SaveResult saved = save_file(QFile::encodeName(path).toStdString(),
                                     case_bytes(form.name(), form.journal()), "算例");
  if (!saved.ok) tell(parent, QStringLiteral("算例未保存"), QString::fromStdString(saved.error));
  return saved.ok;
}

CloseChoice ask_before_closing(QWidget* parent, const QString& caption, const QString& kept_as) {
  // One arg call fills both places, so a caption that itself contains "%2" stays as it is; two
  // chained calls would replace it.
  const QString text =
      QStringLiteral("“%1”中的改动还没有保存为%2。关闭前要保存吗？").arg(caption, kept_as);
  switch (ask_about_changes(parent, text,
                            {{QMessageBox::Save, "保存"},
                             {QMessageBox::Discard, kDiscard},
                             {QMessageBox::Cancel, "取消"}})) {
    case QMessageBox::Save:
      return CloseChoice::Save;
    case QMessageBox::Discard:
      return CloseChoice::Discard;
    // Whatever is neither of the two buttons above counts as cancel, the answer that loses no
    // changes.
    default:
      return CloseChoice::Cancel;
  }
}

// `save` runs only for the Save answer, and its result decides: a save that fails keeps the window
// open, just as Cancel does.
bool may_close(QWidget* parent, const QString& caption, const QString& kept_as,
               const std::function<bool()>& save) {
  switch (ask_before_closing(parent, caption, kept_as)) {
    case CloseChoice::Save:
      return save();
    case CloseChoice::Discard:
      return true;
    case CloseChoice::Cancel:
      break;
  }
  return false;
}

// Puts one question for all the windows, their titles one to a line. Nothing is saved here; the
// caller acts on the answer.
EndChoice ask_before_ending(QWidget* parent, const QStringList& titles) {
  const QString text = QStringLiteral("下列窗口中的改动还没有保存为算例：\n%1\n退出前要保存吗？")
                           .arg(titles.join(QLatin1Char('\n')));
  switch (ask_about_changes(parent, text,
                            {{QMessageBox::SaveAll, "全部保存"},
                             {QMessageBox::Discard, kDiscard},
                             {QMessageBox::Cancel, "取消"}})) {
    case QMessageBox::SaveAll:
      return EndChoice::SaveAll;
    case QMessageBox::Discard:
      return EndChoice::Discard;
    default:
      return EndChoice::Cancel;
  }
}

}  // namespace zh
