// ".X40", run by "GP" once its selection is made: the selection becomes one
// placement of a new group definition ("__GROUP__" and two numbers) at the
// centre of its extents, in one undo step that brings the originals back.
#pragma once

#include "commands/CCommand.h"

class CSelectionGroupCommand : public CCommand {
  DECLARE_SERIAL(CSelectionGroupCommand)

public:
  QString GetTitle() const override { return QStringLiteral("To Group"); }
  bool Start() override;
};
