/*
 * Appends records to the drawing's COGO report and fills line records from point numbers.
 * AddCogoReportRecord does the appending; the free-text and separator helpers build a record and
 * pass it there with refresh on. FillCogoLineRecordByNumbers just fills the caller's record and
 * leaves appending to the caller.
 */
#include "survey/ui/CogoReportRecords.h"

#include "app/DrawingDocument.h"
#include "commands/CommandRoutines.h"
#include "geometry/CFPoint.h"
#include "geometry/Point3D.h"
#include "survey/CogoTexts.h"
#include "survey/ui/CCogoDialogCommand.h"

namespace {

CFPoint CogoPointByNumber(DrawingDocument& document, const QString& number) {
  Point3D found{};
  if (!FindSurveyPointByNumber(document, number, found, false))
    return CFPoint(0.0, 0.0);
  return CFPoint(found.x, found.y);
}

}  // namespace

void AddCogoReportRecord(DrawingDocument& document, const CCogoData& record, bool refresh) {
  // Appended before the refresh, so the window is redrawn with the new record present.
  CCogoReport(document.GetCurrentCogoData()).AppendRecord(record);
  if (refresh)
    RefreshCogoWindow();
}

void AddCogoReportLine(DrawingDocument& document, qint32 kind, const QString& text) {
  CCogoData record;
  record.type = kind;
  record.texts[kCogoFreeText] = text;
  AddCogoReportRecord(document, record, true);
}

void AddCogoReportSeparator(DrawingDocument& document) {
  AddCogoReportRecord(document, CCogoData{}, true);
}

void FillCogoLineRecordByNumbers(DrawingDocument& document, CCogoData& record, qint32 kind,
                                 const QString& fromNumber, const QString& toNumber) {
  FillCogoLineRecord(record, kind, fromNumber, CogoPointByNumber(document, fromNumber), toNumber,
                     CogoPointByNumber(document, toNumber));
}
