// ".X15": the object information dialog over the finished selection ("OI"
// leads here); objects picked in it become the [Last] selection. And the
// registration of the inquiry commands of this folder.
#pragma once

#include "commands/CCommand.h"
#include "util/CommandIds.h"

class CSelectionObjectInfoCommand : public CCommand {
  DECLARE_SERIAL(CSelectionObjectInfoCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Object Info"); }
  bool Start() override;
};
