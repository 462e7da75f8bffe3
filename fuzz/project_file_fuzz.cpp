// The project reader on any bytes: a project or a ProjectError with its
// sentence. A project it reads writes back to bytes it reads as the same
// project, and its book is written (members few enough to compute) with no
// exception, its JSON form parsing as JSON.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "core/book.hpp"
#include "core/project.hpp"
#include "fault.hpp"
#include "monkey.hpp"
#include "windows/registry.hpp"

namespace {

constexpr std::size_t kMaxMembers = 8;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  zh::ProjectFile p;
  try {
    p = zh::read_project(bytes, zh::make_form);
  } catch (const zh::ProjectError&) {
    return 0;
  }
  const std::string written = zh::project_bytes(p);
  try {
    zh::fuzz::expect(zh::project_bytes(zh::read_project(written, zh::make_form)) == written,
                     "the project written back reads as another", written);
  } catch (const zh::ProjectError& e) {
    zh::fuzz::fault(std::string("the project written back is refused: ") + e.what(), written);
  }
  if (p.members.size() > kMaxMembers) p.members.resize(kMaxMembers);
  for (zh::Revision& r : p.revisions)
    if (r.members.size() > kMaxMembers) r.members.resize(kMaxMembers);
  if (p.revisions.size() > 2) p.revisions.erase(p.revisions.begin(), p.revisions.end() - 2);
  try {
    zh::BookWriter book(zh::BookForm::Json, zh::book_cover(p, zh::monkey::kMonkeyToday));
    const zh::SheetOfCase sheet_of = [](const zh::Case& c, const zh::Project& title) {
      return zh::case_sheet(c, title, zh::monkey::kMonkeyToday, zh::make_form);
    };
    // A book stops only where its spool cannot be written (a full TMPDIR).
    if (!zh::write_project_book(p, book, sheet_of).empty()) return 0;
    std::string json;
    book.finish([&](std::string_view piece) {
      json += piece;
      return true;
    });
    zh::fuzz::expect(nlohmann::json::accept(json), "the book's JSON is no JSON", written);
  } catch (const std::exception& e) {
    zh::fuzz::fault(std::string("writing the book threw: ") + e.what(), written);
  }
  return 0;
}
