// ".RESETDLG" (every dialog back at its default place, after a question),
// "/SFO" (the snap offset options dialog) and "/GRAVEDLG" (the grave-key
// macros dialog).
#pragma once

#include "commands/CCommand.h"
#include "controls/CDialogEx.h"

#include <array>

class QLineEdit;

class CResetDialogsCommand : public CCommand {
  DECLARE_SERIAL(CResetDialogsCommand)

public:
  bool Start() override;
};

class CSnapOffsetOptionsCommand : public CCommand {
  DECLARE_SERIAL(CSnapOffsetOptionsCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Snap Offset Options"); }
  bool Start() override;
};

// The macros of the grave key and of "ZZ", "AA" and "QQ", each "label,macro";
// OK keeps the edits in the run's settings, Cancel drops them.
class CGraveKeyMacrosDlg : public CDialogEx {
  Q_OBJECT
public:
  enum : int { kGrave = 1001, kZZ = 1002, kAA = 1003, kQQ = 1004 };
  explicit CGraveKeyMacrosDlg(QWidget* parent = nullptr);
  void accept() override;

private:
  std::array<QLineEdit*, 4> m_edits{};
};

class CGraveDlgCommand : public CCommand {
  DECLARE_SERIAL(CGraveDlgCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("GraveKey Macros"); }
  bool Start() override;
};
