// Curve traverses: from a point of curvature along a circular arc, tangent to
// the line from the backsight or about a known radius point, to the point of
// tangency; the arc, and survey points at its end, at the crossing of its end
// tangents and at its centre.
#pragma once

#include "survey/ui/CShotBaseCommand.h"

// What the arc length is computed from; -1 for a parameter not given.
struct CurveParameters {
  double radius = -1.0;
  double arc = -1.0;
  double delta = -1.0;  // radians
  double chord = -1.0;
  double tangent = -1.0;
};

// The arc length of a curve of radius R from the given parameters; a later
// one overrides an earlier (delta, chord, tangent).
[[nodiscard]] double CurveArcLength(double radius, const CurveParameters& parameters);

class CCurveTraverseBase : public CShotBaseCommand {
  DECLARE_SERIAL(CCurveTraverseBase)

public:
  [[nodiscard]] const CFPoint& GetPC() const { return m_pc; }
  [[nodiscard]] const CFPoint& GetPT() const { return m_pt; }
  [[nodiscard]] const CFPoint& GetPI() const { return m_pi; }
  [[nodiscard]] bool HasPI() const { return m_hasPI; }
  [[nodiscard]] const CFPoint& GetCentre() const { return m_centre; }
  [[nodiscard]] double GetArcLength() const { return m_arcLength; }
  // The arc made by the last computation, or null (it lives in the preview array).
  [[nodiscard]] const CDrawObject* GetArc() const { return m_arc; }

protected:
  // Reads a length or a delta; an empty text leaves -1.
  double ReadCurveLength(const QString& text);
  double ReadCurveDelta(const QString& text);
  // The arc from the PC about the centre, turning right (s = 1) or left
  // (s = -1), its end points, and the objects added in one undo level. The
  // radius point is made by the caller's rule through radiusNumber (empty:
  // none). Numbers that the duplicate check changes come back changed. False
  // when nothing was made.
  bool BuildCurve(double sign, const CurveParameters& parameters, QString& ptNumber, QString& piNumber,
                  QString& radiusNumber);

  CFPoint m_pc;
  CFPoint m_second;
  CFPoint m_pt;
  CFPoint m_pi;
  CFPoint m_centre;
  bool m_hasPI = false;
  double m_arcLength = -1.0;
  CDrawObject* m_arc = nullptr;  // owned by the preview array
};

class CCurveTraverseCommand : public CCurveTraverseBase {
  DECLARE_SERIAL(CCurveTraverseCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Curve Traverse"); }
  // False when the PC or the backsight names no survey point. The output
  // numbers are the radius point, the PT and the PI, in that order.
  bool Run(const QString& pcNumber, const QString& backsightNumber, QStringList& outputNumbers,
           const QString& radiusText, const QString& arcText, const QString& deltaText,
           const QString& chordText, const QString& tangentText, const QString& directionText);
  bool ComputeTangentCurve(const CurveParameters& parameters, double sign, QStringList& outputNumbers);
};

class CRadiusCurveTraverseCommand : public CCurveTraverseBase {
  DECLARE_SERIAL(CRadiusCurveTraverseCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Radius Curve Traverse"); }
  // The output numbers are the PT, the PI and the new radius point.
  bool Run(const QString& pcNumber, const QString& radiusPointNumber, QStringList& outputNumbers,
           const QString& arcText, const QString& deltaText, const QString& chordText,
           const QString& tangentText, bool reverse, bool right);
  bool ComputeRadiusCurve(const CurveParameters& parameters, double sign, bool reverse,
                          const QString& radiusPointNumber, QStringList& outputNumbers);
};
