// "/LLT": a linetype list file chosen in a file dialog, or named by a macro's
// parameter, is loaded into the linetype table and remembered for the next start.
#pragma once

#include "commands/CCommand.h"

class CLoadLineTypeCommand : public CCommand {
  DECLARE_SERIAL(CLoadLineTypeCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Load Linetypes"); }
  // Started by a macro, it waits for the macro's parameter; else the dialog runs at once.
  bool Start() override;
  [[nodiscard]] bool IsWaitingForValue() const override { return true; }
  bool OnTextInput(const QString& text) override;

  // The file dialog in the linetype folder; the chosen file is loaded.
  static void ChooseLinetypeFile();
  // Loads the list (a bare name lives in the linetype folder). A path the
  // settings refuse (missing, or the hatch list) is reported and written
  // nowhere; answers whether the list was taken.
  static bool LoadLinetypeList(const QString& path);
};
