// The line commands: "LI" draws a chain of connected segments (filleted at
// every corner with "AutoFillet" on), "L1" one single segment, ".L0" and
// ".L1" a chain never filleted; each segment is its own undo level.
#pragma once

#include "commands/CCommand.h"
#include "geometry/Point3D.h"

#include <memory>
#include <vector>

class CLine;

class CLineCommand : public CCommand {
  DECLARE_SERIAL(CLineCommand)

public:
  void OnCancel() override;
  void OnFinish() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  void GetPreviewObjects(CDrawObjectPtrArray& objects) override;
  bool IsPointStep() const override { return true; }
  bool Start() override;
  bool OnTextInput(const QString& text) override;
  void SetTrackingPoint(int index, const CFPoint& point) override;
  void ApplySnapDistance(double distance, CFPoint& point) override;
  const Point3D& GetStartPoint() const { return m_startPoint; }

  // A point with its elevation; plain mode keeps a non-zero z as the vertex elevation.
  CCommandResult OnPoint3D(const Point3D& point);
  // The segment from the start point to the end point with the current
  // properties; none in fillet mode.
  std::unique_ptr<CLine> BuildPreviewObject();
  // The corner p1 -> p2 -> p3 filleted with the radius: the pieces become the
  // first segment cut back, the arc and (unless left out) the second segment
  // cut back. False leaves the pieces untouched.
  bool BuildFillet(const CFPoint& p1, const CFPoint& p2, const CFPoint& p3, double radius, bool withSecond);
  const std::vector<std::unique_ptr<CDrawObject>>& GetPieces() const { return m_pieces; }

protected:
  int m_single = 0;
  int m_filletOn = 0;
  Point3D m_previousPoint;  // fillet mode: start of the pending segment
  Point3D m_startPoint;
  Point3D m_endPoint;
  double m_filletRadius = 0.0;

private:
  CCommandResult OnFilletPoint(const Point3D& point, bool refuseZeroLength = true);
  // "=" picks a line whose angle and length come back as two texts; they
  // become a polar entry from the last point on the command line.
  void OnLikeText(const QString& text);
  // Hands the line from a to b over in an undo level of its own.
  void CommitLine(const CFPoint& a, const CFPoint& b);
  void XorDrawPieces();

  std::vector<std::unique_ptr<CDrawObject>> m_pieces;
  CFPoint m_filletArcEnd;  // end of the arc of the last fillet built
  bool m_pendingCommitted = false;
  std::unique_ptr<CLine> m_previewCopy;  // the last copy handed to the snap tracker
  int m_likeTextsPending = 0;            // 1 between "=" and the second text typed back
  QString m_pickedAngle;
  QString m_pickedLength;
  bool m_polarEntryPending = false;
  int m_savedManualEntryMode = 0;
};

class CLine1Command : public CLineCommand {
  DECLARE_SERIAL(CLine1Command)

public:
  bool Start() override;
};

class CLineNoFilletCommand : public CLineCommand {
  DECLARE_SERIAL(CLineNoFilletCommand)

public:
  bool Start() override;
};
