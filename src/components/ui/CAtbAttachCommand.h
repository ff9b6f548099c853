// The attribute attach. ".AT" gives a picked placement a copy of one of the
// drawing's attribute definitions in one undo step. The chained forms
// (".ATCP" after a component was placed, ".ATCC" after one was made): the
// newest placement takes the next attribute definition of its component, with
// the values the user types for its fields, and the command starts again until
// every definition is attached; a component without any asks a name as ".AT".
// ".ATCQ" attaches one the same way at a point and then starts its follower.
#pragma once

#include "commands/CCommand.h"
#include "components/CAttribute.h"

#include <QStringList>

class CComponentPlace;

class CAtbAttachCommand : public CCommand {
  DECLARE_SERIAL(CAtbAttachCommand)

public:
  static constexpr int kPickStep = 0;
  static constexpr int kNameStep = 1;
  static constexpr int kValueStep = 2;
  static constexpr int kDisplayStep = 3;
  static constexpr int kLabelStep = 4;
  static constexpr int kPointStep = 5;

  QString GetTitle() const override { return QStringLiteral("Attribute Attach"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool Start() override;
  bool IsWaitingForValue() const override { return GetStep() == kNameStep || GetStep() == kValueStep; }
  bool IsPointStep() const override { return GetStep() == kPickStep || GetStep() == kPointStep; }
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnFinish() override;

  // Which attribute definition the next chained attach takes; shared by every
  // attach command of the run.
  static int& ChainIndex();
  // The name last typed at the name prompt, its default; kept for the run.
  static QString& LastAttributeName();

private:
  [[nodiscard]] bool IsChained() const;
  // True when the command ends at once.
  bool StartSteps();
  void AskName();
  // ".ATCQ" starts its follower; a chain goes on with the next attribute, or its index returns to 0.
  void AfterEnd();
  // The working record and the entry lists from a definition, with the
  // size, colour and direction of the attribute settings.
  void LoadRecord(const CAttribute& definition);
  void AskValues();
  void TakeName(const QString& typed);
  void EnterField(int field);
  void AfterValues();
  void Attach();

  CComponentPlace* m_placement = nullptr;  // the drawing owns it
  CAttribute m_record;
  QStringList m_labels;
  QStringList m_values;
  int m_field = 0;
  int m_definitionCount = 0;
  bool m_display = true;
  bool m_label = true;
  CFPoint m_point;
  bool m_attached = false;
  bool m_chain = false;
};
