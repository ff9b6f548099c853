/*
 * Builds an attribute definition from a typed name followed by pairs of label and default value.
 * Each line goes through OnTextInput, which uses m_ask to tell what was answered and switches
 * between label and value until both are left empty. The pairs collect in m_record, and the
 * drawing is not changed until OnFinish stores the record of a run that was not cancelled.
 */
#include "components/ui/CAtbCreateCommand.h"

#include "app/DrawingDocument.h"
#include "drawing/ui/DrawingAttributeDefinitions.h"

IMPLEMENT_SERIAL(CAtbCreateCommand, CCommand, 1, ClassCategory::plain);

QString CAtbCreateCommand::GetPrompt() const {
  switch (m_ask) {
    case Ask::kName:
      return QStringLiteral("Enter Attribute name > ") + GetInputText();
    case Ask::kLabel:
      return (m_record.GetFieldCount() == 0 ? QStringLiteral("Enter First Label > ")
                                            : QStringLiteral("Enter Next Label > ")) +
             GetInputText();
    case Ask::kValue:
      return QStringLiteral("Enter Default Value for [%1] > ").arg(m_label) + GetInputText();
  }
  return {};
}

QString CAtbCreateCommand::GetOptionLine() const {
  if (m_ask == Ask::kName)
    return m_taken ? QStringLiteral("[Attribute already exists - please try again]") : QString();
  return QStringLiteral("[<Enter> <Enter> to finish]");
}

bool CAtbCreateCommand::OnTextInput(const QString& text) {
  if (IsSingleCharText(text, QChar(char16_t(27))))
    return false;
  QString typed = text;
  QString value;
  if (BeginTextInput(typed) != 0)
    GetStringInput(typed, value);
  switch (m_ask) {
    case Ask::kName:
      TakeName(value);
      break;
    case Ask::kLabel:
      // The label waits here, since a field is added only when its value is known.
      m_label = value;
      m_ask = Ask::kValue;
      break;
    case Ask::kValue:
      TakeValue(value);
      break;
  }
  return true;
}

void CAtbCreateCommand::TakeName(const QString& name) {
  if (name.isEmpty()) {
    EndCommand();
    return;
  }
  DrawingDocument* document = GetDocument();
  CAttributeDefinitionList list;
  if (!document || !ReadDrawingAttributeDefinitions(*document, list)) {
    EndCommand();
    return;
  }
  // Worked out anew for each name: a taken one stays at this prompt with the notice in the option
  // line, and a free one clears it.
  m_taken = list.Contains(name);
  if (m_taken)
    return;
  m_record.SetName(name);
  // OnFinish stores nothing without this. Once it is set, a definition is stored even if no field
  // follows.
  m_named = true;
  m_ask = Ask::kLabel;
}

void CAtbCreateCommand::TakeValue(const QString& value) {
  // Both must be empty to finish: the label "Size" with an empty value still makes a field, and so
  // does a value without a label.
  if (m_label.isEmpty() && value.isEmpty()) {
    EndCommand();
    return;
  }
  m_record.AddField(m_label, value);
  m_label.clear();
  m_ask = Ask::kLabel;
}

void CAtbCreateCommand::OnFinish() {
  DrawingDocument* document = GetDocument();
  CAttributeDefinitionList list;
  // The list is read again so that the record joins the definitions as they are now, not as they
  // were when the name was checked.
  if (m_named && !IsCancelled() && document && ReadDrawingAttributeDefinitions(*document, list)) {
    list.AddOrReplace(m_record);
    SetDrawingAttributeDefinitions(*document, list);
  }
  CCommand::OnFinish();
}
