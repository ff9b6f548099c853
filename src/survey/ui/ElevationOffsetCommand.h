// ".S5" (run by "VA" on a selection): moves the elevations of the selected surface
// faces and points so that the lowest lands on the elevation typed, or on 0 with Enter.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"

class CSelectionElevationCommand : public CCommand {
  DECLARE_SERIAL(CSelectionElevationCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Elevation Offset"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool Start() override;
  [[nodiscard]] bool IsWaitingForValue() const override { return true; }
  bool OnTextInput(const QString& text) override;
  bool OnEnterKey() override;

private:
  void ApplyOffset();

  CDrawObjectPtrArray m_objects;
  double m_offset = 0.0;
  double m_lowest = 0.0;
  double m_highest = 0.0;
};
