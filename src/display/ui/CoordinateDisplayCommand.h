// "DC": how the status bar shows the cursor position (absolute, relative to
// the last point or to the basepoint; cartesian or polar; northing first)
// and how typed coordinates are read. Single keys set the options.
#pragma once

#include "commands/CCommand.h"
#include "util/CommandIds.h"

class CDisplayCoordsCommand : public CCommand {
  DECLARE_SERIAL(CDisplayCoordsCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Coordinates Display"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override { return QStringLiteral("[RET]=accept"); }
  bool IsTransparent() const override { return true; }
  bool IsWaitingForValue() const override { return true; }
  bool Start() override;
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;

  bool IsInManualEntryStep() const { return m_manualEntry; }

private:
  bool m_manualEntry = false;
};
