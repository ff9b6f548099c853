// "PM": switches how a bare number typed at a point prompt is read, a point
// number or a direct distance, and says which on the prompt line.
#pragma once

#include "commands/CCommand.h"

#include <QString>

class CPtNumModeCommand : public CCommand {
  DECLARE_SERIAL(CPtNumModeCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Point Number Mode"); }
  bool Start() override;
};
