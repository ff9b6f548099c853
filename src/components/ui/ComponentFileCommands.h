// Component definitions between the drawing and component files: "CL" loads
// files chosen in the file dialog (or a path a macro types), "CD" writes
// definitions through the dump dialog, "DU" removes the definitions no
// object places.
#pragma once

#include "commands/CCommand.h"

#include <QString>
#include <QStringList>

class CVantroDoc;

class CComponentLoadCommand : public CCommand {
  DECLARE_SERIAL(CComponentLoadCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Component Load"); }
  QString GetPrompt() const override { return QStringLiteral("Enter Component path and name> ") + GetInputText(); }
  bool CanBePersistent() const override { return false; }
  bool Start() override;
  bool IsWaitingForValue() const override { return true; }
  bool OnTextInput(const QString& text) override;

  // Each file whose component is not defined yet is read; those that do not
  // define their base name are reported together at the end, a read error at
  // once. Answers how many definitions were added.
  static int LoadComponentFiles(CVantroDoc& document, const QStringList& paths);

private:
  void LoadFromDialog();
};

class CComponentSaveCommand : public CCommand {
  DECLARE_SERIAL(CComponentSaveCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Component Save"); }
  bool Start() override;
};

class CDefUnloadCommand : public CCommand {
  DECLARE_SERIAL(CDefUnloadCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Remove Unused Definitions"); }
  QString GetPrompt() const override { return QStringLiteral("_[T]ext  [C]omponent  [H]atch  al[L]"); }
  bool IsWaitingForValue() const override { return true; }
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;

  // Removes every definition that no object of any tab places, directly or
  // nested; answers their names.
  static QStringList RemoveUnusedDefinitions(CVantroDoc& document);
};
