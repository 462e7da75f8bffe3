#pragma once
// The fields of a title block, as the sheet's preview and the project's
// window both show them: the project's name and a second field (the member,
// or the project's number) on the first row, then two roles a row, each with
// who holds it and the day they sign.

#include <QString>
#include <array>
#include <string>

#include "core/sheet.hpp"

class QLineEdit;
class QWidget;

namespace zh {

struct TitleFields {
  QWidget* box = nullptr;
  QLineEdit* name = nullptr;
  QLineEdit* second = nullptr;
  std::array<QLineEdit*, std::size(kRoles)> people{}, dates{};
};

// The fields filled from `kept` (and `second`), in a box of `parent`; the
// second field is named `second_name` and captioned `second_caption`.
TitleFields make_title_fields(QWidget* parent, const Project& kept, const char* second_name,
                              const QString& second_caption, const std::string& second);

// The people and dates as typed.
void take_people(const TitleFields& f, Project& p);

}  // namespace zh
