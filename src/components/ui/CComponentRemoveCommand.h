// "CX" deletes a component definition and every placement of it in every
// drawing and layout tab. It cannot be undone, so the current tab's undo
// history goes with it; a name that neither a definition nor a placement has
// changes nothing and keeps the history.
#pragma once

#include "commands/CCommand.h"

#include <QString>

class CommandView;
class DrawingDocument;

class CComponentRemoveCommand : public CCommand {
  DECLARE_SERIAL(CComponentRemoveCommand)

public:
  static constexpr int kNameStep = 0;
  static constexpr int kQuestionStep = 1;

  QString GetTitle() const override { return QStringLiteral("Component Remove"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override {
    return QStringLiteral("[!!! Warning: You cannot Undo this operation !!!]");
  }
  bool IsWaitingForValue() const override { return GetStep() == kNameStep; }
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
  void OnCancel() override;
  void OnFinish() override;

  // Removes the definition and its placements; false (nothing changed) when
  // neither exists.
  static bool RemoveComponent(DrawingDocument& document, const QString& name, CommandView* view);

private:
  void HighlightPlacements(bool on);

  QString m_name;
  bool m_confirmed = false;
};
