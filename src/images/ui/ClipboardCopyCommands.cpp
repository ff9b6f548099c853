// Copy and cut of a selection to the clipboard, and their rows.
#include "images/ui/ClipboardCopyCommands.h"

#include "app/CDrawingTabs.h"
#include "app/CVantroDoc.h"
#include "commands/CommandRows.h"
#include "commands/TabledLabelErase.h"
#include "config/DataFolders.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "entities/CDrawObject.h"
#include "entities/EntityKinds.h"
#include "geometry/CFTransform.h"
#include "images/ClipboardDrawings.h"
#include "images/ObjectsPicture.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

#include <QBuffer>
#include <QFile>
#include <QMimeData>

#include <algorithm>
#include <memory>

// Puts the highlighted objects on the clipboard in several formats and, for a cut, erases them
// afterwards. All the commands go through CopyObjectsToClipboard, which works on moved clones and
// leaves the document's objects as they are. The commands with a reference point reduce the layer
// table's names in Start, copy in OnFinish and then put the names back. The OLE commands do
// everything within Start, with the origin as reference.
IMPLEMENT_SERIAL(CSelectionClipboardCopyCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSelectionClipboardCutCommand, CSelectionClipboardCopyCommand, 1, ClassCategory::plain);
// Here the cut is the base and the copy derives from it, the reverse of the pair above; IsCut
// alone makes the difference.
IMPLEMENT_SERIAL(CSelectionClipboardOLECutCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSelectionClipboardOLECopyCommand, CSelectionClipboardOLECutCommand, 1, ClassCategory::plain);

namespace {

// The picture beside the drawing: the OLE frame's size at this resolution.
constexpr double kClipboardPictureDpi = 150.0;
// Inches; at 150 dots per inch the default frame comes to 480 by 360 pixels.
constexpr double kDefaultFrameWidth = 3.2;
constexpr double kDefaultFrameHeight = 2.4;
// The text names at most this many objects.
constexpr qsizetype kClipboardTextObjects = 100000;

const QString kNoSelectionText = QStringLiteral("No Objects are Selected");
const QString kCannotOpenText = QStringLiteral("Cannot open clipboard.");

// The selected (highlighted), live objects of the current layout.
CDrawObjectPtrArray SelectedLiveObjects(DrawingDocument* document) {
  // The array holds plain pointers to objects the document owns. Without a document it is empty,
  // which the callers treat as nothing selected.
  CDrawObjectPtrArray objects;
  if (!document)
    return objects;
  for (const auto& object : document->GetCurrentObjectArray()) {
    if (!object->IsErased() && object->IsHighlighted())
      objects.Add(object.get());
  }
  return objects;
}

// A file that cannot be opened and an empty file both give no bytes; the copy reports either as a
// failed save.
QByteArray ReadWholeFileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray PngBytes(const QImage& picture) {
  QByteArray bytes;
  if (picture.isNull())
    return bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!picture.save(&buffer, "PNG"))
    bytes.clear();
  return bytes;
}

// Erases the objects in one undo level; they come back with un-erase or undo.
void EraseCutObjects(CCommand& command, const CDrawObjectPtrArray& objects) {
  for (CDrawObject* object : objects)
    command.UnhighlightObject(object);
  EraseReportingTabledLabels(command, objects.Objects());
}

}  // namespace

QString ClipboardObjectsText(const CDrawObjectPtrArray& objects) {
  QString text;
  qsizetype count = 0;
  for (CDrawObject* object : objects) {
    // The object numbered 100000 is still written; the next one ends the text.
    if (++count > kClipboardTextObjects)
      break;
    text += QString::fromLatin1(EntityKindOf(*object).name);
    for (int i = 0; i < object->GetVertexCount(); ++i) {
      // Up to 15 significant digits, with a decimal point whatever the system's locale: a vertex
      // at (1.5, 2) is written as " 1.5,2".
      const CFPoint p = object->Vertex(i);
      text += QStringLiteral(" %1,%2").arg(p.x, 0, 'g', 15).arg(p.y, 0, 'g', 15);
    }
    text += QLatin1Char('\n');
  }
  return text;
}

ClipboardCopyResult CopyObjectsToClipboard(DrawingDocument& document, const CDrawObjectPtrArray& objects,
                                           const CFPoint& reference) {
  ClipboardCopyResult result;
  CFTransform toOrigin;
  // With the reference at (10, 5), a vertex at (12, 9) lands at (2, 4). A reference of (0, 0)
  // leaves the objects where they stand.
  toOrigin.Translate(CFPoint(-reference.x, -reference.y));
  // clones owns the copies and written points into them, so clones must last until the file, the
  // picture and the text are made.
  CDrawObjectArray clones;
  CDrawObjectPtrArray written;
  written.Reserve(objects.GetSize());
  for (CDrawObject* object : objects) {
    std::unique_ptr<CDrawObject> clone = object->Clone();
    clone->Transform(toOrigin);
    clone->SetHighlighted(false);
    written.Add(clone.get());
    clones.Add(std::move(clone));
  }
  const QString path = NextClipboardDrawingPath(GetClipboardFolder());
  const FileResult saved = CVantroDoc::Whole(document).WriteClipboardDrawing(path, written);
  if (!saved) {
    result.message = saved.errors.empty() || saved.errors.front().text.isEmpty() ? QStringLiteral("Error saving file.")
                                                                                  : saved.errors.front().text;
    return result;
  }
  // The clipboard gets the bytes of the file just written, so a paste does not depend on that file
  // staying there.
  const QByteArray bytes = ReadWholeFileBytes(path);
  if (bytes.isEmpty()) {
    result.message = QStringLiteral("Error saving file.") + QStringLiteral("\n\n") + path;
    return result;
  }
  const Settings& settings = *GetSettingValues();
  // A frame of no size is no frame: the picture takes the default one.
  const bool framed = settings.OLECopy_FrameWidth > 0.0 && settings.OLECopy_FrameHeight > 0.0;
  // Both frame sizes must be above zero: a width of 5 with a height of 0 takes the default for
  // both.
  const QImage picture = RenderObjectsPicture(
      written,
      PictureSizeForInches(framed ? settings.OLECopy_FrameWidth : kDefaultFrameWidth,
                           framed ? settings.OLECopy_FrameHeight : kDefaultFrameHeight, kClipboardPictureDpi),
      &document.GetLayerTable());
  auto data = std::make_unique<QMimeData>();
  // The program's own format first: a paste in the program finds it before the others.
  data->setData(kNativeClipboardMimeType, bytes);
  data->setText(ClipboardObjectsText(written));
  // The picture is optional: if it cannot be made or encoded, the drawing and the text are still
  // offered.
  if (const QByteArray png = PngBytes(picture); !png.isEmpty())
    data->setData(kPngMimeType, png);
  // Published last, so a failure in the steps above leaves the clipboard's content alone.
  if (!GetClipboardAccess().Publish(std::move(data))) {
    result.message = kCannotOpenText;
    return result;
  }
  result.ok = true;
  return result;
}

// ---- ".X20" and ".X21"

CSelectionClipboardCopyCommand::~CSelectionClipboardCopyCommand() { RestoreLayerNames(); }

QString CSelectionClipboardCopyCommand::GetPrompt() const {
  return QStringLiteral("Enter reference point> ") + GetInputText();
}

bool CSelectionClipboardCopyCommand::Start() {
  m_objects = SelectedLiveObjects(GetDocument());
  // Tested before the layer names are reduced, so ending here leaves nothing to put back.
  if (m_objects.IsEmpty()) {
    ShowNotFoundWarning(kNoSelectionText);
    return true;
  }
  ReduceLayerNames();
  return false;
}

CCommandResult CSelectionClipboardCopyCommand::OnPointInput(const CFPoint& point) {
  m_reference = point;
  // Tells OnFinish that the command ended with a point. The copy itself is made there, not here.
  m_referenceTaken = true;
  EndCommand();
  return {};
}

void CSelectionClipboardCopyCommand::OnFinish() {
  DrawingDocument* document = GetDocument();
  // Ending without a point copies nothing; the destructor then puts the layer names back.
  if (!m_referenceTaken || !document || m_objects.IsEmpty()) {
    CCommand::OnFinish();
    return;
  }
  // The copy has to run while the layer table is reduced. The names come back straight after it,
  // whether it succeeded or not, and before a cut erases anything.
  ClipboardCopyResult copied = CopyObjectsToClipboard(*document, m_objects, m_reference);
  RestoreLayerNames();
  if (!copied.ok) {
    // Nothing is on the clipboard: the objects stay as they are, a cut erases nothing.
    ShowPromptMessage(IsCut() ? copied.message + QStringLiteral(" Nothing was cut.")
                              : copied.message + QStringLiteral(" Nothing was copied."));
    CCommand::OnFinish();
    return;
  }
  if (IsCut()) {
    EraseCutObjects(*this, m_objects);
    ShowPromptMessage(QStringLiteral("Selected objects cut to clipboard."));
  } else {
    UnhighlightObjects(m_objects);
    ShowPromptMessage(QStringLiteral("Selected objects copied to clipboard."));
  }
  CCommand::OnFinish();
}

void CSelectionClipboardCopyCommand::OnCancel() {
  UnhighlightObjects(m_objects);
  RestoreLayerNames();
  CCommand::OnCancel();
}

void CSelectionClipboardCopyCommand::ReduceLayerNames() {
  DrawingDocument* document = GetDocument();
  // Outside a drawing tab the table is left alone, and m_namesReplaced stays false so that nothing
  // is restored later.
  if (!document || !document->GetDrawingTabs().IsDrawingTab(document->GetDrawingTabs().GetCurrentIndex()))
    return;
  CLayerTable& layers = document->GetLayerTable();
  m_savedNames = layers.GetNames();
  std::vector<CLayerName> used;
  // Objects on layers 4, 4 and 9, with only layer 4 named, leave a single entry.
  for (CDrawObject* object : m_objects) {
    const int layer = object->GetLayer();
    if (!layers.HasName(layer))
      continue;
    // Each layer once: the list only says what the layers are called.
    if (std::any_of(used.begin(), used.end(), [layer](const CLayerName& name) { return name.Layer == layer; }))
      continue;
    QString name;
    layers.GetLayerName(layer, name);
    used.push_back({layer, name});
  }
  layers.ReplaceNames(std::move(used));
  m_namesReplaced = true;
}

void CSelectionClipboardCopyCommand::RestoreLayerNames() {
  // OnFinish, OnCancel and the destructor all come here. The saved names are moved out on the
  // first call, so a second replacement without this test could leave the table without its names.
  if (!m_namesReplaced)
    return;
  m_namesReplaced = false;
  if (DrawingDocument* document = GetDocument())
    document->GetLayerTable().ReplaceNames(std::move(m_savedNames));
}

// ---- ".X45" and ".X46"

bool CSelectionClipboardOLECutCommand::Start() {
  DrawingDocument* document = GetDocument();
  const CDrawObjectPtrArray objects = SelectedLiveObjects(document);
  // This also covers a null document, so the dereference below is reached only with a real one.
  if (objects.IsEmpty()) {
    ShowNotFoundWarning(kNoSelectionText);
    return true;
  }
  // The layer table is not reduced on this path; it keeps its full list of names during the copy.
  const ClipboardCopyResult copied = CopyObjectsToClipboard(*document, objects, CFPoint(0, 0));
  if (!copied.ok) {
    ShowPromptMessage(IsCut() ? copied.message + QStringLiteral(" Nothing was cut.")
                              : copied.message + QStringLiteral(" Nothing was copied."));
    return true;
  }
  if (IsCut())
    EraseCutObjects(*this, objects);
  else
    UnhighlightObjects(objects);
  ShowPromptMessage(QStringLiteral("Selected objects sent to the clipboard as an OLE object"));
  return true;
}

namespace {

constexpr CommandRow kClipboardCopyCommandRows[] = {
    {".X20", CommandIds::kDotX20, RUNTIME_CLASS(CSelectionClipboardCopyCommand)},
    {".X21", CommandIds::kDotX21, RUNTIME_CLASS(CSelectionClipboardCutCommand)},
    {".X45", CommandIds::kDotX45, RUNTIME_CLASS(CSelectionClipboardOLECopyCommand)},
    {".X46", CommandIds::kDotX46, RUNTIME_CLASS(CSelectionClipboardOLECutCommand)},
};

}  // namespace

COMMAND_FAMILY(ClipboardCopyCommands, CommandSet::kMain, kClipboardCopyCommandRows)
