// ".X36", group text ("GT" runs the selection first): the selected text lines
// and exploded text characters become one text line laid out as the pieces
// lie, from a picked reference point; the user edits it in the text editor,
// and on OK it replaces the pieces in one undo level.
#pragma once

#include "commands/CCommand.h"

#include <memory>

class CTextLine;

class CSelectionGroupTextCommand : public CCommand {
  DECLARE_SERIAL(CSelectionGroupTextCommand)

public:
  CSelectionGroupTextCommand();
  ~CSelectionGroupTextCommand() override;

  bool Start() override;
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Group Text"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override { return {}; }
  [[nodiscard]] bool IsPointStep() const override { return GetStep() == 0; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnCancel() override;

  // The text editor on the grouped text; true when confirmed (the text then
  // changed in place, and the editor's "MText" choice noted).
  virtual bool RunEditor(CTextLine& text);

protected:
  // The editor's "MText" was pressed: the result becomes a multi-line text.
  bool m_convertToMText = false;

private:
  void Group(const CFPoint& reference);
  // While the surveying commands show: a grouped text that reads as a line or
  // curve table is offered as one; true when the table was taken.
  bool OfferTable(const QString& grouped);
};
