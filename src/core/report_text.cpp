#include "core/report_text.hpp"

#include <cmath>

#include "core/form.hpp"
#include "core/numeric.hpp"

namespace zh {
namespace {

// A report never shows a number that is not finite: the rebuild stops and
// the view keeps its last report.
void finite(double x) {
  if (!std::isfinite(x))
    throw StopAction({"RichTextBox1", "", "计算结果超出数值范围，计算书未更新。"});
}

}  // namespace

ReportText& ReportText::operator<<(double number) {
  finite(number);
  text_ += text(number);
  return *this;
}

ReportText& ReportText::operator<<(float number) {
  finite(number);
  text_ += text(number);
  return *this;
}

}  // namespace zh
