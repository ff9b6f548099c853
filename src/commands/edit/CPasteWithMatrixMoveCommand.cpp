// Paste with matrix: the clipboard's drawing read as untrusted data, then
// one placement by the multi-copy.
#include "commands/edit/CPasteWithMatrixMoveCommand.h"

#include "commands/CommandHost.h"
#include "commands/PasteHandOver.h"
#include "components/CComponentPlace.h"

#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/PickListDialogs.h"
#include "config/DataFolders.h"
#include "config/Settings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "drawing/NativeDrawingFile.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "images/ClipboardDrawings.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "platform/WaitCursor.h"
#include "util/CommandIds.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryFile>

#include <algorithm>
#include <set>

// Takes a drawing from one of three sources: the clipboard's bytes by way of a temporary file, a
// numbered drawing of the clipboard folder, or a table handed over in process. Each source fills
// m_pasted, which owns the objects, and m_objects, which holds bare pointers for the preview, so
// the two must be refilled together. Start chooses the source by command id; afterwards a space, a
// picked name or typed text can swap the drawing before it is placed. Place then adds transformed
// clones to the document in a single transaction and empties the lists. While m_pickMode is on,
// points are ignored and text is taken as a drawing name.
IMPLEMENT_SERIAL(CPasteWithMatrixMoveCommand, CSelectionMultiCopyCommand, 1, ClassCategory::plain);

namespace {

// Another program's data on the clipboard is read only up to this size.
constexpr qsizetype kLargestPastedDrawing = qsizetype(256) * 1024 * 1024;
constexpr unsigned kPasteMatrixTabKey = 9;
const QString kClipboardNameMark = QStringLiteral("_Clipboard");

}  // namespace

bool CPasteWithMatrixMoveCommand::ReadDrawingFile(const QString& path, bool tellDamage) {
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  if (!document)
    return false;
  NativeFileContent content;
  NativeReadOptions options;
  options.host = document;
  document->SetMerging(true);
  // The guard turns merging off on every way out, including the early return after a failed read.
  const auto merged = qScopeGuard([document] { document->SetMerging(false); });
  const FileResult read = ReadNativeFile(path, content, options);
  // A drawing cut short is never placed in part.
  if (!read || content.objects.IsEmpty()) {
    if (tellDamage) {
      // A read that succeeds but yields nothing has no error to quote, so it gets the fixed
      // sentence; otherwise the first error found is shown.
      const QString why =
          read || read.errors.empty() ? QStringLiteral("It holds no objects.") : read.errors.front().text;
      ShowMessageBox(QStringLiteral("The clipboard's drawing cannot be pasted.\n\n") + why,
                     MB_OK | MB_ICONEXCLAMATION);
    }
    return false;
  }
  // The former objects are dropped only here, after the new file has read well. A failed read
  // therefore leaves the earlier drawing ready to place, and Start relies on that for
  // ".PASTEMATRIX3".
  m_pasted.DeleteAll();
  m_definitions.DeleteAll();
  m_objects.RemoveAll();
  m_pasted.TakeAll(content.objects);
  m_definitions.TakeAll(content.definitions);
  m_layerNames.clear();
  if (content.tables.layers)
    m_layerNames = content.tables.layers->GetNames();
  // m_pasted keeps ownership; these pointers are valid only until its next DeleteAll.
  for (const auto& object : m_pasted)
    m_objects.Add(object.get());
  return true;
}

bool CPasteWithMatrixMoveCommand::ReadClipboard() {
  const QByteArray bytes = ClipboardNativeBytes();
  if (bytes.isEmpty())
    return false;
  // The limit is 268,435,456 bytes; a drawing of exactly that size is still read. The test comes
  // before the temporary file is made, so nothing oversized reaches the disk.
  if (bytes.size() > kLargestPastedDrawing) {
    ShowMessageBox(QStringLiteral("The clipboard's drawing is too large to paste."), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // The native reader reads files: the bytes go into a file made for the read.
  QTemporaryFile file(GetClipboardFolder() + QStringLiteral("Paste_XXXXXX.zqd"));
  // A short write or a failed flush counts as failure too, since the reader would otherwise meet a
  // drawing cut short.
  if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
    ShowMessageBox(QStringLiteral("The clipboard's drawing could not be written to a file for reading."),
                   MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // Closing lets the reader open the file by name. QTemporaryFile removes it only on destruction,
  // so the object has to outlive the ReadDrawingFile call below.
  file.close();
  return ReadDrawingFile(file.fileName(), true);
}

bool CPasteWithMatrixMoveCommand::TakeHandOver() {
  PasteHandOver& handOver = GetPasteHandOver();
  // Only ".PASTEMATRIXTT" can get here with nothing waiting, because Start sends an empty
  // ".PASTEPROFILE" to the clipboard instead.
  if (handOver.IsEmpty()) {
    handOver.Clear();
    ShowMessageBox(QStringLiteral("There is no table to place."), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  m_pasted.DeleteAll();
  m_definitions.DeleteAll();
  m_objects.RemoveAll();
  m_layerNames.clear();
  m_pasted.TakeAll(handOver.objects);
  m_definitions.TakeAll(handOver.definitions);
  // Emptied once taken, so a later paste does not meet the same table again.
  handOver.Clear();
  // The drawing has no definition of a handed-over group until it is placed,
  // so the preview drags the group's members where the placement puts them.
  m_previewCopies.DeleteAll();
  for (const auto& object : m_pasted) {
    const auto* group = dynamic_cast<const CComponentPlace*>(object.get());
    // Only the definitions that came with the hand-over are searched. A group without one there,
    // like any plain object, is previewed as itself.
    const CComponentDefinition* definition = group ? m_definitions.Find(group->GetName()) : nullptr;
    if (!definition) {
      m_objects.Add(object.get());
      continue;
    }
    const CFTransform place = group->ComposePlacement(CFTransform());
    for (const auto& member : definition->Members())
      if (std::unique_ptr<CDrawObject> copy = member->CloneTransformed(place)) {
        // The bare pointer is taken before the move, which leaves copy empty. The preview copies
        // are never placed; Place works from the group still held in m_pasted.
        m_objects.Add(copy.get());
        m_previewCopies.Add(std::move(copy));
      }
  }
  return true;
}

bool CPasteWithMatrixMoveCommand::LoadClipboardFile(const QString& name) {
  // Typed or macro text names a drawing of the clipboard folder and nothing else.
  const QString bare = QFileInfo(name.trimmed()).fileName();
  // The name must equal its own last path part: "01_Clipboard" passes, while "sub/01_Clipboard"
  // reduces to "01_Clipboard", differs and is refused. The extension is added below, so it does
  // not belong in the name.
  if (bare.isEmpty() || bare != name.trimmed() || bare.contains(QLatin1String("..")))
    return false;
  const QString path = GetClipboardFolder() + bare + QStringLiteral(".zqd");
  if (!QFileInfo::exists(path))
    return false;  // skipped without a word
  const WaitCursor wait;
  if (!ReadDrawingFile(path, true))
    return false;
  m_currentClip = bare;
  return true;
}

// Steps through the folder's drawings and moves m_currentClip before anything is loaded, so a
// drawing that fails to read is passed over at the next call instead of being tried again. The
// folder is listed once and the list kept while it holds names; drawings saved later are not seen.
QString CPasteWithMatrixMoveCommand::NextClip(bool backward) {
  if (m_clips.isEmpty()) {
    m_clips = ListClipboardFiles(GetClipboardFolder());
    if (m_clips.isEmpty())
      return {};
    // With no current drawing yet, the first one is returned as it is, without stepping past it.
    if (m_currentClip.isEmpty()) {
      m_currentClip = m_clips.front();
      return m_currentClip;
    }
  }
  qsizetype index = -1;
  for (qsizetype i = 0; i < m_clips.size(); ++i) {
    if (m_clips[i].compare(m_currentClip, Qt::CaseInsensitive) == 0)
      index = i;
  }
  // A current name missing from the list starts at the first. Going forward wraps: with three
  // drawings, index 2 becomes 3, which is out of range and turns into 0.
  index = index < 0 ? 0 : index + (backward ? -1 : 1);
  if (index < 0 || index >= m_clips.size())
    index = 0;
  m_currentClip = m_clips[index];
  return m_currentClip;
}

// Puts a newly picked drawing back at the first step, with its origin as the base point, as Start
// does.
void CPasteWithMatrixMoveCommand::Restart() {
  ErasePreview();
  SetStep(0);
  TakeBasePoint(CFPoint(0.0, 0.0));
}

// Returns true on the paths where there is nothing to place, and false once a placement is waiting
// for its point.
bool CPasteWithMatrixMoveCommand::Start() {
  m_currentClip.clear();
  const quint32 id = GetCommandId();
  // A table handed over in process: the clipboard is neither read nor changed.
  // The profile's graph comes the same way; without one its paste reads the clipboard.
  const bool handedOver = id == CommandIds::kDotPASTEMATRIXTT ||
                          (id == CommandIds::kDotPASTEPROFILE && !GetPasteHandOver().IsEmpty());
  bool taken = handedOver ? TakeHandOver() : ReadClipboard();
  if (id == CommandIds::kDotPASTEMATRIX2) {
    m_pickMode = true;
    ListDialogs().ShowListDialog(CommandListDialogs::kMultiClipboard);
    // The folder's first drawing is only a substitute for a clipboard that gave nothing.
    if (!taken) {
      const QStringList clips = ListClipboardFiles(GetClipboardFolder());
      taken = !clips.isEmpty() && LoadClipboardFile(clips.front());
    }
  } else if (id == CommandIds::kDotPASTEMATRIX3) {
    const QString clip = NextClip(false);
    // The load stands left of the "||" so that it runs even when the clipboard was read; the other
    // way round it would be skipped. If the load fails, the clipboard's objects are still held and
    // are used.
    taken = (!clip.isEmpty() && LoadClipboardFile(clip)) || taken;
  }
  if (!taken)
    return true;
  if (!StartPlacing())
    return true;
  m_moveMode = true;
  m_pasteMode = true;
  TakeBasePoint(CFPoint(0.0, 0.0));
  return false;
}

QString CPasteWithMatrixMoveCommand::GetTitle() const {
  return QStringLiteral("Paste with Matrix");
}

QString CPasteWithMatrixMoveCommand::GetPrompt() const {
  if (m_layerPrompt)
    return QStringLiteral("Enter Destination Layer >") + GetInputText();
  if (m_pickMode)
    return QStringLiteral("Pick Clipboard file from side menu> ") + GetInputText();
  if (IsChoosingInsertionPoint())
    return CSelectionMultiCopyCommand::GetPrompt();
  return QStringLiteral("Enter placement point> ") + GetInputText();
}

QString CPasteWithMatrixMoveCommand::GetOptionLine() const {
  if (m_layerPrompt || m_pickMode)
    return {};
  const QString line = PlacementOptionLine(QStringLiteral("show.[M]ulti-clipboard   [SPACE] next clip")) +
                       QStringLiteral("  -  [TAB:].specify.layer");
  const QString layers = TargetLayersText();
  // For objects on layers 2 and 5 the line ends in "_(_2,5_)".
  return layers.isEmpty() ? line : QStringLiteral("%1_(_%2_)").arg(line, layers);
}

QString CPasteWithMatrixMoveCommand::TargetLayersText() const {
  if (m_destinationLayer >= 0)
    return QString::number(m_destinationLayer);
  // The set sorts the numbers and drops repeats. Layers 9, 2, 5, 2, 7 and 11 give "2,5,7,9,...";
  // exactly four layers give no dots.
  std::set<int> layers;
  for (const auto& object : m_pasted)
    layers.insert(object->GetLayer());
  constexpr std::size_t kShown = 4;
  QStringList numbers;
  for (const int layer : layers) {
    if (numbers.size() == qsizetype(kShown)) {
      numbers << QStringLiteral("...");
      break;
    }
    numbers << QString::number(layer);
  }
  return numbers.join(u',');
}

void CPasteWithMatrixMoveCommand::TellHiddenOrLockedLayers(const CDrawObjectPtrArray& added) {
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  if (!document)
    return;
  const CLayerTable& table = document->GetLayerTable();
  // A layer both hidden and locked goes into both sets and is named twice.
  std::set<int> hidden;
  std::set<int> locked;
  for (const CDrawObject* object : added) {
    const int layer = object->GetLayer();
    if (!table.IsDisplayed(layer))
      hidden.insert(layer);
    if (table.IsLocked(layer))
      locked.insert(layer);
  }
  const auto named = [&table](const char* kind, const std::set<int>& layers) {
    QStringList labels;
    for (const int layer : layers)
      labels << (table.HasName(layer) ? QStringLiteral("%1 (%2)").arg(layer).arg(table.LayerName(layer))
                                      : QString::number(layer));
    // With layers 3 and 7 hidden, 7 named "Walls", and 4 locked, the message reads "Pasted onto
    // hidden layers 3, 7 (Walls) and locked layer 4: not shown until displayed (YD)".
    return QStringLiteral("%1 layer%2 %3")
        .arg(QLatin1String(kind), layers.size() > 1 ? QStringLiteral("s") : QString(),
             labels.join(QStringLiteral(", ")));
  };
  QStringList parts;
  if (!hidden.empty())
    parts << named("hidden", hidden);
  if (!locked.empty())
    parts << named("locked", locked);
  if (parts.isEmpty())
    return;
  QString text = QStringLiteral("Pasted onto ") + parts.join(QStringLiteral(" and "));
  if (!hidden.empty())
    text += QStringLiteral(": not shown until displayed (YD)");
  ShowPromptMessage(text);
}

bool CPasteWithMatrixMoveCommand::OnChar(unsigned character) {
  // In pick mode only Escape (27) is handled here, passed on as one-character text so that
  // OnTextInput can close the list.
  if (m_pickMode)
    return character == 27 ? OnTextInput(QString(QChar(char16_t(character)))) : false;
  if (!m_layerPrompt && character == kPasteMatrixTabKey)
    return CSelectionMultiCopyCommand::OnChar(character);
  // M and space are commands only while nothing is typed; inside typed text they go to the base
  // class as ordinary characters.
  if (!m_layerPrompt && GetInputText().isEmpty() && (character == 'M' || character == 'm')) {
    ErasePreview();
    ResetPromptCaret(true);
    ListDialogs().ShowListDialog(CommandListDialogs::kMultiClipboard);
    m_pickMode = true;
    UpdatePromptBar(kPromptBar, {});
    UpdatePromptBar(kOptionBar, {});
    return true;
  }
  if (!m_layerPrompt && GetInputText().isEmpty() && character == ' ') {
    const QString clip = NextClip(false);
    if (!clip.isEmpty()) {
      ErasePreview();
      // Replaying the mouse move draws the new objects at the cursor. Unlike a name picked from
      // the list, this does not call Restart, so the step and base point stay.
      if (LoadClipboardFile(clip))
        ReplayMouseMove();
    }
    return true;
  }
  return CSelectionMultiCopyCommand::OnChar(character);
}

bool CPasteWithMatrixMoveCommand::OnTextInput(const QString& text) {
  const QString trimmed = text.trimmed();
  // The mark has to follow exactly two characters: "07_Clipboard" matches at index 2,
  // "007_Clipboard" at 3 does not. The test comes before the pick mode test, so such a name is
  // taken in any state.
  if (trimmed.indexOf(kClipboardNameMark) == 2) {
    ListDialogs().CloseListDialogs();
    m_pickMode = false;
    ResetPromptCaret(true);
    // Erased before the load, which on success deletes the objects the preview was drawn from.
    ErasePreview();
    if (LoadClipboardFile(trimmed))
      Restart();
    UpdatePromptBar(kPromptBar, {});
    UpdatePromptBar(kOptionBar, {});
    return true;
  }
  if (m_pickMode) {
    QString typed = text;
    BeginTextInput(typed);
    // Escape leaves only the pick; the objects already held remain to be placed.
    if (IsEscapeTyped()) {
      m_pickMode = false;
      ListDialogs().CloseListDialogs();
      UpdatePromptBar(kPromptBar, {});
      UpdatePromptBar(kOptionBar, {});
    } else if (!typed.isEmpty()) {
      RefuseTypedInput(QStringLiteral("Not a clipboard drawing: %1").arg(typed));
    }
    EndTextInput(typed, 1);
    return true;
  }
  return CSelectionMultiCopyCommand::OnTextInput(text);
}

CCommandResult CPasteWithMatrixMoveCommand::OnPointInput(const CFPoint& point) {
  if (m_pickMode)
    return {};
  return CSelectionMultiCopyCommand::OnPointInput(point);
}

void CPasteWithMatrixMoveCommand::PostWaitingTables() {
  // The curve list first: a curve table then a line table, one after the other.
  constexpr int kTableDelay = 100;
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  if (!document)
    return;
  const DrawingTables& tables = document->GetTables();
  // One table command at most is posted per ending. While curve rows remain, the line rows wait
  // for a later ending that finds the curve list empty.
  if (!tables.curveTableRows.isEmpty())
    Host().PostCommandLater(int(CommandIds::kSlashCURVETABLE), kTableDelay);
  else if (!tables.lineTableRows.isEmpty())
    Host().PostCommandLater(int(CommandIds::kSlashLINETABLE), kTableDelay);
}

void CPasteWithMatrixMoveCommand::OnFinish() {
  // The base class ends first, so the table command is posted only after this one has done its own
  // ending.
  CSelectionMultiCopyCommand::OnFinish();
  PostWaitingTables();
}

void CPasteWithMatrixMoveCommand::OnCancel() {
  CSelectionMultiCopyCommand::OnCancel();
  PostWaitingTables();
}

CDrawObjectPtrArray CPasteWithMatrixMoveCommand::Place(const CFPoint& point) {
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  // m_pasted is emptied at the end of a placement, so a second call adds nothing.
  if (!document || m_pasted.IsEmpty())
    return {};
  const CFTransform placement = PlacementAt(point);
  // Definitions the drawing lacks join with the objects, in the same undo level;
  // a definition of the drawing's own keeps its name and its members.
  std::vector<std::unique_ptr<CComponentDefinition>> newDefinitions;
  while (m_definitions.GetSize() > 0) {
    std::unique_ptr<CComponentDefinition> definition = m_definitions.TakeLast();
    // A definition whose name the document already has is destroyed at the end of this round.
    if (!document->HasComponentDefinition(definition->GetName()))
      newDefinitions.push_back(std::move(definition));
  }
  // TakeLast works from the back, so A, B, C were collected as C, B, A; reversing restores their
  // order.
  std::reverse(newDefinitions.begin(), newDefinitions.end());
  DrawingTransaction change = BeginChange(newDefinitions.empty() ? kUndoAdd : kUndoDefinitionChange);
  for (auto& definition : newDefinitions)
    change.AddDefinition(std::move(definition), false);
  for (const auto& object : m_pasted) {
    std::unique_ptr<CDrawObject> copy = object->CloneTransformed(placement);
    if (!copy)
      continue;
    // A negative destination layer means each object keeps its own.
    if (m_destinationLayer >= 0)
      copy->SetLayer(m_destinationLayer);
    copy->SetHighlighted(false);
    change.Add(std::move(copy));
  }
  // Layers named in the pasted drawing and unnamed here take those names.
  CLayerTable& layers = document->GetLayerTable();
  for (const CLayerName& name : m_layerNames) {
    // Both the number and the name must be free. A pasted layer 5 "Walls" names layer 5 only if 5
    // is unnamed here and no other layer is called "Walls".
    if (!layers.HasName(name.Layer) && layers.FindLayer(name.Name) < 0)
      layers.SetLayerName(name.Layer, name.Name);
  }
  change.Commit();
  // The bare pointers go first, since they point into the two lists deleted next.
  m_objects.RemoveAll();
  m_pasted.DeleteAll();
  m_previewCopies.DeleteAll();
  SetMacroEntityList(change.GetAdded());
  TellHiddenOrLockedLayers(change.GetAdded());
  return change.GetAdded();
}

namespace {

// All five names run the same class; Start tells them apart by GetCommandId.
constexpr CommandRow kPasteWithMatrixCommandsRows[] = {
    {".PASTEMATRIX", CommandIds::kDotPASTEMATRIX, RUNTIME_CLASS(CPasteWithMatrixMoveCommand)},
    {".PASTEMATRIX2", CommandIds::kDotPASTEMATRIX2, RUNTIME_CLASS(CPasteWithMatrixMoveCommand)},
    {".PASTEMATRIX3", CommandIds::kDotPASTEMATRIX3, RUNTIME_CLASS(CPasteWithMatrixMoveCommand)},
    {".PASTEMATRIXTT", CommandIds::kDotPASTEMATRIXTT, RUNTIME_CLASS(CPasteWithMatrixMoveCommand)},
    // The profile graph's paste: the graph the profile command handed over, else the clipboard drawing.
    {".PASTEPROFILE", CommandIds::kDotPASTEPROFILE, RUNTIME_CLASS(CPasteWithMatrixMoveCommand)},
};

}  // namespace

COMMAND_FAMILY(PasteWithMatrixCommands, CommandSet::kMain, kPasteWithMatrixCommandsRows)
