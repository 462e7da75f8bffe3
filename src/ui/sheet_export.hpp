#pragma once
// The calculation sheet as the window makes it: a text document to preview
// and print (its pictures drawn from their SVG as vector graphics), and the
// files a person exports — PDF and ODT through Qt, the other forms through
// the program's own writers.

#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/save.hpp"
#include "core/sheet.hpp"

class QPrinter;
class QTextDocument;
class QWidget;

namespace zh {

// The sheet as a text document, each picture an object drawn from its SVG
// (vector on paper and in a PDF).
std::unique_ptr<QTextDocument> sheet_text_document(const SheetDocument& d);

// Any HTML of the sheet writers (a sheet's, a book's) as such a document,
// its <img src="zh-picture:N"> drawn from `pictures`.
std::unique_ptr<QTextDocument> html_text_document(const std::string& html,
                                                  const std::vector<SheetPicture>& pictures);

// A Word document made by pandoc from Markdown with TeX formulas, saved at
// `path`; where pandoc is missing, the sentence says what to install.
SaveResult save_docx(const std::string& markdown, const std::string& path);

// The files a sheet can be exported to, by their extensions in any case:
// .pdf .odt .docx .html .htm .txt .json .md.
bool is_sheet_file(const QString& path);
// The save dialog's choices, PDF first.
QStringList sheet_file_filters();

// The file a person names to export a sheet or a book to, in a save dialog
// of `filters` (PDF first) with `suggested`: a name of another kind takes
// the extension of the kind chosen, a name of no kind `is_file` knows ".pdf";
// a Word document, where pandoc is missing, an ODT if the person agrees.
// None when they cancel.
std::optional<QString> ask_export_file(QWidget* parent, const QStringList& filters,
                                       const QString& suggested, bool (*is_file)(const QString&));

// Writes the sheet to `path` in the form its extension asks for, saved as
// every file of the program is (nothing half-written is left).
SaveResult export_sheet(const SheetDocument& d, const std::string& path);

// Prints the sheet on A4.
void print_sheet(const SheetDocument& d, QPrinter& printer);

}  // namespace zh
