#pragma once
// A project (工程): the members an engineer hands in together, each a case of
// one calculator, under one title block, with the revisions issued so far.
// UTF-8 JSON, extension .zhp:
//   {"format": 1,
//    "project": {"name": "一号楼", "number": "2003-015", "designer": "张三",
//                "designer_date": "2003-07-15", …},
//    "members": [{"id": "KL-1", "window": "Form_zjpl", "steps": ["Command1!"],
//                 "note": ""}],
//    "revisions": [{"number": "A", "date": "2003-07-15", "description": "首次发出",
//                   "digest": "…", "members": [{"id": "KL-1", "window": "Form_zjpl",
//                   "steps": ["Command1!"], "digest": "…"}]}]}
// A revision keeps the case of every member it issued, so a later book can
// set the sheets issued then beside the sheets of today, line by line.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/case_file.hpp"
#include "core/sheet.hpp"

namespace zh {

inline constexpr int kProjectFormat = 1;
inline constexpr const char* kProjectExtension = ".zhp";

// One member of the project: its id (构件编号), the case that computes it and
// a note for the book.
struct ProjectMember {
  std::string id;
  Case kase;
  std::string note;
};

// A member as a revision issued it: its case then and the digest of its
// sheet then.
struct IssuedMember {
  std::string id;
  Case kase;
  std::string digest;
};

struct Revision {
  std::string number;       // "A", "1"
  std::string date;         // yyyy-mm-dd
  std::string description;  // what the revision is for
  std::string digest;       // of every member it issued, in order
  std::vector<IssuedMember> members;
};

// The project as its file holds it. The title block is a sheet's with no
// member: the project's name and the four roles with their dates.
struct ProjectFile {
  Project title;
  std::string number;  // 工程编号
  std::vector<ProjectMember> members;
  std::vector<Revision> revisions;

  // The member of that id, or nullptr.
  const ProjectMember* member(std::string_view id) const;
  // Adds the member, or gives the one of its id the case: true when added.
  bool put(const std::string& id, Case kase);
};

// A file that is no project this program can read, with the sentence why.
struct ProjectError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A project is a list of cases; it may be no larger than a case.
constexpr std::size_t kLargestProject = kLargestCase;

std::string project_bytes(const ProjectFile& p);

// Reads and checks a project without touching any window: the bytes must be
// one JSON object of this or an older format, no deeper than its parts, each
// key once, every member's and every issued member's case one `make` can
// replay, member ids given once and none empty or with a control character.
ProjectFile read_project(std::string_view bytes,
                         const std::function<std::unique_ptr<Form>(std::string_view)>& make);

// Why a member id cannot stand in a project (empty, a control character in
// it, taken by another member), or empty when it can. `except` is the member
// being renamed, which may keep its id.
std::string member_id_refusal(const ProjectFile& p, const std::string& id,
                              const ProjectMember* except = nullptr);

}  // namespace zh
