// The zoom commands over the view's world window.
#include "display/ui/ZoomCommands.h"

#include "app/DrawingDocument.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "display/ViewWindow.h"
#include "display/ui/CGLRenderer.h"
#include "display/ui/ThreeDViewTarget.h"
#include "display/ui/ZoomAllElevations.h"
#include "entities/CDrawObject.h"
#include "geometry/Point3D.h"
#include "layers/ViewportEditBatch.h"
#include "util/FileHelpers.h"
#include "util/UtilServices.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"
#include "util/SlicedWork.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <vector>

// Turns the zoom commands into new world windows for the drawing view or, for ZA, ZO, ZI and ZW
// while a 3D view is active, into camera calls on its renderer. Commands that need no input do all
// their work in Start and return true. Those that wait for a value or for points return false
// there, and m_step tells which input comes next. The table at the end ties the command names and
// ids to the classes; where one class serves several ids, Start tells them apart by GetCommandId.
IMPLEMENT_SERIAL(CZoomAllCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CZoomOutCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CZoomInCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CZoomBackCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CZoomUpCommand, CZoomBackCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CZoomCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CZoomLimitsCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CZoomPreviousCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CZoomWindowCommand, CCommand, 1, ClassCategory::plain);

namespace {

// 2.5 times in: the single-precision 0.2 of the original factor.
constexpr double kZoomInFactor = static_cast<double>(0.2f);
// The factors give half the new size from the full old one: a window 100 wide gets a half width of
// 125 and so becomes 250 wide. With 0.2 it becomes 40 wide.
constexpr double kZoomOutFactor = 1.25;

// Takes half sizes: centre (50, 20) with 10 and 5 gives the rectangle from (40, 15) to (60, 25).
CFRect CentredOn(const CFPoint& centre, double halfWidth, double halfHeight) {
  return CFRect(centre.x - halfWidth, centre.y - halfHeight, centre.x + halfWidth, centre.y + halfHeight);
}

// The fitted window scaled about its centre by twice the factor.
void ZoomAboutCentre(ViewWindow& view, double factor) {
  const CFRect window = view.GetWorldWindow();
  view.SetWorldWindow(CentredOn(window.CenterPoint(), window.Width() * factor, window.Height() * factor),
                      ViewWindow::kRepaint);
  view.SetZoomChanged();
}

// ZA, ZO and ZI in a 3D view tab turn the renderer's camera; true when done.
template <class Zoom>
bool ZoomThreeDView(Zoom zoom) {
  // False means that no 3D view is active, and the caller goes on to the drawing view. When it is
  // true the drawing's world window has not been touched.
  ThreeDViewTarget* view = ThreeDViewTarget::Active();
  if (view == nullptr)
    return false;
  zoom(view->Renderer());
  view->Redraw();
  return true;
}

// The limits start at the origin, and their size is read from the settings at each call.
CFRect LimitsRect() {
  const Settings& c = *GetSettingValues();
  return CFRect(0.0, 0.0, c.WidthLimit, c.HeightLimit);
}

}  // namespace

// Null also when the command's view is of another type, so callers test the result before they use
// it.
ViewWindow* GetViewWindow(const CCommand& command) {
  return dynamic_cast<ViewWindow*>(command.GetCommandView());
}

// ---- ZA

QString CZoomAllCommand::ExtentsText(const CFRect& extents) {
  // Formatted like ElevationRange::HeightText, which may be appended: "200 x 100" and " x 35" then
  // read as one list of sizes.
  const Settings& c = *GetSettingValues();
  return QStringLiteral("Drawing Extents: %1 x %2")
      .arg(FormatDistance(extents.Width(), c.DecimalValue, false, false),
           FormatDistance(extents.Height(), c.DecimalValue, false, false));
}

// True means the count is whole and the window can be fitted; false means it was stopped. The
// first test asks with a piece of one object whether a count already holds, and is skipped for a
// small drawing. done is shared by the slice and the progress line, so both speak of the same
// count.
bool CZoomAllCommand::CountExtentsInSlices(DrawingDocument& document,
                                           const std::function<void(const QString&)>& show) {
  const qsizetype total = document.GetCurrentObjectArray().GetSize();
  qsizetype done = 0;
  // A small drawing, or a count that holds: nothing to wait for.
  if (total < kSlicedCountFrom || document.CountScreenLabelsOn(1, done))
    return true;
  // Labels built at another zoom (a deep zoom builds those it shows) have
  // the screen-sized labels counted again: millions of points took a
  // second and more with the window held.
  SlicedWork work;
  SliceSizer sizer(kFirstCountPiece, total);
  return work.Run(
      [&] {
        QElapsedTimer clock;
        clock.start();
        // Kept to tell the sizer how many objects this slice added in the time measured. At least
        // 1 is reported, so a slice that moves done no further does not pass on zero.
        const qsizetype before = done;
        const bool whole = document.CountScreenLabelsOn(sizer.Size(), done);
        sizer.Took(std::max<qsizetype>(done - before, 1), clock.nsecsElapsed());
        return whole;
      },
      [&](const QString& typed) {
        // The callback may be empty, and calling an empty std::function throws. The percentage is
        // a whole number, multiplied before it is divided: 5000 of 20000 objects give 25.
        if (show)
          show(QStringLiteral("[Calculating extents... %1%]%2")
                   .arg(total > 0 ? int(100 * done / total) : 100)
                   .arg(SlicedWork::TypedAheadText(typed)));
      });
}

bool CZoomAllCommand::Start() {
  // The id is tested first: the dotted variants act on the drawing view even while a 3D view is
  // active.
  if (GetCommandId() == CommandIds::kZA && ZoomThreeDView([](CGLRenderer& r) { r.ZoomAll(); }))
    return true;
  ViewWindow* view = GetViewWindow(*this);
  if (!view)
    return true;
  const quint32 id = GetCommandId();
  UpdatePromptBar(kPromptBar, QStringLiteral("[Calculating extents...]"));
  // Has to come before the count below, which could otherwise find that the old one still holds.
  if (id == CommandIds::kDotZA4) {
    if (DrawingDocument* document = GetDocument())
      document->InvalidateExtents();
  }
  const auto progress = [this](const QString& line) { UpdatePromptBar(kPromptBar, line); };
  // A stopped count leaves before the window is fitted, so the user keeps the present view.
  if (DrawingDocument* document = GetDocument(); document && !CountExtentsInSlices(*document, progress)) {
    UpdatePromptBar(kPromptBar, QStringLiteral(" "));
    ShowPromptMessage(QStringLiteral("Zoom All cancelled"));
    return true;
  }
  // Counted once: the window is the rectangle just found.
  const CFRect extents =
      view->ShowZoomAllWindow(id == CommandIds::kDotZA3 ? ViewWindow::kNoRepaint : ViewWindow::kRepaintWithMargin);
  UpdatePromptBar(kPromptBar, QStringLiteral(" "));
  // ".ZA2" shows no message: nothing of it is counted.
  if (id != CommandIds::kDotZA2) {
    // The text is handed over whole, because Report may show it later from the event loop, after
    // this command has returned.
    const QString text = ExtentsText(extents);
    // With the elevations of survey points, complex curves and surface triangles.
    if (GetShowSurveyCommands() && GetDocument())
      ZoomAllElevations::Report(*this, *GetDocument(), text);
    else
      ShowPromptMessage(text);
  }
  view->SetZoomChanged();
  return true;
}

// ---- ZO, ZI

bool CZoomOutCommand::Start() {
  if (GetCommandId() == CommandIds::kZO && ZoomThreeDView([](CGLRenderer& r) { r.ZoomOut(); }))
    return true;
  if (ViewWindow* view = GetViewWindow(*this))
    ZoomAboutCentre(*view, kZoomOutFactor);
  return true;
}

bool CZoomInCommand::Start() {
  if (GetCommandId() == CommandIds::kZI && ZoomThreeDView([](CGLRenderer& r) { r.ZoomIn(); }))
    return true;
  if (ViewWindow* view = GetViewWindow(*this))
    ZoomAboutCentre(*view, kZoomInFactor);
  return true;
}

// ---- ZB, ZU

QString CZoomBackCommand::GetTitle() const {
  return QStringLiteral("Zoom Back");
}

QString CZoomBackCommand::GetPrompt() const {
  return QStringLiteral("Select center of zoom> ");
}

// Factor is virtual, so the same steps serve both commands: a window 100 wide becomes 250 wide
// with 1.25 and 50 wide with 0.25. Only the size comes from the old window; its centre is replaced
// by the point.
CCommandResult CZoomBackCommand::OnPointInput(const CFPoint& point) {
  if (ViewWindow* view = GetViewWindow(*this)) {
    const CFRect window = view->GetWorldWindow();
    view->SetWorldWindow(CentredOn(point, window.Width() * Factor(), window.Height() * Factor()),
                         ViewWindow::kRepaint);
  }
  return CCommandResult(CCommandResult::kDone);
}

QString CZoomUpCommand::GetTitle() const {
  return QStringLiteral("Zoom Up");
}

// The base sets the window first, then the zoom is marked as changed. The base's result is passed
// on, so the command ends the same way.
CCommandResult CZoomUpCommand::OnPointInput(const CFPoint& point) {
  const CCommandResult result = CZoomBackCommand::OnPointInput(point);
  if (ViewWindow* view = GetViewWindow(*this))
    view->SetZoomChanged();
  return result;
}

// ---- ZM

bool CZoomCommand::Start() {
  // The present zoom value becomes the default offered in the prompt; without a view it stays at
  // 1.0.
  if (ViewWindow* view = GetViewWindow(*this))
    m_zoomValue = view->ZoomValueOf(view->GetWorldWindow());
  return false;
}

QString CZoomCommand::GetTitle() const {
  return QStringLiteral("Zoom Value");
}

QString CZoomCommand::GetPrompt() const {
  const QString typed = GetInputText();
  // Only the display is rounded: a value of 12.3456 shows as 12.35, but an empty Enter keeps
  // 12.3456.
  if (m_step == 0)
    return QString::asprintf("Enter Zoom Value 1:  (%1.2lf) > ", m_zoomValue) + typed;
  return QStringLiteral("Enter new center of view> ") + typed;
}

bool CZoomCommand::OnTextInput(const QString& typed) {
  // Once the value is taken, typed text belongs to the centre point and is left to the base class.
  if (m_step != 0)
    return CCommand::OnTextInput(typed);
  QString text = typed;
  double value = m_zoomValue;
  // An empty Enter keeps the current value.
  if (BeginTextInput(text) != 0 && GetNonZeroInput(text, value) == 0) {
    // Text that gives no value leaves the step at 0, so the prompt asks for the value again. The
    // input is closed here as on the accepted path.
    EndTextInput(text, 1);
    return true;
  }
  // Zero and negative values fall back to 1.0, so the scaling in OnPointInput gets a positive
  // value.
  m_zoomValue = value > 0.0 ? value : 1.0;
  SetStep(1);
  UpdatePromptBar(kPromptBar, QString());
  EndTextInput(text, 1);
  return true;
}

CCommandResult CZoomCommand::OnPointInput(const CFPoint& point) {
  // A point picked before the value is known is ignored, and the command goes on waiting.
  if (m_step == 0)
    return {};
  if (ViewWindow* view = GetViewWindow(*this)) {
    // The zoom-all rectangle only lends its shape: after scaling, its width and height are used
    // and its position is dropped. A scaled size of 300 x 200 reaches 150 and 100 to either side
    // of the picked point.
    CFRect rect = view->GetZoomAllRect();
    view->ScaleRectToZoomValue(m_zoomValue, rect);
    view->SetWorldWindow(CentredOn(point, rect.Width() / 2.0, rect.Height() / 2.0), ViewWindow::kRepaint);
    view->SetZoomChanged();
  }
  return CCommandResult(CCommandResult::kDone);
}

// ---- ZL, ZP

bool CZoomLimitsCommand::Start() {
  if (IsRepeatOfParent())
    return true;
  if (ViewWindow* view = GetViewWindow(*this)) {
    view->SetWorldWindow(LimitsRect(), ViewWindow::kRepaintWithMargin);
    view->SetZoomChanged();
  }
  return true;
}

bool CZoomPreviousCommand::Start() {
  if (ViewWindow* view = GetViewWindow(*this)) {
    // Setting stores the window it replaces: a second "ZP" comes back.
    view->SetWorldWindow(view->GetPreviousWorldWindow(), ViewWindow::kRepaint);
    view->SetZoomChanged();
  }
  return true;
}

// ---- ZW

bool CZoomWindowCommand::Start() {
  if (IsRepeatOfParent())
    return true;
  // This id takes no picks: it does its work here and returns true on every path.
  if (GetCommandId() == CommandIds::kDotZMVP) {
    // The model window a model-tab viewport edit left, then its batch file.
    ViewportModelEdit& edit = GetViewportModelEdit();
    if (!edit.pending)
      return true;
    // Cleared before the window is set and the batch runs, so a further ".ZMVP" finds nothing
    // pending, even one started by the batch.
    edit.pending = false;
    if (ViewWindow* view = GetViewWindow(*this)) {
      view->SetWorldWindow(edit.modelWindow, ViewWindow::kRepaint);
      view->SetZoomChanged();
    }
    ShowPromptMessage(QStringLiteral("[Shift+TAB = Previous Tab]"));
    // Copied and cleared before the macro runs, because the edit is shared and a command in the
    // macro could store a new path there. An empty path or a file that cannot be read runs
    // nothing.
    const QString batch = edit.batchPath;
    edit.batchPath.clear();
    QStringList lines;
    if (!batch.isEmpty() && ReadLines(batch, lines))
      RunMacroText(lines.join(QLatin1Char('\n')));
    return true;
  }
  // The handlers hold this command, so they must be gone before it is: OnFinish and OnCancel both
  // release them. The release handler is left empty, as corners are taken on the press.
  if (ThreeDViewTarget* view = ThreeDViewTarget::Active(); view && GetCommandId() == CommandIds::kZW)
    view->SetPickHandler({[this](QPoint at) { OnThreeDPick(at); }, [this](QPoint at) { OnThreeDMove(at); }, {}});
  return false;
}

void CZoomWindowCommand::OnThreeDPick(QPoint at) {
  ThreeDViewTarget* view = ThreeDViewTarget::Active();
  if (view == nullptr)
    return;
  // The first press only stores a corner and starts the rubber window; the second one zooms and
  // ends the command.
  if (m_step == 0) {
    m_threeDFirst = at;
    SetStep(1);
    UpdatePromptBar(kPromptBar, QString());
    // A QRect from one point to itself covers one pixel and is not null, so it does not count as
    // taking the rubber window away.
    view->SetRubberRect(QRect(at, at));
    return;
  }
  // Released before the redraw, so the new picture carries no rubber window and no further press
  // is picked.
  ReleaseThreeDView();
  view->Renderer().ZoomWindow(m_threeDFirst.x(), m_threeDFirst.y(), at.x(), at.y());
  view->Redraw();
  EndCommand();
}

void CZoomWindowCommand::OnThreeDMove(QPoint at) {
  if (m_step != 1)
    return;
  // Normalized because the pointer may be left of or above the first corner, which would give a
  // negative width or height.
  if (ThreeDViewTarget* view = ThreeDViewTarget::Active())
    view->SetRubberRect(QRect(m_threeDFirst, at).normalized());
}

// May run more than once for a command, as after the second pick and again in OnFinish: clearing
// twice changes nothing. Without an active 3D view it does nothing.
void CZoomWindowCommand::ReleaseThreeDView() {
  if (ThreeDViewTarget* view = ThreeDViewTarget::Active()) {
    view->SetRubberRect(QRect());
    view->ClearPickHandler();
  }
}

void CZoomWindowCommand::OnFinish() {
  ReleaseThreeDView();
  CCommand::OnFinish();
}

QString CZoomWindowCommand::GetTitle() const {
  return QStringLiteral("Zoom Window");
}

QString CZoomWindowCommand::GetPrompt() const {
  return m_step == 0 ? QStringLiteral("Select first corner of window> ")
                     : QStringLiteral("Select opposite corner of window> ");
}

void CZoomWindowCommand::OnCancel() {
  ReleaseThreeDView();
  EraseRubberBand();
  CCommand::OnCancel();
}

// Drawing the box a second time over the same corners takes it off the screen, so the corners must
// not change between the two. The flag keeps a call without a box on screen from drawing one.
void CZoomWindowCommand::EraseRubberBand() {
  if (m_rectDrawn)
    DrawRubberRect(m_firstCorner, m_movingCorner);
  m_rectDrawn = false;
}

void CZoomWindowCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step != 1)
    return;
  // The old box has to go before m_movingCorner changes, or it would be drawn at the new place and
  // stay at the old one.
  EraseRubberBand();
  m_movingCorner = point;
  DrawRubberRect(m_firstCorner, m_movingCorner);
  m_rectDrawn = true;
}

CCommandResult CZoomWindowCommand::OnPointInput(const CFPoint& point) {
  if (m_step == 0) {
    // Both corners start at the same point, so the first mouse move has a drawn box to erase.
    m_firstCorner = m_movingCorner = point;
    DrawRubberRect(m_firstCorner, m_movingCorner);
    m_rectDrawn = true;
    SetStep(1);
    return {};
  }
  ZoomTo(point);
  return CCommandResult(CCommandResult::kDone);
}

void CZoomWindowCommand::OnLButtonUp(unsigned /*flags*/, const CFPoint& point) {
  // The press that gave the first corner is released there too: only a
  // release that moved a visible distance away is a corner.
  constexpr double kLeastDragPart = 0.01;
  ViewWindow* view = GetViewWindow(*this);
  if (m_step != 1 || view == nullptr)
    return;
  const CFRect window = view->GetWorldWindow();
  // One hundredth of the window's shorter side: in a window of 400 x 300 that is 3 units. A
  // release 2 across and 3 up is still the first click; 4 in either direction makes it a drag.
  const double least = kLeastDragPart * std::min(std::abs(window.Width()), std::abs(window.Height()));
  if (std::abs(point.x - m_firstCorner.x) <= least && std::abs(point.y - m_firstCorner.y) <= least)
    return;
  ZoomTo(point);
  // The end comes posted: no rubber box in the new window meanwhile.
  SetStep(2);
  EndCommand();
}

void CZoomWindowCommand::ZoomTo(const CFPoint& opposite) {
  // The box is erased while the window it was drawn in still stands; after the change the same
  // corners would fall elsewhere on the screen.
  EraseRubberBand();
  if (ViewWindow* view = GetViewWindow(*this)) {
    CFRect rect(m_firstCorner.x, m_firstCorner.y, opposite.x, opposite.y);
    // The corners may be picked in any order: (80, 60) and then (20, 10) give the window from (20,
    // 10) to (80, 60).
    rect.NormalizeRect();
    view->SetWorldWindow(rect, ViewWindow::kRepaint);
    view->SetZoomChanged();
  }
}

// The rows with a dotted name carry no title or group. A new variant of a class needs its own id
// here and a test for it in that class's Start.
constexpr CommandRow kZoomCommandsRows[] = {
    {"ZA", CommandIds::kZA, RUNTIME_CLASS(CZoomAllCommand), "Zoom All", "Zooms"},
    {".ZA2", CommandIds::kDotZA2, RUNTIME_CLASS(CZoomAllCommand)},
    {".ZA3", CommandIds::kDotZA3, RUNTIME_CLASS(CZoomAllCommand)},
    {".ZA4", CommandIds::kDotZA4, RUNTIME_CLASS(CZoomAllCommand)},
    {"ZB", CommandIds::kZB, RUNTIME_CLASS(CZoomBackCommand), "Zoom Back", "Zooms"},
    {"ZO", CommandIds::kZO, RUNTIME_CLASS(CZoomOutCommand), "Zoom Out", "Zooms"},
    {"ZU", CommandIds::kZU, RUNTIME_CLASS(CZoomUpCommand), "Zoom Up", "Zooms"},
    {"ZI", CommandIds::kZI, RUNTIME_CLASS(CZoomInCommand), "Zoom In", "Zooms"},
    {"ZM", CommandIds::kZM, RUNTIME_CLASS(CZoomCommand), "Zoom Value", "Zooms"},
    {"ZL", CommandIds::kZL, RUNTIME_CLASS(CZoomLimitsCommand), "Zoom Limits", "Zooms"},
    {"ZP", CommandIds::kZP, RUNTIME_CLASS(CZoomPreviousCommand), "Zoom Previous", "Zooms"},
    {"ZW", CommandIds::kZW, RUNTIME_CLASS(CZoomWindowCommand), "Zoom Window", "Zooms"},
    {".ZMVP", CommandIds::kDotZMVP, RUNTIME_CLASS(CZoomWindowCommand)},
};
COMMAND_FAMILY(ZoomCommands, CommandSet::kMain, kZoomCommandsRows)
