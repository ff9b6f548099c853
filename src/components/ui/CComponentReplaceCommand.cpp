/*
 * Gives placements of one component name another name and the attributes that go with it. The
 * typed route collects the old name, the new name and the scope, and OnFinish then works on the
 * current object array. With S another command takes over, and ReplaceSelectedComponents finds the
 * names in LastComponentReplaceNames. The context menu route skips the steps and takes the
 * processor's current object. All routes end in ReplacePlacements, which swaps each matching
 * placement for a renamed copy.
 */
#include "components/ui/CComponentReplaceCommand.h"

#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "components/ui/ComponentNames.h"
#include "config/Settings.h"
#include "controls/FileDialogService.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "util/CommandIds.h"
#include "util/FileResult.h"
#include "util/UtilServices.h"

#include <QFileInfo>

IMPLEMENT_SERIAL(CComponentReplaceCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr unsigned kReplaceEscapeKey = 27;
constexpr unsigned kReplaceEnterKey = 13;
constexpr unsigned kReplaceTabKey = 9;
// Compared with the trimmed input exactly, case included, before the input is read as a name.
const QString kBrowseEntry = QStringLiteral("<Browse...>");

}  // namespace

bool CComponentReplaceCommand::Start() {
  // The context menu route does all its work here and returns true, as no step is left to run; the
  // typed route returns false and waits for input.
  if (GetCommandId() == CommandIds::kDotCONXRC) {
    ReplaceFromContextMenu();
    return true;
  }
  SetStep(kReplacedStep);
  return false;
}

QString CComponentReplaceCommand::GetPrompt() const {
  switch (GetStep()) {
    case kReplacedStep:
      return QStringLiteral("Enter Component to Replace > ") + GetInputText();
    case kReplacingStep:
      return QStringLiteral("Replace ( %1 ) with > ").arg(m_replaced) + GetInputText();
    default:
      return QStringLiteral("[RET].=.Replace.All  -...[S].for.selection");
  }
}

QString CComponentReplaceCommand::GetOptionLine() const {
  if (GetStep() == kReplacingStep)
    return QStringLiteral("_[TAB]_to_browse");
  if (GetStep() == kScopeStep)
    return QStringLiteral("Warning - [<All> will Replace components in the whole drawing including Hidden, Locked, "
                          "Protected, and non-Editable layers]");
  return {};
}

bool CComponentReplaceCommand::OnChar(unsigned character) {
  if (character == kReplaceEscapeKey)
    return false;
  // Tab browses only while nothing has been typed. The chosen name goes through OnTextInput, so it
  // is stored just as a typed one would be; an empty name means there is nothing to store.
  if (GetStep() == kReplacingStep && character == kReplaceTabKey && GetInputText().isEmpty()) {
    const QString name = BrowseAndLoadComponent(QStringLiteral("Load Component"));
    if (!name.isEmpty())
      OnTextInput(name);
    return true;
  }
  if (GetStep() != kScopeStep)
    return false;
  const QChar key = QChar(char16_t(character)).toUpper();
  if (key == QLatin1Char('S')) {
    // The selection is made by a command of its own, which then replaces.
    PostCancelCommand();
    // Posted after the cancel, so that this command is left before the next one starts. m_finish
    // stays false, so OnFinish replaces nothing, and the names live on in
    // LastComponentReplaceNames.
    PostCommand(CommandIds::kDotX28);
  } else if (character == kReplaceEnterKey || key == QLatin1Char('Y')) {
    // Tells OnFinish that the replacement was confirmed; without it the command ends with no
    // change.
    m_finish = true;
    EndCommand();
  } else {
    PostCancelCommand();
  }
  return true;
}

bool CComponentReplaceCommand::OnTextInput(const QString& text) {
  if (IsSingleCharText(text, QChar(char16_t(kReplaceEscapeKey))))
    return false;
  if (GetStep() == kScopeStep)
    return true;
  QString typed = text.trimmed();
  if (BeginTextInput(typed) == 0 || typed.isEmpty())
    return true;
  if (typed == kBrowseEntry) {
    // Browsing is refused for the name to be replaced, and the step stays as it is. The beep is
    // left out in expert mode.
    if (GetStep() == kReplacedStep) {
      if (!GetMacroProcessor().IsExpertMode())
        ErrorBeep();
      return true;
    }
    typed = BrowseAndLoadComponent(QStringLiteral("Load Component"));
    if (typed.isEmpty())
      return true;
  }
  QString value;
  if (GetNameInput(typed, value) == 0)
    return true;
  if (GetStep() == kReplacedStep) {
    m_replaced = value.toUpper();
    SetStep(kReplacingStep);
  } else {
    m_replacing = value.toUpper();
    // Stored before the scope is asked for, because the S answer leaves this command and needs
    // both names afterwards. A cancel at the scope step does not take them back.
    LastComponentReplaceNames() = {m_replaced, m_replacing};
    SetStep(kScopeStep);
  }
  return true;
}

void CComponentReplaceCommand::OnFinish() {
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  if (m_finish && document && !m_replaced.isEmpty() && !m_replacing.isEmpty()) {
    CDrawObjectPtrArray objects;
    // The whole layout, whatever the state of the layers; or the selection.
    for (const auto& object : document->GetCurrentObjectArray()) {
      if (!object->IsErased())
        objects.Add(object.get());
    }
    // The list may hold objects of every kind, since ReplacePlacements picks out the placements
    // with the right name itself.
    ReplacePlacements(*this, objects, m_replaced, m_replacing);
  }
  CCommand::OnFinish();
}

// Works for a command of another kind: document and transaction come from the command passed in,
// the names from the pair stored last. If either name is empty, nothing is changed.
void CComponentReplaceCommand::ReplaceSelectedComponents(CCommand& command) {
  const ComponentReplaceNames& names = LastComponentReplaceNames();
  CVantroDoc* document = CVantroDoc::Whole(command.GetDocument());
  if (!document || names.replaced.isEmpty() || names.replacing.isEmpty())
    return;
  CDrawObjectPtrArray selected;
  for (const auto& object : document->GetCurrentObjectArray()) {
    if (!object->IsErased() && object->IsHighlighted())
      selected.Add(object.get());
  }
  ReplacePlacements(command, selected, names.replaced, names.replacing.toUpper());
}

int CComponentReplaceCommand::ReplacePlacements(CCommand& command, const CDrawObjectPtrArray& objects,
                                                const QString& replaced, const QString& replacing) {
  CVantroDoc* document = CVantroDoc::Whole(command.GetDocument());
  if (!document)
    return 0;
  // The replacing definition may be missing: the placements are renamed all the same.
  const CComponentDefinition* definition = document->FindComponentDefinition(replacing);
  DrawingTransaction change = command.BeginChange(kUndoChange);
  int count = 0;
  for (CDrawObject* object : objects) {
    if (!IsPlacementNamed(*object, replaced))
      continue;
    // Both casts rely on IsPlacementNamed having accepted the object as a component placement.
    const auto* placement = static_cast<const CComponentPlace*>(object);
    // The edit is made on a copy, so the object in the drawing keeps its old name and attributes
    // until Modify exchanges the two.
    std::unique_ptr<CDrawObject> copy = placement->Duplicate();
    auto* renamed = static_cast<CComponentPlace*>(copy.get());
    renamed->SetName(replacing);
    // Without a definition the old attributes have nothing to be rebuilt from and are dropped. A
    // placement with three of them has index 0 removed three times, until HasAttributes turns
    // false.
    if (definition)
      renamed->AttachDefaultAttributes(*definition);
    else
      while (renamed->HasAttributes())
        renamed->RemoveAttribute(0);
    // Ownership of the copy passes to the transaction here, so copy is empty afterwards.
    change.Modify(object, std::move(copy));
    ++count;
  }
  change.Commit();
  return count;
}

QString CComponentReplaceCommand::BrowseAndLoadComponent(const QString& title) {
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  if (!document)
    return {};
  Settings& settings = *GetSettingValues();
  // A file that cannot be used brings a message and then the dialog again; the loop is left only
  // with a usable name or when the user gives up.
  for (;;) {
    FileDialogRequest request;
    request.open = true;
    request.title = title;
    request.filter = QStringLiteral("Components (*.zqc)|*.zqc;*.cmp||");
    request.defaultExtension = QStringLiteral("zqc");
    request.initialFolder = settings.ComponentPath;
    const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
    // Giving up in the dialog also cancels the whole command; the empty name tells the caller to
    // stop.
    if (!answer.accepted || answer.paths.isEmpty()) {
      PostCancelCommand();
      return {};
    }
    const QString path = answer.paths.front();
    // The folder is remembered before the file is read, so this happens even for a file that then
    // fails to load.
    if (!settings.LockPath)
      SetComponentPath(settings, QFileInfo(path).absolutePath());
    // Only the last extension is cut off: door.v2.zqc gives DOOR.V2.
    const QString name = QFileInfo(path).completeBaseName().toUpper();
    // A definition already in the drawing is used as it is, and the chosen file is not read.
    if (document->HasComponentDefinition(name))
      return name;
    // A successful read is not enough: the definition must also be found under the file's name, as
    // that is the name the placements will be given.
    const FileResult result = document->ReadComponentFile(path);
    if (!result)
      tv::MessageBox(QStringLiteral("Unable to place component ") + name +
                     QStringLiteral(" for the following reason:\n") + result.ErrorText().left(255));
    else if (!document->HasComponentDefinition(name))
      tv::MessageBox(QStringLiteral("I could not find component ") + name, MB_OK | MB_ICONEXCLAMATION);
    else
      return name;
  }
}

void CComponentReplaceCommand::ReplaceFromContextMenu() {
  CCommandProcessor* processor = GetProcessor();
  CDrawObject* object = processor ? processor->GetCurrentObject() : nullptr;
  if (!object || object->GetTypeCode() != EntityType::kComponentPlacement)
    return;
  const QString name = BrowseAndLoadComponent(QStringLiteral("Component Replace"));
  if (name.isEmpty())
    return;
  CDrawObjectPtrArray one;
  one.Add(object);
  // The placement's own name serves as the name to replace, so the name check in ReplacePlacements
  // lets this one object through.
  ReplacePlacements(*this, one, static_cast<CComponentPlace*>(object)->GetName(), name);
}
