// "OL": the length of one picked object as a label text ("L: " and the
// length), left in PendingText for the text or leader placing command it starts.
#pragma once

#include "commands/CCommand.h"

class CObjectLengthCommand : public CCommand {
  DECLARE_SERIAL(CObjectLengthCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Object Length"); }
  QString GetOptionLine() const override;
  bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  bool OnChar(unsigned character) override;
  bool Start() override;
};
