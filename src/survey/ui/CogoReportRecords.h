// Appending to the current drawing's coordinate-geometry report.
#pragma once

#include "survey/CogoReport.h"

class DrawingDocument;

// A copy of the record goes to the end of the drawing's report; with refresh
// the COGO window shows it.
void AddCogoReportRecord(DrawingDocument& document, const CCogoData& record, bool refresh);
// A line record between two survey points by number; a number no point
// carries stands for (0, 0).
void FillCogoLineRecordByNumbers(DrawingDocument& document, CCogoData& record, qint32 kind,
                                 const QString& fromNumber, const QString& toNumber);
// A free-text record of the kind.
void AddCogoReportLine(DrawingDocument& document, qint32 kind, const QString& text);
// A blank line.
void AddCogoReportSeparator(DrawingDocument& document);
