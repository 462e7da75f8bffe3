#include "app/table.hpp"

#include <csv.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <deque>
#include <fstream>
#include <optional>

#include "app/library.hpp"
#include "core/encoding.hpp"
#include "core/form.hpp"
#include "core/numeric.hpp"
#include "core/save.hpp"

namespace zh {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::size_t kPiece = 1 << 16;

std::string limit_of(std::size_t max_bytes) {
  return "超过了 " + std::to_string(max_bytes >> 20) + " MB 的上限";
}

bool ascii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return (c & 0x80) == 0; });
}

// ---- CSV, a piece at a time -------------------------------------------------

// The CSV library, opened the first time a table is read.
struct CsvLibrary {
  decltype(&csv_init) init = nullptr;
  decltype(&csv_free) free = nullptr;
  decltype(&csv_parse) parse = nullptr;
  decltype(&csv_fini) fini = nullptr;
  decltype(&csv_error) error = nullptr;
  decltype(&csv_set_space_func) set_space_func = nullptr;
  decltype(&csv_set_blk_size) set_blk_size = nullptr;

  bool found = false;

  static const CsvLibrary& get() {
    static const CsvLibrary lib = [] {
      CsvLibrary l;
      l.found = bind_library(kLibcsv, binding(l.init, "csv_init"), binding(l.free, "csv_free"),
                             binding(l.parse, "csv_parse"), binding(l.fini, "csv_fini"),
                             binding(l.error, "csv_error"),
                             binding(l.set_space_func, "csv_set_space_func"),
                             binding(l.set_blk_size, "csv_set_blk_size"));
      return l;
    }();
    if (!lib.found)
      throw RunFailure(std::string("无法读取表格：找不到 CSV 库 ") + kLibcsv + "，请安装 libcsv");
    return lib;
  }
};

// libcsv fed piece by piece, knowing where each cell stands, so a fault is
// told by its row and column. Rows are records: a line break inside quotes
// continues the row, as a spreadsheet shows it.
class CsvFeed {
 public:
  // `keep`: the cells are kept as rows; otherwise only counted.
  CsvFeed(std::size_t max_columns, bool keep)
      : csv_(CsvLibrary::get()), max_(max_columns), keep_(keep) {
    if (csv_.init(&p_, CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL) != 0)
      throw UsageError("无法读取表格：内存不足");
    // A cell is what stands between its commas, blanks at its edges included
    // (" 3" is typed and echoed as " 3"), as spreadsheets read it.
    csv_.set_space_func(&p_, [](unsigned char) { return 0; });
    // A long cell grows the parser's buffer by this much at a time, not by
    // its 128 bytes.
    csv_.set_blk_size(&p_, kPiece);
  }
  ~CsvFeed() { csv_.free(&p_); }
  CsvFeed(const CsvFeed&) = delete;
  CsvFeed& operator=(const CsvFeed&) = delete;

  // `at`: the offset of the piece's first byte in the file, for sentences.
  bool feed(std::string_view piece, std::size_t at) {
    const std::size_t n = csv_.parse(&p_, piece.data(), piece.size(), on_cell, on_row, this);
    if (too_wide_) return wide();
    if (n != piece.size()) return malformed(csv_.error(&p_), at + n);
    return true;
  }
  bool finish() {
    // The error is taken before csv_fini, which clears it.
    const int before = csv_.error(&p_);
    const bool ended = csv_.fini(&p_, on_cell, on_row, this) == 0;
    if (too_wide_) return wide();
    if (before == CSV_SUCCESS && ended) return true;
    return malformed(before != CSV_SUCCESS ? before : csv_.error(&p_), std::string::npos);
  }

  std::deque<Row> ready;  // rows read whole, when kept
  std::size_t rows = 0;   // rows read whole
  std::string fault;      // what is wrong, after "表格…"

 private:
  static void on_cell(void* data, std::size_t len, void* feed) {
    auto& f = *static_cast<CsvFeed*>(feed);
    if (f.cells_ >= f.max_) {
      if (!f.too_wide_) f.wide_row_ = f.rows + 1;
      f.too_wide_ = true;
      return;
    }
    ++f.cells_;
    if (f.keep_) f.row_.emplace_back(static_cast<const char*>(data), len);
  }
  static void on_row(int, void* feed) {
    auto& f = *static_cast<CsvFeed*>(feed);
    ++f.rows;
    f.cells_ = 0;
    if (!f.keep_) return;
    const std::size_t width = f.row_.size();
    f.ready.push_back(std::move(f.row_));
    f.row_ = Row();
    f.row_.reserve(width);  // the next row is as wide, most likely
  }
  std::string where() const {
    return "第 " + std::to_string(rows + 1) + " 行第 " + std::to_string(cells_ + 1) + " 列";
  }
  bool wide() {
    fault = "第 " + std::to_string(wide_row_) + " 行的列数超过了 " + std::to_string(max_) +
            " 列，多于窗口的控件数";
    return false;
  }
  bool malformed(int error, std::size_t at) {
    if (error == CSV_ENOMEM || error == CSV_ETOOBIG) {
      fault = where() + "的格子太大，读取时内存不足";
    } else if (at == std::string::npos) {
      fault = "不是有效的 CSV 文件：" + where() + "的引号到文件末尾也没有结束";
    } else {
      fault = "不是有效的 CSV 文件：" + where() + "（第 " + std::to_string(at + 1) +
              " 个字节）的引号用法有误：带引号的格子里的引号要写成两个（\"\"），"
              "不带引号的格子里不能有引号";
    }
    return false;
  }

  const CsvLibrary& csv_;
  csv_parser p_{};
  std::size_t max_;
  bool keep_;
  bool too_wide_ = false;
  std::size_t wide_row_ = 0;
  std::size_t cells_ = 0;  // cells of the row being read
  Row row_;
};

// ---- which text the bytes are ----------------------------------------------

// Looks at every piece: whether the text so far is UTF-8, whether it is
// GBK, and where the first NUL is (neither text has one).
class EncodingCheck {
 public:
  void look(std::string_view piece, std::size_t at) {
    if (!nul_ && piece.find('\0') != std::string_view::npos) nul_ = at + piece.find('\0');
    if (ascii(piece) && utf8_carry_.empty() && gbk_.finished()) {
      gbk_.pass(piece.size());
      return;
    }
    if (utf8_) look_utf8(piece);
    if (gbk_ok_ && !gbk_.decode(piece, scratch_)) gbk_ok_ = false;
    scratch_.clear();
  }
  // Empty when the text looked at is UTF-8 or GBK; else what is wrong, after
  // "表格…". Before the end (`complete` false) a character cut off by the
  // last piece is not judged.
  std::string verdict(bool complete) const {
    if (nul_)
      return "的第 " + std::to_string(*nul_ + 1) +
             " 个字节是空字符（NUL），不是 UTF-8 或 GBK 编码的文字；请在表格程序里另存为 CSV"
             "（UTF-8）";
    if (utf8_ && (utf8_carry_.empty() || !complete)) return {};
    const std::string neither = "既不是 UTF-8 也不是 GBK 编码的文字";
    if (!gbk_ok_)
      return neither + "（第 " + std::to_string(gbk_.bad().at + 1) + " 个字节起是 " +
             gbk_.bad().bytes + "）";
    if (complete && !gbk_.finished())
      return neither + "（文件末尾第 " + std::to_string(gbk_.consumed() + 1) +
             " 个字节起是半个字）";
    return {};
  }
  // A character cut off by the end is no UTF-8 either.
  bool utf8() const { return utf8_ && utf8_carry_.empty(); }
  // The table is refused whatever follows.
  bool refused() const { return nul_ || (!utf8_ && !gbk_ok_); }

 private:
  void look_utf8(std::string_view piece) {
    std::string s = utf8_carry_;
    s.append(piece);
    // A character the piece ends within is finished by the next.
    std::size_t cut = s.size();
    for (std::size_t back = 1; back <= 3 && back <= s.size(); ++back) {
      const auto b = static_cast<unsigned char>(s[s.size() - back]);
      if ((b & 0xC0) == 0x80) continue;
      const std::size_t len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
      if (len > back) cut = s.size() - back;
      break;
    }
    utf8_ = !invalid_utf8(std::string_view(s).substr(0, cut));
    utf8_carry_ = s.substr(cut);
  }

  std::optional<std::size_t> nul_;
  bool utf8_ = true;
  std::string utf8_carry_;
  GbkDecoder gbk_;
  bool gbk_ok_ = true;
  std::string scratch_;
};

// The bytes of a table file, read twice: once to check all of it, then row
// by row. A file is read again from its start; a pipe or a device is kept
// the first time in an unnamed temporary file (in memory where none can be
// made). A byte-order mark at the start is passed over both times.
//
// The second reading must see the very bytes the first one checked: another
// program may write the file meanwhile (a truncation would end a row midway,
// in a cell, and that cut row would run as if complete). So the bytes are read
// in blocks of fixed size, each block's digest kept on the first reading and
// compared on the second before any of its bytes is used; a block that
// differs, or an end that comes sooner or later, throws Changed.
class Source {
 public:
  // "-" is the standard input, as a pipe or a file it was given.
  Source(const std::string& given, std::size_t max_bytes)
      : named_(given == "-" ? std::string("标准输入中的表格") : "表格“" + given + "”"),
        max_(max_bytes) {
    const std::string path = given == "-" ? "/dev/stdin" : given;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
      throw UsageError("无法读取" + named_ + "：文件不存在或没有读取权限");
    // A pipe (`<(…)`, /dev/stdin) is read up to the limit like a file; a
    // folder or a disk is no file of cases.
    if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode) && !S_ISCHR(st.st_mode))
      throw UsageError("无法读取" + named_ + "：这不是普通文件");
    if (S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) > max_bytes)
      throw UsageError(named_ + "有 " + std::to_string(st.st_size) + " 字节，" +
                       limit_of(max_bytes));
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) throw UsageError("无法读取" + named_ + "：文件不存在或没有读取权限");
    struct stat opened {};
    seekable_ = ::fstat(fd_, &opened) == 0 && S_ISREG(opened.st_mode);
    if (seekable_) size_ = static_cast<std::size_t>(opened.st_size);
    if (!seekable_) spool_ = open_spool();
    buf_.resize(kPiece);
  }
  ~Source() {
    if (fd_ >= 0) ::close(fd_);
    if (spool_ >= 0) ::close(spool_);
  }
  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;

  const std::string& named() const { return named_; }

  // The next piece; empty at the end. The first one holds at least the
  // mark's three bytes, so a pipe that brings them one by one is read as a
  // file is.
  std::string_view read() {
    if (started_) return raw();
    started_ = true;
    first_.clear();
    while (first_.size() < kBom.size()) {
      const std::string_view piece = raw();
      if (piece.empty()) break;
      first_.append(piece);
    }
    std::string_view piece = first_;
    piece_at_ = 0;
    if (piece.starts_with(kBom)) {
      piece.remove_prefix(kBom.size());
      piece_at_ = kBom.size();
    }
    return piece;
  }
  // Where the piece last read starts in the file.
  std::size_t at() const { return piece_at_; }

  // What comes is only looked at, never read again (the table is refused).
  void keep_nothing() { keep_ = false; }

  // Thrown by the second reading at a block that is not what the first read.
  struct Changed {};

  // To the start again, for the reading row by row. A file that changed while
  // it was checked (its size is not what was read) is told as RunFailure.
  void rewind() {
    struct stat now {};
    if (seekable_ && size_ > 0 &&
        (read_ != size_ || ::fstat(fd_, &now) != 0 ||
         static_cast<std::size_t>(now.st_size) != read_))
      throw RunFailure(named_ + "在检查时被改动了（读到 " + std::to_string(read_) +
                       " 字节，文件有 " + std::to_string(now.st_size) +
                       " 字节），没有计算任何行；请在它写完之后再计算");
    second_ = true;
    blocks_ = 0;
    started_ = false;
    read_ = 0;
    memory_at_ = 0;
    const int fd = seekable_ ? fd_ : spool_;
    if (fd >= 0 && ::lseek(fd, 0, SEEK_SET) != 0)
      throw UsageError("无法读取" + named_ + "：读取时出错");
  }

 private:
  std::string_view raw() {
    piece_at_ = read_;
    std::string_view piece;
    if (second_ && !seekable_ && spool_ < 0) {
      piece = std::string_view(memory_).substr(memory_at_, kPiece);
      memory_at_ += piece.size();
    } else {
      piece = from(second_ && !seekable_ ? spool_ : fd_);
    }
    read_ += piece.size();
    if (read_ > max_) throw UsageError(named_ + limit_of(max_));
    if (!second_ && !seekable_ && keep_) keep(piece);
    compare(piece);
    return piece;
  }
  // A whole block, or what is left before the end.
  std::string_view from(int fd) {
    std::size_t got = 0;
    while (got < buf_.size()) {
      const ssize_t n = ::read(fd, buf_.data() + got, buf_.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw UsageError("无法读取" + named_ + "：读取时出错");
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    return {buf_.data(), got};
  }
  // The first reading keeps each block's digest, the second compares them.
  void compare(std::string_view block) {
    if (!second_) {
      if (!block.empty() && keep_) digests_.push_back(std::hash<std::string_view>{}(block));
      return;
    }
    // The end may be read more than once (a table shorter than the mark is
    // read on to its end for it): it is no block.
    if (block.empty()) {
      if (blocks_ != digests_.size()) throw Changed{};
      return;
    }
    if (blocks_ >= digests_.size() || digests_[blocks_] != std::hash<std::string_view>{}(block))
      throw Changed{};
    ++blocks_;
  }
  void keep(std::string_view piece) {
    if (spool_ < 0) {
      memory_.append(piece);
      return;
    }
    if (const int err = write_spool(spool_, piece))
      throw RunFailure("无法暂存" + named_ + "：临时文件夹“" + temp_folder() + "”写不下，" +
                       write_failure(err) + "；没有计算任何行，也可用 TMPDIR 指定另一个临时文件夹");
  }

  std::string named_;
  std::size_t max_;
  int fd_ = -1, spool_ = -1;
  bool seekable_ = false, second_ = false, started_ = false, keep_ = true;
  std::string buf_, first_, memory_;
  std::size_t read_ = 0, piece_at_ = 0, memory_at_ = 0;
  std::size_t size_ = 0;              // a file's, when it was opened
  std::vector<std::size_t> digests_;  // one a block: 4,096 for the largest table
  std::size_t blocks_ = 0;            // compared on the second reading
};

}  // namespace

std::string read_named_file(const std::string& path, std::string_view what, std::size_t max_bytes) {
  const std::string named = std::string(what) + "“" + path + "”";
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0)
    throw UsageError("无法读取" + named + "：文件不存在或没有读取权限");
  // A pipe (`<(…)`, /dev/stdin) is read up to the limit like a file; a
  // folder or a disk is no file of cases.
  if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode) && !S_ISCHR(st.st_mode))
    throw UsageError("无法读取" + named + "：这不是普通文件");
  if (S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) > max_bytes)
    throw UsageError(named + "有 " + std::to_string(st.st_size) + " 字节，" + limit_of(max_bytes));
  std::ifstream in(path, std::ios::binary);
  if (!in) throw UsageError("无法读取" + named + "：文件不存在或没有读取权限");
  // Read to one byte past the limit, so a device that never ends is
  // refused once that much has come.
  std::string bytes;
  char buf[1 << 16];
  while (bytes.size() <= max_bytes && in.read(buf, sizeof buf).gcount() > 0)
    bytes.append(buf, static_cast<std::size_t>(in.gcount()));
  if (in.bad()) throw UsageError("无法读取" + named + "：读取时出错");
  if (bytes.size() > max_bytes) throw UsageError(named + limit_of(max_bytes));
  return bytes;
}

// ---- reading a table row by row ---------------------------------------------

struct TableReader::Impl {
  Source source;
  CsvFeed rows;  // the second reading
  bool gbk = false;
  GbkDecoder decoder;
  std::string text;  // a piece of GBK as UTF-8
  std::size_t total = 0;
  bool ended = false;
  Impl(const std::string& path, std::size_t max_columns, std::size_t max_bytes)
      : source(path, max_bytes), rows(max_columns, true) {}
};

TableReader::TableReader(const std::string& path, std::size_t max_columns, std::size_t max_bytes)
    : impl_(std::make_unique<Impl>(path, max_columns, max_bytes)) {
  Impl& t = *impl_;
  // All of it first, keeping nothing but what is found. The text is parsed as
  // it comes: in GBK as in UTF-8 no byte of a Chinese character is a quote,
  // a comma or a line break, so the rows and columns are the same either way.
  EncodingCheck encoding;
  CsvFeed shape(max_columns, false);
  bool well_formed = true;
  for (std::string_view piece; well_formed && !(piece = t.source.read()).empty();) {
    encoding.look(piece, t.source.at());
    // Refused for its bytes (a NUL, neither encoding), the rest is only
    // looked at to the size limit: neither kept nor parsed.
    if (encoding.refused()) {
      t.source.keep_nothing();
      continue;
    }
    well_formed = shape.feed(piece, t.source.at());
  }
  if (well_formed) well_formed = shape.finish();
  if (const std::string bad = encoding.verdict(well_formed); !bad.empty())
    throw UsageError(t.source.named() + bad);
  if (!well_formed) throw UsageError(t.source.named() + shape.fault);
  t.total = shape.rows;
  t.gbk = !encoding.utf8();
  t.source.rewind();
}

TableReader::~TableReader() = default;

const std::string& TableReader::named() const {
  return impl_->source.named();
}

std::size_t TableReader::rows() const {
  return impl_->total;
}

bool TableReader::next(Row& row) {
  Impl& t = *impl_;
  while (t.rows.ready.empty() && !t.ended) {
    std::string_view piece;
    try {
      piece = t.source.read();
    } catch (const Source::Changed&) {
      // The rows before were read from the bytes checked, this one is not.
      const std::string from = "第 " + std::to_string(t.rows.rows + 1) + " 行";
      throw RunFailure(t.source.named() + "在检查之后被改动了：" + from + "起与检查时读到的不同，" +
                       from + "起没有计算");
    }
    bool fine = true;
    if (piece.empty()) {
      t.ended = true;
      fine = t.rows.finish() && (!t.gbk || t.decoder.finished());
    } else if (t.gbk) {
      t.text.clear();
      fine = t.decoder.decode(piece, t.text) && t.rows.feed(t.text, t.source.at());
    } else {
      fine = t.rows.feed(piece, t.source.at());
    }
    if (!fine)
      throw RunFailure(t.source.named() + "在检查之后被改动了：第 " +
                       std::to_string(t.rows.rows + 1) + " 行起没有计算");
  }
  if (t.rows.ready.empty()) return false;
  row = std::move(t.rows.ready.front());
  t.rows.ready.pop_front();
  return true;
}

std::vector<Row> read_csv(std::string_view text, std::size_t max_columns) {
  CsvFeed feed(max_columns, true);
  for (std::size_t at = 0; at < text.size(); at += kPiece)
    if (!feed.feed(text.substr(at, kPiece), at)) throw UsageError("表格" + feed.fault);
  if (!feed.finish()) throw UsageError("表格" + feed.fault);
  return {std::make_move_iterator(feed.ready.begin()), std::make_move_iterator(feed.ready.end())};
}

std::string table_text(std::string_view bytes) {
  std::size_t at = 0;
  if (bytes.starts_with(kBom)) {
    bytes.remove_prefix(kBom.size());
    at = kBom.size();
  }
  EncodingCheck encoding;
  encoding.look(bytes, at);
  if (const std::string bad = encoding.verdict(true); !bad.empty()) throw UsageError("表格" + bad);
  if (encoding.utf8()) return std::string(bytes);
  if (auto utf8 = from_gbk(bytes)) return *utf8;
  throw UsageError("表格既不是 UTF-8 也不是 GBK 编码的文字");
}

namespace {

bool needs_quote(char first) {
  return first == '=' || first == '+' || first == '-' || first == '@' || first == '\t' ||
         first == '\r';
}

// What a byte asks of a cell that holds it: a control character (CR, LF
// and TAB among them, and the first byte of C1's two) may need writing as
// "\x1B", and a comma, a quote or a line break needs quotes around the cell.
enum Needs : unsigned char { kPlain = 0, kControl = 1, kQuotes = 2 };
constexpr std::array<unsigned char, 256> kNeeds = [] {
  std::array<unsigned char, 256> needs{};
  for (int b = 0; b < 0x20; ++b) needs[b] = kControl;
  needs[0x7F] = needs[0xC2] = kControl;
  needs['\r'] = needs['\n'] = kControl | kQuotes;
  needs[','] = needs['"'] = kQuotes;
  return needs;
}();

unsigned needs_of(std::string_view cell) {
  unsigned needs = kPlain;
  for (const char c : cell) needs |= kNeeds[static_cast<unsigned char>(c)];
  return needs;
}

// One cell as CSV, quoted where a reader would otherwise split it or drop
// its blanks, with `lead` before its text.
void add_cell(std::string& to, std::string_view c, std::string_view lead, unsigned needs) {
  const char front = lead.empty() ? (c.empty() ? 'x' : c.front()) : lead.front();
  const bool blank_edge =
      !c.empty() && (front == ' ' || front == '\t' || c.back() == ' ' || c.back() == '\t');
  if (!blank_edge && !(needs & kQuotes)) {
    to += lead;
    to += c;
    return;
  }
  to += '"';
  to += lead;
  for (std::size_t at = 0;;) {
    const std::size_t quote = c.find('"', at);
    to.append(c.substr(at, quote == std::string_view::npos ? c.npos : quote + 1 - at));
    if (quote == std::string_view::npos) break;
    to += '"';
    at = quote + 1;
  }
  to += '"';
}

void add_line(std::string& to, const Row& cells, bool safe) {
  // An empty line is no row to a reader; one empty cell is quoted to stay one.
  if (cells.size() == 1 && cells[0].empty()) {
    to += "\"\"\r\n";
    return;
  }
  std::string shown;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) to += ',';
    const std::string* cell = &cells[i];
    unsigned needs = needs_of(*cell);
    // Most cells hold no control character and are written without a second look.
    if (safe && (needs & kControl)) {
      shown = escaped_controls(*cell, true);
      cell = &shown;
      needs = needs_of(shown);
    }
    const std::string& c = *cell;
    double value = 0;
    const bool quote = safe && !c.empty() && needs_quote(c.front()) && !is_number(c, value);
    add_cell(to, c, quote ? "'" : "", needs);
  }
  to += "\r\n";
}

}  // namespace

std::string csv_line(const Row& cells) {
  std::string line;
  add_line(line, cells, false);
  return line;
}

void add_results_line(std::string& to, const Row& cells) {
  add_line(to, cells, true);
}

bool is_number(const std::string& text, double& value) {
  if (text.empty() || text.find(',') != std::string::npos ||
      text.find_first_of(" \t") != std::string::npos)
    return false;
  const auto v = strict(text);
  if (!v || !std::isfinite(*v)) return false;
  value = *v;
  return true;
}

std::string formula_safe(std::string cell) {
  double value = 0;
  if (!cell.empty() && needs_quote(cell.front()) && !is_number(cell, value))
    cell.insert(cell.begin(), '\'');
  return cell;
}

}  // namespace zh
