#pragma once
// The calculation sheet as the window makes it: a text document to preview
// and print (its pictures drawn from their SVG as vector graphics), and the
// files a person exports — PDF and ODT through Qt, the other forms through
// the program's own writers.

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "core/save.hpp"
#include "core/sheet.hpp"

class QPrinter;
class QTextDocument;

namespace zh {

// The sheet as a text document, each picture an object drawn from its SVG
// (vector on paper and in a PDF).
std::unique_ptr<QTextDocument> sheet_text_document(const SheetDocument& d);

// The files a sheet can be exported to, by their extensions in any case:
// .pdf .odt .html .htm .txt .json .md.
bool is_sheet_file(const QString& path);
// The save dialog's choices, PDF first.
QStringList sheet_file_filters();

// Writes the sheet to `path` in the form its extension asks for, saved as
// every file of the program is (nothing half-written is left).
SaveResult export_sheet(const SheetDocument& d, const std::string& path);

// Prints the sheet on A4.
void print_sheet(const SheetDocument& d, QPrinter& printer);

}  // namespace zh
