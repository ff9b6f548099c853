// The engine of every coordinate-geometry shot: a station and a backsight,
// an angle or bearing and a distance typed in the surveying text language,
// the new survey point with its labels (and in traverse mode the line and
// the next station), and the inputs and solutions of the intersections.
// Values not entered yet hold kNoCogoValue.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFPoint.h"
#include "survey/CogoReport.h"
#include "util/CommandIds.h"

#include <QString>

#include <utility>
#include <vector>

class CPointObject;

inline constexpr double kNoCogoValue = -99999.0;
[[nodiscard]] inline bool IsValueSet(double value) {
  return value != kNoCogoValue;
}

// A typed angle in radians read as a shot reads it without a base direction,
// or kNoCogoValue when nothing valid was read.
[[nodiscard]] double ParseAngleTextToRadians(const QString& text);

class CShotBaseCommand : public CCommand {
  DECLARE_SERIAL(CShotBaseCommand)

public:
  CShotBaseCommand();
  ~CShotBaseCommand() override;

  bool Start() override;
  void OnCancel() override;
  void OnFinish() override;
  void EraseRubberBand() override;
  void OnViewPaint(CWorldDC& dc) override;
  bool IsWaitingForValue() const override { return m_descriptionArmed || m_elevationArmed; }
  bool IsPointStep() const override { return true; }
  int GetAngleMode() const override { return 1; }
  bool OnChar(unsigned character) override;
  bool OnUndoInCommand() override;
  bool OnRedoInCommand() override;

  // ---- Typed angles and distances
  // A shot's direction (radians) from the angle or bearing text, turned from
  // the backsight direction when that is set; the step advances. False (the
  // direction unchanged) for a text that cannot be read.
  bool ParseShotAngle(const QString& text, double& direction, double backsight);
  // A shot distance; jump says the shot's direction is known. Always true.
  bool ParseShotDistance(const QString& text, double& distance, bool jump);
  // An angle without a base direction, radians in [0, 2 pi).
  bool ParseAngleToRadians(const QString& text, double& angle);

  // ---- Stations
  // "station,backsight": both looked up by number; the direction from station to backsight.
  bool ParseStationPair(const QString& text, QString& stationText, CFPoint& station, QString& backsightText,
                        CFPoint& backsight, double& direction);
  void ParseBacksight(const QString& text, QString& backsightText, const CFPoint& station, CFPoint& backsight,
                      double& direction);
  bool ParseStation(const QString& text, QString& stationText, CFPoint& station);

  // ---- The new point
  // Description, elevation, number, or (empty) create the point.
  bool OnFinalStepText(const QString& text);
  // The duplicate check, the point and its labels, the traverse line, one undo level.
  void CreateShotPoint();
  // The highest survey point number of the drawing, or "1".
  [[nodiscard]] QString DefaultShotNumber() const;
  // The view shows every point, zooming only when one lies outside it.
  void ZoomToPoints(const std::vector<CFPoint>& points);
  void ZoomToPoint(const CFPoint& point) { ZoomToPoints({point}); }
  // Zooms to the survey point with that number; nothing when none carries it.
  void ZoomToPointNumber(const QString& number);

  // ---- Modes
  [[nodiscard]] bool IsDistanceDistance() const;
  [[nodiscard]] bool IsBearingBearing() const;
  [[nodiscard]] bool IsBearingDistance() const;
  [[nodiscard]] bool IsShotComplete() const;
  [[nodiscard]] bool IsTraverseMode() const { return m_traverse; }
  void SetTraverseMode(bool on) { m_traverse = on; }

  // ---- Intersections
  // The solutions of the circle cases and their preview; none sends the command back to step 0.
  void ComputeIntersection();
  // "A", "B" or "C" (both, the second with the next number).
  void ChooseSolution(QChar letter);
  void ChooseNearestSolution(const CFPoint& click);
  void ShowSolutions();
  [[nodiscard]] bool IsChoicePending() const { return m_choicePending; }
  [[nodiscard]] int GetSolutionCount() const { return m_solutionCount; }
  [[nodiscard]] const CFPoint& SolutionA() const { return m_solutionA; }
  [[nodiscard]] const CFPoint& SolutionB() const { return m_solutionB; }

  // A command the COGO window drives is on no stack: ending it posts nothing
  // (that would cancel the view's command).
  void KeepOffCommandStack() { m_cancelPosted = true; }

  // ---- State the COGO window and the tests read
  [[nodiscard]] int GetFinalStep() const { return m_finalStep; }
  [[nodiscard]] double GetFirstDirection() const { return m_direction1; }
  [[nodiscard]] double GetSecondDirection() const { return m_direction2; }
  [[nodiscard]] const QString& GetNewNumber() const { return m_newNumber; }
  void SetNewNumber(const QString& number) { m_newNumber = number; }
  [[nodiscard]] const QString& GetStationNumber() const { return m_stationText1; }
  [[nodiscard]] const QString& GetBacksightNumber() const { return m_backsightText1; }
  [[nodiscard]] const CFPoint& GetStation() const { return m_station1; }
  [[nodiscard]] const CFPoint& GetNewPoint() const { return m_newPoint; }
  [[nodiscard]] const QString& GetDescription() const { return m_description; }
  // The report record of the last point created: "TRV" in traverse mode,
  // else "SS", from the station to the new point. False before any.
  bool GetLastShotRecord(CCogoData& record) const;
  // The numbers of the points created, in order.
  [[nodiscard]] const QStringList& GetCreatedNumbers() const { return m_created; }

protected:
  // Each text typed in turn, then the new number, description and elevation
  // (0: none) stored and the point made ready.
  void FeedShotInputs(const QStringList& texts, const QString& number, const QString& description,
                      double elevation);
  // The duplicate check of a new point: false when the user gave it up;
  // replaced is the point to replace, or null.
  bool ResolveShotDuplicate(const CFPoint& at, QString& number, CPointObject*& replaced);
  // Ends the command once, after the handler returned.
  void PostCancelOnce();
  void MarkUsed(const CFPoint& point) { m_usedPoints.push_back(point); }
  void ResetShotValues();
  // The survey point there (within 0.00001), or an empty text.
  [[nodiscard]] QString PointNumberAt(const CFPoint& point) const;
  // The point of a number text; false (point unchanged) when none carries it.
  bool PointByNumberText(const QString& text, CFPoint& point) const;
  // A click on a station step: a survey point, or a line's ends as station and backsight.
  int PickStationObject(const CFPoint& click, CFPoint& station, QString& stationText, CFPoint& backsight,
                        QString& backsightText, double& direction);
  void SetStationByClick(const CFPoint& click, QString& text, CFPoint& point);
  // The backsight step without its mark; true when the text named a survey point.
  bool ReadBacksight(const QString& input, QString& backsightText, const CFPoint& station, CFPoint& backsight,
                     double& direction);
  // Circles on the view for a moment, so the user sees which points were taken.
  void FlashShotPoints(const std::vector<CFPoint>& points);
  // The start of an intersection's text step: Escape is refused, the final
  // step, an armed key or an empty text takes it, else the step goes on with
  // the trimmed text.
  enum class IntersectionText { kRefused, kTaken, kForStep };
  IntersectionText TakeIntersectionText(const QString& input, QString& text);
  // One bearing line of an intersection (line 1 or 2), typed or clicked: part
  // 0 its station (a click may take a line's ends), 1 its backsight, 2 (typed
  // only) its direction.
  void TypeBearingLine(int line, int part, const QString& text);
  void PickBearingLine(int line, int part, const CFPoint& point);
  void ClearPreview();
  // Draws the preview in exclusive-or: drawn again, it is gone.
  void DrawPreview();

  int m_finalStep = 7;
  CFPoint m_station1;
  CFPoint m_backsight1;
  CFPoint m_station2;
  CFPoint m_backsight2;
  CFPoint m_newPoint;
  CFPoint m_newPoint2;
  CFPoint m_solutionA;
  CFPoint m_solutionB;
  QString m_stationText1;
  QString m_stationText2;
  QString m_backsightText1;
  QString m_backsightText2;
  QString m_newNumber;
  QString m_newNumber2;
  QString m_description;
  QString m_kindCode;
  double m_angle1 = kNoCogoValue;
  double m_angle2 = kNoCogoValue;
  double m_direction1 = kNoCogoValue;
  double m_savedDirection1 = kNoCogoValue;
  double m_direction2 = kNoCogoValue;
  double m_distance1 = kNoCogoValue;
  double m_distance2 = kNoCogoValue;
  double m_elevation = 0.0;
  bool m_bearingBearing = false;
  bool m_distanceDistance = false;
  bool m_bearingDistanceMode = false;
  bool m_traverse = false;
  bool m_descriptionArmed = false;
  bool m_elevationArmed = false;
  bool m_createReady = false;
  bool m_choicePending = false;
  bool m_showNoSolutionMessage = true;
  bool m_cancelPosted = false;
  bool m_previewDrawn = false;
  int m_solutionCount = 0;
  bool m_stationUndo = false;
  bool m_stationRedo = false;
  // What the last shot changed, for the station undo and redo.
  CFPoint m_undoStation;
  CFPoint m_undoBacksight;
  QString m_undoStationText;
  QString m_undoBacksightText;
  double m_undoDirection = kNoCogoValue;
  CFPoint m_redoStation;
  CDrawObjectArray m_preview;  // the solution marks and labels, and a curve's arc
  std::vector<std::pair<CFPoint, double>> m_previewCircles;
  std::vector<std::pair<CFPoint, CFPoint>> m_previewLines;
  std::vector<CFPoint> m_usedPoints;
  QStringList m_created;
  // The last shot: from where, to which point, in which mode.
  QString m_lastFromText;
  CFPoint m_lastFrom;
  QString m_lastToText;
  CFPoint m_lastTo;
  bool m_lastTraverse = false;

private:
  int m_savedPtNumMode = 0;
};
