#include "app/workbook.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xlsxwriter.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <vector>

#include "app/library.hpp"

namespace zh {
namespace {

// Rows a sheet holds, its header among them.
constexpr std::size_t kSheetRows = 1048576;
std::size_t g_sheet_rows = 0;

std::size_t sheet_rows() {
  return g_sheet_rows ? g_sheet_rows : kSheetRows;
}

// The workbook library, opened the first time a workbook is written: a run
// that writes none (most of them) does not pay for loading it and the
// cryptography library it brings along.
struct WorkbookLibrary {
  decltype(&workbook_new_opt) book_new = nullptr;
  decltype(&workbook_add_worksheet) add_sheet = nullptr;
  decltype(&workbook_add_format) add_format = nullptr;
  decltype(&format_set_bold) set_bold = nullptr;
  decltype(&worksheet_write_number) write_number = nullptr;
  decltype(&worksheet_write_string) write_string = nullptr;
  decltype(&workbook_close) close = nullptr;

  bool found = false;

  static const WorkbookLibrary* get() {
    static const WorkbookLibrary lib = [] {
      WorkbookLibrary l;
      l.found = bind_library(
          kLibxlsxwriter, binding(l.book_new, "workbook_new_opt"),
          binding(l.add_sheet, "workbook_add_worksheet"),
          binding(l.add_format, "workbook_add_format"), binding(l.set_bold, "format_set_bold"),
          binding(l.write_number, "worksheet_write_number"),
          binding(l.write_string, "worksheet_write_string"), binding(l.close, "workbook_close"));
      return l;
    }();
    return lib.found ? &lib : nullptr;
  }
};

// The library tells its failures on stderr in English ("[ERROR] …"); they
// are told here in Chinese instead, so while it works stderr points nowhere.
class Hush {
 public:
  Hush() : saved_(stderr) {
    static FILE* const nowhere = std::fopen("/dev/null", "w");
    if (nowhere) stderr = nowhere;
  }
  ~Hush() { stderr = saved_; }
  Hush(const Hush&) = delete;
  Hush& operator=(const Hush&) = delete;

 private:
  FILE* saved_;
};

std::string folder_of(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// TMPDIR when the person set it; else beside the target, on the disk the
// results go to (/tmp is often a small one in memory); else /tmp.
std::string library_temp_folder(const std::string& target) {
  const char* tmp = std::getenv("TMPDIR");
  if (tmp && *tmp) return tmp;
  const std::string beside = folder_of(target);
  return ::access(beside.c_str(), W_OK | X_OK) == 0 ? beside : "/tmp";
}

// What the library's error code means, for the person.
std::string library_failure(lxw_error err, const std::string& temp) {
  switch (err) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
      return write_failure(ENOMEM);
    case LXW_ERROR_CREATING_TMPFILE:
      return "无法在临时文件夹“" + temp + "”里建立临时文件（" + write_failure(errno) + "）";
    case LXW_ERROR_READING_TMPFILE:
      return "读取临时文件夹“" + temp + "”里的临时文件时出错";
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
      return "写入压缩的工作簿时出错（" + write_failure(errno ? errno : EIO) + "）";
    default:
      return "工作簿库出错（代码 " + std::to_string(static_cast<int>(err)) + "）";
  }
}

// ---- cells --------------------------------------------------------------------

bool hex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// A cell as the workbook holds it. U+FFFE and U+FFFF are no characters of
// XML, where the sheet is written, and become U+FFFD; a text "_x0041_" would
// be read back as the character it names, so its "_" is written as the
// workbook's own "_x005F_"; a cell past the limit (counted as the workbook
// counts, a character beyond U+FFFF as two) is cut and ends with the mark.
std::string cell_text(const std::string& cell, std::size_t& replaced, std::size_t& cut) {
  if (cell.size() <= kCellLimit && cell.find('\xEF') == std::string::npos &&
      cell.find("_x") == std::string::npos)
    return cell;
  const auto length = [](unsigned char lead) -> std::size_t {
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  };
  std::size_t units = 0;
  for (std::size_t i = 0; i < cell.size(); i += length(static_cast<unsigned char>(cell[i])))
    units += length(static_cast<unsigned char>(cell[i])) == 4 ? 2 : 1;
  const bool too_long = units > kCellLimit;
  constexpr std::size_t kMarkUnits = 6;  // "…（已截断）"
  const std::size_t room = too_long ? kCellLimit - kMarkUnits : kCellLimit;
  std::string out;
  units = 0;
  for (std::size_t i = 0; i < cell.size();) {
    const std::size_t len = std::min(length(static_cast<unsigned char>(cell[i])), cell.size() - i);
    const std::size_t u = len == 4 ? 2 : 1;
    if (units + u > room) break;
    const std::string_view ch(cell.data() + i, len);
    if (ch == "\xEF\xBF\xBE" || ch == "\xEF\xBF\xBF") {
      out += "\xEF\xBF\xBD";
      ++replaced;
    } else if (ch == "_" && i + 6 < cell.size() && cell[i + 1] == 'x' && hex(cell[i + 2]) &&
               hex(cell[i + 3]) && hex(cell[i + 4]) && hex(cell[i + 5]) && cell[i + 6] == '_') {
      out += "_x005F_";
    } else {
      out += ch;
    }
    units += u;
    i += len;
  }
  if (too_long) {
    out += kCutMark;
    ++cut;
  }
  return out;
}

// ---- reading back what the library wrote --------------------------------------

// zlib, opened only to read a workbook back (the workbook library loads it
// anyway).
struct Zlib {
  decltype(&inflateInit2_) init = nullptr;
  decltype(&inflate) inflate_ = nullptr;
  decltype(&inflateEnd) end = nullptr;
  bool found = false;
  static const Zlib* get() {
    static const Zlib lib = [] {
      Zlib z;
      z.found = bind_library("libz.so.1", binding(z.init, "inflateInit2_"),
                             binding(z.inflate_, "inflate"), binding(z.end, "inflateEnd"));
      return z;
    }();
    return lib.found ? &lib : nullptr;
  }
};

std::string bytes_at(int fd, off_t at, std::size_t n) {
  std::string out(n, '\0');
  std::size_t got = 0;
  while (got < n) {
    const ssize_t r = ::pread(fd, out.data() + got, n - got, at + static_cast<off_t>(got));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += static_cast<std::size_t>(r);
  }
  out.resize(got);
  return out;
}

unsigned u16(const std::string& s, std::size_t at) {
  if (at + 2 > s.size()) return 0;
  return static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8;
}

std::size_t u32(const std::string& s, std::size_t at) {
  return u16(s, at) | static_cast<std::size_t>(u16(s, at + 2)) << 16;
}

// One XML part as it inflates: its first element, its last bytes, and its
// rows ("<row ").
struct Part {
  std::string head, tail, carry;
  std::size_t rows = 0;
  void take(std::string_view out) {
    if (head.size() < 512) head.append(out.substr(0, 512 - head.size()));
    // "<row " is five bytes: one that starts in the four carried over ends
    // in this piece, so none is counted twice.
    std::string window = carry;
    window.append(out);
    for (std::size_t at = 0; (at = window.find("<row ", at)) != std::string::npos; ++at) ++rows;
    carry = window.substr(window.size() > 4 ? window.size() - 4 : 0);
    tail.append(out);
    if (tail.size() > 1024) tail.erase(0, tail.size() - 512);
  }
  // Whether it ends with its root element's closing tag.
  bool whole() const {
    std::size_t at = 0;
    while ((at = head.find('<', at)) != std::string::npos && at + 1 < head.size() &&
           (head[at + 1] == '?' || head[at + 1] == '!'))
      ++at;
    if (at == std::string::npos) return false;
    const std::size_t end = head.find_first_of(" />", at + 1);
    if (end == std::string::npos) return false;
    const std::string closing = "</" + head.substr(at + 1, end - at - 1) + ">";
    std::string_view t = tail;
    while (!t.empty() && (t.back() == '\n' || t.back() == '\r' || t.back() == ' '))
      t.remove_suffix(1);
    return t.ends_with(closing) || (head.find("/>", end) == end && t.ends_with("/>"));
  }
};

bool inflate_part(const Zlib& z, int fd, off_t at, std::size_t size, unsigned method, Part& part) {
  if (method == 0) {
    for (std::size_t done = 0; done < size;) {
      const std::string piece =
          bytes_at(fd, at + static_cast<off_t>(done), std::min<std::size_t>(size - done, 1 << 18));
      if (piece.empty()) return false;
      part.take(piece);
      done += piece.size();
    }
    return true;
  }
  if (method != 8) return false;
  z_stream zs{};
  if (z.init(&zs, -MAX_WBITS, ZLIB_VERSION, static_cast<int>(sizeof zs)) != Z_OK) return false;
  std::vector<unsigned char> out(1 << 18);
  int r = Z_OK;
  for (std::size_t done = 0; r != Z_STREAM_END;) {
    std::string piece =
        bytes_at(fd, at + static_cast<off_t>(done), std::min<std::size_t>(size - done, 1 << 18));
    if (piece.empty()) break;
    done += piece.size();
    zs.next_in = reinterpret_cast<unsigned char*>(piece.data());
    zs.avail_in = static_cast<unsigned>(piece.size());
    while (zs.avail_in > 0 && r != Z_STREAM_END) {
      zs.next_out = out.data();
      zs.avail_out = static_cast<unsigned>(out.size());
      r = z.inflate_(&zs, Z_NO_FLUSH);
      if (r != Z_OK && r != Z_STREAM_END) {
        z.end(&zs);
        return false;
      }
      part.take(std::string_view(reinterpret_cast<char*>(out.data()), out.size() - zs.avail_out));
    }
  }
  z.end(&zs);
  return r == Z_STREAM_END;
}

// The library does not check its writes to its temporary files: on a full
// temporary folder it closes, without an error, a workbook whose sheets stop
// midway. So the finished workbook is read back before it is saved: every
// XML part must end with its first element's closing tag and every sheet
// hold the rows written to it. Empty when it does, else which part is not.
std::string unfinished_part(int fd, const std::vector<std::size_t>& rows) {
  const Zlib* z = Zlib::get();
  if (!z) return {};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return "工作簿";
  const auto size = static_cast<std::size_t>(st.st_size);
  const std::size_t back = std::min<std::size_t>(size, 65536 + 22);
  const std::string end = bytes_at(fd, static_cast<off_t>(size - back), back);
  const std::size_t eocd = end.rfind("PK\x05\x06");
  if (eocd == std::string::npos) return "工作簿的目录";
  const std::string dir =
      bytes_at(fd, static_cast<off_t>(u32(end, eocd + 16)), u32(end, eocd + 12));
  std::size_t p = 0;
  for (unsigned i = 0, n = u16(end, eocd + 10); i < n; ++i) {
    if (dir.compare(p, 4, "PK\x01\x02") != 0) return "工作簿的目录";
    const unsigned method = u16(dir, p + 10);
    const std::size_t packed = u32(dir, p + 20), local = u32(dir, p + 42);
    const std::size_t name_len = u16(dir, p + 28);
    const std::string name = dir.substr(p + 46, name_len);
    p += 46 + name_len + u16(dir, p + 30) + u16(dir, p + 32);
    if (!name.ends_with(".xml") && !name.ends_with(".rels")) continue;
    const std::string header = bytes_at(fd, static_cast<off_t>(local), 30);
    const auto data = static_cast<off_t>(local + 30 + u16(header, 26) + u16(header, 28));
    Part part;
    if (!inflate_part(*z, fd, data, packed, method, part) || !part.whole()) return name;
    constexpr std::string_view kSheet = "xl/worksheets/sheet";
    if (name.starts_with(kSheet)) {
      const std::size_t k = std::strtoul(name.c_str() + kSheet.size(), nullptr, 10);
      if (k == 0 || k > rows.size() || part.rows != rows[k - 1]) return name;
    }
  }
  return {};
}

}  // namespace

void set_sheet_rows(std::size_t rows) {
  g_sheet_rows = rows;
}

struct Workbook::Impl {
  std::string path;
  SaveStream save;
  const WorkbookLibrary* lib = nullptr;
  std::string temp;  // the library's temporary folder
  lxw_workbook* book = nullptr;
  lxw_worksheet* sheet = nullptr;
  lxw_format* bold = nullptr;
  Row header;
  std::vector<std::size_t> rows;  // by sheet
  std::string error;
  bool closed = false;

  explicit Impl(const std::string& p) : path(p), save(p, "结果表") {}
  void fail(const std::string& why) {
    if (error.empty()) error = "结果表未能保存到“" + path + "”：" + why + "。";
  }
};

Workbook::Workbook(const std::string& path) : impl_(std::make_unique<Impl>(path)) {
  Impl& w = *impl_;
  if (!w.save.ok()) {
    w.error = w.save.error();
    return;
  }
  w.lib = WorkbookLibrary::get();
  if (!w.lib) {
    w.error = "结果表未能保存到“" + path + "”：本机缺少工作簿库 " + std::string(kLibxlsxwriter) +
              "，请安装 libxlsxwriter 后再试，或改存 .csv。";
    return;
  }
  w.temp = library_temp_folder(path);
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  options.tmpdir = w.temp.data();
  // The library writes its file itself, into the file the save makes.
  const std::string file = w.save.file_name();
  const Hush hush;
  errno = 0;
  w.book = w.lib->book_new(file.c_str(), &options);
  w.bold = w.book ? w.lib->add_format(w.book) : nullptr;
  if (!w.book || !w.bold) {
    w.fail(library_failure(LXW_ERROR_MEMORY_MALLOC_FAILED, w.temp));
    return;
  }
  w.lib->set_bold(w.bold);
}

Workbook::~Workbook() {
  Impl& w = *impl_;
  // A workbook given up is still closed, so the library frees what it holds;
  // the unfinished file is the save's and goes with it.
  if (w.book && !w.closed) {
    const Hush hush;
    w.lib->close(w.book);
  }
}

bool Workbook::ok() const {
  return impl_->error.empty();
}

const std::string& Workbook::error() const {
  return impl_->error;
}

bool Workbook::text(std::size_t col, const std::string& cell, bool bold) {
  Impl& w = *impl_;
  if (cell.empty()) return true;
  const std::string held = cell_text(cell, replaced_, cut_);
  const auto row = static_cast<lxw_row_t>(w.rows.back());
  const lxw_error err = w.lib->write_string(w.sheet, row, static_cast<lxw_col_t>(col), held.c_str(),
                                            bold ? w.bold : nullptr);
  if (err != LXW_NO_ERROR) w.fail(library_failure(err, w.temp));
  return err == LXW_NO_ERROR;
}

// Moves to the next row, on a new sheet with the header when this one is full.
bool Workbook::next_row() {
  Impl& w = *impl_;
  if (w.sheet && w.rows.back() < sheet_rows()) return true;
  const std::string name =
      w.rows.empty() ? std::string("结果") : "结果 " + std::to_string(w.rows.size() + 1);
  errno = 0;
  w.sheet = w.lib->add_sheet(w.book, name.c_str());
  if (!w.sheet) {
    w.fail(library_failure(LXW_ERROR_MEMORY_MALLOC_FAILED, w.temp));
    return false;
  }
  w.rows.push_back(0);
  for (std::size_t c = 0; c < w.header.size(); ++c)
    if (!text(c, w.header[c], true)) return false;
  ++w.rows.back();
  return true;
}

bool Workbook::header(const Row& cells) {
  impl_->header = cells;
  if (!ok()) return false;
  const Hush hush;
  return next_row();
}

bool Workbook::row(const Row& cells, std::size_t texts, std::size_t numbers) {
  Impl& w = *impl_;
  if (!ok()) return false;
  const Hush hush;
  if (!next_row()) return false;
  const auto r = static_cast<lxw_row_t>(w.rows.back());
  for (std::size_t c = 0; c < cells.size(); ++c) {
    double value = 0;
    if (c >= texts && c < texts + numbers && is_number(cells[c], value)) {
      const lxw_error err =
          w.lib->write_number(w.sheet, r, static_cast<lxw_col_t>(c), value, nullptr);
      if (err != LXW_NO_ERROR) {
        w.fail(library_failure(err, w.temp));
        return false;
      }
    } else if (!text(c, cells[c], false)) {
      return false;
    }
  }
  ++w.rows.back();
  return true;
}

SaveResult Workbook::finish() {
  Impl& w = *impl_;
  if (!ok()) return {false, w.error};
  {
    const Hush hush;
    errno = 0;
    w.closed = true;
    const lxw_error err = w.lib->close(w.book);
    if (err != LXW_NO_ERROR) w.fail(library_failure(err, w.temp));
  }
  if (!ok()) return {false, w.error};
  const int fd = ::open(w.save.file_name().c_str(), O_RDONLY | O_CLOEXEC);
  const std::string missing = fd >= 0 ? unfinished_part(fd, w.rows) : std::string("工作簿");
  if (fd >= 0) ::close(fd);
  if (!missing.empty())
    w.fail("工作簿库的临时文件没有写完整（“" + missing + "”不完整；临时文件夹“" + w.temp +
           "”可能已满），请腾出空间，或用 TMPDIR 指定另一个临时文件夹");
  if (!ok()) return {false, w.error};
  return w.save.commit();
}

}  // namespace zh
