// The date separator is read off the locale's numeric date pattern; the
// patterns themselves are the test, so no locale needs to be installed.
#include "core/today.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "../support/files.hpp"
#include "core/numeric.hpp"
#include "core/report.hpp"

namespace zh {
namespace {

TEST(DateSeparator, IsTheOneAsciiMarkBetweenDayMonthAndYear) {
  const struct Case {
    const char* pattern;
    const char* separator;
  } cases[] = {
      {"%m/%d/%y", "/"},                                      // C, en_US
      {"%d.%m.%Y", "."},                                      // de_DE
      {"%Y-%m-%d", "-"},                                      // ISO, sv_SE
      {"%d/%m/%Y", "/"},                                      // en_GB
      {"%Y年%m月%d日", "-"},                                  // zh_CN, ja_JP, zh_TW: no single mark
      {"%Y/%m/%d %A", "/"},                                   // a trailing part does not count
      {"%Od.%Om.%EY", "."},                                   // modifiers of the conversions
      {"%d-%m/%Y", "-"},                                      // two different marks
      {"%D", "/"},           {"%F", "-"}, {"%d %b %Y", "-"},  // a blank is no punctuation
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(date_separator(c.pattern), c.separator);
  }
}

using test::ScopedEnv;

// Under a Chinese desktop the date text holds no broken character and the
// report saves in GBK: end to end, with zh_CN.UTF-8 generated for the test
// where the machine has the locale sources.
TEST(DateSeparator, AChineseLocaleGivesADateAReportCanHold) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("zh-locale-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string make =
      "localedef -i zh_CN -f UTF-8 " + (dir / "zh_CN.UTF-8").string() + " >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) {
    std::filesystem::remove_all(dir);
    GTEST_SKIP() << "zh_CN.UTF-8 cannot be generated here";
  }
  Today t;
  {
    const ScopedEnv path("LOCPATH", dir.string());
    const ScopedEnv all("LC_ALL", "zh_CN.UTF-8");
    t = system_today();
  }
  std::filesystem::remove_all(dir);
  EXPECT_EQ(t.separator, "-");
  EXPECT_TRUE(report_bytes("DATE:" + date_text(t.year, t.month, t.day, t.separator)));
}

}  // namespace
}  // namespace zh
