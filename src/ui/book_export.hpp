#pragma once
// A project's book as the window writes it: PDF and printing through Qt —
// laid out once to find the page each part starts on, then again with those
// pages in the contents, each page with its part's running header and the
// change bars of the revision —, ODT, DOCX and the script's forms through
// the program's own writers.

#include <QString>
#include <QStringList>
#include <string>

#include "core/book.hpp"
#include "core/project.hpp"

class QPrinter;

namespace zh {

// Each member's sheet as its window computes it, with the window's pictures.
SheetOfCase window_sheets(const Today& today);

// The files a book can be exported to, by their extensions in any case:
// .pdf .odt .docx .html .htm .md .json.
bool is_book_file(const QString& path);
// The save dialog's choices, PDF first.
QStringList book_file_filters();

// Writes the project's book to `path` in the form its extension asks for,
// saved as every file of the program is.
SaveResult export_book(const ProjectFile& p, const Today& today, const std::string& path);

// Prints the book on A4; false when the printer could not begin.
bool print_book(const ProjectFile& p, const Today& today, QPrinter& printer);

}  // namespace zh
