#pragma once
// What a sheet says of the code tables it was computed with: a digest of
// each module of src/codes (its tables and provisions, as its source holds
// them), made when the program is built. A sheet made with other tables
// names a different digest, so a verification can tell a changed table
// from a changed calculation.

#include <span>
#include <string_view>

namespace zh {

struct CodeDigest {
  std::string_view code;    // the edition as cited ("GB 50010-2002"), or "本程序规定"
  std::string_view module;  // its module in src/codes ("gb50010_2002")
  std::string_view digest;  // SHA-256 of the module's header and source, in hex
};

// Every module's, in the order of their names.
std::span<const CodeDigest> code_digests();
// The module's that holds the edition (or the program's rules); nullptr for
// none this program has.
const CodeDigest* code_digest(std::string_view code);

// What the rules of this program are cited as where a digest names them.
inline constexpr std::string_view kProgramRules = "本程序规定";

}  // namespace zh
