// "DG": every object of the current layout takes the values given, on hidden
// and non-editable layers too.
#pragma once

#include "commands/PropertyChangeBase.h"

class CDrawingChangeCommand : public CChangeBaseCommand {
  DECLARE_SERIAL(CDrawingChangeCommand)

public:
  bool Start() override;
  void OnFinish() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool OnTextInput(const QString& text) override;
  bool OnChar(unsigned character) override;
};
