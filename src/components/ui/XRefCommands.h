// The external reference commands around the manager: "XM" (the manager
// dialog, whose marks it applies), "XB" (this drawing's own base point for
// when it is referenced), ".OX" (the referenced drawing in a second copy of
// the program), "/XRLS" (registered, without effect) and ".XREFUPDATE" (the
// reference under in-place editing read again).
#pragma once

#include "commands/CCommand.h"

#include <QStringList>

class CXRef;
class CXRefMgrDlg;

class CXRefMgrCommand : public CCommand {
  DECLARE_SERIAL(CXRefMgrCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("XRef Manager"); }
  bool Start() override;

  // Applies the dialog's marks, row by row; the failures' texts, one each.
  // True when any operation ran.
  bool ApplyMarks(const QStringList& paths, const QStringList& foundPaths, const QStringList& actions,
                  QStringList& failures);

protected:
  // Runs the dialog; true on OK.
  virtual bool RunDialog(CXRefMgrDlg& dialog);
};

class CXRefBaseCommand : public CCommand {
  DECLARE_SERIAL(CXRefBaseCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Set XRef Basepoint (if this drawing is used as an XRef)"); }
  [[nodiscard]] QString GetPrompt() const override { return QStringLiteral("Enter XRef Basepoint> ") + GetInputText(); }
  [[nodiscard]] QString GetOptionLine() const override;
  [[nodiscard]] bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;
};

class COpenXRefCommand : public CCommand {
  DECLARE_SERIAL(COpenXRefCommand)

public:
  bool Start() override;
  // The program and its arguments for the reference: no shell, no quoting.
  // Only a drawing (".zqd", ".dwg", ".dxf") is handed on: a macro or job
  // file named by a drawing would run in the second copy. False, with the
  // refusal when there is one to tell, otherwise.
  static bool MakeOpenArguments(const CXRef& xref, QString& program, QStringList& arguments, QString& refusal);

protected:
  // Starts the program detached; false when it could not be started.
  virtual bool StartDetached(const QString& program, const QStringList& arguments);
};

class CXRefLayerSyncCommand : public CCommand {
  DECLARE_SERIAL(CXRefLayerSyncCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("XRef Layer Synch"); }
  bool Start() override { return true; }
};

class CUpdateXRefCommand : public CCommand {
  DECLARE_SERIAL(CUpdateXRefCommand)

public:
  bool Start() override;
};

// The reference the processor holds for in-place editing or its context
// menu; null when it holds none or another object.
CXRef* HeldXRef(CCommand& command);
