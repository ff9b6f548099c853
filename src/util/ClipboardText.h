// Plain text to and from the clipboard, and tables offered to spreadsheet
// programs as comma-separated data.
#pragma once

#include <QString>

// The clipboard format "Csv" of the program, and the common one beside it.
inline const QString kCsvMimeType = QStringLiteral("application/x-trelvar-csv");
inline const QString kTextCsvMimeType = QStringLiteral("text/csv");

// Replaces the clipboard's contents with the text, line ends as they are. Left
// alone in the macro processor's expert mode unless forced.
void CopyTextToClipboard(const QString& text, bool force);
// The clipboard's text; empty when it holds none.
QString PasteTextFromClipboard();
// Adds the text (UTF-8, no terminator) under the "Csv" format and text/csv,
// keeping what else the clipboard holds.
void CopyCsvToClipboard(const QString& text);
