// "TT" (and "/BOM"): the text table dialog over the current layout. Started
// with a text table highlighted it reopens that table and, on OK, puts the
// new one in its place in one undo level; otherwise the new table is handed
// to ".PASTEMATRIXTT" in process, so it follows the cursor to its place.
#pragma once

#include "commands/CCommand.h"

class CBillOfMaterialCommand : public CCommand {
  DECLARE_SERIAL(CBillOfMaterialCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Bill of Materials"); }
  bool Start() override;
};
