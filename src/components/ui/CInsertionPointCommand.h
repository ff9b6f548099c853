// "IP", nested in the component place command: the component is placed for
// the moment, the user picks the point of that image that is to follow the
// cursor, the temporary placement is taken back and the place command gets
// the point as its insertion offset in the component's own units.
#pragma once

#include "commands/CCommand.h"
#include "geometry/CFSize.h"

class CComponentPlaceCommand;

class CInsertionPointCommand : public CCommand {
  DECLARE_SERIAL(CInsertionPointCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Insertion Point"); }
  QString GetPrompt() const override;
  bool Start() override;
  bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnCancel() override;
  void OnFinish() override;

  // The picked point in the component's unturned, unscaled units relative
  // to its insertion point.
  static CFPoint OffsetInComponent(const CFPoint& insertion, const CFPoint& picked, const CFSize& scale,
                                   double angle);

private:
  void TakeBackTemporaryPlacement();

  CComponentPlaceCommand* m_parent = nullptr;
  CFPoint m_first;
  CFSize m_scale{1.0, 1.0};
  double m_angle = 0.0;
  int m_savedSnap = 0;
  bool m_placed = false;
};
