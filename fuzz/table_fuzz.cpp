// The batch table reader on any bytes: after the first byte, which picks the
// window, the bytes are a table file. Decoding and reading it give rows or a
// usage error; rows written back as CSV read as the same rows; and a batch
// run over it ends with 0, 1 or a usage error, never another exception.
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "app/batch.hpp"
#include "app/table.hpp"
#include "fault.hpp"
#include "monkey.hpp"
#include "sandbox.hpp"
#include "windows/registry.hpp"

namespace {

constexpr std::size_t kMaxColumns = 64;
constexpr std::size_t kMaxRows = 8;  // rows a batch run opens a window for

std::string as_csv(const std::vector<zh::Row>& rows) {
  std::string s;
  for (const zh::Row& r : rows) s += zh::csv_line(r);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const zh::WindowEntry& window = zh::windows()[data[0] % zh::windows().size()];
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<zh::Row> rows;
  try {
    rows = zh::read_csv(zh::table_text(bytes), kMaxColumns);
  } catch (const zh::UsageError&) {
    return 0;
  }
  const std::string written = as_csv(rows);
  try {
    zh::fuzz::expect(zh::read_csv(written, kMaxColumns) == rows,
                     "rows written back as CSV read differently", written);
  } catch (const zh::UsageError& e) {
    zh::fuzz::fault(std::string("rows written back as CSV are refused: ") + e.what(), written);
  }
  if (rows.size() > kMaxRows) return 0;
  const std::string file = zh::fuzz::sandbox() / "table.csv";
  std::ofstream(file, std::ios::binary) << bytes;
  std::ostringstream out, err;
  zh::BatchRequest request{window.name, file, {}, {}, zh::monkey::kMonkeyToday, {}};
  try {
    const int status = zh::run_batch(request, out, err);
    zh::fuzz::expect(status == 0 || status == 1, "batch status " + std::to_string(status));
  } catch (const zh::UsageError&) {
  }
  return 0;
}
