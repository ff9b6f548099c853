// "OP" (object properties): the picked object's property lines in a modeless
// sheet on the option tree; Apply writes the changed lines back to a copy of
// the object in one undo step. The command stays active, so later picks show
// other objects in the same sheet.
#pragma once

#include "commands/CCommand.h"

#include <QPointer>
#include <QStringList>

#include <vector>

class CObjectPropertiesDialog;

class CObjectPropertiesCommand : public CCommand {
  DECLARE_SERIAL(CObjectPropertiesCommand)

public:
  CObjectPropertiesCommand();
  ~CObjectPropertiesCommand() override;

  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Object Properties"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  [[nodiscard]] bool AllowsSnap() const override { return m_object != nullptr; }
  [[nodiscard]] bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;

  // The object's lines, shown in the sheet.
  void ReadProperties(CDrawObject& object);
  void ShowDialog();
  // Why the changed lines cannot be applied (the system's words), empty when they can.
  [[nodiscard]] QString RefuseChanges(const QStringList& changed) const;
  // A copy of the picked object takes the changed lines in one undo step;
  // false, with the drawing unchanged, when there is nothing to change.
  bool ApplyChanges(const QStringList& changed);
  bool ApplyAndRefresh(const QStringList& changed);
  // Takes back the sheet's last Apply; false (a beep) when nothing came back.
  bool UndoAndRefresh();
  // The end point nearer the pick becomes a locked snap point.
  void LockEndPoint(const CDrawObject& object, const CFPoint& point);
  void CloseDialog();

  [[nodiscard]] CObjectPropertiesDialog* Dialog() const { return m_dialog; }
  [[nodiscard]] CDrawObject* GetPickedObject() const { return m_object; }
  [[nodiscard]] const QStringList& GetLines() const { return m_lines; }
  // How many applied changes the sheet's Undo can take back.
  [[nodiscard]] int GetUndoCount() const { return int(m_applied.size()); }

private:
  // One Apply: its undo level and the object it replaced.
  struct AppliedChange {
    int level = 0;
    CDrawObject* original = nullptr;
    CDrawObject* copy = nullptr;  // what the Apply put in its place
  };

  QStringList m_lines;
  QPointer<CObjectPropertiesDialog> m_dialog;
  bool m_firstPick = true;
  CDrawObject* m_object = nullptr;  // owned by the drawing
  std::vector<AppliedChange> m_applied;
};
