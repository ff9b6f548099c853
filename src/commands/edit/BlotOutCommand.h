// ".X43", the blot-out state that "BO" sets on the selected texts, component
// placements, dimensions, multi-line texts and text tables: a blotted object
// hides what lies behind it.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"

// The blot-out state of the objects that carry one (0 off, 1 on, 2 default).
namespace BlotOutState {
bool Supports(const CDrawObject& object);
bool IsOn(const CDrawObject& object);
// The stored forms know only off and on: the default (2) leaves each object
// as it is.
void Set(CDrawObject& object, int state);
}  // namespace BlotOutState

class CSelectionBlotOutCommand : public CCommand {
  DECLARE_SERIAL(CSelectionBlotOutCommand)

public:
  ~CSelectionBlotOutCommand() override;
  bool Start() override;
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Blot Out selected entities"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
  void OnFinish() override;

  [[nodiscard]] int GetState() const { return m_state; }

private:
  CDrawObjectPtrArray m_selection;  // not owned
  int m_blotted = 0;
  int m_unblotted = 0;
  int m_state = 2;
  int m_color = -1;  // -1 the background colour
  bool m_colorPending = false;
  bool m_apply = false;
};
