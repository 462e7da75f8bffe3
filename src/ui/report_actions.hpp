#pragma once
// The save and print actions of a report view, shared by every window that
// has one. Both ask through the dialog hooks (ui/dialogs.hpp).

#include <QStringList>
#include <string>

class QPlainTextEdit;
class QWidget;

namespace zh {

// The save dialog's choices, as display names with their patterns; the last is preselected.
QStringList report_file_filters();

// Asks for a file name and saves `text` (lines joined by CR LF) there as a
// report file. A cancelled dialog writes nothing; a failed save is told to
// the person in a message box. True when a file was written.
bool ask_and_save_report(QWidget* parent, const std::string& text);

// Asks for a printer and prints the view's selection, or its whole text when
// nothing is selected. A cancelled dialog prints nothing.
void ask_and_print_report(QWidget* parent, const QPlainTextEdit& view);

}  // namespace zh
