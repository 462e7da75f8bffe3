#include "app/table.hpp"

#include <csv.h>
#include <dlfcn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <type_traits>

#include "core/encoding.hpp"
#include "core/form.hpp"
#include "core/numeric.hpp"

namespace zh {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

struct CsvReader {
  std::vector<Row> rows;
  Row row;
  std::size_t max_columns = 0;
  bool too_wide = false;
};

void on_cell(void* data, std::size_t len, void* reader) {
  auto& r = *static_cast<CsvReader*>(reader);
  if (r.row.size() >= r.max_columns) {
    r.too_wide = true;
    return;
  }
  r.row.emplace_back(static_cast<const char*>(data), len);
}

void on_row(int, void* reader) {
  auto& r = *static_cast<CsvReader*>(reader);
  r.rows.push_back(std::move(r.row));
  r.row.clear();
}

// A cell a spreadsheet shows as a number: one plain decimal number, as the
// number-to-text rule writes them (".34", "-1.5", "1E+15"), no grouping.
bool is_number(const std::string& text, double& value) {
  if (text.empty() || text.find(',') != std::string::npos ||
      text.find_first_of(" \t") != std::string::npos)
    return false;
  const auto v = strict(text);
  if (!v || !std::isfinite(*v)) return false;
  value = *v;
  return true;
}

}  // namespace

std::string read_named_file(const std::string& path, std::string_view what, std::size_t max_bytes) {
  const std::string named = std::string(what) + "“" + path + "”";
  const std::string limit = "超过了 " + std::to_string(max_bytes >> 20) + " MB 的上限";
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0)
    throw UsageError("无法读取" + named + "：文件不存在或没有读取权限");
  // A pipe (`<(…)`, /dev/stdin) is read up to the limit like a file; a
  // folder or a disk is no file of cases.
  if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode) && !S_ISCHR(st.st_mode))
    throw UsageError("无法读取" + named + "：这不是普通文件");
  if (S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) > max_bytes)
    throw UsageError(named + "有 " + std::to_string(st.st_size) + " 字节，" + limit);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw UsageError("无法读取" + named + "：文件不存在或没有读取权限");
  // Read to one byte past the limit, so a device that never ends is
  // refused once that much has come.
  std::string bytes;
  char buf[1 << 16];
  while (bytes.size() <= max_bytes && in.read(buf, sizeof buf).gcount() > 0)
    bytes.append(buf, static_cast<std::size_t>(in.gcount()));
  if (in.bad()) throw UsageError("无法读取" + named + "：读取时出错");
  if (bytes.size() > max_bytes) throw UsageError(named + limit);
  return bytes;
}

std::string table_text(std::string_view bytes) {
  if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
  // No text in UTF-8 or GBK holds one; a UTF-16 table (a spreadsheet's
  // "Unicode text") is full of them.
  if (const auto nul = bytes.find('\0'); nul != std::string_view::npos)
    throw UsageError("表格的第 " + std::to_string(nul + 1) +
                     " 个字节是空字符（NUL），不是 UTF-8 或 GBK 编码的文字；"
                     "请在表格程序里另存为 CSV（UTF-8）");
  if (!invalid_utf8(bytes)) return std::string(bytes);
  if (auto utf8 = from_gbk(bytes)) return *utf8;
  throw UsageError("表格既不是 UTF-8 也不是 GBK 编码的文字");
}

std::vector<Row> read_csv(std::string_view text, std::size_t max_columns) {
  csv_parser parser;
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL) != 0)
    throw UsageError("无法读取表格：内存不足");
  CsvReader reader;
  reader.max_columns = max_columns;
  // Fed in pieces, so a table far wider than any window is refused early.
  constexpr std::size_t kPiece = 1 << 16;
  bool parsed = true;
  for (std::size_t at = 0; parsed && at < text.size() && !reader.too_wide; at += kPiece) {
    const std::size_t n = std::min(kPiece, text.size() - at);
    parsed = csv_parse(&parser, text.data() + at, n, on_cell, on_row, &reader) == n;
  }
  // The error is taken before csv_fini, which clears it: a table that stops
  // parsing midway must not pass as its first rows.
  int error = csv_error(&parser);
  const bool ok = parsed && !reader.too_wide && csv_fini(&parser, on_cell, on_row, &reader) == 0;
  if (error == CSV_SUCCESS) error = csv_error(&parser);
  csv_free(&parser);
  if (reader.too_wide)
    throw UsageError("表格的列数超过了 " + std::to_string(max_columns) + " 列，多于窗口的控件数");
  if (!ok || error != CSV_SUCCESS)
    throw UsageError(std::string("表格不是有效的 CSV 文件：") + csv_strerror(error));
  return reader.rows;
}

std::string csv_line(const Row& cells) {
  // An empty line is no row to a reader; one empty cell is quoted to stay one.
  if (cells.size() == 1 && cells[0].empty()) return "\"\"\r\n";
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) line += ',';
    const std::string& c = cells[i];
    // Readers drop blanks around a cell unless it is quoted.
    const bool blank_edge = !c.empty() && (c.front() == ' ' || c.front() == '\t' ||
                                           c.back() == ' ' || c.back() == '\t');
    if (!blank_edge && c.find_first_of(",\"\r\n") == std::string::npos) {
      line += c;
      continue;
    }
    line += '"';
    for (const char ch : c) {
      if (ch == '"') line += '"';
      line += ch;
    }
    line += '"';
  }
  return line + "\r\n";
}

namespace {

// The workbook library, opened the first time a workbook is written: a run
// that writes none (most of them) does not pay for loading it and the
// cryptography library it brings along.
struct WorkbookLibrary {
  decltype(&workbook_new) book_new = nullptr;
  decltype(&workbook_add_worksheet) add_sheet = nullptr;
  decltype(&workbook_add_format) add_format = nullptr;
  decltype(&format_set_bold) set_bold = nullptr;
  decltype(&worksheet_write_number) write_number = nullptr;
  decltype(&worksheet_write_string) write_string = nullptr;
  decltype(&workbook_close) close = nullptr;

  static const WorkbookLibrary* get() {
    static const WorkbookLibrary lib = [] {
      WorkbookLibrary l;
      void* so = ::dlopen(kLibxlsxwriter, RTLD_NOW | RTLD_LOCAL);
      if (!so) return l;
      const auto bind = [so](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(::dlsym(so, name));
      };
      bind(l.book_new, "workbook_new");
      bind(l.add_sheet, "workbook_add_worksheet");
      bind(l.add_format, "workbook_add_format");
      bind(l.set_bold, "format_set_bold");
      bind(l.write_number, "worksheet_write_number");
      bind(l.write_string, "worksheet_write_string");
      bind(l.close, "workbook_close");
      return l;
    }();
    return lib.book_new && lib.add_sheet && lib.add_format && lib.set_bold && lib.write_number &&
                   lib.write_string && lib.close
               ? &lib
               : nullptr;
  }
};

}  // namespace

SaveResult save_workbook(const std::string& path, const std::vector<Row>& rows) {
  const WorkbookLibrary* x = WorkbookLibrary::get();
  if (!x)
    return {false, "结果表未能保存到“" + path + "”：本机缺少工作簿库 " +
                       std::string(kLibxlsxwriter) +
                       "，请安装 libxlsxwriter 后再试，或改存 .csv。"};
  // The library writes a file of its own; it is made in a private folder and
  // then saved to `path` as every file is saved, so a failure damages nothing.
  char folder[] = "/tmp/zhuheng-book-XXXXXX";
  if (!mkdtemp(folder)) return {false, "结果表未能保存到“" + path + "”：无法建立临时文件夹。"};
  const std::string temp = std::string(folder) + "/book.xlsx";
  lxw_workbook* book = x->book_new(temp.c_str());
  lxw_worksheet* sheet = book ? x->add_sheet(book, "结果") : nullptr;
  lxw_format* bold = book ? x->add_format(book) : nullptr;
  if (bold) x->set_bold(bold);
  for (std::size_t r = 0; sheet && r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      const auto row = static_cast<lxw_row_t>(r);
      const auto col = static_cast<lxw_col_t>(c);
      double value = 0;
      if (r > 0 && is_number(rows[r][c], value))
        x->write_number(sheet, row, col, value, nullptr);
      else if (!rows[r][c].empty())
        x->write_string(sheet, row, col, rows[r][c].c_str(), r == 0 ? bold : nullptr);
    }
  }
  const bool written = book && x->close(book) == LXW_NO_ERROR;
  SaveResult result{false, "结果表未能保存到“" + path + "”：无法生成工作簿。"};
  if (written) {
    std::ifstream in(temp, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    result = save_file(path, bytes.str(), "结果表");
  }
  ::unlink(temp.c_str());
  ::rmdir(folder);
  return result;
}

}  // namespace zh
