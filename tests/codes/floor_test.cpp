// The design codes have a floor of their own: a calculator family reads its
// material values, code coefficients and limits there (src/codes), and holds
// no table of numbers itself. The scan below reads every family's sources as
// the compiler would see its declarations: comments and strings aside, an
// array (or std::array) initialised with two numbers or more is a table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace zh {
namespace {

// The text with comments, string and character literals blanked, so a
// number in a caption or a note is no number of a table.
std::string code_only(const std::string& in) {
  std::string out;
  out.reserve(in.size());
  for (std::size_t i = 0; i < in.size();) {
    if (in.compare(i, 2, "//") == 0) {
      while (i < in.size() && in[i] != '\n') ++i;
      continue;
    }
    if (in.compare(i, 2, "/*") == 0) {
      const std::size_t end = in.find("*/", i + 2);
      i = end == std::string::npos ? in.size() : end + 2;
      continue;
    }
    if (in[i] == '"' || in[i] == '\'') {
      const char quote = in[i++];
      while (i < in.size() && in[i] != quote) i += in[i] == '\\' ? 2 : 1;
      ++i;
      out += "\"\"";
      continue;
    }
    out += in[i++];
  }
  return out;
}

// The tables of numbers declared in a source: "name" for each array or
// std::array whose initialiser holds two numbers or more.
std::vector<std::string> number_tables(const std::string& source) {
  const std::string code = code_only(source);
  static const std::regex declaration(
      R"((\w+)\s*(\[[^\]]*\]\s*)+=\s*\{|std::array<[^;{]*>\s+(\w+)\s*=\s*\{)");
  static const std::regex number(R"((^|[^\w.])(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?f?\b)");
  std::vector<std::string> found;
  for (auto m = std::sregex_iterator(code.begin(), code.end(), declaration);
       m != std::sregex_iterator(); ++m) {
    // The initialiser runs to the brace that closes the one the match ends on.
    std::size_t end = static_cast<std::size_t>(m->position() + m->length());
    for (int depth = 1; end < code.size() && depth > 0; ++end)
      depth += code[end] == '{' ? 1 : code[end] == '}' ? -1 : 0;
    const std::string init = code.substr(
        m->position() + m->length(), end - static_cast<std::size_t>(m->position() + m->length()));
    const auto numbers = std::distance(std::sregex_iterator(init.begin(), init.end(), number),
                                       std::sregex_iterator());
    if (numbers >= 2) found.push_back((*m)[1].matched ? (*m)[1].str() : (*m)[3].str());
  }
  return found;
}

TEST(CodesFloor, TheScanFindsATableInEveryShapeAndNothingElse) {
  const struct {
    const char* source;
    std::vector<std::string> tables;
  } cases[] = {
      {"constexpr double kFt[] = {1.1, 1.27, 1.43};", {"kFt"}},
      {"const LoadRow kFinish[] = {\n  {\"大理石\", 1.16},\n  {\"木地板\", .7},\n};", {"kFinish"}},
      {"constexpr float kFy[3] = {210, 300, 360};", {"kFy"}},
      {"constexpr double kLimit[2][3] = {{200, 250, 300}, {250, 300, 400}};", {"kLimit"}},
      {"const std::array<Row, 2> kGrades = {{{\"一级\", {10, 200, 0.3}}}};", {"kGrades"}},
      {"// constexpr double kOld[] = {1, 2};\nconst char* const kFields[] = {\"Text3\", "
       "\"Text7\"};",
       {}},
      {"const char* kNames[] = {\"C20 9.6\", \"C25 11.9\"};", {}},
      {"const Q As = sh.let(\"A_s\", 0.785 * n * d, {.unit = \"mm²\"});", {}},
      {"constexpr WallEnd kEnds[] = {WallEnd::Tee, WallEnd::Corner};", {}},
      {"double v[] = {x1, 2.5};", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(number_tables(c.source), c.tables) << c.source;
}

TEST(CodesFloor, NoFamilyHoldsATableOfItsOwn) {
  const std::filesystem::path src = ZH_SOURCE_DIR;
  std::size_t files = 0;
  for (const char* family : {"beam", "stair", "service", "wall", "strengthen", "loads"}) {
    for (const auto& entry : std::filesystem::directory_iterator(src / family)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".hpp") continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      ++files;
      for (const std::string& table : number_tables(text.str()))
        ADD_FAILURE() << entry.path().lexically_relative(src).string() << " holds the table "
                      << table << ": its values belong in src/codes (a code's table, or "
                      << "program:: for a rule of this program)";
    }
  }
  EXPECT_GT(files, 0u);
}

}  // namespace
}  // namespace zh
