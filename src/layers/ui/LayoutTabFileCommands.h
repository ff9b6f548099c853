// "/YTEX" writes the live objects of the current tab to a drawing, DWG or
// DXF file; "/YTIM" replaces the current tab's objects by a drawing's.
#pragma once

#include "commands/CCommand.h"

class CVantroDoc;

// The live objects of the current tab written to a chosen file; answers
// whether a file was written.
bool ExportLayoutTab(CVantroDoc& document);
enum class LayoutImportOutcome { kStopped, kNothingLoaded, kReplaced };
// The current tab's objects replaced by the objects of a chosen drawing, in
// one undo level. Stopped: declined, cancelled, or a file that does not read.
LayoutImportOutcome ImportLayoutTab(CVantroDoc& document);

class CLayoutExportCommand : public CCommand {
  DECLARE_SERIAL(CLayoutExportCommand)

public:
  bool Start() override;
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Vector Screenshot"); }
};

class CLayoutImportCommand : public CCommand {
  DECLARE_SERIAL(CLayoutImportCommand)

public:
  bool Start() override;
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Import Tab Data"); }
};
