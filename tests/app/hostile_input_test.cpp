// Whatever a person types, no window crashes, hangs or shows a number that is
// not finite: every registered window gets hostile texts in every field,
// after a first good calculation, and then every button is pressed.
#include <gtest/gtest.h>

#include "../support/day.hpp"
#include "windows/registry.hpp"

namespace zh {
namespace {

const char* const kHostile[] = {
    "",     "-",   "0",     "-0",        "-1",   "1e308", "-1e308",   "1e-320", "4e38", "1,",
    "１２", "abc", "  5  ", "0.0000001", "1e16", "-1e16", "99999999", "-2000",  "&H10", "1.2.3",
};

// The number-to-text rule writes "Inf", "-Inf" or "NaN" for what is not a
// number; none of them may stand in a field the person did not type into.
bool shows_non_finite(const Form& form, const std::string& typed_into) {
  for (const Control& c : form.controls()) {
    if (c.name == typed_into) continue;
    if (c.text.find("Inf") != std::string::npos || c.text.find("NaN") != std::string::npos)
      return true;
  }
  return false;
}

// Buttons that do not leave the window, in declaration order.
std::vector<std::string> buttons_of(const Form& form) {
  std::vector<std::string> names;
  for (const Control& c : form.controls())
    if (c.kind == Kind::Button && c.caption != "退出") names.push_back(c.name);
  return names;
}

TEST(HostileInput, NoWindowShowsANumberThatIsNotFinite) {
  for (const WindowEntry& entry : windows()) {
    const std::unique_ptr<Form> sample = entry.make();
    const std::vector<std::string> buttons = buttons_of(*sample);
    for (const Control& field : sample->controls()) {
      if (field.kind != Kind::Text && field.kind != Kind::List) continue;
      for (const char* text : kHostile) {
        SCOPED_TRACE(entry.name + " " + field.name + "=\"" + text + "\"");
        const std::unique_ptr<Form> form = entry.make();
        form->open(test::kDay);
        for (const std::string& b : buttons) form->click(b);
        form->type(field.name, text);
        for (const std::string& b : buttons) form->click(b);
        EXPECT_FALSE(shows_non_finite(*form, field.name));
      }
    }
  }
}

}  // namespace
}  // namespace zh
