// Multi-copy and matrix move: a base point, then placements with the
// component rotation, scale and flips.
#include "commands/edit/CSelectionMultiCopyCommand.h"

#include "app/DrawingDocument.h"
#include "commands/CommandChars.h"
#include "commands/CommandRows.h"
#include "commands/PickListDialogs.h"
#include "commands/TransformedCopies.h"
#include "components/ui/CInsertionPointCommand.h"
#include "config/AngleTexts.h"
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "config/ValueText.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "geometry/GeomConstants.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/NumberText.h"

// Places transformed clones of a set of objects, either repeatedly or once in place of the
// originals. StartPlacing takes the objects and resets the shared placement settings; the first
// point becomes the base point, and later ones normally go through OnPointInput to Place. Between
// points the preview is drawn by exclusive-or, so ErasePreview has to run before a new one is
// shown or the drawing changes. m_insertionPointStep and m_layerPrompt divert points and text to
// two side questions without changing m_step.
IMPLEMENT_SERIAL(CSelectionMultiCopyCommand, CComponentPlaceBaseCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSelectionMatrixMoveCommand, CSelectionMultiCopyCommand, 1, ClassCategory::plain);

namespace {

constexpr unsigned kMultiCopyTabKey = 9;

}  // namespace

CSelectionMultiCopyCommand::CSelectionMultiCopyCommand() = default;

CSelectionMultiCopyCommand::~CSelectionMultiCopyCommand() {
  m_savers.clear();  // the settings first, then the layer
  // A value of -1 means StartPlacing recorded no layer, so a command destroyed before it started
  // leaves the current layer alone.
  if (m_savedCurrentLayer >= 0) {
    if (DrawingDocument* document = GetDocument())
      document->SetCurrentLayer(m_savedCurrentLayer);
  }
}

bool CSelectionMultiCopyCommand::StartPlacing() {
  m_moveMode = false;
  m_destinationLayer = -1;
  m_layerPrompt = false;
  Settings& settings = *GetSettingValues();
  // The savers have to exist before the settings are overwritten below, or the destructor would
  // bring back the neutral values instead of the user's.
  m_savers.push_back(std::make_unique<CTemp::Saver<double>>(&settings.ComponentRotate));
  m_savers.push_back(std::make_unique<CTemp::Saver<double>>(&settings.ComponentScaleX));
  m_savers.push_back(std::make_unique<CTemp::Saver<double>>(&settings.ComponentScaleY));
  settings.ComponentRotate = 0.0;
  settings.ComponentScaleX = settings.ComponentScaleY = 1.0;
  if (DrawingDocument* document = GetDocument())
    m_savedCurrentLayer = document->GetLayerTable().GetCurrentLayer();
  m_rubberStartPoint = CFPoint(0.0, 0.0);
  // Objects put in before the start take precedence over the highlighted selection.
  if (!m_objects.IsEmpty())
    return true;
  return TakeHighlightedSelection(*this, m_objects);
}

bool CSelectionMultiCopyCommand::Start() {
  // Start answers true when the command cannot go on, the opposite of StartPlacing.
  return !StartPlacing();
}

bool CSelectionMatrixMoveCommand::Start() {
  if (!StartPlacing())
    return true;
  // StartPlacing clears this flag, so setting it any earlier would turn the move back into a copy.
  m_moveMode = true;
  return false;
}

QString CSelectionMultiCopyCommand::GetTitle() const {
  if (m_insertionPointStep != 0)
    return QStringLiteral("Multi-Copy / Set Insertion Point");
  QString wheel;
  if (const_cast<CSelectionMultiCopyCommand*>(this)->GetWheelStepText(wheel))
    return QStringLiteral("Multi-Copy  (%1)").arg(wheel);
  return QStringLiteral("Multi-Copy");
}

QString CSelectionMatrixMoveCommand::GetTitle() const {
  return QStringLiteral("Matrix Move");
}

QString CSelectionMultiCopyCommand::GetPrompt() const {
  // The layer prompt and the insertion point steps lie on top of m_step, so they are tested first;
  // otherwise the offset prompt would hide them.
  if (m_layerPrompt)
    return QStringLiteral("Enter Destination Layer >") + GetInputText();
  if (m_insertionPointStep == 1)
    return QStringLiteral("Temporarily place component> ") + GetInputText();
  if (m_insertionPointStep == 2)
    return QStringLiteral("Enter placement location> ") + GetInputText();
  if (m_step == 0)
    return QStringLiteral("Enter starting point> ") + GetInputText();
  return QStringLiteral("Enter offset point> ") + GetInputText();
}

QString CSelectionMultiCopyCommand::PlacementOptionLine(const QString& pasteOptions) const {
  if (m_layerPrompt)
    return {};
  QString wheel;
  if (const_cast<CSelectionMultiCopyCommand*>(this)->GetWheelStepText(wheel))
    return wheel;
  if (m_step < 1)
    return {};
  if (!GetInputText().isEmpty())
    return QStringLiteral("[ESC]=complete") + GetInputText();
  const Settings& settings = *GetSettingValues();
  // A flip has no setting of its own but is the sign of the scale: -2 in ComponentScaleX is a size
  // of 2 with Flip X marked. The rotation is kept in radians and converted to degrees for the
  // text.
  return QStringLiteral("<*<*__[Ctrl/Wheel].to.rotate _[Alt/Wheel].to.size") +
         QStringLiteral("  -...%1   [IP:]  [CZ:]%2, %3   [CR:]%4  Flip[X:]%5  Flip[Y:]%6")
             .arg(pasteOptions, FormatDoubleTrimmed(settings.ComponentScaleX),
                  FormatDoubleTrimmed(settings.ComponentScaleY),
                  AngleToText(settings.ComponentRotate * kDegPerRad, true),
                  OnOffBlankText(settings.ComponentScaleX < 0.0 ? 1 : 0),
                  OnOffBlankText(settings.ComponentScaleY < 0.0 ? 1 : 0));
}

QString CSelectionMultiCopyCommand::GetOptionLine() const {
  return PlacementOptionLine({});
}

CFTransform CSelectionMultiCopyCommand::PlacementAt(const CFPoint& point) const {
  // The settings are read on each call, so a changed rotation, scale or flip takes effect at the
  // next preview or placement. With base point (2, 0), scale 1 and no rotation, a placement at
  // (10, 5) shifts the objects by (8, 5).
  const Settings& settings = *GetSettingValues();
  CFTransform placement;
  placement.SetPlacement(point, GetComponentScale(settings), settings.ComponentRotate, m_basePoint);
  return placement;
}

void CSelectionMultiCopyCommand::TakeBasePoint(const CFPoint& point) {
  m_basePoint = m_rubberStartPoint = m_cursorPoint = point;
  // The step has to advance before the replay, because OnMouseMove does nothing while m_step is 0.
  NextStep();
  ReplayMouseMove();
}

CCommandResult CSelectionMultiCopyCommand::OnPointInput(const CFPoint& point) {
  if (m_layerPrompt)
    return {};
  if (m_step == 0) {
    TakeBasePoint(point);
    return {};
  }
  if (m_insertionPointStep != 0) {
    TakeInsertionPointStep(point);
    return {};
  }
  // The preview has to go while the picture beneath it is unchanged; drawn a second time over new
  // copies it would leave traces.
  ErasePreview();
  m_rubberStartPoint = point;
  // The chosen layer becomes current only when something is placed, not when its name is typed.
  if (m_destinationLayer >= 0) {
    if (DrawingDocument* document = GetDocument())
      document->SetCurrentLayer(m_destinationLayer);
  }
  Place(point);
  if (m_moveMode)
    return CCommandResult(CCommandResult::kDone);
  ReplayMouseMove();
  return {};
}

CDrawObjectPtrArray CSelectionMultiCopyCommand::Place(const CFPoint& point) {
  const CFTransform placement = PlacementAt(point);
  const int layer = m_destinationLayer;
  return CommitTransformedCopies(*this, m_objects, m_moveMode, [&](const CDrawObject& object) {
    std::unique_ptr<CDrawObject> copy = object.CloneTransformed(placement);
    // With a layer of -1 the clone keeps the layer that cloning gave it. A null clone is handed on
    // as it is.
    if (copy && layer >= 0)
      copy->SetLayer(layer);
    return copy;
  });
}

void CSelectionMultiCopyCommand::TakeInsertionPointStep(const CFPoint& point) {
  if (m_insertionPointStep == 1) {
    PlaceTemporarily(point, m_temporaryPlacement);
  } else {
    // This resets the step to 0, but m_temporaryPlacement keeps its values and still supplies the
    // insertion, scale and angle below.
    TakeBackTemporaryPlacement();
    const Placement& placed = m_temporaryPlacement;
    // The pick is converted to the objects' own units, since the base point is kept in those. At
    // scale 2 without rotation, a pick 10 to the right of the temporary place moves the base point
    // by 5.
    MoveInsertionPoint(CInsertionPointCommand::OffsetInComponent(placed.insertion, point, placed.scale, placed.angle));
  }
}

bool CSelectionMultiCopyCommand::PlaceTemporarily(const CFPoint& point, Placement& placed) {
  ErasePreview();
  const Settings& settings = *GetSettingValues();
  // Scale and angle are recorded with the point, so the later pick is converted with the values
  // the objects were drawn with.
  placed.insertion = point;
  placed.scale = GetComponentScale(settings);
  placed.angle = settings.ComponentRotate;
  ShowPreview(point);  // it stays there while the point on it is picked
  // From here OnMouseMove returns early, which is what holds the preview still.
  m_insertionPointStep = 2;
  UpdatePromptBar(kTitleBar, {});
  UpdatePromptBar(kPromptBar, {});
  return true;
}

void CSelectionMultiCopyCommand::TakeBackTemporaryPlacement() {
  if (m_insertionPointStep == 0)
    return;
  ErasePreview();
  // Reset before the replay, because OnMouseMove ignores moves during step 2.
  m_insertionPointStep = 0;
  ReplayMouseMove();
  UpdatePromptBar(kTitleBar, {});
  UpdatePromptBar(kPromptBar, {});
}

void CSelectionMultiCopyCommand::MoveInsertionPoint(const CFPoint& offset) {
  ErasePreview();
  m_basePoint = CFPoint(m_basePoint.x + offset.x, m_basePoint.y + offset.y);
  ReplayMouseMove();
}

bool CSelectionMultiCopyCommand::AcceptsNestedCommand(quint32 commandId) const {
  // Refused while a choice is already under way, since both would use the same preview and step
  // counter.
  return commandId == CommandIds::kIP && m_insertionPointStep == 0 && TakesInsertionPoint();
}

void CSelectionMultiCopyCommand::ShowPreview(const CFPoint& point) {
  // Kept because erasing must repeat exactly the same drawing; a transform computed again later
  // could already use other settings.
  m_previewTransform = PlacementAt(point);
  XorDrawObjects(m_objects, m_previewTransform);
  m_previewShown = true;
  if (!m_pasteMode) {
    DrawRubberLine(m_rubberStartPoint, point);
    m_rubberShown = true;
  }
}

void CSelectionMultiCopyCommand::ErasePreview() {
  if (m_previewShown) {
    XorDrawObjects(m_objects, m_previewTransform);  // exclusive-or: drawn again, it is gone
    m_previewShown = false;
  }
  if (m_rubberShown) {
    CFPoint a;
    CFPoint b;
    if (GetRubberLine(a, b))
      DrawRubberLine(a, b);
    m_rubberShown = false;
  }
}

void CSelectionMultiCopyCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step < 1 || m_insertionPointStep == 2)
    return;
  ErasePreview();
  m_cursorPoint = point;
  ShowPreview(point);
}

void CSelectionMultiCopyCommand::EraseRubberBand() {
  ErasePreview();
}

void CSelectionMultiCopyCommand::GetPreviewObjects(CDrawObjectPtrArray& objects) {
  if (m_step >= 1) {
    for (CDrawObject* object : m_objects)
      objects.Add(object);
  }
}

bool CSelectionMultiCopyCommand::OnChar(unsigned character) {
  const QChar c{char16_t(character)};
  if (IsEscapeChar(c) && m_insertionPointStep != 0) {
    // Escape leaves the insertion point choice; the base point stays.
    TakeBackTemporaryPlacement();
    return true;
  }
  // Escape is passed on as text, so an open layer prompt receives it in OnLayerText and closes.
  if (IsEscapeChar(c))
    return OnTextInput(QString(c));
  // Tested ahead of the shortcuts, so that P, O or U in a layer name is not taken for one.
  if (m_layerPrompt)
    return false;
  if (character == kMultiCopyTabKey) {
    m_layerPrompt = true;
    ResetPromptCaret(true);
    ListDialogs().ShowListDialog(CommandListDialogs::kLayer);
    UpdatePromptBar(kPromptBar, {});
    UpdatePromptBar(kOptionBar, {});
    return true;
  }
  if (c.toUpper() == QLatin1Char('P') && m_lastLetter == QLatin1Char('I') && GetInputText().isEmpty() &&
      m_step > 0) {
    // The multi-copy sets its own base point; the component's command has no place here.
    m_lastLetter = QChar();
    m_insertionPointStep = 1;
    UpdatePromptBar(kTitleBar, {});
    UpdatePromptBar(kPromptBar, {});
    return true;
  }
  // The first letter is still in the input text: O followed by O gives "OO" here. Both pairs undo,
  // and "UU" passes true to UndoLastLevel.
  const QString typed = (GetInputText() + c).toUpper();
  if (typed == QLatin1String("OO") || typed == QLatin1String("UU")) {
    ErasePreview();
    if (DrawingDocument* document = GetDocument())
      document->UndoLastLevel(typed == QLatin1String("UU"));
    SetInputText({}, true);
    ReplayMouseMove();
    return true;
  }
  return CComponentPlaceBaseCommand::OnChar(c.toUpper().unicode());
}

bool CSelectionMultiCopyCommand::OnUndoInCommand() {
  // The preview has to be gone before the drawing changes under it.
  ErasePreview();
  return false;  // the drawing takes its last level back; the command goes on
}

bool CSelectionMultiCopyCommand::OnRedoInCommand() {
  ErasePreview();
  return false;
}

void CSelectionMultiCopyCommand::OnLayerText(const QString& text) {
  ListDialogs().CloseListDialogs();
  QString typed = text;
  BeginTextInput(typed);
  // Escape or an empty name drops the destination, so clones keep their own layers again.
  if (IsEscapeTyped() || typed.isEmpty()) {
    m_destinationLayer = -1;
    m_layerPrompt = false;
  } else {
    // A local copy takes the result, so a name that is not accepted leaves the earlier destination
    // alone and the prompt open.
    int layer = m_destinationLayer;
    if (GetLayerInput(typed, layer) == 1) {
      m_destinationLayer = layer;
      m_layerPrompt = false;
    }
  }
  SetInputText({}, true);
  EndTextInput(typed, 1);
  UpdatePromptBar(kPromptBar, {});
  UpdatePromptBar(kOptionBar, {});
}

bool CSelectionMultiCopyCommand::OnTextInput(const QString& text) {
  if (m_layerPrompt) {
    OnLayerText(text);
    return true;
  }
  return CComponentPlaceBaseCommand::OnTextInput(text);
}

void CSelectionMultiCopyCommand::OnCancel() {
  ErasePreview();
  // Pasted objects belong to the command, so only a selection has highlighting in the drawing to
  // remove.
  if (!m_pasteMode) {
    UnhighlightObjects(m_objects);
    RedrawObjects(m_objects, false);
  }
  CComponentPlaceBaseCommand::OnCancel();
}

void CSelectionMultiCopyCommand::OnFinish() {
  ErasePreview();
  CComponentPlaceBaseCommand::OnFinish();
}

namespace {

constexpr CommandRow kMultiCopyCommandsRows[] = {
    {".X27", CommandIds::kDotX27, RUNTIME_CLASS(CSelectionMultiCopyCommand)},
    {".X44", CommandIds::kDotX44, RUNTIME_CLASS(CSelectionMatrixMoveCommand)},
};

}  // namespace

COMMAND_FAMILY(MultiCopyCommands, CommandSet::kMain, kMultiCopyCommandsRows)
