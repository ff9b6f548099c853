// The attribute commands on attached attributes: "AT" (a one-key menu of
// them), ".AE" edits an attached attribute's values and display switches in
// one undo step (or the labels and values of one of the drawing's definitions), ".DE" detaches one, ".AD"
// switches the drawing-wide attribute display.
#pragma once

#include "commands/CCommand.h"
#include "components/CAttributeDefinitionList.h"

#include <QString>
#include <memory>

class CComponentPlace;
class DrawingDocument;

class CAttributeCommand : public CCommand {
  DECLARE_SERIAL(CAttributeCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Attribute Commands"); }
  QString GetPrompt() const override {
    return QStringLiteral("[A]ttach   [C]reate   [D]etach   d[I]splay   [E]dit   e[X]port   [S]ettings");
  }
  QString GetOptionLine() const override { return QStringLiteral("_[RET]=accept"); }
  bool IsWaitingForValue() const override { return true; }
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
};

// "{.[O]n.}   of[F]" when on, "[O]n   {.of[F].}" when off.
QString AttributeOnOffOptions(bool on);

// "[O]n   of[F]   [D]efault" with the active one of 1, 0 and 2 wrapped in "{." and ".}".
QString AttributeThreeWayOptions(int value);

// The first live placement on a displayed layer with an attached attribute
// under the point, and that attribute's index; null when none.
CComponentPlace* FindAttachedAttributeAt(DrawingDocument& document, const CFPoint& point, int& index);

class CAtbEditCommand : public CCommand {
  DECLARE_SERIAL(CAtbEditCommand)

public:
  CAtbEditCommand();
  ~CAtbEditCommand() override;

  QString GetTitle() const override;
  QString GetPrompt() const override;
  bool Start() override;
  bool IsPointStep() const override { return m_mode == Mode::kPick; }
  bool IsWaitingForValue() const override {
    return m_mode == Mode::kFields || m_mode == Mode::kDefinitionName || m_mode == Mode::kDefinitionFields;
  }
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnFinish() override;

private:
  enum class Mode { kTop, kPick, kOptions, kFields, kDefinitionName, kDefinitionFields };
  void EnterField(int field);
  void TakeDefinitionName(const QString& name);
  // Field i's label (or its value), preset with the current text.
  void EnterDefinitionField(int field, bool label);
  void TakeDefinitionText(const QString& text);

  Mode m_mode = Mode::kTop;
  CComponentPlace* m_placement = nullptr;     // the drawing's
  std::unique_ptr<CComponentPlace> m_edited;  // the copy the edits go to
  int m_attribute = -1;
  int m_field = 0;
  // The drawing's definitions while one of them is edited; stored at the end.
  CAttributeDefinitionList m_definitions;
  CAttribute* m_definition = nullptr;
  bool m_labelPhase = true;
};

class CAtbDetachCommand : public CCommand {
  DECLARE_SERIAL(CAtbDetachCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Attribute Detach"); }
  QString GetPrompt() const override {
    return QStringLiteral("Select attribute to detach> ") + GetInputText();
  }
  bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;
};

class CAtbDisplayCommand : public CCommand {
  DECLARE_SERIAL(CAtbDisplayCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Attribute Display"); }
  QString GetPrompt() const override;
  bool Start() override;
  bool IsWaitingForValue() const override { return true; }
  bool OnTextInput(const QString& text) override;
  void OnFinish() override;

private:
  int m_started = 0;
};
