// "ED": an object is edited through the editing command of its kind (a
// placement through "MG", a dimension through "UG", a text line through "QE"
// ...); a kind without an editor of its own, and a mixed selection, go to "CG".
#pragma once

#include "commands/CCommand.h"

class CEditCommand : public CCommand {
  DECLARE_SERIAL(CEditCommand)

public:
  // The editor posted this long after "ED" ends, so that it starts on its own.
  static constexpr int kEditorDelay = 50;

  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Edit Object"); }
  [[nodiscard]] QString GetPrompt() const override;
  bool Start() override;
  [[nodiscard]] bool UsesQuickSelectSet() const override { return true; }
  [[nodiscard]] bool AllowsSnap() const override { return false; }
  [[nodiscard]] bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  CCommandResult OnObjectPicked(CDrawObject* object, const CFPoint& point) override;

  // The editor's command id for a type code (0: a selection of mixed types).
  [[nodiscard]] static quint32 EditorFor(int typeCode);

private:
  // Hands the object to the editor of the type and posts it.
  void StartEditor(int typeCode, CDrawObject* object);
};
