// The command the COGO window drives: never on the command stack, it turns
// the window's box texts into shots, intersections, curves, inverses, survey
// points, stake-outs and station offsets, and writes their report records.
#pragma once

#include "survey/ui/CShotCommand.h"

#include <memory>

class CBearingDistanceCommand;
class CCommandProcessor;
class CCurveTraverseBase;
class CCurveTraverseCommand;
class CDistanceDistanceCommand;
class CRadiusCurveTraverseCommand;

class CCogoWindowCommand : public CShotCommand {
  DECLARE_SERIAL(CCogoWindowCommand)

public:
  CCogoWindowCommand();
  ~CCogoWindowCommand() override;

  // The window's start: attached to the processor for its document and view,
  // kept off the stack.
  void StartForWindow(CCommandProcessor& processor);
  bool Start() override { return false; }

  // Each reports success. Box texts come as typed.
  // Traverse (sideshot clear) or sideshot: station and newNumber come back
  // as the station and the new number after the shot.
  bool ShotFromTexts(CCogoData& record, QString& station, QString& newNumber, const QString& pairText,
                     const QString& bearing, const QString& distance, const QString& description,
                     const QString& elevation, bool sideshot);
  bool InverseFromTexts(CCogoData& record, const QString& from, const QString& to);
  bool SurveyPointFromTexts(CCogoData& record, const QString& number, const QString& xText,
                            const QString& yText, const QString& elevation, const QString& description);
  bool BearingBearingFromTexts(CCogoData& record, const QString& station1, const QString& bearing1,
                               const QString& station2, const QString& bearing2, const QString& newNumber,
                               const QString& description, double elevation);
  // The candidates are computed and shown; the choice letter finishes them.
  bool DistDistFromTexts(const QString& station1, const QString& distance1, const QString& station2,
                         const QString& distance2, const QString& newNumber, const QString& description,
                         double elevation);
  bool BearingDistFromTexts(const QString& station1, const QString& bearing1, const QString& station2,
                            const QString& distance2, const QString& newNumber, const QString& description,
                            double elevation);
  // "A", "B" or "C" (both); false while no intersection waits or the letter is refused.
  bool FinishIntersection(CCogoData& record, QChar letter);
  [[nodiscard]] bool HasPendingIntersection() const;
  // Escape: the candidates go, nothing is placed.
  void CancelPendingIntersection();

  bool StakeOutFromTexts(CCogoData& record, const QString& station, const QString& backsight,
                         const QString& stake);
  bool StationOffsetFromTexts(CCogoData& record, const QString& from, const QString& to,
                              const QString& station);
  // numbers: the radius point, end (PT) and intersect (PI) numbers, changed
  // where the duplicate check changed them.
  bool TangentCurveFromTexts(const QString& from, const QString& backsight, QStringList& numbers,
                             const QString& radius, const QString& arc, const QString& delta,
                             const QString& chord, const QString& tangent, const QString& direction);
  // numbers: end (PT), intersect (PI) and new radius point.
  bool RadiusCurveFromTexts(const QString& from, const QString& radiusPoint, QStringList& numbers,
                            const QString& arc, const QString& delta, const QString& chord,
                            const QString& tangent, bool reverse, bool right);

  // The point of a number; false when no survey point carries it.
  bool FindPoint(const QString& number, CFPoint& point) const;

private:
  // The header row and the values row of the curve just made.
  void WriteCurveReport(const CCurveTraverseBase& curve);
  // The kind's record from the intersection's station to its new point(s).
  void AppendIntersectionRecord(const CShotBaseCommand& shot, qint32 kind, const QStringList& created);

  std::unique_ptr<CDistanceDistanceCommand> m_distDist;
  std::unique_ptr<CBearingDistanceCommand> m_bearingDist;
  std::unique_ptr<CCurveTraverseCommand> m_tangentCurve;
  std::unique_ptr<CRadiusCurveTraverseCommand> m_radiusCurve;
};
