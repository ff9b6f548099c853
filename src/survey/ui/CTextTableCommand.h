// "/LINETABLE" and "/CURVETABLE" build the line or curve table from the rows
// the bearing labels collected, or update the table of the kind in place;
// "/EDITTABLE" edits a table's rows in a grid (the highlighted table, else the
// newest line table, else the newest curve table).
#pragma once

#include "commands/CCommand.h"

#include <QStringList>

class CTextTableCommand : public CCommand {
  DECLARE_SERIAL(CTextTableCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Text Table"); }
  bool Start() override;
};

// Opens the table dialog with the rows in create-from-labels mode (a curve
// table when curve is set, else a line table); refused with a message while
// a table of the kind exists.
void OpenTableFromLabels(CCommand& command, bool curve, const QStringList& rows);
