#include "components/ui/CAtbAttachCommand.h"

#include "app/CVantroDoc.h"
#include "commands/CommandView.h"
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "config/CConfiguration.h"
#include "macro/CMacroProcessor.h"
#include "util/CommandIds.h"

IMPLEMENT_SERIAL(CAtbAttachCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr unsigned kAttachEscapeKey = 27;
constexpr unsigned kAttachEnterKey = 13;

QString OnOffChoice(bool on) {
  return on ? QStringLiteral("{.[O]n.}   of[F]") : QStringLiteral("[O]n   {.of[F].}");
}

}  // namespace

int& CAtbAttachCommand::ChainIndex() {
  static int index = 0;
  return index;
}

bool CAtbAttachCommand::Start() {
  CVantroDoc* document = GetDocument();
  if (!document)
    return true;
  CDrawObjectArray& objects = document->GetCurrentObjectArray();
  CDrawObject* last = objects.IsEmpty() ? nullptr : objects.GetAt(objects.GetSize() - 1);
  if (!last || last->IsErased() || last->GetTypeCode() != EntityType::kComponentPlacement) {
    ChainIndex() = 0;
    return true;
  }
  m_placement = static_cast<CComponentPlace*>(last);
  const CComponentDefinition* definition = m_placement->GetDefinition(false);
  const CAttributeArray* definitions = definition ? &definition->GetAttributeDefinitions() : nullptr;
  m_definitionCount = definitions ? int(definitions->size()) : 0;
  if (ChainIndex() >= m_definitionCount) {
    // Attribute definitions of the drawing come with their own list.
    ChainIndex() = 0;
    return true;
  }
  const CConfiguration& settings = *GetConfiguration();
  m_record = (*definitions)[size_t(ChainIndex())];
  m_record.SetSize(settings.AtbSize);
  m_record.SetColorIndex(settings.AtbColor);
  m_record.SetKeepHorizontal(settings.AtbTextDirection ? 0 : 1);
  if (GetCommandId() == CommandIds::kDotATCP && !settings.AtbAutoPlacement)
    m_record.SetOffset(CFPoint());
  for (int i = 0; i < m_record.GetFieldCount(); ++i) {
    m_labels.append(m_record.GetLabel(i));
    m_values.append(m_record.GetValue(i));
  }
  m_display = m_record.GetDisplayFlag() != 0;
  m_label = m_record.GetLabelFlag() != 0;
  if (settings.AtbEditFields && m_record.GetFieldCount() > 0) {
    EnterField(0);
    return false;
  }
  AfterValues();
  if (m_attached) {
    Attach();
    return true;
  }
  return false;
}

void CAtbAttachCommand::EnterField(int field) {
  m_field = field;
  SetStep(kValueStep);
  if (!GetMacroProcessor().IsActive())
    SetInputText(m_values.value(field), false);
}

void CAtbAttachCommand::AfterValues() {
  // A chained attach with automatic placement needs no more answers.
  if (GetConfiguration()->AtbAutoPlacement) {
    m_attached = true;
    return;
  }
  SetStep(kDisplayStep);
}

QString CAtbAttachCommand::GetPrompt() const {
  switch (GetStep()) {
    case kValueStep:
      return QStringLiteral("Enter [%1] : > ").arg(m_labels.value(m_field)) + GetInputText();
    case kDisplayStep:
      return QStringLiteral("Display.Attribute...") + OnOffChoice(m_display);
    case kLabelStep:
      return QStringLiteral("Display.Attribute.Label...") + OnOffChoice(m_label);
    case kPointStep:
      return QStringLiteral("Enter placement point > ") + GetInputText();
    default:
      return {};
  }
}

QString CAtbAttachCommand::GetOptionLine() const {
  if (GetStep() != kValueStep)
    return {};
  return QStringLiteral("[TAB]=to.finsh - %1 of %2 fields").arg(m_field + 1).arg(m_labels.size());
}

bool CAtbAttachCommand::OnChar(unsigned character) {
  if (GetStep() != kDisplayStep && GetStep() != kLabelStep)
    return false;
  if (character == kAttachEscapeKey)
    return false;
  const bool keep = character == kAttachEnterKey;
  const bool on = QChar(char16_t(character)).toUpper() == QLatin1Char('O');
  if (GetStep() == kDisplayStep) {
    if (!keep)
      m_display = on;
    SetStep(kLabelStep);
  } else {
    if (!keep)
      m_label = on;
    SetStep(kPointStep);
  }
  return true;
}

bool CAtbAttachCommand::OnTextInput(const QString& text) {
  if (IsSingleCharText(text, QChar(char16_t(kAttachEscapeKey))))
    return false;
  if (GetStep() != kValueStep)
    return CCommand::OnTextInput(text);
  QString typed = text;
  // An empty line keeps the default.
  if (BeginTextInput(typed) != 0) {
    QString value;
    if (GetStringInput(typed, value) != 0)
      m_values[m_field] = value;
  }
  if (m_field + 1 < m_labels.size()) {
    EnterField(m_field + 1);
    return true;
  }
  AfterValues();
  if (m_attached)
    EndCommand();
  return true;
}

CCommandResult CAtbAttachCommand::OnPointInput(const CFPoint& point) {
  if (GetStep() == kValueStep) {
    // A click counts as Enter.
    OnTextInput(QString());
    return {};
  }
  if (GetStep() != kPointStep)
    return {};
  m_point = point;
  m_attached = true;
  return CCommandResult(CCommandResult::kDone);
}

void CAtbAttachCommand::OnFinish() {
  if (m_attached && !IsCancelled())
    Attach();
  CCommand::OnFinish();
}

void CAtbAttachCommand::Attach() {
  if (!m_placement)
    return;
  for (int i = 0; i < m_values.size(); ++i)
    m_record.SetValue(i, m_values.at(i));
  const bool automatic = GetCommandId() == CommandIds::kDotATCP && GetConfiguration()->AtbAutoPlacement;
  m_record.SetOffset(automatic ? m_record.GetOffset() + m_placement->GetInsertionPoint() : m_point);
  if (GetCommandId() != CommandIds::kDotATCP) {
    m_record.SetDisplayFlag(m_display ? 1 : 0);
    m_record.SetLabelFlag(m_label ? 1 : 0);
  }
  // The placement was just made: it takes the attribute in place.
  m_placement->AddAttribute(m_record);
  m_placement->InvalidateExtents();
  if (CommandView* view = GetCommandView()) {
    CDrawObjectPtrArray redraw;
    redraw.Add(m_placement);
    view->RedrawObjects(redraw);
  }
  m_placement = nullptr;
  if (++ChainIndex() < m_definitionCount)
    PostCommand(CommandIds::kDotATCP);
  else
    ChainIndex() = 0;
}
