/*
 * Builds the grid of title block fields from a kept project and reads the people and dates back
 * out of it. Both directions walk kRoles, whose member pointers tie each pair of fields to its
 * place in the project, so index i means the same role in the arrays and in the table.
 */
#include "ui/title_fields.hpp"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace zh {

TitleFields make_title_fields(QWidget* parent, const Project& kept, const char* second_name,
                              const QString& second_caption, const std::string& second) {
  TitleFields t;
  t.box = new QWidget(parent);
  auto* grid = new QGridLayout(t.box);
  grid->setContentsMargins(0, 0, 0, 0);
  const auto field = [&](const QString& name, const QString& caption, const QString& shown,
                         const std::string& text, int row, int column, int span) {
    auto* f = new QLineEdit(QString::fromStdString(text), t.box);
    f->setObjectName(name);
    f->setAccessibleName(caption);
    auto* label = new QLabel(shown, t.box);
    label->setBuddy(f);
    grid->addWidget(label, row, column);
    grid->addWidget(f, row, column + 1, 1, span);
    return f;
  };
  t.name = field("project_name", "工程名称", "工程名称", kept.name, 0, 0, 3);
  t.second = field(second_name, second_caption, second_caption, second, 0, 4, 3);
  // Every part may be missing or short, so a date still being typed, such as "2024-1", is
  // accepted; only the shape is checked, not the calendar.
  const auto* day = new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("\\d{0,4}(-\\d{0,2}(-\\d{0,2})?)?")), t.box);
  for (std::size_t i = 0; i < std::size(kRoles); ++i) {
    const Role& r = kRoles[i];
    const QString caption = QString::fromUtf8(r.caption);
    // Each role takes four columns: label, name, date label, date. Role 3 gives row 1 + 3 / 2 = 2
    // and column 4 * 1 = 4, so its name stands in column 5 and its date in column 7.
    const int row = 1 + int(i) / 2, column = 4 * (int(i) % 2);
    t.people[i] = field(QStringLiteral("project_") + r.option, caption, caption, kept.*r.name, row,
                        column, 1);
    // The visible label is the same for every role, so the accessible name carries the role's
    // caption as well.
    t.dates[i] = field(QStringLiteral("project_%1_date").arg(r.option), caption + "日期",
                       QStringLiteral("日期"), kept.*r.date, row, column + 2, 1);
    t.dates[i]->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
    t.dates[i]->setValidator(day);
  }
  for (const int column : {1, 5}) grid->setColumnStretch(column, 1);
  return t;
}

// Writes only the roles' members of p; the project's name and the second field are left to the
// caller.
void take_people(const TitleFields& f, Project& p) {
  for (std::size_t i = 0; i < std::size(kRoles); ++i) {
    p.*kRoles[i].name = f.people[i]->text().trimmed().toStdString();
    p.*kRoles[i].date = f.dates[i]->text().trimmed().toStdString();
  }
}

}  // namespace zh
