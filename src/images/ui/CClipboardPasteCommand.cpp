// The paste commands and their rows.
#include "images/ui/CClipboardPasteCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "commands/CommandRows.h"
#include "config/DataFolders.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "entities/CDrawObject.h"
#include "entities/CTextLine.h"
#include "geometry/CFTransform.h"
#include "images/CBitmapObject.h"
#include "images/ClipboardDrawings.h"
#include "images/ui/CClipboardListDlg.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "platform/TextFile.h"
#include "platform/WaitCursor.h"
#include "util/CommandIds.h"
#include "util/InputState.h"

#include <QDir>
#include <QImage>
#include <QMimeData>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>
#include <vector>

// Turns what the clipboard holds into drawing entities. Start picks one format and either ends at
// once or leaves something to place: a text object in m_pending, or a picture in m_picture. Text
// follows the cursor and needs one point; a picture needs two corners and becomes an image object
// only after the second. Both end in PlaceObjects, which moves the objects from the origin to the
// point and adds them in one transaction. On the way OnChar and OnTextInput can set another layer,
// run the text as a macro or switch to a matrix paste. The second command only appends clipboard
// text to the input line.
IMPLEMENT_SERIAL(CClipboardPasteCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CPasteCommandLineCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr unsigned kPasteTabKey = 9;
constexpr unsigned kPasteEscapeKey = 27;
// The multi-clipboard paste starts once this command has ended.
constexpr int kMultiClipboardDelayMs = 50;
// The confirmation shows at most this much of the macro text.
constexpr qsizetype kShownMacroCharacters = 2000;

const QString kNothingToPaste = QStringLiteral("Nothing to paste.");

QString ClipboardText() { return ClipboardTextOf(GetClipboardAccess().Contents()); }

}  // namespace

CClipboardPasteCommand::CClipboardPasteCommand() = default;
CClipboardPasteCommand::~CClipboardPasteCommand() = default;

// Asks only when there are at least two kinds and the list dialog is switched on; otherwise the
// first kind wins, so the order ClipboardKindsOf returns matters. A cancelled dialog gives -1 and
// not kClipboardNone, which lets Start end silently instead of warning that there is nothing to
// paste.
int CClipboardPasteCommand::ChooseClipboardFormat() {
  const std::vector<int> kinds = ClipboardKindsOf(GetClipboardAccess().Contents());
  if (kinds.empty())
    return kClipboardNone;
  Settings& settings = *GetSettingValues();
  if (kinds.size() == 1 || !settings.ShowClipboardListDialog)
    return kinds.front();
  CClipboardListDlg dialog(kinds);
  if (!dialog.Ask())
    return -1;
  // Reached only after the dialog was accepted, so cancelling leaves the setting alone. Once it is
  // 0, later pastes take the first kind without asking.
  settings.ShowClipboardListDialog = dialog.GetShowAgain() ? 1 : 0;
  return dialog.GetChosenKind();
}

// The vertex sits at the origin because PlaceObjects shifts the object by the picked point: a
// click at (120, 45) puts it at (120, 45). The layout is reset last, when text, settings and width
// are all in place.
std::unique_ptr<CTextLine> CClipboardPasteCommand::BuildTextObject(const QString& text, int width) {
  const Settings& settings = *GetSettingValues();
  auto object = std::make_unique<CTextLine>();
  object->SetSettings(settings.TextSettingsRecord);
  const CTextSettings& record = settings.TextSettingsRecord;
  object->SetText(PastedTextLines(text));
  object->SetColorIndex(record.ColorIndex);
  object->SetLayer(GetTextLayer(*GetSettingValues()));
  object->SetWidth(width);
  object->SetVertex(0, CFPoint(0, 0));
  object->ResetLayout();
  return object;
}

QString CClipboardPasteCommand::GetPrompt() const {
  if (m_layerEntry)
    return QStringLiteral("Enter Layer >") + GetInputText();
  if (!m_pictureMode)
    return QStringLiteral("Enter placement point> ") + GetInputText();
  return (GetStep() == 0 ? QStringLiteral("Enter first corner> ") : QStringLiteral("Enter next corner> ")) +
         GetInputText();
}

QString CClipboardPasteCommand::GetOptionLine() const {
  if (m_layerEntry)
    return {};
  const QString layer = QStringLiteral(" [TAB].to.specify.Layer");
  // A negative override means none was given, so layer 0 counts as a choice. With layer 12 the
  // first part reads " [TAB].to.specify.Layer_(_12_)".
  const QString line = (m_layerOverride < 0 ? layer : QStringLiteral("%1_(_%2_)").arg(layer).arg(m_layerOverride)) +
                       QStringLiteral("    show.[M]ulti-clipboard");
  return m_macroText.isEmpty() ? line : line + QStringLiteral("    [R]un.as.macro");
}

// Returning true ends the command, false keeps it waiting for points. The mode, override and entry
// flags are reset first, since the prompts and input handlers branch on them.
bool CClipboardPasteCommand::Start() {
  m_pictureMode = false;
  m_layerOverride = -1;
  m_layerEntry = false;
  const int kind = ChooseClipboardFormat();
  if (kind == -1)
    return true;
  bool taken = false;
  switch (kind) {
    case kClipboardNative:
      // Clipboard drawings are placed by the matrix paste.
      PostCommand(CommandIds::kDotPASTEMATRIX);
      return true;
    case kClipboardText:
      taken = TakeText();
      break;
    case kClipboardBitmap:
      taken = TakePicture();
      break;
    default:
      ShowNotFoundWarning(kNothingToPaste);
      return true;
  }
  // TakeText or TakePicture has already shown the reason.
  if (!taken)
    return true;
  // Shows the text at the cursor without waiting for the next move. A picture has nothing to show
  // before its first corner, and OnMouseMove would return at once.
  if (!m_pictureMode)
    ReplayMouseMove();
  return false;
}

bool CClipboardPasteCommand::TakeText() {
  const QString text = ClipboardText();
  if (text.isEmpty()) {
    ShowNotFoundWarning(kNothingToPaste);
    return false;
  }
  // Text is pasted as text; macro text runs only when the user asks for it ("R").
  m_pending.Add(BuildTextObject(text, GetWidth()));
  // A filled m_macroText is what offers the "[R]" option and enables its key; the text object
  // stays pending either way.
  if (IsClipboardMacroText(text))
    m_macroText = text;
  return true;
}

bool CClipboardPasteCommand::TakePicture() {
  QImage picture = ClipboardPicture();
  if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0) {
    ShowNotFoundWarning(kNothingToPaste);
    return false;
  }
  m_picture = std::make_unique<QImage>(std::move(picture));
  // Set only once the picture is stored, so picture mode implies that m_picture is filled.
  m_pictureMode = true;
  return true;
}

// An empty result keeps the command waiting, kDone ends it.
CCommandResult CClipboardPasteCommand::OnPointInput(const CFPoint& point) {
  if (!m_pictureMode) {
    EraseRubberBand();
    {
      const WaitCursor wait;
      PlaceObjects(point);
    }
    return CCommandResult(CCommandResult::kDone);
  }
  if (GetStep() == 0) {
    // Both corners start at the same point, so the rectangle grows from there with the first mouse
    // move.
    m_firstCorner = m_cursor = point;
    NextStep();
    return {};
  }
  EraseRubberBand();
  // A second corner equal to the first is refused with the step still at 1, so only that corner
  // has to be picked again.
  if (RefuseEqualPoints(m_firstCorner, point, false))
    return {};
  PlaceBitmap(m_firstCorner, point);
  return CCommandResult(CCommandResult::kDone);
}

// The letter and space shortcuts work only outside layer entry and while nothing is typed; after
// that the same characters belong to the input. Escape during layer entry clears the entry flag
// and still returns false, as for keys not taken here.
bool CClipboardPasteCommand::OnChar(unsigned character) {
  if (m_layerEntry && character == kPasteEscapeKey) {
    m_layerEntry = false;
    return false;
  }
  if (character == kPasteTabKey && !m_layerEntry) {
    m_layerEntry = true;
    UpdatePromptBar(2, GetPrompt());
    return true;
  }
  if (!m_layerEntry && !m_macroText.isEmpty() && GetInputText().isEmpty() &&
      QChar(char16_t(character)).toUpper() == QLatin1Char('R')) {
    RunAsMacro();
    return true;
  }
  if (!m_layerEntry && GetInputText().isEmpty() && (character == 'M' || character == 'm' || character == ' ')) {
    // This command is cancelled first and the other one posted with a delay, so the two do not
    // overlap. Space and "M" lead to different matrix pastes.
    PostCancelCommand();
    Host().PostCommandLater(int(character == ' ' ? CommandIds::kDotPASTEMATRIX3 : CommandIds::kDotPASTEMATRIX2),
                            kMultiClipboardDelayMs);
    return true;
  }
  return false;
}

bool CClipboardPasteCommand::OnTextInput(const QString& text) {
  if (!m_layerEntry)
    return CCommand::OnTextInput(text);
  QString typed = text;
  if (BeginTextInput(typed) == 0)
    return true;
  // The layer typed before, or else the current one, is the starting value. When GetLayerInput
  // returns 0, m_layerEntry stays set and the prompt keeps asking for a layer.
  int layer = m_layerOverride < 0 ? GetLayer() : m_layerOverride;
  if (GetLayerInput(typed, layer) == 0)
    return true;
  m_layerOverride = layer;
  m_layerEntry = false;
  ReplayMouseMove();
  return true;
}

void CClipboardPasteCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_pictureMode) {
    if (GetStep() == 0)
      return;
    // The old rectangle must go before m_cursor changes, because erasing draws it again at the
    // stored corners.
    EraseRubberBand();
    m_cursor = point;
    DrawRubberRect(m_firstCorner, m_cursor);
    m_rectangleShown = true;
    return;
  }
  if (m_pending.IsEmpty())
    return;
  // Built about the origin, the clipboard drawing's reference point: only shifted.
  CheckZoomChanged();
  // Rebuilt only when stale; other moves just shift the existing image. The second test skips
  // showing it when the rebuild left it stale.
  if (IsDragImageStale()) {
    OnHideDragImage();
    BuildDragImage(CFPoint());
  }
  if (!IsDragImageStale())
    ShowDragImageAt(point);
}

// Drawing the same rectangle a second time removes it. The flag keeps a call with no rectangle on
// screen from leaving one behind.
void CClipboardPasteCommand::EraseRubberBand() {
  if (m_rectangleShown)
    DrawRubberRect(m_firstCorner, m_cursor);
  m_rectangleShown = false;
  OnHideDragImage();
}

// Hands out plain pointers while m_pending keeps ownership, so they hold only as long as that list
// is unchanged. A picture has no object yet.
void CClipboardPasteCommand::GetPreviewObjects(CDrawObjectPtrArray& objects) {
  if (m_pictureMode)
    return;
  for (const auto& object : m_pending)
    objects.Add(object.get());
}

// Declining, or a failed write of the file, returns with the text object still pending, so it can
// still be placed as text.
void CClipboardPasteCommand::RunAsMacro() {
  const QString shown = m_macroText.size() > kShownMacroCharacters
                            ? m_macroText.left(kShownMacroCharacters) + QStringLiteral("...")
                            : m_macroText;
  if (ShowMessageBox(QStringLiteral("Run the clipboard's text as a macro?\n\n") + shown, MB_YESNO | MB_ICONQUESTION) !=
      IDYES)
    return;
  // The macro file the system keeps of it.
  const QString folder = GetSettingValues()->BatchPath;
  const QString path = folder + QStringLiteral("Clipboard_Macro.zqm");
  QString error;
  if (!QDir().mkpath(folder) || !WriteTextLines(path, m_macroText.split(QLatin1Char('\n')), &error)) {
    ShowMessageBox(QStringLiteral("The macro file could not be written: ") + path + QStringLiteral("\n\n") + error,
                   MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  EraseRubberBand();
  m_pending.DeleteAll();
  // Run once this command has left the stack.
  PostMacroText(m_macroText);
  EndCommand();
}

void CClipboardPasteCommand::OnCancel() {
  // The preview is taken down before the objects it shows are deleted.
  EraseRubberBand();
  m_pending.DeleteAll();
  CCommand::OnCancel();
}

void CClipboardPasteCommand::PlaceBitmap(const CFPoint& a, const CFPoint& b) {
  if (!m_picture)
    return;
  const CFRect box(a, b);
  const double w = m_picture->width();
  const double h = m_picture->height();
  // The smaller ratio keeps the proportions and fits the box: 400 x 200 pixels in a 100 x 100 box
  // give min(0.25, 0.5) = 0.25, an image of 100 x 50 at the box's lower left.
  const double scale = std::min(box.Width() / w, box.Height() / h);
  // Corners on one horizontal or vertical line give a scale of 0 and place nothing. The negated
  // test also catches NaN.
  if (!(scale > 0.0) || !std::isfinite(scale))
    return;
  // The image keeps its file's bytes; the file itself is only for the reading.
  QTemporaryFile file(GetClipboardFolder() + QStringLiteral("Pasted_XXXXXX.png"));
  // Opening gives the file its unique name, and the flush makes a late write error count as a
  // failure.
  if (!file.open() || !m_picture->save(&file, "PNG") || !file.flush()) {
    ShowMessageBox(QStringLiteral("The clipboard's picture could not be written to a file."),
                   MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // Closed so that the image can read it by name; QTemporaryFile deletes it only when it goes out
  // of scope.
  file.close();
  auto image = std::make_unique<CBitmapObject>(CFPoint(0, 0), CFPoint(w * scale, h * scale),
                                               GetLayerForNewImages(*GetSettingValues()), file.fileName());
  // The constructor returns no error, so a differing pixel width is the sign that the file was not
  // read.
  if (image->GetPixelWidth() != m_picture->width()) {
    ShowMessageBox(QStringLiteral("The clipboard's picture could not be read back."), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  m_pending.Add(std::move(image));
  PlaceObjects(box.BottomLeft());
}

void CClipboardPasteCommand::PlaceObjects(const CFPoint& point) {
  DrawingDocument* document = GetDocument();
  if (!document || m_pending.IsEmpty())
    return;
  CFTransform placement;
  placement.Translate(point);
  DrawingTransaction change = BeginChange(kUndoAdd);
  CDrawObjectPtrArray placed;
  // The pointers are collected before the list goes to the transaction, so SetMacroEntityList can
  // still name the placed objects.
  placed.Reserve(m_pending.GetSize());
  for (const auto& object : m_pending) {
    // Without an override each object keeps the layer it was built with.
    if (m_layerOverride >= 0)
      object->SetLayer(m_layerOverride);
    object->Transform(placement);
    placed.Add(object.get());
  }
  change.Add(m_pending);
  change.Commit();
  SetMacroEntityList(placed);
}


// ---- "/PASTECMDLN"

bool CPasteCommandLineCommand::Start() {
  QString text = ClipboardText();
  CCommandProcessor* processor = GetProcessor();
  if (text.isEmpty() || !processor)
    return true;
  // Drops no-break spaces, so "12", such a space and "500" become "12500". The result goes behind
  // what is already typed: "10," and a clipboard of "25" give "10,25".
  text.remove(QChar(0xA0));
  processor->SetInputText(processor->GetInputText() + text);
  processor->PostPromptRefresh();
  return true;
}

namespace {

constexpr CommandRow kClipboardPasteCommandRows[] = {
    {"/PASTE", CommandIds::kKP, RUNTIME_CLASS(CClipboardPasteCommand), "Paste", "Clipboard"},
    {"KP", CommandIds::kKP, RUNTIME_CLASS(CClipboardPasteCommand), "Paste", "Clipboard", 0, RowClaim::kTakesOver},
    {"/PASTECMDLN", CommandIds::kSlashPASTECMDLN, RUNTIME_CLASS(CPasteCommandLineCommand), "Paste Command Ln", "Edit",
     5},
};

}  // namespace

COMMAND_FAMILY(ClipboardPasteCommands, CommandSet::kMain, kClipboardPasteCommandRows)
