// "DI" sets how the drawing is shown: background, rubber band, grid and
// cursor colours, the cursor's size, rotation and tandem modes, selection
// highlighting, the point size, the prompt and menu fonts, and the screen's
// resolution with a ruler calibration. "FA" switches the shortcuts that make
// redraws faster. Both are option menus: a letter toggles or asks for a value.
#pragma once

#include "commands/CCommand.h"

class CDisplaySettingsCommand : public CCommand {
  DECLARE_SERIAL(CDisplaySettingsCommand)

public:
  ~CDisplaySettingsCommand() override;

  [[nodiscard]] QString GetTitle() const override;
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  [[nodiscard]] bool IsTransparent() const override { return true; }
  [[nodiscard]] bool IsWaitingForValue() const override;
  bool Start() override;
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;

private:
  void OnTopLevelLetter(const QString& text);
  void OnValue(const QString& letters, const QString& text);
  void StartCalibration();

  int m_promptCursor = 0;
  int m_useMonoFont = 0;
  int m_savedCursorSize = 0;
  int m_savedDpi = 0;
  bool m_started = false;
};

class CFastSettingsCommand : public CCommand {
  DECLARE_SERIAL(CFastSettingsCommand)

public:
  ~CFastSettingsCommand() override;

  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Fast Properties"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  [[nodiscard]] bool IsWaitingForValue() const override { return m_optionLetters == QLatin1String("R"); }
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;

private:
  bool m_invalidateExtents = false;
};
