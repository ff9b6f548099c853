/*
 * Builds a component definition from drawn objects in a command that moves step by step through
 * objects, name, reference point and options. Start or TakeWindow fills m_sources, TakeName
 * settles m_typedName, OnPointInput stores the reference point, and the option keys set flags or
 * lead through the attribute steps. No definition is added before OnFinish, which calls
 * CreateDefinition only when the command was not cancelled and stands at kOption. The window and
 * character forms share this flow and differ through UsesWindow, ReplacementCheckLayer and
 * IsCharacterMode.
 */
#include "components/ui/CComponentCreateCommands.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandView.h"
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "components/ComponentCreation.h"
#include "components/ui/AttributeCommands.h"
#include "components/ui/ComponentNames.h"
#include "drawing/ui/DrawingAttributeDefinitions.h"
#include "entities/EntityKinds.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "entities/CLayerTable.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "config/ValueText.h"
#include "util/CommandIds.h"
#include "util/NumberText.h"

#include <utility>

IMPLEMENT_SERIAL(CSelectionComponentCreateCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CWindowComponentCreateCommand, CSelectionComponentCreateCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CWindowTextCommand, CWindowComponentCreateCommand, 1, ClassCategory::plain);

namespace {

constexpr unsigned kCreateTabKey = 9;
constexpr unsigned kCreateEnterKey = 13;
constexpr unsigned kCreateEscapeKey = 27;

// Tells whether one of the objects is itself a placement of the named component. TakeName needs
// this before an overwrite, because a definition made from its own placement would contain itself.
bool PlacesName(const CDrawObjectPtrArray& objects, const QString& name) {
  for (const CDrawObject* object : objects) {
    if (IsPlacementNamed(*object, name))
      return true;
  }
  return false;
}

}  // namespace

// The selection form gathers its objects here and begins at the name; the window form begins at
// its first corner and gets its objects later in TakeWindow. True is returned when nothing is left
// to do, false when the command waits in a step.
bool CSelectionComponentCreateCommand::Start() {
  // Noted at the start, so a later change of the current layer does not alter what
  // ReplacementCheckLayer answers for the selection form.
  m_startLayer = GetSettingValues()->CurrentLayer;
  if (UsesWindow()) {
    SetStep(kCornerOne);
    return false;
  }
  DrawingDocument* document = GetDocument();
  if (!document)
    return true;
  // The highlighted objects whatever their layers' state.
  for (const auto& object : document->GetCurrentObjectArray()) {
    if (!object->IsErased() && object->IsHighlighted())
      m_sources.Add(object.get());
  }
  if (m_sources.IsEmpty()) {
    ShowNotFoundWarning(QStringLiteral("No Objects are Selected"));
    return true;
  }
  // Unsuitable objects are taken out of m_sources itself, so that a later replacement does not
  // erase an object that was never offered to the definition.
  CDrawObjectPtrArray members;
  for (CDrawObject* object : m_sources) {
    if (CanBeComponentMember(*object))
      members.Add(object);
  }
  m_sources = members;
  SetStep(kName);
  return false;
}

QString CSelectionComponentCreateCommand::GetPrompt() const {
  switch (GetStep()) {
    case kCornerOne:
      return QStringLiteral("Select first corner of window> ") + GetInputText();
    case kCornerTwo:
      return QStringLiteral("Select opposite corner of window> ") + GetInputText();
    case kName:
      if (IsCharacterMode())
        return QStringLiteral("Enter the character's ASCII code or type single character being defined> ") +
               GetInputText();
      return QStringLiteral("Enter component name> ") + GetInputText();
    case kReference:
      return QStringLiteral("Enter reference point> ") + GetInputText();
    case kAttributeName:
      return QStringLiteral("Enter Attribute to attach > ") + GetInputText();
    case kAttributeDisplay:
      // The settings only shape the prompt here and in the label step. The answer goes into
      // m_attribute in OnChar and leaves the settings as they are.
      return QStringLiteral("Display.Attribute...") +
             AttributeOnOffOptions(GetSettingValues()->AtbDisplay != 0);
    case kAttributeLabel:
      return QStringLiteral("Display.Attribute.Label...") +
             AttributeOnOffOptions(GetSettingValues()->AtbLabel != 0);
    case kAttributePlace:
      return QStringLiteral("Enter default placement > ") + GetInputText();
    default:
      return UsesWindow() ? QStringLiteral("[RET]=complete    [R]eplace.original   [A]ttach.attribute")
                          : QStringLiteral("[RET]=complete   [R]eplace.original   [A]ttach.attribute");
  }
}

QString CSelectionComponentCreateCommand::GetOptionLine() const {
  // The flag is set by a failed lookup, which keeps the step at kAttributeName, and is cleared by
  // a successful lookup or by choosing A again.
  if (GetStep() == kAttributeName && m_attributeMissing)
    return QStringLiteral("[Attribute not found - please try again]");
  if (IsCharacterMode())
    return GetStep() == kName ? QStringLiteral("[TAB]=Character map dialog    --    Hint: 'A' = 65 or 0x41")
                              : QString();
  return UsesWindow() ? QString() : QStringLiteral("[RET]=accept");
}

// Handles the steps answered by one key and returns false for a key it leaves to others: Escape,
// and keys in the text and point steps. At kOption an unknown letter is swallowed without effect.
bool CSelectionComponentCreateCommand::OnChar(unsigned character) {
  if (character == kCreateEscapeKey)
    return false;
  const QChar key = QChar(char16_t(character)).toUpper();
  if (GetStep() == kAttributeDisplay || GetStep() == kAttributeLabel) {
    // O gives 1 and every other key that gets here gives 0, Enter included, so one key press
    // always moves on to the next step.
    const int on = key == QLatin1Char('O') ? 1 : 0;
    if (GetStep() == kAttributeDisplay) {
      m_attribute.SetDisplayFlag(on);
      SetStep(kAttributeLabel);
    } else {
      m_attribute.SetLabelFlag(on);
      SetStep(kAttributePlace);
    }
    return true;
  }
  if (GetStep() != kOption)
    return false;
  if (character == kCreateEnterKey || character == kCreateTabKey || key == QLatin1Char('!')) {
    EndCommand();
  } else if (key == QLatin1Char('R')) {
    // Set before EndCommand, because CreateDefinition reads the flag when OnFinish calls it.
    m_replaceSource = true;
    EndCommand();
  } else if (key == QLatin1Char('A')) {
    // The request stays set even if no attribute is named afterwards; CreateDefinition decides
    // whether there is anything to fill.
    m_attachMode = true;
    m_attributeMissing = false;
    SetStep(kAttributeName);
  }
  return true;
}

bool CSelectionComponentCreateCommand::OnTextInput(const QString& text) {
  if (IsSingleCharText(text, QChar(char16_t(kCreateEscapeKey))))
    return false;
  if (GetStep() == kName) {
    QString typed = text;
    if (BeginTextInput(typed) == 0)
      return true;
    TakeName(typed);
    return true;
  }
  // Unlike the name step, a zero from BeginTextInput is not dropped here: the empty name has to
  // reach TakeAttributeName, where it is the way back to the options.
  if (GetStep() == kAttributeName) {
    QString typed = text;
    QString name;
    if (BeginTextInput(typed) != 0)
      GetStringInput(typed, name);
    TakeAttributeName(name.trimmed());
    return true;
  }
  return CCommand::OnTextInput(text);
}

void CSelectionComponentCreateCommand::TakeAttributeName(const QString& name) {
  // Enter without a name goes back to the options.
  if (name.isEmpty()) {
    SetStep(kOption);
    return;
  }
  DrawingDocument* document = GetDocument();
  CAttributeDefinitionList list;
  if (!document || !ReadDrawingAttributeDefinitions(*document, list)) {
    SetStep(kOption);
    return;
  }
  const CAttribute* definition = list.FindByName(name);
  m_attributeMissing = definition == nullptr;
  if (!definition) {
    BeepUnlessExpert(0);
    return;
  }
  // A copy is kept, so the flags and offset given in the next steps belong to the new component
  // and do not touch the list entry that was found.
  m_attribute = *definition;
  SetStep(kAttributeDisplay);
}

// Turns the typed text into m_typedName and goes on to the reference point. The early returns
// leave the step at kName so that another name can be typed, except Cancel, which gives up the
// whole command.
void CSelectionComponentCreateCommand::TakeName(const QString& text) {
  QString value;
  if (GetStringInput(text, value) == 0)
    return;
  // A single blank names the space character.
  if (!(IsCharacterMode() && value.size() == 1))
    value = value.trimmed();
  if (value.isEmpty())
    return;
  QString name;
  if (!IsCharacterMode()) {
    name = MakeComponentNameSafe(value);
  } else if (!CWindowTextCommand::MakeCharacterName(
                 value, GetSettingValues()->TextSettingsRecord.GetFontName(), name)) {
    BeepUnlessExpert(0);
    return;
  }
  // A name typed and then refused at the overwrite question still counts as typed.
  m_typedName = name;
  DrawingDocument* document = GetDocument();
  if (document && document->HasComponentDefinition(name)) {
    const int answer = AskOverwriteDefinition(name);
    if (answer == IDCANCEL) {
      PostCancelCommand();
      return;
    }
    if (answer != IDYES)
      return;
    if (PlacesName(m_sources, name)) {
      tv::MessageBox(QStringLiteral("Component name conflict.\n\n<%1> is already being used by a nested "
                                    "component.\n\nPlease try a different name.")
                         .arg(name));
      // With the name cleared, OnPointInput refuses a reference point until another name is typed.
      m_typedName.clear();
      return;
    }
    // Remembered so that CreateDefinition does not ask the same question a second time.
    m_overwriteName = name;
  }
  SetStep(kReference);
}

CCommandResult CSelectionComponentCreateCommand::OnPointInput(const CFPoint& point) {
  switch (GetStep()) {
    case kCornerOne:
      m_firstCorner = m_lastCorner = point;
      SetStep(kCornerTwo);
      return {};
    case kCornerTwo:
      EraseRubberBand();
      TakeWindow(m_firstCorner, point);
      return {};
    // A point is also taken while the name is still being asked for, provided a name was typed
    // before; otherwise the step goes back to kName.
    case kName:
    case kReference:
      if (m_typedName.isEmpty()) {
        tv::MessageBox(QStringLiteral("Component must be named before ref pt defined."));
        SetStep(kName);
        return {};
      }
      m_reference = point;
      UnhighlightObjects(m_sources);
      // The step must be kOption before EndCommand, also for a character, since OnFinish creates
      // nothing from any other step.
      SetStep(kOption);
      // A character has no options: it is made at once.
      if (IsCharacterMode())
        EndCommand();
      return {};
    case kAttributePlace:
      // Kept relative to the reference point: with the reference at (100, 50), a place picked at
      // (110, 45) is stored as (10, -5).
      m_attribute.SetOffset(point - m_reference);
      m_attributes.push_back(m_attribute);
      SetStep(kOption);
      return {};
    default:
      return {};
  }
}

void CSelectionComponentCreateCommand::TakeWindow(const CFPoint& a, const CFPoint& b) {
  CDrawObjectPtrArray inside;
  if (CommandView* view = GetCommandView())
    view->SelectInRect(CFRect(a, b), true, inside);
  if (IsCharacterMode()) {
    // On false the command has already been ended, so the step must not move on.
    if (TakeCharacterObjects(inside))
      SetStep(kName);
    return;
  }
  for (CDrawObject* object : inside) {
    if (CanBeComponentMember(*object))
      m_sources.Add(object);
  }
  if (m_sources.IsEmpty()) {
    tv::MessageBox(QStringLiteral("Valid objects for the component definition could not be found."));
    // The step is still kCornerTwo here, so OnFinish makes no definition.
    EndCommand();
    return;
  }
  SetStep(kName);
}

bool CSelectionComponentCreateCommand::TakeCharacterObjects(const CDrawObjectPtrArray& inside) {
  // The whole window is checked for placements before anything is added, so a refusal never leaves
  // half a character in m_sources.
  for (CDrawObject* object : inside) {
    if (object->GetTypeCode() == EntityType::kComponentPlacement) {
      tv::MessageBox(QStringLiteral("The Text Character cannot contain Components. Explode and try again."));
      m_sources.RemoveAll();
      EndCommand();
      return false;
    }
  }
  for (CDrawObject* object : inside) {
    // A character is strokes: dimensions, texts, viewports and leaders are left out.
    if (EntityKindOf(*object).characterStroke && CanBeComponentMember(*object))
      m_sources.Add(object);
  }
  // An empty window is a blank character, such as the space.
  return true;
}

// "A", "65" and "0x41" all give code 65 and so the font name followed by "065". A single digit
// counts as a character, not as a number: "7" gives 55, while "07" gives 7.
bool CWindowTextCommand::MakeCharacterName(const QString& text, const QString& fontName, QString& name) {
  constexpr int kLargestCode = 999;
  int code = -1;
  if (text.size() == 1) {
    code = text.at(0).unicode();
  } else {
    bool ok = false;
    const int value = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? text.mid(2).toInt(&ok, 16)
                                                                                 : text.toInt(&ok, 10);
    if (ok)
      code = value;
  }
  // Text that is no number leaves the code at -1 and is refused here, as is a single character
  // whose code is above 999 and would not fit three digits.
  if (code < 0 || code > kLargestCode)
    return false;
  name = fontName + ThreeDigitText(code);
  return true;
}

void CSelectionComponentCreateCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (GetStep() != kCornerTwo)
    return;
  // The old rectangle is removed before m_lastCorner changes, because EraseRubberBand needs the
  // corner it was drawn with.
  EraseRubberBand();
  DrawRubberRect(m_firstCorner, point);
  m_lastCorner = point;
  m_rectangleDrawn = true;
}

void CSelectionComponentCreateCommand::EraseRubberBand() {
  if (!m_rectangleDrawn)
    return;
  // Drawing the same rectangle a second time takes it off the screen, so this must happen once for
  // each drawn one; m_rectangleDrawn keeps count of that.
  DrawRubberRect(m_firstCorner, m_lastCorner);
  m_rectangleDrawn = false;
}

void CSelectionComponentCreateCommand::OnCancel() {
  EraseRubberBand();
  UnhighlightObjects(m_sources);
  // A macro goes on with the window's objects once they were taken for good.
  if (UsesWindow()) {
    CMacroProcessor& macro = GetMacroProcessor();
    // The lists are emptied on every cancel of a window form. A cancel at kReference (3) leaves
    // them empty, while one from kOption (4) to kAttributePlace (8) hands over m_sources, so the
    // order of the step constants matters.
    macro.ClearEntityLists();
    if (GetStep() >= kOption)
      macro.SetEntityListFromArray(m_sources);
  }
  CCommand::OnCancel();
}

void CSelectionComponentCreateCommand::OnFinish() {
  EraseRubberBand();
  // A command ended from another step, such as after an empty window, makes nothing and drops the
  // attach request.
  if (!IsCancelled() && GetStep() == kOption)
    CreateDefinition();
  else
    m_attachMode = false;
  UnhighlightObjects(m_sources);
  // The replacing placement gets its attributes' values next.
  if (m_attachMode && !IsCancelled())
    PostCommand(CommandIds::kDotATCP);
  CCommand::OnFinish();
}

// The window form checks the layer that new components go to at the moment of creation, not the
// one noted in Start.
int CWindowComponentCreateCommand::ReplacementCheckLayer() const {
  return GetLayerForNewComponents(*GetSettingValues());
}

void CSelectionComponentCreateCommand::CreateDefinition() {
  // Only a replacing placement with attributes to fill takes the attach.
  const bool attach = std::exchange(m_attachMode, false);
  DrawingDocument* document = GetDocument();
  if (!document || m_typedName.isEmpty() || m_created)
    return;
  // Set before the questions below, so a second call cannot create the definition twice.
  m_created = true;
  bool make = true;
  // Asks only about a name not yet agreed to in TakeName. DOOR refused there but then used with a
  // point is asked about again; DOOR agreed to there is not, even if the case differs.
  if (m_overwriteName.compare(m_typedName, Qt::CaseInsensitive) != 0 &&
      document->HasComponentDefinition(m_typedName))
    make = AskOverwriteDefinition(m_typedName) == IDYES;
  // Read before the new definition is added; afterwards the name would exist in every case and the
  // texts or placements would be redrawn needlessly.
  const bool overwrite = make && document->HasComponentDefinition(m_typedName);
  int dropped = 0;
  std::unique_ptr<CComponentDefinition> definition;
  if (make) {
    definition =
        MakeComponentDefinition(m_sources.Objects(), m_typedName, m_reference, m_attributes, dropped);
    if (dropped > 0)
      tv::MessageBox(QStringLiteral("Invalid object created"));
    // The space (code 32) has nothing to fill.
    if (IsCharacterMode() && !m_typedName.endsWith(QLatin1String("032")))
      definition->SetFilled(
          tv::MessageBox(QStringLiteral("Make character %1 Fillable?").arg(m_typedName), MB_YESNO) == IDYES ? 1
                                                                                                          : 0);
  }
  // On a locked layer, unless AddToLockedLayer permits it, the sources stay and the definition is
  // still added by the branch further down.
  const CLayerTable& layers = document->GetLayerTable();
  const bool layerTakes =
      !layers.IsLocked(ReplacementCheckLayer()) || GetSettingValues()->AddToLockedLayer != 0;
  if (m_replaceSource && layerTakes) {
    // One step: undo brings the sources back and takes the definition away.
    const bool madeWithAttributes = definition && !definition->GetAttributeDefinitions().empty();
    // The definition is null when the overwrite was refused; the sources are then replaced by a
    // placement of the existing definition. It has to be examined before the next line moves it
    // away.
    DrawingTransaction change = BeginChange(definition ? kUndoDefinitionChange : kUndoChange);
    change.AddDefinition(std::move(definition), true);
    change.Erase(m_sources);
    // Full scale, no rotation and the same reference point put the placement where the sources
    // were.
    auto placement = std::make_unique<CComponentPlace>(
        m_typedName, GetLayerForNewComponents(*GetSettingValues()), CFSize(1.0, 1.0), 0.0, m_reference);
    // The placement must be given its document and asked about attributes before it is moved into
    // the change. Setting m_attachMode again here is what makes OnFinish post the attribute
    // command.
    placement->SetDocument(document);
    m_attachMode = attach && (madeWithAttributes || placement->HasAttributeDefinitions());
    change.Add(std::move(placement));
    change.Commit();
  } else if (definition) {
    DrawingTransaction change = BeginChange(kUndoDefinition);
    change.AddDefinition(std::move(definition), true);
    change.Commit();
  }
  // A new character shows in every text that uses it.
  if (overwrite || (make && IsCharacterMode()))
    PostCommand(CommandIds::kDotRD2);
  LastComponentName() = m_typedName;
}
