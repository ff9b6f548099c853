/*
 * Turns keys, typed lines and clicks into changes to attached attributes, to the drawing's
 * attribute definitions or to the display setting. The menu only queues another command, while
 * edit and detach look up their target with FindAttachedAttributeAt, change a duplicate of the
 * placement and hand that to a transaction. The edit command gathers its changes over several
 * prompts and stores them in OnFinish, so a cancelled run leaves the drawing as it was. The
 * display command writes its setting at once and uses OnFinish just to queue a follow-up.
 */
#include "components/ui/AttributeCommands.h"

#include "commands/PickListDialogs.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "components/CComponentPlace.h"
#include "drawing/ui/DrawingAttributeDefinitions.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "config/Warnings.h"
#include "entities/CLayerTable.h"
#include "commands/CMacroProcessor.h"
#include "util/CommandIds.h"

IMPLEMENT_SERIAL(CAttributeCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CAtbEditCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CAtbDetachCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CAtbDisplayCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr unsigned kAttributeEscapeKey = 27;
constexpr unsigned kAttributeEnterKey = 13;
const QString kAttributeNotFound = QStringLiteral("Attribute not found, please try again.");

}  // namespace

QString AttributeOnOffOptions(bool on) {
  return on ? QStringLiteral("{.[O]n.}   of[F]") : QStringLiteral("[O]n   {.of[F].}");
}

QString AttributeThreeWayOptions(int value) {
  const QString items[] = {QStringLiteral("[O]n"), QStringLiteral("of[F]"), QStringLiteral("[D]efault")};
  // Any value other than 1 and 0, not just 2, marks Default. Value 0 gives active 1 and so "[O]n
  // {.of[F].}   [D]efault".
  const int active = value == 1 ? 0 : value == 0 ? 1 : 2;
  QStringList parts;
  for (int i = 0; i < 3; ++i)
    parts.append(i == active ? QStringLiteral("{.%1.}").arg(items[i]) : items[i]);
  return parts.join(QStringLiteral("   "));
}

// ---- AT

bool CAttributeCommand::OnChar(unsigned character) {
  // One key is enough for a choice while the input line is empty. Once it holds text, the key is
  // left to the caller, and the finished line comes in through OnTextInput.
  if (character == kAttributeEscapeKey || !GetInputText().isEmpty())
    return false;
  return OnTextInput(QString(QChar(char16_t(character))));
}

bool CAttributeCommand::OnTextInput(const QString& text) {
  if (IsSingleCharText(text, QChar(char16_t(kAttributeEscapeKey))))
    return false;
  QString typed = text;
  // An empty answer closes the menu without a choice. This must come before typed.at(0) below,
  // which needs at least one character.
  if (BeginTextInput(typed) == 0) {
    EndCommand();
    return true;
  }
  static const struct {
    char letter;
    quint32 id;
  } kChoices[] = {{'A', CommandIds::kDotAT}, {'C', CommandIds::kDotAC}, {'D', CommandIds::kDotDE},
                  {'I', CommandIds::kDotAD}, {'E', CommandIds::kDotAE}, {'X', CommandIds::kDotXA},
                  {'S', CommandIds::kDotAS}};
  const QChar first = typed.at(0).toUpper();
  for (const auto& choice : kChoices) {
    if (first == QLatin1Char(choice.letter)) {
      // Both are queued: the chosen command starts once this one has ended.
      EndCommand();
      PostCommand(choice.id);
      return true;
    }
  }
  // An unknown letter is used up without effect and the menu stays open.
  return true;
}

// ---- Finding an attached attribute

CComponentPlace* FindAttachedAttributeAt(DrawingDocument& document, const CFPoint& point, int& index) {
  // The first hit in array order wins, not the nearest one. The returned pointer still belongs to
  // the document, so callers change a duplicate and not the object itself.
  const CLayerTable& layers = document.GetLayerTable();
  for (const auto& object : document.GetCurrentObjectArray()) {
    if (object->IsErased() || object->GetTypeCode() != EntityType::kComponentPlacement ||
        !layers.IsObjectDisplayed(*object))
      continue;
    // The type code tested above is what makes this cast valid.
    auto* placement = static_cast<CComponentPlace*>(object.get());
    index = placement->FindAttributeAt(point);
    if (index >= 0)
      return placement;
  }
  // Each placement tried has overwritten index, so it is set back to -1 for a caller that looks at
  // it after a miss.
  index = -1;
  return nullptr;
}

// ---- .AE

CAtbEditCommand::CAtbEditCommand() = default;
CAtbEditCommand::~CAtbEditCommand() = default;

bool CAtbEditCommand::Start() {
  m_mode = Mode::kTop;
  return false;
}

QString CAtbEditCommand::GetTitle() const {
  if (m_definition)
    return QStringLiteral("Attribute Edit Definition : %1").arg(m_definition->GetName());
  if (m_edited && m_attribute >= 0)
    return QStringLiteral("Attribute Edit Placement : %1")
        .arg(m_edited->GetAttributeAt(m_attribute)->GetName());
  return QStringLiteral("Attribute Edit");
}

QString CAtbEditCommand::GetPrompt() const {
  switch (m_mode) {
    case Mode::kTop:
      return QStringLiteral("_[D]efinition  [P]lacement");
    case Mode::kPick:
      return QStringLiteral("Select object > ") + GetInputText();
    case Mode::kOptions: {
      // Only OnPointInput enters this mode, after it has set both m_edited and m_attribute. The
      // flags are read from the copy, so a toggle shows in the prompt before anything is stored.
      const CAttribute* attribute = m_edited->GetAttributeAt(m_attribute);
      return QStringLiteral("_[F]ields  [D]isplay.default(%1)  display.[L]abel(%2)")
          .arg(OnOffText(attribute->GetDisplayFlag() ? 1 : 0), OnOffText(attribute->GetLabelFlag() ? 1 : 0));
    }
    case Mode::kFields:
      return QStringLiteral("Edit Value > ") + GetInputText();
    case Mode::kDefinitionName:
      return QStringLiteral("Enter Attribute Definition > ") + GetInputText();
    case Mode::kDefinitionFields:
      return (m_labelPhase ? QStringLiteral("Edit Label > ") : QStringLiteral("Edit Value > ")) +
             GetInputText();
  }
  return {};
}

bool CAtbEditCommand::OnChar(unsigned character) {
  // Keys that belong to a typed line, and Escape, are left to the caller. Past this test the mode
  // is either kTop or kOptions.
  if (IsWaitingForValue() || m_mode == Mode::kPick || character == kAttributeEscapeKey)
    return false;
  if (character == kAttributeEnterKey) {
    EndCommand();
    return true;
  }
  const QChar key = QChar(char16_t(character)).toUpper();
  if (m_mode == Mode::kTop) {
    if (key == QLatin1Char('P')) {
      m_mode = Mode::kPick;
    } else if (key == QLatin1Char('D')) {
      DrawingDocument* document = GetDocument();
      // The definitions are read into a member because m_definition will point into that list
      // until OnFinish writes the whole list back.
      if (document && ReadDrawingAttributeDefinitions(*document, m_definitions)) {
        m_mode = Mode::kDefinitionName;
        ShowListDialog(CommandListDialogs::kAttribute);
      } else
        EndCommand();
    }
    return true;
  }
  // The top menu has returned by now, so this is kOptions and the copy exists. D and L flip a flag
  // on the copy and stay in this mode, so several switches can be changed in one run; F does
  // nothing for an attribute without fields.
  CAttribute* attribute = m_edited->GetAttributeAt(m_attribute);
  if (key == QLatin1Char('F') && attribute->GetFieldCount() > 0) {
    EnterField(0);
  } else if (key == QLatin1Char('D')) {
    int flag = attribute->GetDisplayFlag() ? 1 : 0;
    ToggleFlagInt(flag);
    attribute->SetDisplayFlag(flag);
  } else if (key == QLatin1Char('L')) {
    int flag = attribute->GetLabelFlag() ? 1 : 0;
    ToggleFlagInt(flag);
    attribute->SetLabelFlag(flag);
  }
  return true;
}

void CAtbEditCommand::EnterField(int field) {
  m_field = field;
  m_mode = Mode::kFields;
  // The current value is put on the input line for editing only when no macro is supplying the
  // answers.
  if (!GetMacroProcessor().IsActive())
    SetInputText(m_edited->GetAttributeAt(m_attribute)->GetValue(field), false);
}

bool CAtbEditCommand::OnTextInput(const QString& text) {
  if (IsSingleCharText(text, QChar(char16_t(kAttributeEscapeKey))))
    return false;
  if (m_mode == Mode::kDefinitionName || m_mode == Mode::kDefinitionFields) {
    QString typed = text;
    QString answer;
    if (BeginTextInput(typed) != 0)
      GetStringInput(typed, answer);
    // Blanks around a name are dropped for the lookup, but a label or value keeps them as typed.
    // An empty answer is passed on too: it ends the command at the name prompt and keeps the old
    // text at a field.
    if (m_mode == Mode::kDefinitionName)
      TakeDefinitionName(answer.trimmed());
    else
      TakeDefinitionText(answer);
    return true;
  }
  if (m_mode != Mode::kFields)
    return m_mode == Mode::kPick ? CCommand::OnTextInput(text) : true;
  QString typed = text;
  CAttribute* attribute = m_edited->GetAttributeAt(m_attribute);
  if (BeginTextInput(typed) != 0) {
    QString value;
    if (GetStringInput(typed, value) != 0)
      attribute->SetValue(m_field, value);
  }
  // The next field follows whether or not this one was changed. With 3 fields the prompts run
  // through 0, 1 and 2, then 3 < 3 fails and the command ends.
  if (m_field + 1 < attribute->GetFieldCount())
    EnterField(m_field + 1);
  else
    EndCommand();
  return true;
}

CCommandResult CAtbEditCommand::OnPointInput(const CFPoint& point) {
  if (m_mode != Mode::kPick) {
    // A later click counts as Enter.
    EndCommand();
    return {};
  }
  DrawingDocument* document = GetDocument();
  int index = -1;
  CComponentPlace* placement = document ? FindAttachedAttributeAt(*document, point, index) : nullptr;
  if (!placement) {
    // A miss leaves the mode at kPick, so the user can click again.
    ShowNotFoundWarning(kAttributeNotFound);
    return {};
  }
  m_placement = placement;
  m_attribute = index;
  // The index found on the drawing's placement is used on this duplicate as well, so the
  // attributes must keep their order in both until OnFinish.
  m_edited.reset(static_cast<CComponentPlace*>(placement->Duplicate().release()));
  m_mode = Mode::kOptions;
  return {};
}

void CAtbEditCommand::TakeDefinitionName(const QString& name) {
  ListDialogs().CloseListDialogs();
  if (name.isEmpty()) {
    EndCommand();
    return;
  }
  m_definition = m_definitions.FindByName(name);
  // m_definition is null after a failed lookup, so OnFinish would store nothing, and the mode is
  // unchanged, so the next line is taken as a name again.
  if (!m_definition) {
    ShowNotFoundWarning(QStringLiteral("Attribute definition not found."));
    return;
  }
  if (m_definition->GetFieldCount() == 0)
    EndCommand();
  else
    EnterDefinitionField(0, true);
}

void CAtbEditCommand::EnterDefinitionField(int field, bool label) {
  m_field = field;
  m_labelPhase = label;
  m_mode = Mode::kDefinitionFields;
  if (!GetMacroProcessor().IsActive())
    SetInputText(label ? m_definition->GetLabel(field) : m_definition->GetValue(field), false);
}

void CAtbEditCommand::TakeDefinitionText(const QString& text) {
  // An empty answer keeps the text.
  if (!text.isEmpty()) {
    if (m_labelPhase)
      m_definition->SetLabel(m_field, text);
    else
      m_definition->SetValue(m_field, text);
  }
  // Each field is asked twice, label first. Two fields give label 0, value 0, label 1, value 1,
  // and then the command ends.
  if (m_labelPhase)
    EnterDefinitionField(m_field, false);
  else if (m_field + 1 < m_definition->GetFieldCount())
    EnterDefinitionField(m_field + 1, true);
  else
    EndCommand();
}

void CAtbEditCommand::OnFinish() {
  // Ending early, by a click for instance, still stores the fields answered so far; only a cancel
  // drops them.
  if (m_definition && !IsCancelled()) {
    if (DrawingDocument* document = GetDocument())
      SetDrawingAttributeDefinitions(*document, m_definitions);
  }
  // One undo step for every edit of the run.
  if (m_placement && m_edited && !IsCancelled()) {
    // New values or switches can change the area the placement covers, so extents worked out for
    // the old state must not be reused.
    m_edited->InvalidateExtents();
    DrawingTransaction change = BeginChange(kUndoChange);
    // The transaction takes over the copy and m_edited is empty from here on.
    change.Modify(m_placement, std::move(m_edited));
    change.Commit();
  }
  CCommand::OnFinish();
}

// ---- .DE

CCommandResult CAtbDetachCommand::OnPointInput(const CFPoint& point) {
  DrawingDocument* document = GetDocument();
  int index = -1;
  CComponentPlace* placement = document ? FindAttachedAttributeAt(*document, point, index) : nullptr;
  if (!placement) {
    ShowNotFoundWarning(kAttributeNotFound);
    return {};
  }
  std::unique_ptr<CDrawObject> copy = placement->Duplicate();
  // The index was found on the original and fits the copy because nothing has been removed from it
  // yet.
  static_cast<CComponentPlace&>(*copy).RemoveAttribute(index);
  copy->InvalidateExtents();
  DrawingTransaction change = BeginChange(kUndoChange);
  change.Modify(placement, std::move(copy));
  change.Commit();
  // The detached text may have reached the edge of the drawing, so the document's extents have to
  // be worked out again too.
  document->InvalidateExtents();
  return CCommandResult(CCommandResult::kDone);
}

// ---- .AD

bool CAtbDisplayCommand::Start() {
  // The value at the start is kept so that OnFinish can tell whether the setting really changed.
  m_started = GetSettingValues()->AtbDisplay;
  return false;
}

QString CAtbDisplayCommand::GetPrompt() const {
  return AttributeThreeWayOptions(GetSettingValues()->AtbDisplay) + QLatin1Char(' ') + GetInputText();
}

bool CAtbDisplayCommand::OnTextInput(const QString& text) {
  if (IsSingleCharText(text, QChar(char16_t(kAttributeEscapeKey))))
    return false;
  // An empty line gives a null character, which matches no letter and leaves the setting alone.
  // Off is chosen with F because O already stands for On.
  const QChar first = text.trimmed().isEmpty() ? QChar() : text.trimmed().at(0).toUpper();
  int& display = GetSettingValues()->AtbDisplay;
  if (first == QLatin1Char('D'))
    display = 2;
  else if (first == QLatin1Char('F'))
    display = 0;
  else if (first == QLatin1Char('O'))
    display = 1;
  EndCommand();
  return true;
}

void CAtbDisplayCommand::OnFinish() {
  // Starting from 1, the answer D stores 2 and queues the follow-up; an empty answer or O leaves 1
  // and queues nothing.
  if (GetSettingValues()->AtbDisplay != m_started)
    PostCommand(CommandIds::kDotRD2);
  CCommand::OnFinish();
}
