/*
 * Gives a component placement its own copy of an attribute definition, asking for a name, field
 * values, switches and a point as far as the command id and the settings require. StartSteps picks
 * the first step and each answer moves on to the next, until m_attached marks the record as ready
 * for Attach. A chained command handles one definition per run, so the position in the chain lives
 * in the static ChainIndex. Attach advances it and sets m_chain, and AfterEnd, which must run
 * later, reads m_chain to queue the next run or start over at 0.
 */
#include "components/ui/CAtbAttachCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandView.h"
#include "commands/PickListDialogs.h"
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "components/ui/AttributeCommands.h"
#include "drawing/ui/DrawingAttributeDefinitions.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "commands/CMacroProcessor.h"
#include "util/CommandIds.h"

IMPLEMENT_SERIAL(CAtbAttachCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr unsigned kAttachEscapeKey = 27;
constexpr unsigned kAttachEnterKey = 13;

}  // namespace

int& CAtbAttachCommand::ChainIndex() {
  static int index = 0;
  return index;
}

QString& CAtbAttachCommand::LastAttributeName() {
  static QString name;
  return name;
}

bool CAtbAttachCommand::IsChained() const {
  // Every id except kDotAT counts as chained, kDotATCQ included.
  return GetCommandId() != CommandIds::kDotAT;
}

bool CAtbAttachCommand::Start() {
  const bool ended = StartSteps();
  // A command that ends at once must also hand on or reset the chain, just as OnFinish does for
  // one that went through its prompts.
  if (ended)
    AfterEnd();
  return ended;
}

bool CAtbAttachCommand::StartSteps() {
  DrawingDocument* document = GetDocument();
  if (!document)
    return true;
  if (!IsChained()) {
    SetStep(kPickStep);
    return false;
  }
  const CDrawObjectArray& objects = document->GetCurrentObjectArray();
  // The chained forms rely on the placement being the last object in the array. If something else
  // is there, the command ends with m_chain false, and AfterEnd resets the index unless the id is
  // kDotATCQ.
  CDrawObject* last = objects.IsEmpty() ? nullptr : objects.GetAt(objects.GetSize() - 1);
  if (!last || last->IsErased() || last->GetTypeCode() != EntityType::kComponentPlacement)
    return true;
  m_placement = static_cast<CComponentPlace*>(last);
  const CComponentDefinition* definition = m_placement->GetDefinition(false);
  const CAttributeArray* definitions = definition ? &definition->GetAttributeDefinitions() : nullptr;
  m_definitionCount = definitions ? int(definitions->size()) : 0;
  // This also covers a component without definitions, as 0 >= 0 holds.
  if (ChainIndex() >= m_definitionCount) {
    // Nothing of its own to attach: a name from the drawing's definitions.
    ChainIndex() = 0;
    AskName();
    return false;
  }
  const CAttribute& chained = (*definitions)[size_t(ChainIndex())];
  LastAttributeName() = chained.GetName().toUpper();
  LoadRecord(chained);
  if (GetCommandId() == CommandIds::kDotATCP && !GetSettingValues()->AtbAutoPlacement)
    m_record.SetOffset(CFPoint());
  // Without field editing, or without fields, the values LoadRecord copied from the definition
  // stand.
  if (GetSettingValues()->AtbEditFields && m_record.GetFieldCount() > 0) {
    EnterField(0);
    return false;
  }
  AfterValues();
  if (m_attached) {
    // Attach has to come before the return, because Start calls AfterEnd next and that needs
    // m_chain.
    Attach();
    return true;
  }
  return false;
}

void CAtbAttachCommand::AskName() {
  SetStep(kNameStep);
  // The drawing's definitions to pick from while the name is asked.
  ShowListDialog(CommandListDialogs::kAttribute);
}

void CAtbAttachCommand::AfterEnd() {
  if (GetCommandId() == CommandIds::kDotATCQ) {
    PostCommand(CommandIds::kAfterATCQ);
    return;
  }
  // Whichever chained form began the chain, its further runs use kDotATCP.
  if (m_chain)
    PostCommand(CommandIds::kDotATCP);
  else
    ChainIndex() = 0;
}

void CAtbAttachCommand::LoadRecord(const CAttribute& definition) {
  const Settings& settings = *GetSettingValues();
  m_record = definition;
  m_record.SetSize(settings.AtbSize);
  m_record.SetColorIndex(settings.AtbColor);
  // The setting and the flag are opposites: a text direction other than 0 clears the
  // keep-horizontal flag.
  m_record.SetKeepHorizontal(settings.AtbTextDirection ? 0 : 1);
  // Both lists are indexed by field number and keep the same length. Typed values go into m_values
  // and reach m_record only in Attach.
  m_labels.clear();
  m_values.clear();
  for (int i = 0; i < m_record.GetFieldCount(); ++i) {
    m_labels.append(m_record.GetLabel(i));
    m_values.append(m_record.GetValue(i));
  }
  m_display = m_record.GetDisplayFlag() != 0;
  m_label = m_record.GetLabelFlag() != 0;
}

void CAtbAttachCommand::TakeName(const QString& typed) {
  ListDialogs().CloseListDialogs();
  const QString name = typed.isEmpty() ? LastAttributeName() : typed;
  // The name is remembered before it is looked up, so even an unknown one becomes the next
  // default.
  LastAttributeName() = name;
  DrawingDocument* document = GetDocument();
  // The definition found points into this local list, so LoadRecord must copy it before the method
  // returns.
  CAttributeDefinitionList list;
  const CAttribute* definition =
      document && ReadDrawingAttributeDefinitions(*document, list) ? list.FindByName(name) : nullptr;
  if (!definition) {
    // An unknown name cancels the whole command here, whereas the edit command asks again.
    PostCancelCommand();
    return;
  }
  LoadRecord(*definition);
  if (GetSettingValues()->AtbEditFields && m_record.GetFieldCount() > 0)
    EnterField(0);
  else
    SetStep(kDisplayStep);
}

void CAtbAttachCommand::EnterField(int field) {
  m_field = field;
  SetStep(kValueStep);
  if (!GetMacroProcessor().IsActive())
    SetInputText(m_values.value(field), false);
}

void CAtbAttachCommand::AfterValues() {
  // A chained attach with automatic placement needs no more answers.
  if (IsChained() && GetSettingValues()->AtbAutoPlacement) {
    // This only marks the record as ready. StartSteps then calls Attach itself, while OnTextInput
    // ends the command and leaves that to OnFinish.
    m_attached = true;
    return;
  }
  SetStep(kDisplayStep);
}

QString CAtbAttachCommand::GetPrompt() const {
  switch (GetStep()) {
    case kPickStep:
      return QStringLiteral("Select component > ");
    case kNameStep:
      return QStringLiteral("Enter Attribute name > ") + GetInputText();
    case kValueStep:
      return QStringLiteral("Enter [%1] : > ").arg(m_labels.value(m_field)) + GetInputText();
    case kDisplayStep:
      return QStringLiteral("Display.Attribute...") + AttributeOnOffOptions(m_display);
    case kLabelStep:
      return QStringLiteral("Display.Attribute.Label...") + AttributeOnOffOptions(m_label);
    case kPointStep:
      return QStringLiteral("Enter placement point > ") + GetInputText();
    default:
      return {};
  }
}

QString CAtbAttachCommand::GetOptionLine() const {
  if (GetStep() != kValueStep)
    return {};
  // Fields count from 0 inside and from 1 for the user: m_field 0 with three labels shows "1 of 3
  // fields".
  return QStringLiteral("[TAB]=to.finsh - %1 of %2 fields").arg(m_field + 1).arg(m_labels.size());
}

bool CAtbAttachCommand::OnChar(unsigned character) {
  if (GetStep() != kDisplayStep && GetStep() != kLabelStep)
    return false;
  if (character == kAttachEscapeKey)
    return false;
  const bool keep = character == kAttachEnterKey;
  // Enter keeps the current state and O switches on; any other key that gets here, not just F,
  // switches off.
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
  if (GetStep() == kNameStep) {
    QString typed = text;
    QString name;
    if (BeginTextInput(typed) != 0)
      GetStringInput(typed, name);
    TakeName(name.trimmed());
    return true;
  }
  if (GetStep() != kValueStep)
    return CCommand::OnTextInput(text);
  QString typed = text;
  // An empty line keeps the default.
  if (BeginTextInput(typed) != 0) {
    QString value;
    if (GetStringInput(typed, value) != 0)
      m_values[m_field] = value;
  }
  // With two fields, field 0 leads to EnterField(1); after field 1, 2 < 2 fails and the values are
  // complete.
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
  if (GetStep() == kPickStep) {
    CommandView* view = GetCommandView();
    CDrawObject* picked = view ? view->FindObject(point, {EntityType::kComponentPlacement}) : nullptr;
    if (!picked) {
      ShowObjectNotFoundWarning();
      return {};
    }
    m_placement = static_cast<CComponentPlace*>(picked);
    AskName();
    // The last name is shown for editing outside a macro. TakeName falls back on it for an empty
    // answer in either case.
    if (!GetMacroProcessor().IsActive())
      SetInputText(LastAttributeName(), false);
    return {};
  }
  // Clicks at the name, display and label steps are ignored.
  if (GetStep() != kPointStep)
    return {};
  m_point = point;
  m_attached = true;
  return CCommandResult(CCommandResult::kDone);
}

void CAtbAttachCommand::OnFinish() {
  // Attach goes before AfterEnd because it decides m_chain. After a cancel m_chain is still false,
  // so a broken-off chain does not resume at its old index.
  if (m_attached && !IsCancelled())
    Attach();
  ListDialogs().CloseListDialogs();
  AfterEnd();
  CCommand::OnFinish();
}

void CAtbAttachCommand::Attach() {
  // Attach clears m_placement when done, so a second call adds nothing even though m_attached is
  // still set.
  if (!m_placement)
    return;
  for (int i = 0; i < m_values.size(); ++i)
    m_record.SetValue(i, m_values.at(i));
  const bool automatic = GetCommandId() == CommandIds::kDotATCP && GetSettingValues()->AtbAutoPlacement;
  // An automatic offset counts from the insertion point: offset (2, 1) on a placement at (10, 5)
  // gives (12, 6). Otherwise the clicked point is used as it is.
  m_record.SetOffset(automatic ? m_record.GetOffset() + m_placement->GetInsertionPoint() : m_point);
  if (GetCommandId() != CommandIds::kDotATCP) {
    m_record.SetDisplayFlag(m_display ? 1 : 0);
    m_record.SetLabelFlag(m_label ? 1 : 0);
  }
  if (!IsChained()) {
    // A placement of the drawing: a changed copy in one undo step.
    std::unique_ptr<CDrawObject> copy = m_placement->Duplicate();
    static_cast<CComponentPlace&>(*copy).AddAttribute(m_record);
    copy->InvalidateExtents();
    DrawingTransaction change = BeginChange(kUndoChange);
    change.Modify(m_placement, std::move(copy));
    change.Commit();
    m_placement = nullptr;
    return;
  }
  // The placement was just made: it takes the attribute in place.
  m_placement->AddAttribute(m_record);
  // This change goes through no transaction, so the extents and the redraw are dealt with here.
  m_placement->InvalidateExtents();
  if (CommandView* view = GetCommandView()) {
    CDrawObjectPtrArray redraw;
    redraw.Add(m_placement);
    view->RedrawObjects(redraw);
  }
  m_placement = nullptr;
  // With three definitions the index goes from 0 to 1 and 1 < 3 keeps the chain going; after the
  // third, 3 < 3 fails and it returns to 0.
  m_chain = ++ChainIndex() < m_definitionCount;
  if (!m_chain)
    ChainIndex() = 0;
}
