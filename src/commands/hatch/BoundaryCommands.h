// "BF" and "BH": the user traces a closed boundary by points, picked curves
// ("B", for one point) or one circle, rectangle or ellipse ("C", "R", "E" at
// the first point), and it becomes a fill or a hatch with the current
// settings. The boundary is the command's own; the drawing's objects stay.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"

#include <memory>
#include <vector>

class CBoundedAreaObject;

class CBoundaryBaseCommand : public CCommand {
public:
  CBoundaryBaseCommand();
  ~CBoundaryBaseCommand() override;

  bool Start() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  bool WantsCursorTracking() const override;
  void EraseRubberBand() override;
  void SetTrackingPoint(int index, const CFPoint& point) override;
  void GetPreviewObjects(CDrawObjectPtrArray& objects) override;
  void OnViewPaint(CWorldDC& dc) override;
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
  bool OnCmdMsg(quint32 commandId) override;
  // "OO" takes back the last piece of the boundary.
  bool OnUndoInCommand() override;
  void OnCancel() override;
  void OnFinish() override;

  [[nodiscard]] const CDrawObjectArray& GetBoundary() const { return m_boundary; }
  [[nodiscard]] bool IsPickMode() const { return m_pickMode; }

protected:
  // The area entity with the settings of its kind, still without boundary.
  [[nodiscard]] virtual std::unique_ptr<CBoundedAreaObject> MakeEntity() const = 0;
  [[nodiscard]] virtual QString KindTitle() const = 0;
  // The fill or hatch of the boundary, added unless it closes no loop.
  void CreateEntity();

private:
  enum class Shape { kNone, kCircle, kRectangle, kEllipse };

  void AddSegment();
  void AddPick(const CFPoint& point);
  // Where the next straight piece starts, seen from p.
  CFPoint GetChainEnd(const CFPoint& p) const;
  void StartShape(Shape shape);
  void OnShapePoint(const CFPoint& point);
  void UndoLastPiece();
  void DrawBand();
  // The boundary and the drawing objects its picked pieces were copied from.
  CDrawObject* AddPiece(std::unique_ptr<CDrawObject> piece, const CDrawObject* source);
  void RemovePiece(qsizetype index);
  void ClearPieces();

  CFPoint m_start;
  CFPoint m_otherEnd;
  CFPoint m_current;
  CFPoint m_chainEnd;
  bool m_finishing = false;
  bool m_pickMode = false;
  bool m_afterUndo = false;
  bool m_needsClosing = true;
  bool m_firstIsPicked = false;
  bool m_bandShown = false;
  Shape m_shape = Shape::kNone;
  std::unique_ptr<CCommand> m_child;
  CDrawObjectArray m_boundary;
  std::vector<const CDrawObject*> m_sources;  // null for drawn pieces
};

class CBoundaryFillCommand : public CBoundaryBaseCommand {
  DECLARE_SERIAL(CBoundaryFillCommand)

protected:
  [[nodiscard]] std::unique_ptr<CBoundedAreaObject> MakeEntity() const override;
  [[nodiscard]] QString KindTitle() const override { return QStringLiteral("Boundary Fill"); }
};

class CBoundaryHatchCommand : public CBoundaryBaseCommand {
  DECLARE_SERIAL(CBoundaryHatchCommand)

public:
  // A missing pattern is warned about; the command goes on.
  bool Start() override;

protected:
  [[nodiscard]] std::unique_ptr<CBoundedAreaObject> MakeEntity() const override;
  [[nodiscard]] QString KindTitle() const override { return QStringLiteral("Boundary Hatch"); }
};
