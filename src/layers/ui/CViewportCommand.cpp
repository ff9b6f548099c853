#include "layers/ui/CViewportCommand.h"

#include "app/CDrawingTabs.h"
#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "commands/CommandView.h"
#include "commands/ObjectPick.h"
#include "config/Settings.h"
#include "config/Palette.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "layers/CViewport.h"
#include "layers/LayerStateClipboard.h"
#include "layers/ui/CViewportPickDlg.h"
#include "util/CommandIds.h"
#include "util/RegistryValues.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CViewportCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CLayoutViewportFromModelCommand, CViewportCommand, 1, ClassCategory::plain);

namespace {

constexpr double kCloseDistance = 0.25;
const QString kBoundaryPrompt = QStringLiteral("Select boundary objects - RET when finished");

ViewportPickRunner& PickRunner() {
  static ViewportPickRunner runner;
  return runner;
}

// The layers hidden when a pick was confirmed with "Use drawing's layer
// states" (pick) and at the start of a command that ran while a viewport was
// edited (start).
struct PickStates {
  bool saved = false;
  std::vector<int> hidden;
  std::vector<int> hiddenAtStart;
};
PickStates& SavedPickStates() {
  static PickStates states;
  return states;
}

std::vector<int> HiddenLayers(const CLayerTable& layers) {
  std::vector<int> hidden;
  for (int layer = 0; layer < GetLayerLimit(); ++layer) {
    if (!layers.IsDisplayed(layer))
      hidden.push_back(layer);
  }
  return hidden;
}

int BorderType() {
  const int type = GetSettingValues()->VPBorderType;
  return type >= CViewport::kRectangleBorder && type <= CViewport::kPolylineBorder ? type
                                                                                   : CViewport::kRectangleBorder;
}

CFRect Span(const CFPoint& a, const CFPoint& b) {
  return CFRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

CFRect BoundsOf(const std::vector<CFPoint>& points) {
  if (points.empty())
    return {};
  CFRect r(points.front().x, points.front().y, points.front().x, points.front().y);
  for (const CFPoint& p : points)
    r = CFRect(std::min(r.left, p.x), std::min(r.bottom, p.y), std::max(r.right, p.x), std::max(r.top, p.y));
  return r;
}

double Distance(const CFPoint& a, const CFPoint& b) {
  return std::hypot(b.x - a.x, b.y - a.y);
}

}  // namespace

ViewportHandoff& GetViewportHandoff() {
  static ViewportHandoff handoff;
  return handoff;
}

void SetViewportPickRunner(ViewportPickRunner runner) {
  PickRunner() = std::move(runner);
}

CViewportCommand::CViewportCommand() = default;
CViewportCommand::~CViewportCommand() = default;

bool CViewportCommand::ClosePolyline(std::vector<CFPoint>& points, double zoomScale) {
  if (points.size() < 3)
    return false;
  if (Distance(points.front(), points.back()) * zoomScale >= kCloseDistance)
    return false;
  points.pop_back();
  points.back() = points.front();
  return true;
}

bool CViewportCommand::Start() {
  ViewportHandoff& handoff = GetViewportHandoff();
  if (GetCommandId() == CommandIds::kVP)
    handoff.layer = -1;
  m_ownsHandoff = true;
  m_fromModel = false;
  m_closed = false;
  m_pickingBoundary = false;
  m_picked.clear();
  m_points.clear();
  DrawingDocument* document = GetDocument();
  if (!document)
    return true;
  // A selection left from before would otherwise look like the boundary picked here.
  CDrawObjectPtrArray highlighted;
  for (const auto& object : document->GetCurrentObjectArray())
    if (object->IsHighlighted())
      highlighted.Add(object.get());
  UnhighlightObjects(highlighted);
  if (!handoff.startStates) {
    SavedPickStates().hiddenAtStart = HiddenLayers(document->GetLayerTable());
    handoff.startStates = GetSettingValues()->ViewportEditActive != 0;
  }
  CDrawingTabs& tabs = document->GetDrawingTabs();
  m_onLayout = tabs.IsLayoutTab(-1);
  if (!m_onLayout && !tabs.IsDrawingTab(-1))
    return true;
  if (handoff.HasWindow()) {
    SetStep(3);
    m_cornerA = CFPoint(0, 0);
    m_cornerB = CFPoint(handoff.modelWindow.Width(), handoff.modelWindow.Height());
    m_points = handoff.points;
  }
  return false;
}

bool CLayoutViewportFromModelCommand::Start() {
  if (CViewportCommand::Start())
    return true;
  m_fromModel = true;
  return false;
}

void CViewportCommand::EndWork() {
  EraseRubberBand();
  ClearPickedObjects();
  // Either end leaves nothing handed over for the next start.
  if (m_ownsHandoff)
    GetViewportHandoff().Clear();
}

void CViewportCommand::OnCancel() {
  EndWork();
  CCommand::OnCancel();
}

void CViewportCommand::OnFinish() {
  EndWork();
  CCommand::OnFinish();
}

QString CViewportCommand::GetTitle() const {
  static const char* const kKinds[] = {"Rectangle", "Circle", "Polyline"};
  if (m_pickingBoundary)
    return QStringLiteral("Viewport - Selection");
  return QStringLiteral("Viewport - %1").arg(QLatin1String(kKinds[BorderType()]));
}

QString CViewportCommand::GetPrompt() const {
  static const char* const kFirst[] = {"Enter first corner> ", "Enter center point> ", "Enter first point> "};
  static const char* const kNext[] = {"Enter next corner> ", "Enter point on circle> ",
                                      "Enter next point - [PU], or click near starting point to Finish> "};
  if (m_pickingBoundary)
    return kBoundaryPrompt + GetInputText();
  QString prompt;
  switch (m_step) {
    case 0:
      prompt = QLatin1String(kFirst[BorderType()]);
      break;
    case 1:
      prompt = QLatin1String(kNext[BorderType()]);
      break;
    case 2:
      prompt = QStringLiteral("Enter Reference Point> ");
      break;
    default:
      prompt = QStringLiteral("Place Viewport> ");
      break;
  }
  return prompt + GetInputText();
}

QString CViewportCommand::GetOptionLine() const {
  if (m_step != 0 || m_pickingBoundary)
    return {};
  const int type = BorderType();
  const auto on = [type](int kind) { return type == kind ? QStringLiteral("ON") : QStringLiteral("off"); };
  return QStringLiteral("_Border.type   [R]ectangle(%1)    [C]ircle(%2)    [P]olyline(%3)  or.select.[B]oundary")
      .arg(on(0), on(1), on(2));
}

bool CViewportCommand::OnChar(unsigned character) {
  if (m_step != 0 || m_pickingBoundary || !GetInputText().isEmpty())
    return false;
  const QChar letter = QChar(char16_t(character)).toUpper();
  Settings& configuration = *GetSettingValues();
  if (letter == u'B') {
    // Existing objects become the border; clicks pick them until Enter.
    SetPendingOptionLetters(QStringLiteral("B"));
    m_pickingBoundary = true;
    m_picked.clear();
    SetInputText(QString(), true);
    return true;
  }
  if (letter == u'R' || letter == u'C' || letter == u'P') {
    configuration.VPBorderType = letter == u'R' ? 0 : letter == u'C' ? 1 : 2;
  } else if ((letter == u'D' || letter == u'L') && !m_onLayout) {
    configuration.VPPlacement = configuration.VPPlacement == 0 ? 1 : 0;
  } else {
    return false;
  }
  SetInputText(QString(), true);
  return true;
}

bool CViewportCommand::OnCmdMsg(quint32 commandId) {
  // Pen up ends the polygon's points.
  if (commandId != CommandIds::kPU || !TakesPolygonPenUp())
    return false;
  EndPolygonPoints();
  return true;
}

bool CViewportCommand::TakesPolygonPenUp() const {
  return !m_pickingBoundary && BorderType() == CViewport::kPolylineBorder && m_step >= 1 && m_step <= 2;
}

void CViewportCommand::EndPolygonPoints() {
  EraseRubberBand();
  // The moving point that followed the cursor is no corner.
  if (!m_closed && !GetViewportHandoff().fromObjects && m_points.size() > 1)
    m_points.pop_back();
  SetStep(3);
  if (FinishViewport() && !IsEnded())
    EndCommand();
}

bool CViewportCommand::OnTextInput(const QString& text) {
  if (m_pickingBoundary && text.trimmed().isEmpty()) {
    EndBoundaryPick(true);
    return true;
  }
  if (text.trimmed().isEmpty() && OnCmdMsg(CommandIds::kPU))
    return true;
  return CCommand::OnTextInput(text);
}

void CViewportCommand::TogglePickedObject(const CFPoint& point) {
  CDrawObject* object = PickObjectAt(*this, point, {});
  if (!object || object->GetTypeCode() == EntityType::kViewport)
    return;
  const auto found = std::find(m_picked.begin(), m_picked.end(), object);
  if (found != m_picked.end()) {
    m_picked.erase(found);
    UnhighlightObject(object);
  } else {
    m_picked.push_back(object);
    HighlightObject(object);
  }
}

void CViewportCommand::ClearPickedObjects() {
  if (m_picked.empty())
    return;
  CDrawObjectPtrArray picked;
  for (CDrawObject* object : m_picked)
    picked.Add(object);
  UnhighlightObjects(picked);
  m_picked.clear();
}

void CViewportCommand::EndBoundaryPick(bool take) {
  ViewportHandoff& handoff = GetViewportHandoff();
  CDrawObjectPtrArray picked;
  for (CDrawObject* object : m_picked)
    picked.Add(object);
  std::vector<CPolylineVertex> vertices;
  CFRect extents;
  const bool closes = take && CViewport::BorderFromObjects(picked, vertices, extents);
  ClearPickedObjects();
  m_pickingBoundary = false;
  SetPendingOptionLetters(QString());
  if (!closes) {
    // Nothing to frame: back to the border's first point.
    if (take && !picked.IsEmpty())
      ShowPromptMessage(QStringLiteral("The selected objects do not form one closed boundary"));
    SetStep(0);
    return;
  }
  // The border is held as its vertices: the objects themselves may change
  // or go before the viewport is made.
  m_points.clear();
  handoff.bulges.clear();
  for (const CPolylineVertex& v : vertices) {
    m_points.push_back(v.point);
    handoff.bulges.push_back(v.bulge);
  }
  handoff.boundaryExtents = extents;
  handoff.boundaryAnchor = picked[0]->Vertex(0);
  handoff.fromObjects = true;
  m_closed = true;
  GetSettingValues()->VPBorderType = CViewport::kPolylineBorder;
  SetStep(1);
  EndPolygonPoints();
}

CCommandResult CViewportCommand::OnPointInput(const CFPoint& point) {
  if (m_pickingBoundary) {
    TogglePickedObject(point);
    return {};
  }
  const int type = BorderType();
  const int step = NextStep();
  if (step == 0) {
    m_cornerA = m_cornerB = m_thirdPoint = point;
    if (type == CViewport::kPolylineBorder)
      m_points = {point, point};
    DrawRubberBorder();
    return {};
  }
  ViewportHandoff& handoff = GetViewportHandoff();
  if (step == 1) {
    EraseRubberBand();
    m_cornerB = point;
    handoff.radius = Distance(m_cornerA, m_cornerB);
    if (type == CViewport::kPolylineBorder) {
      m_points.back() = point;
      m_points.push_back(point);
      SetStep(1);
      const CommandView* view = GetCommandView();
      if (ClosePolyline(m_points, view ? view->GetZoomScale() : 1.0)) {
        m_closed = true;
        OnCmdMsg(CommandIds::kPU);
        return IsEnded() ? CCommandResult(CCommandResult::kDone) : CCommandResult();
      }
      DrawRubberBorder();
      return {};
    }
    if (m_onLayout) {
      SetStep(4);
      return FinishViewport() ? CCommandResult(CCommandResult::kDone) : CCommandResult();
    }
    return {};
  }
  if (step == 2 && type != CViewport::kPolylineBorder) {
    m_thirdPoint = point;
    handoff.referenceOffset =
        type == CViewport::kCircleBorder ? point - m_cornerA : point - Span(m_cornerA, m_cornerB).BottomLeft();
    if (FinishViewport())
      return CCommandResult(CCommandResult::kDone);
    return {};
  }
  // Placement.
  m_placementPoint = point;
  EraseRubberBand();
  m_thirdPoint = point;
  if (type == CViewport::kRectangleBorder) {
    m_cornerA = point - handoff.referenceOffset;
    m_cornerB = m_cornerA + CFPoint(handoff.modelWindow.Width(), handoff.modelWindow.Height());
  } else if (type == CViewport::kCircleBorder) {
    // The centre keeps its offset from the reference point; the scaling
    // about the click then makes it the preview's circle.
    m_cornerA = point - handoff.referenceOffset;
    m_cornerB = m_cornerA + CFPoint(handoff.radius, 0.0);
  } else if (!m_points.empty()) {
    // Objects' borders put vertex 0 of the first object on the click.
    const CFPoint shift = point - (handoff.fromObjects ? handoff.boundaryAnchor : m_points.front());
    for (CFPoint& p : m_points)
      p = p + shift;
    if (handoff.fromObjects) {
      handoff.boundaryExtents = CFRect(handoff.boundaryExtents.left + shift.x, handoff.boundaryExtents.bottom + shift.y,
                                       handoff.boundaryExtents.right + shift.x, handoff.boundaryExtents.top + shift.y);
      handoff.boundaryAnchor = point;
    }
  }
  SetStep(4);
  const bool done = FinishViewport();
  SetCurrentLayer(GetLayer());
  return done ? CCommandResult(CCommandResult::kDone) : CCommandResult();
}

void CViewportCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step == 1) {
    EraseRubberBand();
    m_cornerB = point;
    if (BorderType() == CViewport::kPolylineBorder && !m_points.empty())
      m_points.back() = point;
    DrawRubberBorder();
  } else if (m_step == 3) {
    EraseRubberBand();
    m_thirdPoint = point;
    DrawRubberBorder();
  }
}

void CViewportCommand::DrawRubberBorder() {
  const ViewportHandoff& handoff = GetViewportHandoff();
  const int type = BorderType();
  const double zoom = handoff.zoomScale;
  const auto scaled = [&](const CFPoint& p) {
    return m_thirdPoint + CFPoint((p.x - m_thirdPoint.x) * zoom, (p.y - m_thirdPoint.y) * zoom);
  };
  if (type == CViewport::kRectangleBorder) {
    if (m_step == 3) {
      const CFPoint a = m_thirdPoint - handoff.referenceOffset;
      const CFPoint b = a + CFPoint(handoff.modelWindow.Width(), handoff.modelWindow.Height());
      DrawRubberRect(scaled(a), scaled(b));
    } else {
      DrawRubberRect(m_cornerA, m_cornerB);
    }
  } else if (type == CViewport::kCircleBorder) {
    if (m_step == 3) {
      const CFPoint centre = scaled(m_thirdPoint - handoff.referenceOffset);
      DrawRubberCircle(centre, centre + CFPoint(handoff.radius * zoom, 0.0));
    } else {
      DrawRubberCircle(m_cornerA, m_cornerA + CFPoint(Distance(m_cornerA, m_cornerB), 0.0));
    }
  } else if (!m_points.empty()) {
    const CFPoint origin = handoff.fromObjects ? handoff.boundaryAnchor : m_points.front();
    const CFPoint shift = m_step == 3 ? m_thirdPoint - origin : CFPoint();
      // An objects' border is closed; its arcs show as chords.
    const size_t count = m_points.size() + (handoff.fromObjects ? 1 : 0);
    for (size_t i = 1; i < count; ++i) {
      const CFPoint a = m_points[i - 1] + shift;
      const CFPoint b = m_points[i % m_points.size()] + shift;
      DrawRubberSegment(m_step == 3 ? scaled(a) : a, m_step == 3 ? scaled(b) : b);
    }
  }
  m_bandDrawn = true;
}

void CViewportCommand::EraseRubberBand() {
  if (m_bandDrawn)
    DrawRubberBorder();  // exclusive-or: drawn again, it is gone
  m_bandDrawn = false;
}

void CViewportCommand::GetPreviewObjects(CDrawObjectPtrArray& objects) {
  LoadCurrentProperties();
  const CFRect r = Span(m_cornerA, m_cornerB);
  const CFPoint corners[] = {r.BottomLeft(), CFPoint(r.right, r.bottom), r.TopRight(), CFPoint(r.left, r.top)};
  m_previewSides.clear();
  for (size_t i = 0; i < 4; ++i) {
    m_previewSides.push_back(
        std::make_unique<CLine>(corners[i], corners[(i + 1) % 4], GetLayer(), GetColor(), GetWidth(), GetLinetype()));
    objects.Add(m_previewSides.back().get());
  }
}

bool CViewportCommand::WantsCursorTracking() const {
  return !m_pickingBoundary && BorderType() == CViewport::kPolylineBorder && m_step >= 1;
}

bool CViewportCommand::FinishViewport() {
  LoadCurrentProperties();
  ViewportHandoff& handoff = GetViewportHandoff();
  const int type = BorderType();
  CFRect border = Span(m_cornerA, m_cornerB);
  if (type == CViewport::kCircleBorder) {
    const double r = Distance(m_cornerA, m_cornerB);
    border = CFRect(m_cornerA.x - r, m_cornerA.y - r, m_cornerA.x + r, m_cornerA.y + r);
  } else if (type == CViewport::kPolylineBorder) {
    border = handoff.fromObjects ? handoff.boundaryExtents : BoundsOf(m_points);
  }
  if (!m_onLayout && m_step <= 3) {
    DrawingDocument* document = GetDocument();
    handoff.layer = GetSettingValues()->CurrentLayer;
    ViewportPickChoice choice;
    choice.defaultLayers = GetSettingValues()->VPDefaultLayers;
    ViewportPickLayouts layouts;
    if (document) {
      const QStringList names = document->GetDrawingTabs().GetTabNames();
      for (const int index : document->GetLayoutTabs())
        layouts.emplace_back(index, names.value(index));
    }
    const bool confirmed = PickRunner() ? PickRunner()(choice) : RunViewportPickDialog(choice, layouts);
    if (!confirmed) {
      PostCancelCommand();
      return false;
    }
    Settings& configuration = *GetSettingValues();
    configuration.VPPlacement = choice.toLayout ? 1 : 0;
    configuration.VPDefaultLayers = choice.defaultLayers;
    if (choice.defaultLayers == 1 && document) {
      PickStates& states = SavedPickStates();
      states.saved = true;
      states.hidden = HiddenLayers(document->GetLayerTable());
    }
    handoff.name = choice.name;
    handoff.modelWindow = border;
    handoff.zoomScale = choice.zoomValue > 0.0 ? 1.0 / choice.zoomValue : 1.0;
    if (type == CViewport::kCircleBorder)
      m_cornerB = m_cornerA + CFPoint(handoff.radius, 0.0);
    if (!choice.toLayout || !document)
      return false;
    // The layout's placement command takes the window over on its tab.
    int target = choice.layoutTab;
    if (target < 0 || !document->GetDrawingTabs().IsLayoutTab(target)) {
      CDrawObjectArray none;
      target = document->AddStoredLayout(choice.newLayoutName, QString(), none, false);
    }
    m_ownsHandoff = false;
    handoff.points = m_points;
    document->SwitchDrawingTab(document->GetDrawingTabs().GetCurrentIndex(), target);
    // This command ends before the placement starts, so that its end cannot
    // take the placement with it.
    EndCommand();
    PostCommand(CommandIds::kDotVPM);
    return true;
  }
  if (!m_onLayout && m_step != 4)
    return false;
  std::unique_ptr<CViewport> viewport = MakeViewport();
  if (!viewport)
    return true;
  DrawingTransaction change = BeginChange(kUndoAdd);
  CViewport* made = viewport.get();
  change.Add(std::move(viewport));
  change.Commit();
  // The viewport manager opens on the new viewport. Without a manager in the
  // command table nothing is held: the next command would take the viewport.
  CCommandProcessor* processor = GetProcessor();
  CCmdCreateContext manager;
  if (processor && processor->GetCommandTable().LookupId(CommandIds::kVQ, manager) && manager.m_runtimeClass &&
      ReadRegIntDefault(QStringLiteral("DontWantDialogWarnings"), QStringLiteral("AutoLaunchVQ"), 0) == 0) {
    processor->SetCurrentObject(made);
    // Deferred: the command ending now (also through a posted end) is gone by then.
    processor->GetHost().PostCommandLater(int(CommandIds::kVQ), 50);
  }
  return true;
}

std::unique_ptr<CViewport> CViewportCommand::MakeViewport() {
  const ViewportHandoff& handoff = GetViewportHandoff();
  const Settings& configuration = *GetSettingValues();
  const int type = BorderType();
  CFRect border = Span(m_cornerA, m_cornerB);
  if (type == CViewport::kCircleBorder) {
    const double r = Distance(m_cornerA, m_cornerB);
    border = CFRect(m_cornerA.x - r, m_cornerA.y - r, m_cornerA.x + r, m_cornerA.y + r);
  } else if (type == CViewport::kPolylineBorder) {
    border = handoff.fromObjects ? handoff.boundaryExtents : BoundsOf(m_points);
  }
  if (!(border.Width() > 0.0) || !(border.Height() > 0.0))
    return nullptr;
  const int layer = handoff.layer == -1 ? GetLayer() : handoff.layer;
  auto viewport =
      std::make_unique<CViewport>(ColorIndexToRGB(configuration.VPBorderColor), GetWidth(), layer, GetLinetype());
  viewport->SetBorderRect(border.BottomLeft(), border.TopRight());
  viewport->SetBorderKind(type);
  if (!handoff.name.isEmpty())
    viewport->SetName(handoff.name);
  const PickStates& states = SavedPickStates();
  const auto hide = [&viewport](const std::vector<int>& hidden) {
    viewport->ClearLayerList();
    for (const int layer : hidden)
      viewport->AddLayerName(QString::number(layer));
  };
  if (configuration.VPDefaultLayers == 3) {
    viewport->ClearLayerList();
  } else if (configuration.VPDefaultLayers == 1 && states.saved) {
    hide(handoff.startStates ? states.hiddenAtStart : states.hidden);
  } else if (configuration.VPDefaultLayers == 2) {
    // Until the user copies layer states the viewport keeps its own list.
    if (const CLayerTable* copied = GetCopiedLayerStates())
      hide(HiddenLayers(*copied));
  }
  if (type == CViewport::kPolylineBorder && handoff.fromObjects) {
    std::vector<CPolylineVertex> vertices;
    for (size_t i = 0; i < m_points.size(); ++i)
      vertices.push_back({m_points[i], i < handoff.bulges.size() ? handoff.bulges[i] : 0.0});
    viewport->SetPolylineBorder(std::move(vertices));
  } else if (type == CViewport::kPolylineBorder) {
    viewport->SetPolylineFromPoints(m_points);
  }
  // Scaled about the placement point, so the reference point stays on it.
  if (handoff.zoomScale != 1.0) {
    CFTransform scale;
    scale.Translate(CFPoint(-m_placementPoint.x, -m_placementPoint.y));
    scale.Scale(handoff.zoomScale, handoff.zoomScale);
    scale.Translate(m_placementPoint);
    viewport->Transform(scale);
  }
  viewport->SetScale(handoff.zoomScale);
  if (m_onLayout && !m_fromModel && !handoff.HasWindow())
    viewport->ZoomAll();
  else
    viewport->ZoomToModelRect(handoff.modelWindow);
  return viewport;
}
