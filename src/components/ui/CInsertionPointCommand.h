// "IP", nested in a placing command (the component place command, the
// multi-copy, the matrix move, the paste with matrix): what it places stands
// at a first point for the moment, the user picks the point of that image that
// is to follow the cursor, the temporary placement goes again and the placing
// command gets the point as its insertion offset in the objects' own units.
#pragma once

#include "commands/CCommand.h"
#include "geometry/CFSize.h"

class InsertionPointParent;

class CInsertionPointCommand : public CCommand {
  DECLARE_SERIAL(CInsertionPointCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Insertion Point"); }
  QString GetPrompt() const override;
  bool Start() override;
  bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  // Before the first point the parent's image follows the cursor.
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void OnCancel() override;
  void OnFinish() override;

  // The picked point in the component's unturned, unscaled units relative
  // to its insertion point.
  static CFPoint OffsetInComponent(const CFPoint& insertion, const CFPoint& picked, const CFSize& scale,
                                   double angle);

private:
  CCommand* m_placing = nullptr;
  InsertionPointParent* m_parent = nullptr;  // the same command
  CFPoint m_first;
  CFSize m_scale{1.0, 1.0};
  double m_angle = 0.0;
  int m_savedSnap = 0;
};
