/*
 * Edits one project: its title block, its list of members and its issued revisions, and saves,
 * exports and prints it. The project held in memory is the master copy, and row i of the table
 * stands for member i, so a change of order or count has to reach both. Slots alter the project,
 * redraw the rows concerned and then call mark_changed, which sets the unsaved flag, renews the
 * window title and emits changed. While a row is being filled showing_ is set, so that the table's
 * own signals are not taken for typing. Saving clears the flag, and closing asks first while it is
 * set.
 */
#include "ui/project_window.hpp"

#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/book.hpp"
#include "core/docx.hpp"
#include "core/today.hpp"
#include "ui/book_export.hpp"
#include "ui/case_actions.hpp"
#include "ui/dialogs.hpp"
#include "ui/keys.hpp"
#include "ui/sheet_export.hpp"
#include "ui/title_fields.hpp"

namespace zh {
namespace {

QString qstr(const std::string& s) {
  return QString::fromStdString(s);
}

// Trimmed, so a field holding only blanks counts as empty wherever the result is tested.
std::string str(const QLineEdit* field) {
  return field->text().trimmed().toStdString();
}

// The columns of the member list.
constexpr const char* kColumns[] = {"构件",   "计算", "控制验算", "计算值 / 限值",
                                    "利用率", "结论", "说明"};
// The position of 说明 in kColumns. This and the 5 used in show_member have to change if a column is
// put in before them.
constexpr int kNoteColumn = 6;

// The revision after `last`: B after A, 3 after 2; A first.
std::string next_revision(const std::vector<Revision>& revisions) {
  if (revisions.empty()) return "A";
  const std::string& last = revisions.back().number;
  // Z is left out because the character after it is no letter. It falls to the last line and gives
  // "Z+1", as a mixed number such as "B2" gives "B2+1".
  if (last.size() == 1 && last[0] >= 'A' && last[0] < 'Z') return std::string(1, char(last[0] + 1));
  bool digits = !last.empty();
  for (const char c : last) digits = digits && c >= '0' && c <= '9';
  // Up to eight digits fit a 32-bit int, so stoi cannot throw here; longer numbers get "+1"
  // appended. Leading zeros are lost: "09" is followed by "10", but "01" by "2".
  if (digits && last.size() < 9) return std::to_string(std::stoi(last) + 1);
  return last + "+1";
}

// A name for the dialog's fields and a file: the project's, or 工程.
QString project_stem(const ProjectFile& p) {
  QString name = qstr(p.title.name.empty() ? "工程" : p.title.name);
  // Windows allows none of these in a file name, and a slash would be read as a folder: "A/B"
  // becomes "A-B".
  name.replace(QRegularExpression(R"([/\\:*?"<>|])"), QStringLiteral("-"));
  return name;
}

}  // namespace

// An empty path stands for a project without a file yet, which sends the first save to save_as.
// The table and the summary label must both exist before show_members runs, since it fills them.
ProjectWindow::ProjectWindow(ProjectFile project, QString path, Today today)
    : Window(kProjectWindowName, QStringLiteral("工程")),
      project_(std::move(project)),
      file_(std::move(path)),
      today_(std::move(today)) {
  set_resizable(true);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(make_menu_bar());
  layout->addWidget(make_title_block());
  members_ = new QTableWidget(0, int(std::size(kColumns)), this);
  members_->setObjectName("members");
  members_->setAccessibleName(QStringLiteral("构件"));
  QStringList headers;
  for (const char* c : kColumns) headers << QString::fromUtf8(c);
  members_->setHorizontalHeaderLabels(headers);
  members_->setSelectionBehavior(QAbstractItemView::SelectRows);
  members_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Only the note is typed in the list (F2, or a click on a chosen row).
  members_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  connect(members_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    const int i = item->row();
    // itemChanged comes when show_member puts an item in as well as when a person types. Without
    // the showing_ test, merely filling the list would mark the project as changed.
    if (showing_ || item->column() != kNoteColumn || i >= int(project_.members.size())) return;
    // The project gets the trimmed note; the cell keeps the blanks typed until its row is next
    // shown.
    project_.members[std::size_t(i)].note = item->text().trimmed().toStdString();
    mark_changed();
  });
  members_->verticalHeader()->hide();
  members_->horizontalHeader()->setStretchLastSection(true);
  // The double click has already made its row the current one, which is where open_member looks.
  connect(members_, &QTableWidget::cellDoubleClicked, this, [this] { open_member(); });
  layout->addWidget(members_, 1);
  summary_ = new QLabel(this);
  summary_->setObjectName("summary");
  layout->addWidget(summary_);
  layout->addWidget(make_buttons());
  show_members();
  update_title();
}

// Room for the member list's columns whole, on a small screen too.
QSize ProjectWindow::sizeHint() const {
  return {940, 540};
}

QWidget* ProjectWindow::make_menu_bar() {
  auto* bar = new QMenuBar(this);
  QMenu* file = bar->addMenu(with_key("文件", 'F'));
  file->setObjectName("project_menu");
  // The slot may be a member function of this class or of QWidget. Qt drops the signal's bool
  // argument and ignores what the slot returns, so save and close fit as they are. An empty key
  // list means no shortcut.
  const auto add = [&](const char* name, const QString& text, const QList<QKeySequence>& keys,
                       auto slot) {
    QAction* a = file->addAction(text, this, slot);
    a->setShortcuts(keys);
    a->setObjectName(name);
  };
  add("save_project", with_key("保存工程", 'S'), {QKeySequence::Save}, &ProjectWindow::save);
  add("save_project_as", with_key("工程另存为…", 'A'),
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}, &ProjectWindow::save_as);
  file->addSeparator();
  add("issue_revision", with_key("发出新版…", 'R'), {}, &ProjectWindow::issue_revision);
  add("export_book", with_key("导出计算书…", 'E'), {}, &ProjectWindow::ask_and_export);
  add("print_book", with_key("打印计算书…", 'P'), {QKeySequence::Print},
      &ProjectWindow::ask_and_print);
  file->addSeparator();
  // close() sends a close event, so this entry goes through closeEvent and its question just as
  // the close box does.
  add("close_project", with_key("关闭", 'C'), {QKeySequence::Close}, &QWidget::close);
  open_menus_with_f10(*bar);
  return bar;
}

QWidget* ProjectWindow::make_title_block() {
  fields_ = make_title_fields(this, project_.title, "project_number", QStringLiteral("工程编号"),
                              project_.number);
  // textEdited fires for a person's typing only, unlike textChanged, so text set by the program
  // does not mark the project as changed.
  for (QLineEdit* f : fields_.box->findChildren<QLineEdit*>())
    connect(f, &QLineEdit::textEdited, this, &ProjectWindow::take_title_block);
  return fields_.box;
}

// The buttons before the stretch act on the current member; those after it act on the whole
// project and share their slots with the menu.
QWidget* ProjectWindow::make_buttons() {
  auto* row = new QWidget(this);
  auto* buttons = new QHBoxLayout(row);
  buttons->setContentsMargins(0, 0, 0, 0);
  const auto button = [&](const char* name, const char* caption, auto slot) {
    auto* b = new QPushButton(QString::fromUtf8(caption), row);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, this, slot);
    buttons->addWidget(b);
  };
  button("open_member", "打开构件", &ProjectWindow::open_member);
  button("move_up", "上移", &ProjectWindow::move_up);
  button("move_down", "下移", &ProjectWindow::move_down);
  button("rename_member", "改名…", &ProjectWindow::rename_member);
  button("remove_member", "删除", &ProjectWindow::remove_member);
  buttons->addStretch(1);
  button("issue", "发出新版…", &ProjectWindow::issue_revision);
  button("export", "导出计算书…", &ProjectWindow::ask_and_export);
  button("print", "打印…", &ProjectWindow::ask_and_print);
  return row;
}

// What is typed in the title block is the project's at once; a date is
// taken once it is one.
void ProjectWindow::take_title_block() {
  if (showing_) return;
  project_.title.name = str(fields_.name);
  project_.number = str(fields_.second);
  // The people and dates are read into a scratch project first, so that each date can be tested
  // before it replaces the real one.
  Project typed;
  take_people(fields_, typed);
  for (const Role& r : kRoles) {
    project_.title.*r.name = typed.*r.name;
    const std::string& day = typed.*r.date;
    // An empty field clears the date. Text that why_not_a_day objects to, such as a date half
    // typed, leaves the last good one in the project, so field and project may differ for a while.
    if (day.empty() || why_not_a_day(day).empty()) project_.title.*r.date = day;
  }
  mark_changed();
}

void ProjectWindow::show_members() {
  // Must come before the rows are filled, since setItem has no effect on a row the table does not
  // have. It also drops surplus rows after a removal.
  members_->setRowCount(int(project_.members.size()));
  for (std::size_t i = 0; i < project_.members.size(); ++i) show_member(int(i));
  summary_->setText(QStringLiteral("共 %1 个构件。双击一个构件，在它的窗口中打开。")
                        .arg(project_.members.size()));
  members_->resizeColumnsToContents();
}

// A member's row, from its sheet as its window computes it.
void ProjectWindow::show_member(int i) {
  const ProjectMember& m = project_.members[std::size_t(i)];
  // The sheet is computed afresh from the stored case each time a row is shown, so redrawing the
  // whole list costs one calculation per member.
  const SheetDocument sheet = window_sheets(today_)(m.kase, member_title(project_, m.id));
  const MemberVerdict v = verdict_of(sheet);
  // A dash where no check governs or the utilisation is not above zero; otherwise three decimals,
  // so 0.8756 reads 0.876.
  const QString use = v.governing.empty() || v.utilisation <= 0
                          ? QStringLiteral("—")
                          : QString::number(v.utilisation, 'f', 3);
  const QString values = v.governing.empty()
                             ? QStringLiteral("—")
                             : qstr(sheet_number(v.value) + " / " + sheet_number(v.limit));
  // One text per column, in the order of kColumns; the loop below uses the position as the column
  // number.
  const QStringList texts = {qstr(m.id),
                             qstr(sheet.caption),
                             qstr(v.governing),
                             values,
                             use,
                             v.failed() ? QStringLiteral("【不满足】") : qstr(v.verdict),
                             qstr(m.note)};
  // The earlier value is kept and put back at the end, so a caller that had already set showing_
  // does not find it cleared.
  const bool was = std::exchange(showing_, true);
  for (int c = 0; c < texts.size(); ++c) {
    auto* item = new QTableWidgetItem(texts[c]);
    if (c != kNoteColumn) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (v.failed() && c == 5) {
      item->setForeground(QColor(0xb0, 0, 0));
      QFont bold = item->font();
      bold.setBold(true);
      item->setFont(bold);
    }
    // The table owns the item and deletes the one it replaces, so a pointer to a cell's item must
    // not be kept across a refresh.
    members_->setItem(i, c, item);
  }
  showing_ = was;
}

// The flag is set before the title is renewed, which reads it, and before the signal, so that
// listeners find the new state.
void ProjectWindow::mark_changed() {
  unsaved_ = true;
  update_title();
  emit changed();
}

// The project's file first, a mark while there are unsaved changes: "一号楼.zhp * — 工程".
void ProjectWindow::update_title() {
  const QString mark = unsaved_ ? QStringLiteral(" *") : QString();
  // Until there is a file the project's own name stands in, so typing in the title block changes
  // the window title as well.
  const QString name = file_.isEmpty() ? project_stem(project_) : QFileInfo(file_).fileName();
  setWindowTitle(name + mark + QStringLiteral(" — 工程"));
}

void ProjectWindow::put_member(const std::string& id, Case c) {
  const bool added = project_.put(id, std::move(c));
  const ProjectMember* m = project_.member(id);
  // Both pointers lie in the same vector, so their difference is the index: the third member gives
  // 2. The lookup has to follow put, which may move the vector's storage.
  const int i = int(m - project_.members.data());
  // A new member changes the number of rows and needs the whole list; a replaced one needs its own
  // row only, which spares computing the other sheets.
  if (added)
    show_members();
  else
    show_member(i);
  select_member(i);
  mark_changed();
}

// Gives -1 when no row is current, so callers must test the result before using it as an index.
int ProjectWindow::current_member() const {
  const int row = members_->currentRow();
  return row >= 0 && row < int(project_.members.size()) ? row : -1;
}

void ProjectWindow::select_member(int i) {
  members_->setCurrentCell(i, 0);
}

void ProjectWindow::open_member() {
  const int i = current_member();
  // open_member_ may be empty, and calling an empty std::function throws; without it the request
  // is simply dropped.
  if (i >= 0 && open_member_) open_member_(project_.members[std::size_t(i)]);
}

void ProjectWindow::move_member(int by) {
  const int i = current_member();
  const int to = i + by;
  // The test of i is needed besides that of to: with nothing selected i is -1, and moving down by
  // 1 would give a valid-looking 0.
  if (i < 0 || to < 0 || to >= int(project_.members.size())) return;
  std::swap(project_.members[std::size_t(i)], project_.members[std::size_t(to)]);
  show_member(i);
  show_member(to);
  // The selection goes along with the member, so pressing the button again moves the same one
  // further.
  select_member(to);
  mark_changed();
}

void ProjectWindow::move_up() {
  move_member(-1);
}

void ProjectWindow::move_down() {
  move_member(1);
}

void ProjectWindow::rename_member() {
  const int i = current_member();
  if (i < 0) return;
  // A reference into the vector, held while the dialog runs: it is good only as long as no member
  // is added or removed meanwhile.
  ProjectMember& m = project_.members[std::size_t(i)];
  QInputDialog dialog(this);
  dialog.setWindowTitle(QStringLiteral("构件改名"));
  dialog.setLabelText(QStringLiteral("构件编号："));
  dialog.setTextValue(qstr(m.id));
  if (!dialog_hooks().form(dialog)) return;
  const std::string id = dialog.textValue().trimmed().toStdString();
  if (const std::string no = member_id_refusal(project_, id, &m); !no.empty()) {
    tell(this, QStringLiteral("构件未改名"), qstr(no + "。"));
    return;
  }
  // Confirming the old name ends here, so it does not mark the project as changed.
  if (id == m.id) return;
  m.id = id;
  show_member(i);
  mark_changed();
}

void ProjectWindow::remove_member() {
  const int i = current_member();
  if (i < 0) return;
  const std::string id = project_.members[std::size_t(i)].id;
  if (!ask(this, QStringLiteral("删除构件"),
           QStringLiteral("从工程中删除构件“%1”吗？").arg(qstr(id))))
    return;
  project_.members.erase(project_.members.begin() + i);
  show_members();
  // Selects the member that moved up into the gap, or the new last one: removing index 4 of five
  // leaves four, and min(4, 3) selects 3.
  if (!project_.members.empty()) select_member(std::min(i, int(project_.members.size()) - 1));
  mark_changed();
}

// Returns true only when a revision was added; cancelling and refused input both give false. The
// revision is in memory alone until the project is saved.
bool ProjectWindow::issue_revision() {
  QDialog dialog(this);
  dialog.setWindowTitle(QStringLiteral("发出新版"));
  auto* form = new QFormLayout(&dialog);
  auto* number = new QLineEdit(qstr(next_revision(project_.revisions)), &dialog);
  number->setObjectName("revision_number");
  auto* date = new QLineEdit(qstr(iso_date(today_)), &dialog);
  date->setObjectName("revision_date");
  auto* description = new QLineEdit(&dialog);
  description->setObjectName("revision_description");
  form->addRow(QStringLiteral("版次："), number);
  form->addRow(QStringLiteral("日期："), date);
  form->addRow(QStringLiteral("说明："), description);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  if (!dialog_hooks().form(dialog)) return false;
  // The fields can still be read after the dialog has closed, because they are its children and it
  // lives until this function returns.
  const std::string day = str(date);
  if (str(number).empty() || !why_not_a_day(day).empty()) {
    tell(this, QStringLiteral("未发出新版"),
         QStringLiteral("版次不能是空的，日期应写成 YYYY-MM-DD。"));
    return false;
  }
  // new_revision runs before push_back adds its result, so the project it reads holds the earlier
  // revisions only.
  project_.revisions.push_back(
      new_revision(project_, str(number), day, str(description), window_sheets(today_)));
  mark_changed();
  return true;
}

bool ProjectWindow::save() {
  if (file_.isEmpty()) return save_as();
  // This marks the project as changed even if nothing was typed. The flag is cleared only after
  // the file is written, so a failed save leaves the mark standing.
  take_title_block();
  if (!save_project(this, file_, project_)) return false;
  unsaved_ = false;
  update_title();
  return true;
}

// save and save_as call each other: with no file, save comes here, and file_ is set before save is
// called again, so the second pass writes instead of asking.
bool ProjectWindow::save_as() {
  const std::optional<QString> path = ask_project_to_save(
      this,
      file_.isEmpty() ? project_stem(project_) + QString::fromUtf8(kProjectExtension) : file_);
  if (!path) return false;
  file_ = *path;
  return save();
}

bool ProjectWindow::ask_and_export() {
  const std::optional<QString> path =
      ask_export_file(this, book_file_filters(),
                      project_stem(project_) + QStringLiteral(" 计算书.pdf"), is_book_file);
  if (!path) return false;
  // The book is made from the project in memory, unsaved changes included. encodeName turns the
  // path into the bytes Qt uses for file names on this system.
  const SaveResult saved = export_book(project_, today_, QFile::encodeName(*path).toStdString());
  if (!saved.ok) tell(this, QStringLiteral("计算书未导出"), qstr(saved.error));
  return saved.ok;
}

void ProjectWindow::ask_and_print() {
  // The dialog writes the chosen settings into this printer, so the same object has to go to
  // print_book. Declared before the dialog, it is also destroyed after it.
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  if (!dialog_hooks().print(dialog)) return;
  print_book(project_, today_, printer);
}

// Closing with unsaved changes asks first, as a calculator does.
void ProjectWindow::closeEvent(QCloseEvent* event) {
  // The tests run left to right, so the question comes only when the close is not a quiet one and
  // there are changes. save is handed over with its result, which is false after a cancelled file
  // dialog or a failed write; ignoring the event keeps the window open.
  if (!closing_quietly() && unsaved_ &&
      !may_close(this, windowTitle(), QStringLiteral("工程文件"), [this] { return save(); }))
    return event->ignore();
  Window::closeEvent(event);
}

}  // namespace zh
