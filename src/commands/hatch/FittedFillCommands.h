// "FF" and "FH": the user picks the objects around an area one after the
// other; each line or arc is cut back or extended to meet the one picked
// before, and picking the first object again closes the boundary and makes
// a fill or a hatch; the latest object picked again leaves the boundary.
// The command works on clones: the drawing is unchanged.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"

#include <vector>

class CBoundedAreaObject;

// Fits a (a line or an arc; other kinds stay) to b: both are taken as their
// infinite line or whole circle, and a is cut back or extended to the
// meeting point nearer b's pick, keeping the part on the side of a's pick.
// corner: the meeting point used. False when nothing changed.
bool FitBoundaryObject(CDrawObject& a, const CFPoint& pickA, const CDrawObject& b, const CFPoint& pickB,
                       CFPoint& corner);

class CFittedFillCommand : public CCommand {
  DECLARE_SERIAL(CFittedFillCommand)

public:
  CFittedFillCommand();
  ~CFittedFillCommand() override;

  bool Start() override;
  QString GetTitle() const override { return QStringLiteral("Fitted Fill"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool IsPointStep() const override { return true; }
  bool WantsCursorTracking() const override { return false; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnViewPaint(CWorldDC& dc) override;
  void OnCancel() override;

  [[nodiscard]] const CDrawObjectArray& GetClones() const { return m_clones; }

protected:
  // The entity of the fitted clones, still without boundary.
  [[nodiscard]] virtual std::unique_ptr<CBoundedAreaObject> MakeEntity() const;

private:
  void Complete();
  void RepaintClones();

  CDrawObjectArray m_clones;
  CDrawObjectPtrArray m_picked;    // the drawing's objects, in pick order
  std::vector<CFPoint> m_pickPoints;  // where each was picked
  CDrawObject* m_previous = nullptr;  // the last clone
  CFPoint m_previousPick;
};

class CFittedHatchCommand : public CFittedFillCommand {
  DECLARE_SERIAL(CFittedHatchCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Fitted Hatch"); }

protected:
  [[nodiscard]] std::unique_ptr<CBoundedAreaObject> MakeEntity() const override;
};
