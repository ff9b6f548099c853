// Small utility commands: the remote utility (".REMAPP"), the font edit commands ("LF"), the report of placements whose
// definitions are missing ("/FEO") and the test point file ("/CLOUD").
#pragma once

#include "commands/CCommand.h"

// The remote utility's program: the "RemoteUtilityFile" setting, or
// "ZNW-Remote.exe" in the "Utilities" folder of the data folder while it is empty.
QString RemoteUtilityPath();

class CRemoteAppCommand : public CCommand {
  DECLARE_SERIAL(CRemoteAppCommand)

public:
  bool Start() override;
};

// "L", "S" or "W" posts the font load, font save or window text command.
class CFontCommand : public CCommand {
  DECLARE_SERIAL(CFontCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Font Edit Commands"); }
  [[nodiscard]] QString GetPrompt() const override {
    return QStringLiteral("_[L]oad.font   [S]ave.font   [W]indow.text");
  }
  bool Start() override { return false; }
  bool OnChar(unsigned character) override;
};

class CMissingCompDefsCommand : public CCommand {
  DECLARE_SERIAL(CMissingCompDefsCommand)

public:
  bool Start() override;
};

// The points of one line of a test point file: "x y z - red green blue"
// (x, y and z times 12); false for a line that holds none.
struct CloudPoint {
  double x = 0;
  double y = 0;
  double z = 0;
  unsigned color = 0;  // 0x00BBGGRR
};
bool ParseCloudLine(const QString& line, CloudPoint& point);

class CSplitWindowCommand : public CCommand {
  DECLARE_SERIAL(CSplitWindowCommand)

public:
  bool Start() override;
};
