// "TN" switches the thumbnail file dialog on and off for loading drawings
// ("D"), placing components ("C") and choosing hatches ("H").
#pragma once

#include "commands/CCommand.h"

class CThumbnailSettingsCommand : public CCommand {
  DECLARE_SERIAL(CThumbnailSettingsCommand)

public:
  [[nodiscard]] QString GetTitle() const override;
  [[nodiscard]] QString GetPrompt() const override;
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
};
