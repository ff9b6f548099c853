// ".SAVEFONT": the current text font's character definitions written as a
// font file in the font folder, under a new name copied from them if asked.
#pragma once

#include "commands/CCommand.h"

class CVantroDoc;
struct FileResult;

// Copies the definitions whose names begin with the current font's name
// (letter case ignored) under the new name, unless it is the current one,
// then writes "<font folder><NAME>.zqf". The copies stay in the drawing.
FileResult SaveFontAs(CVantroDoc& document, const QString& currentFont, const QString& name);

class CSaveFontCommand : public CCommand {
  DECLARE_SERIAL(CSaveFontCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Save Font"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] bool IsWaitingForValue() const override { return true; }
  bool Start() override { return false; }
  bool OnTextInput(const QString& text) override;
};
