// The object report's points and measure lines of each entity kind: one row
// per kind, keyed by type code, so the entities hold none of the report's texts.
#pragma once

#include <QString>

class CDrawObject;
class ReportValueTexts;

// The report's line of the object's points and of its measures (each ends
// with "\r\n"); empty for a kind without one.
QString ReportPointsLine(const CDrawObject& object, const ReportValueTexts& texts);
QString ReportMeasureLine(const CDrawObject& object, const ReportValueTexts& texts);
