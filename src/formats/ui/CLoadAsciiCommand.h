// "LA": a plain text file chosen, by the file dialog or as the macro's next
// parameter, and handed to the text editor (".LOADASCII"), which opens with
// the file's lines as its text.
#pragma once

#include "commands/CCommand.h"

class CLoadAsciiCommand : public CCommand {
  DECLARE_SERIAL(CLoadAsciiCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Load Ascii text file"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] bool IsWaitingForValue() const override { return true; }
  bool Start() override;
  bool OnTextInput(const QString& text) override;
  void OnFinish() override;

  [[nodiscard]] const QString& GetPath() const { return m_path; }

private:
  // The file dialog; false when cancelled.
  bool ChooseFile();

  QString m_path;
};
