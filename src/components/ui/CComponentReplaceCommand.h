// "CN" gives every placement of one name in the current layout (or, with
// "S", those of a selection made by ".X28") another definition, keeping insertion point,
// scale, angle, layer and the rest; ".CONXRC" does it for the placement the
// context menu was opened on, with a component file chosen in the dialog.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"

#include <QString>

class CComponentPlace;

class CComponentReplaceCommand : public CCommand {
  DECLARE_SERIAL(CComponentReplaceCommand)

public:
  static constexpr int kReplacedStep = 0;
  static constexpr int kReplacingStep = 1;
  static constexpr int kScopeStep = 2;

  QString GetTitle() const override { return QStringLiteral("Component Replace"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool Start() override;
  bool IsWaitingForValue() const override { return GetStep() != kScopeStep; }
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
  void OnFinish() override;

  // Each placement of the list whose name is replaced (case ignored) is
  // handed over renamed, its attributes rebuilt from the new definition; one
  // change step. Answers how many.
  static int ReplacePlacements(CCommand& command, const CDrawObjectPtrArray& objects, const QString& replaced,
                               const QString& replacing);

  // ".X28" after its selection: the highlighted placements of the current
  // layout named like the last replaced name take the replacing name.
  static void ReplaceSelectedComponents(CCommand& command);

private:
  // A component file chosen in the dialog and read: its name, or empty.
  QString BrowseAndLoadComponent(const QString& title);
  void ReplaceFromContextMenu();

  QString m_replaced;
  QString m_replacing;
  bool m_finish = false;
};
