// What the constrained commands share: ".PERP", ".TAN" and ".PARALLEL" turn
// ortho off while they run, rebuild their shape from a picked constraint for
// the rubber band and add it at the end; ".PERP" and ".TAN" also share their
// three steps (the constraint, a start a snap may lock, the end).
#pragma once

#include "commands/CCommand.h"

#include <memory>

class CConstrainedShapeCommand : public CCommand {
public:
  CConstrainedShapeCommand();
  ~CConstrainedShapeCommand() override;

  bool Start() override;
  // Erases the band, drops the shape and shows the constraint as it was.
  void OnCancel() override;
  void EraseRubberBand() override;
  bool IsPointStep() const override { return true; }

protected:
  // Makes or updates m_shape from the constraint and the points so far.
  virtual void BuildShape() = 0;
  // Draws the picked constraint unhighlighted again; the base has none.
  virtual void ReleaseConstraint() {}
  void DrawRubberBand();
  // Hands the shape to the drawing in one add level; its layer becomes the current one.
  void AddShape();

  std::unique_ptr<CDrawObject> m_shape;

private:
  int m_savedOrtho = 0;
};

// ".PERP" and ".TAN": the constraint picked first, then a start point (a snap
// locks it), then the end, which adds the line.
class CConstrainedLineCommand : public CConstrainedShapeCommand {
public:
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;

protected:
  // The object under the first point (null for none) as the constraint;
  // false refuses it and the step is asked again.
  virtual bool TakeConstraint(CDrawObject* picked) = 0;
  virtual void WarnRefusedPick(const CDrawObject* picked) = 0;
  // Whether the band can follow the cursor at the end step.
  virtual bool HasConstraint() const { return true; }
  // The line's ends from the constraint; false leaves the line as it was.
  virtual bool ConstructLine() = 0;
  // The ends of the line to add at the end point, with a second constraint a snap handed over.
  virtual void PlaceFinalLine(const CFPoint& point) = 0;
  // The line with the current properties, made once.
  void EnsureLine();
  void BuildShape() override;

  bool m_startLocked = false;
  CFPoint m_startPoint;
  CFPoint m_endPoint;
};
