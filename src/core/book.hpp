#pragma once
// A project's calculation book (计算书): a cover with the four signatures,
// the contents, a summary of every member's verdict, each member's sheet
// from a new page, and the table of revisions; a new revision marks what
// changed since the one before (members added or removed, inputs and results
// changed, verdicts that flipped).
//
// The book is written member by member: each sheet goes to the book's spool
// as it is made and only its summary row stays in memory, so a batch of 10⁴
// members makes a book in flat memory.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/project.hpp"
#include "core/save.hpp"
#include "core/sheet.hpp"
#include "core/sheet_forms.hpp"

namespace zh {

// ---- a member's verdict -----------------------------------------------------

// What the summary says of a member: its governing check (the one used most
// of its limit), value, limit and utilisation, the member's verdict and the
// clause of the governing check.
struct MemberVerdict {
  std::string governing;  // "w_max ≤ w_lim"; empty without a check
  double value = 0, limit = 0;
  double utilisation = 0;  // of the governing check; 0 without one
  std::string verdict;     // 满足 / 不满足 / 未完成
  std::string clause;      // "GB 50010-2002 式 8.1.2-1"
  bool failed() const { return verdict == "不满足"; }
};
MemberVerdict verdict_of(const SheetDocument& d);

// How much of its limit a check uses: value ÷ limit where the value must
// stay below the limit, limit ÷ value where it must reach it; 0 where the
// check has no such measure (an equality, a zero limit).
double utilisation_of(const SheetCheck& c);

// ---- the project's members as sheets --------------------------------------

using MakeForm = std::function<std::unique_ptr<Form>(std::string_view)>;

// A fresh window opened on `today` with the case's steps made, its sheet
// recorded; nullptr for a window `make` does not know.
std::unique_ptr<Form> replay_case(const Case& c, const Today& today, const MakeForm& make);

// The sheet of a case as a fresh window computes it, with the title block
// `project`, on the day `today` (without the window's pictures, which the
// windows' registry draws).
SheetDocument case_sheet(const Case& c, const Project& project, const Today& today,
                         const MakeForm& make);

// How a book gets a member's sheet: a fresh window's model (case_sheet), or
// the desktop's window, which adds its sketches.
using SheetOfCase = std::function<SheetDocument(const Case&, const Project&)>;

// The digest of a sheet's content (window, inputs, lines, checks, results,
// messages), the day, the title block and the pictures left out: SHA-256 in
// hexadecimal.
std::string sheet_digest(const SheetDocument& d);

// The digest of a revision: of its members' ids and digests, in order.
std::string issue_digest(const std::vector<IssuedMember>& members);

// The title block of member `id`'s sheet: the project's, with the member.
Project member_title(const ProjectFile& p, const std::string& id);

// ---- revisions --------------------------------------------------------------

// What changed in a member since the revision before the book.
struct MemberChange {
  enum class Kind { Same, Added, Changed } kind = Kind::Same;
  std::string verdict_before;  // the verdict it was issued with; empty for one added
  // The items of the member's sheet now that differ from those issued, by
  // their place in each list of the sheet.
  SheetMarks marks;
  std::vector<std::string> said;  // what changed, a phrase each
  bool flipped(const std::string& verdict_now) const {
    return kind == Kind::Changed && verdict_before != verdict_now;
  }
};

// A member in the revision before that the book no longer holds.
struct RemovedMember {
  std::string id, calculator, verdict;
};

// The revision the book is, and the one it is set against.
struct BookRevision {
  const Revision* issued = nullptr;    // the book is this revision; nullptr: not yet issued
  const Revision* baseline = nullptr;  // the changes are since this one; nullptr: none marked
};
BookRevision book_revision(const ProjectFile& p);

// Sets a member's sheet now beside the sheet it was issued with.
MemberChange member_change(const SheetDocument& now, const SheetDocument* before);

// The revision a person issues: every member's case and digest now.
Revision new_revision(const ProjectFile& p, std::string number, std::string date,
                      std::string description, const SheetOfCase& sheet_of);

// ---- the book -----------------------------------------------------------------

// The forms of a book. A DOCX book is written as Markdown with its formulas
// in TeX, which pandoc makes into a Word document with Word's equations.
enum class BookForm { Html, Markdown, Json, Odt, Docx };

// The form a book's file name asks for (.html .htm .md .json .odt .docx, in
// any case).
std::optional<BookForm> book_form_of(std::string_view path);

// What the cover says.
struct BookCover {
  Project title;         // the project's name and the signatures
  std::string number;    // 工程编号
  std::string revision;  // "B", or "未发出"
  std::string date;      // the revision's, or the day the book is made
  std::string since;     // the revision the changes are marked against; empty for none
};
BookCover book_cover(const ProjectFile& p, const Today& today);

// The book's title: "一号楼 计算书".
std::string book_title(const BookCover& cover);

// One row of the summary.
struct SummaryRow {
  std::size_t place = 0;  // the member's place in the book, from 0
  std::string id, calculator;
  MemberVerdict verdict;
  bool changed = false;  // marked in the book's revision
};

// The summary's order: members that fail first, then those not computed to
// their end, then the rest, each group in the book's order.
std::vector<SummaryRow> summary_order(std::vector<SummaryRow> rows);

// A book as it is written: members added one after the other go to a spool,
// their rows kept; finish() writes cover, contents and summary, then the
// members, then the revision table.
// How a book's paged forms are set: the pictures of an HTML book for the
// window's text documents, and the page each part starts on for the
// contents (the summary, each member, the revision table), once known.
struct BookPaging {
  HtmlPictures pictures = HtmlPictures::Inline;
  std::vector<int> pages;
  SheetFaces faces;  // of an ODT
};

class BookWriter {
 public:
  BookWriter(BookForm form, BookCover cover, BookPaging paging = {});
  ~BookWriter();
  BookWriter(const BookWriter&) = delete;
  BookWriter& operator=(const BookWriter&) = delete;

  // Adds a member's sheet; `change` marks what changed since the revision
  // before (nullptr: nothing is marked). False when the spool could not be
  // written (error() says why).
  bool add(const std::string& id, const std::string& note, const SheetDocument& sheet,
           const MemberChange* change = nullptr);
  void removed(RemovedMember m);
  // The project's revisions, for the table at the end.
  void revisions(std::vector<Revision> all);
  // The whole book, to `write` in pieces; false when a write failed. It may
  // be written again, with the pages the first one laid out on.
  bool finish(const std::function<bool(std::string_view)>& write);
  void set_pages(std::vector<int> pages);
  const std::string& error() const;
  std::size_t members() const;
  // "共 3 个构件：满足 2 个，不满足 1 个。"
  std::string summary() const;
  // The pictures of the members, in the order an HTML book refers to them.
  const std::vector<SheetPicture>& pictures() const;
  // The running header of each part (the cover, contents and summary, each
  // member, the revision table).
  std::vector<std::string> headers() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// One sheet as the Markdown pandoc makes a Word document of: its formulas
// in TeX.
std::string sheet_docx_markdown(const SheetDocument& d);

// Saves the whole book to `path`, as every file of the program is saved (a
// Word document made by pandoc first).
SaveResult save_book(BookWriter& book, BookForm form, const std::string& path);

// Adds a project's members to its book: each computed from its case on
// `today`, and set against the revision before where the book marks one;
// then the members removed since and the revisions. A sentence on failure,
// or empty.
std::string write_project_book(const ProjectFile& p, BookWriter& book, const SheetOfCase& sheet_of);

}  // namespace zh
