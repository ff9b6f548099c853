// The commands that end the program: ".DREXIT" (asks first), ".DREXIT2"
// (no exit question) and "QU" (save, then quit, continue or save the
// environment). None closes a modified drawing unsaved behind the user.
#pragma once

#include "commands/CCommand.h"

class CExitCommand : public CCommand {
  DECLARE_SERIAL(CExitCommand)

public:
  bool Start() override;

protected:
  bool m_askBeforeExit = true;
};

class CExitNoPromptCommand : public CExitCommand {
  DECLARE_SERIAL(CExitNoPromptCommand)

public:
  bool Start() override;
};

class CQuitCommand : public CCommand {
  DECLARE_SERIAL(CQuitCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Quit!"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] bool IsWaitingForValue() const override { return true; }
  [[nodiscard]] bool CanCancel() const override { return !m_finishing; }
  // Typed over unchanged drawings it skips the save question; a macro is
  // asked both questions, as its text answers them.
  bool Start() override;
  bool OnTextInput(const QString& text) override;
  void OnFinish() override;

  // The path the macro path saves the current drawing under: its name in
  // the drawing folder, ".zqd" added when it has no extension.
  static QString SavePathFor(const QString& drawingName, const QString& drawingFolder);

private:
  void SaveDrawingForMacro();

  QString m_answer;
  bool m_environmentSaved = false;
  bool m_finishing = false;
};
