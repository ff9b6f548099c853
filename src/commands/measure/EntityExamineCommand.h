// "/EEX": reads or changes one datum of one entity of the macro entity list, by
// letter (colour, linetype, width, layer, a vertex) or by a value code whose
// meaning depends on the entity's kind. Reads go to $VAL, $PNTX/$PNTY or $STR;
// a change replaces the entity by a changed copy in one undo level. Typed
// values are read by the formula parser only.
#pragma once

#include "commands/CCommand.h"
#include "util/CommandIds.h"

#include <functional>

class CEntityExamineCommand : public CCommand {
  DECLARE_SERIAL(CEntityExamineCommand)

public:
  CEntityExamineCommand();
  ~CEntityExamineCommand() override;

  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override { return {}; }
  bool IsWaitingForValue() const override { return IsMacroStarted(); }
  bool IsPointStep() const override { return GetStep() == 8; }
  bool OnChar(unsigned character) override;
  bool Start() override;
  bool OnTextInput(const QString& text) override;
  CCommandResult OnPointInput(const CFPoint& point) override;

  // The entity at the 1-based entity number of the macro entity list; null when none.
  CDrawObject* GetExaminedObject() const;
  // The datum of a value code as text; empty for a code the kind does not list.
  QString GetValueText(int code) const;
  // Sets the datum from a typed text (through the formula parser), on a copy
  // that replaces the entity.
  void ApplyValue(int code, const QString& text);
  // Every list entry equal to the one at index becomes the object.
  static void ReplaceEntityListId(int index, CDrawObject* object);

private:
  void GoToStep(int step);
  // The entity replaced by a changed copy in one change level; the copy.
  CDrawObject* ReplaceWithChangedCopy(const std::function<void(CDrawObject&)>& change);

  int m_entityNumber = -1;
  int m_pointNumber = 0;
  int m_valueCode = 0;
  bool m_singleKey = false;
  int m_savedUnit = 1;
};

// The value codes of dimensions and leaders ("/EEX"): the datum as text
// (empty for a code the kind does not list), and the change of it on a copy.
QString DimensionValueText(const CDrawObject& object, int code);
void SetDimensionValue(CDrawObject& copy, int code, const QString& typed);
