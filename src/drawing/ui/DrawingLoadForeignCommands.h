// The load commands of the foreign and older formats ("/MVDLOAD", "/KSDLOAD",
// "/DWGLOAD", "/DXFLOAD"): the load dialog of their type and, for DWG and
// DXF, the unit question.
#pragma once

#include "drawing/ui/DrawingLoadCommands.h"

class CMVDLoadCommand : public CDrawingLoadCommand {
  DECLARE_SERIAL(CMVDLoadCommand)

public:
  bool Start() override;
};

class CKSDLoadCommand : public CDrawingLoadCommand {
  DECLARE_SERIAL(CKSDLoadCommand)

public:
  bool Start() override;
};

class CDWGLoadCommand : public CDrawingLoadCommand {
  DECLARE_SERIAL(CDWGLoadCommand)

public:
  bool Start() override;
  // Skipped once after the "Misc" flag was set, and while the user declined
  // it; otherwise the unit in use goes to prompt bar 3.
  int AskDWGUnitOptions() override;
  // The unit's word for prompt bar 3 ("" outside 1..6).
  static QString DWGUnitWord(int unit);
};

class CDXFLoadCommand : public CDWGLoadCommand {
  DECLARE_SERIAL(CDXFLoadCommand)

public:
  bool Start() override;
};
