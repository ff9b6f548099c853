#include "survey/ui/CogoReportRecords.h"

#include "app/CVantroDoc.h"

void AddCogoReportRecord(CVantroDoc& document, const CCogoData& record, bool refresh) {
  CCogoReport(document.GetCurrentCogoData()).AppendRecord(record);
  if (refresh)
    document.RefreshCogoWindow();
}

void AddCogoReportLine(CVantroDoc& document, qint32 kind, const QString& text) {
  CCogoData record;
  record.type = kind;
  record.texts[kCogoFreeText] = text;
  AddCogoReportRecord(document, record, true);
}

void AddCogoReportSeparator(CVantroDoc& document) {
  AddCogoReportRecord(document, CCogoData{}, true);
}
