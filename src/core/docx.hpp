#pragma once
// A Word document (.docx) made by pandoc from Markdown whose formulas are
// TeX: pandoc writes them as Word's own equations. The program writes no
// document XML of its own; where pandoc is missing it says what to install
// and that an ODT, which Word opens, needs nothing more.

#include <optional>
#include <string>
#include <string_view>

namespace zh {

// The sentence when pandoc cannot be run, naming the package to install.
extern const char* const kNoPandoc;

// Whether pandoc can be run (it is on PATH).
bool pandoc_found();

// The document's bytes, or nothing with the sentence why in `error`; with
// `contents`, a table of contents of its first-level headings that Word
// fills in.
std::optional<std::string> docx_of_markdown(std::string_view markdown, std::string& error,
                                            bool contents = true);

}  // namespace zh
