// The value texts entities write their object report lines and examine answers
// with. The asking command implements them: lengths, angles and areas follow
// the user's units, which the formatters above the entities know.
#pragma once

#include <QString>

class CDrawObject;
class DimSettings;
class CFPoint;

// The object report's values; every value the report shows goes through Bold.
class ReportValueTexts {
public:
  virtual QString Length(double inches) const = 0;
  // A length with its unit mark whatever the unit setting.
  virtual QString LengthWithUnits(double inches) const = 0;
  virtual QString Angle(double radians) const = 0;
  virtual QString Area(double squareInches) const = 0;
  virtual QString Volume(double cubicInches) const = 0;
  // The value between the report's two bold marks.
  virtual QString Bold(const QString& value) const = 0;
  // The settings lines of a dimension, or of a leader when leader.
  virtual QString DimensionSettings(const DimSettings& settings, bool leader) const = 0;
  // "x, y" in lengths.
  QString XY(const CFPoint& p) const;

protected:
  ~ReportValueTexts() = default;
};

// The report's "label:" piece of one vertex, with its elevation when withZ.
QString ReportVertexPiece(const CDrawObject& object, const ReportValueTexts& texts, const QString& label,
                          int index, bool withZ);
// P1, P2, ... of every vertex (the first 21 and the last past 24), each with
// its elevation when it has one; the line end is the caller's.
QString ReportVertexList(const CDrawObject& object, const ReportValueTexts& texts);
// "Length:", and the area of a closed curve or area and volume of a surface triangle.
QString ReportCurveMeasures(const CDrawObject& object, const ReportValueTexts& texts);

// The examine command's values: texts it reads to the macro language and the
// typed texts it changes a datum with.
class ExamineValueTexts {
public:
  virtual QString Length(double inches) const = 0;
  virtual QString Angle(double radians) const = 0;
  virtual QString Area(double squareInches) const = 0;
  // A point as "x,y"; it becomes the macro's last point as well.
  virtual QString Point(const CFPoint& p) const = 0;
  // The typed text as an expression of the macro language.
  virtual double Evaluate(const QString& typed) const = 0;
  // The same, in display units, as inches.
  virtual double EvaluateLength(const QString& typed) const = 0;

protected:
  ~ExamineValueTexts() = default;
};

// The examine values of an arc or an elliptical arc: 1 the centre, 2 the
// radius (the major one), 3 the sweep, 4 the length, 5 the area.
QString ExamineArcValue(const CDrawObject& object, const ExamineValueTexts& texts, int code,
                        const CFPoint& centre, double radius, double sweep);
