// Multi-extend ("MX"): the selected lines and arcs are lengthened to one
// target (a line, arc, circle or curve), all in one undo level. Objects that
// already reach the target stay as they are; nothing is ever shortened.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"

#include <memory>

class DrawingTransaction;

class CMultiExtendCommand : public CCommand {
  DECLARE_SERIAL(CMultiExtendCommand)

public:
  CMultiExtendCommand();
  ~CMultiExtendCommand() override;

  QString GetTitle() const override { return QStringLiteral("Multi Extend"); }
  QString GetPrompt() const override;
  bool Start() override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  bool AllowsSnap() const override { return false; }
  bool WantsCursorTracking() const override { return false; }
  bool IsPointStep() const override { return true; }
  bool NeedsSelection() const override { return true; }

  // Every object of the selection lengthened to the target, in one change.
  void ExtendAll();

private:
  // The changed copy of one object, or null when it stays as it is.
  std::unique_ptr<CDrawObject> ExtendedCopy(CDrawObject& object) const;
  // A line short of the circle that its line crosses at k1 and k2: the whole
  // chord when it lies inside, else from its end farther from the target to
  // the crossing nearer that end.
  std::unique_ptr<CDrawObject> ExtendLineToCircle(const CDrawObject& line, const CFPoint& k1,
                                                  const CFPoint& k2) const;

  CDrawObjectPtrArray m_selection;
  CDrawObject* m_target = nullptr;
  CFPoint m_targetPick;
};
