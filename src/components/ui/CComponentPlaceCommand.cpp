/*
 * Places components in two steps: a name is resolved to a definition, then points given become
 * placements. Typed text, the file dialog, the last name and the recent names all lead through
 * FindComponentDefinition to BuildPreview, which makes the object that OnMouseMove draws at the
 * cursor. Preview and real placement both take scale and angle from the settings and their
 * position from InsertionFor, so the outline shows where the placement will stand. Methods that
 * replace the preview or add to the drawing call HideOutline first.
 */
#include "components/ui/CComponentPlaceCommand.h"

#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "components/ui/CAtbAttachCommand.h"
#include "components/ui/ComponentNames.h"
#include "config/AngleTexts.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "controls/FileDialogService.h"
#include "geometry/CFTransform.h"
#include "geometry/GeomConstants.h"
#include "geometry/Point3D.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "util/CommandIds.h"
#include "util/FileResult.h"
#include "util/NumberText.h"
#include "util/UtilServices.h"

#include <QFileInfo>

#include <cmath>
#include <utility>

IMPLEMENT_SERIAL(CComponentPlaceCommand, CComponentPlaceBaseCommand, 1, ClassCategory::plain);

namespace {

constexpr unsigned kPlaceEscapeKey = 27;
constexpr unsigned kPlaceTabKey = 9;
constexpr double kPreviewTolerance = 1e-5;

}  // namespace

CComponentPlaceCommand::CComponentPlaceCommand() {
  const Settings& settings = *GetSettingValues();
  m_previewScale = GetComponentScale(settings);
  m_previewAngle = settings.ComponentRotate;
  // Kept so that the destructor can tell images switched on during the command from images that
  // were on before it.
  m_imageAtStart = settings.ComponentImage != 0;
}

CComponentPlaceCommand::~CComponentPlaceCommand() {
  Settings& settings = *GetSettingValues();
  // Images switched on while the command ran are switched off again; if they were on at the start,
  // the setting is left as it is. The base destructor runs after this one and takes back the
  // flips.
  if (!m_imageAtStart && settings.ComponentImage)
    SetComponentImage(settings, 0);
}

bool CComponentPlaceCommand::Start() {
  RefreshDragMode();
  m_startPoint = GetEntryLastPoint();
  SetStep(kNameStep);
  const quint32 id = GetCommandId();
  m_keepPlacing = id == CommandIds::kSlashCPCQ;
  if (id == CommandIds::kSlashCPCQ || id == CommandIds::kDotCPFROMIP) {
    TakeName(LastComponentName());
  } else if (id == CommandIds::kDotCONCOM) {
    CCommandProcessor* processor = GetProcessor();
    CDrawObject* object = processor ? processor->GetCurrentObject() : nullptr;
    // The type code has to be tested first, because static_cast checks nothing itself. With
    // another kind of object, or none, the command stays in the name step.
    if (object && object->GetTypeCode() == EntityType::kComponentPlacement)
      TakeName(static_cast<CComponentPlace*>(object)->GetName());
  }
  return false;
}

QString CComponentPlaceCommand::GetTitle() const {
  QString title = QStringLiteral("Component Place");
  QString step;
  // GetWheelStepText may store a reduced step in the settings and is not const, hence the cast in
  // this const method.
  if (const_cast<CComponentPlaceCommand*>(this)->GetWheelStepText(step))
    title += QStringLiteral("  (%1)").arg(step);
  return title;
}

QString CComponentPlaceCommand::GetPrompt() const {
  if (GetStep() == kNameStep) {
    const QString& last = LastComponentName();
    if (last.isEmpty())
      return QStringLiteral("Enter component name > ") + GetInputText();
    return QStringLiteral("Enter component name (%1) > ").arg(last) + GetInputText();
  }
  return QStringLiteral("Place component (%1) > ").arg(m_name) + GetInputText();
}

QString CComponentPlaceCommand::GetOptionLine() const {
  const Settings& settings = *GetSettingValues();
  const QString cycle = !RecentComponentNames().isEmpty() && settings.SpacebarToCycleComponents
                            ? QStringLiteral(" - [Spacebar] to cycle previous")
                            : QString();
  if (GetStep() == kNameStep) {
    QString line = QStringLiteral("_[TAB]_to_browse");
    if (!LastComponentName().isEmpty())
      line += QStringLiteral("   --  Right Click Mouse to place [%1] again").arg(LastComponentName());
    return line + cycle;
  }
  const CFSize scale = GetComponentScale(settings);
  QString line = WheelZooms() ? QStringLiteral("<*<*_[Ctrl + Scroll Wheel] to rotate [%1]")
                              : QStringLiteral("<*<*_[Scroll Wheel] to rotate [%1]");
  // The name is filled in before the rest is appended, and the rest fills its own placeholders
  // before it is joined on, so a percent sign in a name is not taken for a placeholder.
  line = line.arg(m_name);
  line += QStringLiteral("  -  IP:  CI:[%1]   CZ:[%2, %3]   CR:[%4]  Flip[X]:[%5]  Flip[Y]:[%6]")
              .arg(OnOffText(settings.ComponentImage), FormatDoubleTrimmed(scale.cx),
                   FormatDoubleTrimmed(scale.cy), AngleToText(settings.ComponentRotate * kDegPerRad, true),
                   OnOffText(scale.cx < 0.0 ? 1 : 0), OnOffText(scale.cy < 0.0 ? 1 : 0));
  // Blot-out is offered only with images off, as PlaceComponent applies it only to a placement
  // that is kept whole.
  if (!settings.ComponentImage)
    line += QStringLiteral("  [B]lotout:[%1]").arg(OnOffText(settings.ComponentBlotout));
  line += QStringLiteral("  [M]ulti-place:[%1]").arg(OnOffText(m_multiPlace ? 1 : 0));
  return line + cycle;
}

bool CComponentPlaceCommand::OnTextInput(const QString& text) {
  if (IsSingleCharText(text, QChar(char16_t(kPlaceEscapeKey))))
    return false;
  if (GetStep() != kNameStep) {
    // Finished input ends the effect of an earlier "$", so the option letters work again.
    m_dollarTyped = false;
    return CCommand::OnTextInput(text);
  }
  QString typed = text;
  BeginTextInput(typed);
  typed = typed.trimmed();
  if (typed.isEmpty()) {
    // Enter or a right click places the last component again.
    if (LastComponentName().isEmpty()) {
      GetMacroProcessor().SetStringResult(QString());
      PostCancelCommand();
      return true;
    }
    typed = LastComponentName();
  } else if (typed == QLatin1String("<Browse...>")) {
    QString chosen;
    // The text was a request to browse and is used up either way, so the result is true even when
    // no name came of it.
    if (BrowseForComponent(chosen))
      TakeName(chosen);
    return true;
  } else {
    QString value;
    if (GetNameInput(typed, value) == 0)
      return true;
    typed = value;
  }
  TakeName(typed);
  return true;
}

bool CComponentPlaceCommand::BrowseForComponent(QString& name) {
  name.clear();
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  if (!document)
    return false;
  Settings& settings = *GetSettingValues();
  // A single file that cannot be read, or does not yield the expected name, brings the dialog
  // back. The loop ends by cancelling, by choosing several files or with a usable name. The
  // request is built anew each round and so starts in the folder the settings hold at that moment.
  for (;;) {
    FileDialogRequest request;
    request.open = true;
    request.title = QStringLiteral("Component Load");
    request.filter = QStringLiteral("Components (*.zqc,*.cmp)|*.zqc;*.cmp||");
    request.defaultExtension = QStringLiteral("zqc");
    request.initialFolder = settings.ComponentPath;
    request.multiSelect = true;
    const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
    if (!answer.accepted || answer.paths.isEmpty()) {
      PostCancelCommand();
      return false;
    }
    if (answer.paths.size() > 1) {
      // Several: each not yet defined is read; the name is asked again.
      for (const QString& path : answer.paths) {
        // Definitions are looked up by the file name without its last extension, in capitals:
        // door.v2.zqc gives DOOR.V2. A file that fails to read does not stop the ones after it.
        if (!document->HasComponentDefinition(QFileInfo(path).completeBaseName().toUpper()))
          (void)document->ReadComponentFile(path);
      }
      return false;
    }
    const QFileInfo file(answer.paths.front());
    if (!settings.LockPath)
      SetComponentPath(settings, file.absolutePath());
    const QString chosen = file.completeBaseName().toUpper();
    GetMacroProcessor().SetStringResult(chosen);
    // A component that is already defined is used as the drawing has it; the chosen file is then
    // not read and does not replace the definition.
    if (!document->HasComponentDefinition(chosen)) {
      const FileResult result = document->ReadComponentFile(answer.paths.front());
      if (!result) {
        tv::MessageBox(QStringLiteral("Unable to place component ") + chosen +
                       QStringLiteral(" for the following reason:\n") + result.ErrorText().left(255));
        continue;
      }
      // Reading can succeed without yielding a definition under the file's own name, so this is
      // checked separately.
      if (!document->HasComponentDefinition(chosen)) {
        tv::MessageBox(QStringLiteral("I could not find component ") + chosen, MB_OK | MB_ICONEXCLAMATION);
        continue;
      }
    }
    name = chosen;
    return true;
  }
}

// Moves the command from the name step to the place step. Blank text is ignored, which lets Start
// pass an empty last name and still ask for one; a name without a definition cancels the command.
void CComponentPlaceCommand::TakeName(const QString& text) {
  if (text.trimmed().isEmpty())
    return;
  if (!FindComponentDefinition(text)) {
    PostCancelCommand();
    return;
  }
  SetStep(kPlaceStep);
  BuildPreview();
}

bool CComponentPlaceCommand::FindComponentDefinition(const QString& typed) {
  QString name = typed;
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  QString error;
  // The name can come back changed, for example from a prefix to the full name, so m_name is set
  // after this call and not from the typed text.
  CComponentDefinition* definition = document ? ResolveComponentName(*document, name, &error) : nullptr;
  m_name = name;
  LastComponentName() = name;
  if (!error.isEmpty()) {
    tv::MessageBox(QStringLiteral("Unable to place component ") + name +
                   QStringLiteral(" for the following reason:\n") + error);
    // An empty m_name means that nothing can be placed: PlaceComponent and PlaceTemporarily refuse
    // it, and AllowsSnap turns false.
    m_name.clear();
    return false;
  }
  if (!definition) {
    if (!GetMacroProcessor().IsExpertMode())
      ErrorBeep();
    ShowPromptMessage(QStringLiteral("Component does not exist: [%1]").arg(name));
    m_name.clear();
    return false;
  }
  return true;
}

// Scales the offset, turns it, and subtracts it from p. With offset (2, 0), scale 2, 2 and a
// quarter turn, the offset becomes (4, 0) and then (0, 4), so p = (10, 10) gives the insertion
// point (10, 6). A negative factor mirrors the offset along with the component.
CFPoint CComponentPlaceCommand::InsertionFor(const CFPoint& p) const {
  const Settings& settings = *GetSettingValues();
  const CFSize scale = GetComponentScale(settings);
  const double angle = settings.ComponentRotate;
  const double x = m_insertionOffset.x * scale.cx;
  const double y = m_insertionOffset.y * scale.cy;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return {p.x - (x * c - y * s), p.y - (x * s + y * c)};
}

// Replaces the preview object after a new name, scale, angle or offset. The old outline is erased
// while its image still exists; then the HD image is reset and the drag image marked stale, so the
// next mouse move draws from the new object. The recorded scale and angle are what later changes
// are compared with.
void CComponentPlaceCommand::BuildPreview() {
  HideOutline();
  const Settings& settings = *GetSettingValues();
  m_previewScale = GetComponentScale(settings);
  m_previewAngle = settings.ComponentRotate;
  auto preview = std::make_unique<CComponentPlace>(m_name, GetLayerForNewComponents(settings), m_previewScale,
                                                   m_previewAngle, InsertionFor(CFPoint()));
  preview->SetDocument(GetDocument());
  m_preview = std::move(preview);
  m_hdImage.Reset();
  m_dragImageStale = true;
}

void CComponentPlaceCommand::GetPreviewObjects(CDrawObjectPtrArray& objects) {
  // The pointer is only lent: m_preview stays the owner, and the next BuildPreview or a cancel
  // destroys the object.
  if (m_preview)
    objects.Add(m_preview.get());
}

void CComponentPlaceCommand::OnPlacementChanged() {
  const Settings& settings = *GetSettingValues();
  const CFSize scale = GetComponentScale(settings);
  // Toggling blot-out or multi-place leaves scale and angle as they were, so the preview is kept
  // and only the mouse move is replayed.
  if (m_preview && (std::fabs(scale.cx - m_previewScale.cx) > kPreviewTolerance ||
                    std::fabs(scale.cy - m_previewScale.cy) > kPreviewTolerance ||
                    std::fabs(settings.ComponentRotate - m_previewAngle) > kPreviewTolerance))
    BuildPreview();
  ReplayMouseMove();
}

void CComponentPlaceCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  m_cursor = point;
  m_cursorKnown = true;
  if (GetStep() != kPlaceStep || !m_preview)
    return;
  const Settings& settings = *GetSettingValues();
  // Scale and angle can change without a call of OnPlacementChanged: the wheel with Ctrl and Shift
  // sets the angle to 0 in the settings alone. This comparison catches such a change at the next
  // move.
  if (std::fabs(settings.ComponentRotate - m_previewAngle) > kPreviewTolerance ||
      std::fabs(settings.ComponentScaleX - m_previewScale.cx) > kPreviewTolerance ||
      std::fabs(settings.ComponentScaleY - m_previewScale.cy) > kPreviewTolerance)
    BuildPreview();
  CDrawObjectPtrArray objects;
  objects.Add(m_preview.get());
  if (IsHDDrag()) {
    DrawHDDragImage(m_hdImage, objects, CFPoint(), point);
    m_hdShown = true;
    return;
  }
  // The image is built about the origin, so it is only shifted.
  CheckZoomChanged();
  if (IsDragImageStale()) {
    OnHideDragImage();
    BuildDragImage(CFPoint());
  }
  // When the image is still stale after the build, nothing is shown rather than an outdated
  // outline.
  if (!IsDragImageStale())
    ShowDragImageAt(point);
}

// May be called repeatedly: the HD image is erased only while m_hdShown says that it was drawn.
void CComponentPlaceCommand::HideOutline() {
  if (m_hdShown) {
    EraseHDDragImage(m_hdImage);
    m_hdShown = false;
  }
  OnHideDragImage();
}

void CComponentPlaceCommand::EraseRubberBand() { HideOutline(); }

void CComponentPlaceCommand::OnViewWillRepaint() {
  HideOutline();
  CCommand::OnViewWillRepaint();
}

void CComponentPlaceCommand::OnFinish() {
  HideOutline();
  // The attributes of the component placed last are asked for, one after another.
  if (m_attachAttributes && !IsCancelled()) {
    // The index is reached through a static call and outlives this command, so it is put back to 0
    // before the attribute command is posted.
    CAtbAttachCommand::ChainIndex() = 0;
    PostCommand(CommandIds::kDotATCP);
  }
  CCommand::OnFinish();
}

void CComponentPlaceCommand::OnCancel() {
  HideOutline();
  // The preview is released only after the outline drawn from it is hidden.
  m_preview.reset();
  CCommand::OnCancel();
}

bool CComponentPlaceCommand::OnChar(unsigned character) {
  if (GetStep() == kNameStep && character == kPlaceTabKey) {
    QString chosen;
    if (BrowseForComponent(chosen))
      TakeName(chosen);
    return true;
  }
  // Letters in the name step belong to the name. Passed on to the base class, a B typed first
  // would toggle blot-out instead.
  if (GetStep() != kPlaceStep)
    return false;
  return CComponentPlaceBaseCommand::OnChar(character);
}

bool CComponentPlaceCommand::OnSpace() {
  QStringList& recent = RecentComponentNames();
  if (!GetSettingValues()->SpacebarToCycleComponents || recent.isEmpty())
    return false;
  HideOutline();
  // Cycling starts over after the last name, and also when the index lies beyond the list: with
  // three names it runs 0, 1, 2, 0.
  if (m_cycleIndex >= std::size_t(recent.size()))
    m_cycleIndex = 0;
  const QString name = recent.at(qsizetype(m_cycleIndex++));
  // Unlike in TakeName, a name that is no longer defined does not cancel the command; the step
  // stays as it was and the next press tries the next name.
  if (FindComponentDefinition(name)) {
    SetStep(kPlaceStep);
    BuildPreview();
  }
  ReplayMouseMove();
  return true;
}

bool CComponentPlaceCommand::OnRightClick(int kind) {
  if (GetStep() == kNameStep) {
    OnTextInput(QString());
    return true;
  }
  return CCommand::OnRightClick(kind);
}

CCommandResult CComponentPlaceCommand::OnPointInput(const CFPoint& point) {
  return PlaceComponent(point, 0.0, false);
}

CCommandResult CComponentPlaceCommand::OnPointInputXY(const Point3D& point) {
  // A height of exactly 0 counts as none: (5, 5, 0) is placed like a plain pick at (5, 5).
  return PlaceComponent(CFPoint(point.x, point.y), point.z, point.z != 0.0);
}

CCommandResult CComponentPlaceCommand::PlaceComponent(const CFPoint& point, double elevation, bool hasElevation) {
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  // The definition is looked up again for each point instead of relying on the name step; without
  // it the command ends and the drawing is unchanged.
  if (GetStep() != kPlaceStep || m_name.isEmpty() || !document || !document->FindComponentDefinition(m_name))
    return CCommandResult(CCommandResult::kDone);
  HideOutline();
  RememberRecentComponent(m_name);
  Settings& settings = *GetSettingValues();
  auto placement = std::make_unique<CComponentPlace>(m_name, GetLayerForNewComponents(settings),
                                                     GetComponentScale(settings), settings.ComponentRotate,
                                                     InsertionFor(point));
  placement->SetDocument(document);
  // Only the height is new: x and y are read back from the placement, so the shift made by
  // InsertionFor is kept.
  if (hasElevation)
    placement->Set3DVertex(0, placement->GetInsertionPoint().x, placement->GetInsertionPoint().y, elevation);
  // Has to be asked before the placement is moved into the transaction, which leaves this pointer
  // empty.
  const bool hasAttributes = placement->HasAttributeDefinitions();
  DrawingTransaction change = BeginChange(kUndoAdd);
  if (settings.ComponentImage) {
    // The members themselves, exploded where the placement would stand.
    placement->SetWidth(-1);
    placement->SetLineType(-1);
    CDrawObjectArray pieces;
    placement->ExplodeXf(nullptr, pieces, CFTransform());
    change.Add(pieces);
    // The drawing receives only the pieces, and the placement itself is destroyed on return, so no
    // pointer to it may be kept.
    m_lastPlacement = nullptr;
  } else {
    placement->SetBackgroundFill(settings.ComponentBlotout);
    m_lastPlacement = static_cast<CComponentPlace*>(change.Add(std::move(placement)));
  }
  change.Commit();
  SetMacroEntityList(change.GetAdded());
  LastComponentName() = m_name;
  // Once a placed component had attribute definitions this stays set for the rest of the run, even
  // if later ones have none; OnFinish acts on it.
  m_attachAttributes = m_attachAttributes || hasAttributes;
  // The empty result leaves the command in the place step, ready for the next point.
  if (m_keepPlacing || m_multiPlace) {
    m_hdImage.Reset();
    return {};
  }
  return CCommandResult(CCommandResult::kDone);
}

bool CComponentPlaceCommand::PlaceTemporarily(const CFPoint& point, Placement& placed) {
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  if (m_name.isEmpty() || !document || !document->FindComponentDefinition(m_name))
    return false;
  HideOutline();
  const Settings& settings = *GetSettingValues();
  auto placement = std::make_unique<CComponentPlace>(m_name, GetLayerForNewComponents(settings),
                                                     GetComponentScale(settings), settings.ComponentRotate,
                                                     InsertionFor(point));
  placement->SetDocument(document);
  DrawingTransaction change = BeginChange(kUndoAdd);
  auto* added = static_cast<CComponentPlace*>(change.Add(std::move(placement)));
  // Committed as a level of its own, which TakeBackTemporaryPlacement removes by undoing the last
  // level. No other change may be committed in between, or that one would be undone instead.
  change.Commit();
  if (!added)
    return false;
  // Read back from the object in the drawing, so the caller works with the values it was really
  // placed with.
  placed.insertion = added->GetInsertionPoint();
  placed.scale = added->GetScale();
  placed.angle = added->GetAngle();
  m_temporaryPlaced = true;
  return true;
}

void CComponentPlaceCommand::TakeBackTemporaryPlacement() {
  // The flag is cleared as it is read, so a second call does not undo a level that belongs to
  // something else.
  if (!std::exchange(m_temporaryPlaced, false))
    return;
  if (CVantroDoc* document = CVantroDoc::Whole(GetDocument()))
    document->UndoLastLevel(false);
}

bool CComponentPlaceCommand::AcceptsNestedCommand(quint32 commandId) const {
  return commandId == CommandIds::kIP && GetStep() == kPlaceStep;
}

void CComponentPlaceCommand::SetInsertionOffset(const CFPoint& offset) {
  HideOutline();
  m_insertionOffset = offset;
  // The offset is worked into the preview's position when it is built, so a new one needs a
  // rebuild. Without a preview, the next BuildPreview picks it up.
  if (m_preview)
    BuildPreview();
  ReplayMouseMove();
}
