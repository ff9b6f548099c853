// "PI" draws a chain of straight pieces, arcs tangent to the piece before and
// arcs through a middle point, and hands it over as one polyline at the end.
#pragma once

#include "commands/CCommand.h"
#include "geometry/Point3D.h"

#include <memory>
#include <vector>

class CPolylineCommand : public CCommand {
  DECLARE_SERIAL(CPolylineCommand)

public:
  enum Mode { kLineMode = 0, kTangentArcMode = 1, kMidpointArcMode = 2 };

  void OnCancel() override;
  void OnFinish() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  // A point with its elevation, which the vertices it makes keep.
  CCommandResult OnPointInputXY(const Point3D& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  bool IsPointStep() const override { return true; }
  bool OnChar(unsigned character) override;
  bool Start() override;
  bool OnCmdMsg(quint32 commandId) override;

  int GetMode() const { return m_mode; }
  // The pieces placed so far; they enter the drawing only when the command ends.
  const std::vector<std::unique_ptr<CDrawObject>>& GetPieces() const { return m_pieces; }

protected:
  // The pieces as one polyline; null when they cannot be joined.
  virtual std::unique_ptr<CDrawObject> JoinPieces(const CDrawObjectPtrArray& pieces) const;

private:
  void DrawBand();
  void SetMode(int mode);
  void UndoLastPoint();
  // A zero-length piece of the mode's kind at the point.
  void StartRubberPiece(const Point3D& at);
  void UpdateRubberPiece(const Point3D& point);
  // The rubber piece from its start to the point, in the current mode.
  void BuildRubberPiece(const CFPoint& point);
  void CommitPieces();

  std::vector<std::unique_ptr<CDrawObject>> m_pieces;
  std::unique_ptr<CDrawObject> m_rubberPiece;
  int m_mode = kLineMode;
  CFPoint m_reference;
  bool m_middlePending = false;
  CFPoint m_middle;
  bool m_bandDrawn = false;
  bool m_committed = false;
};
