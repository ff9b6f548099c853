#include "layers/ui/CViewportCommand.h"

#include "app/CDrawingTabs.h"
#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandView.h"
#include "config/CConfiguration.h"
#include "config/Palette.h"
#include "drawing/CLayerTable.h"
#include "entities/CLine.h"
#include "layers/CViewport.h"
#include "layers/ui/CViewportPickDlg.h"
#include "util/CommandIds.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CViewportCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CLayoutViewportFromModelCommand, CViewportCommand, 1, ClassCategory::plain);

namespace {

constexpr double kCloseDistance = 0.25;

ViewportPickRunner& PickRunner() {
  static ViewportPickRunner runner;
  return runner;
}

// The layers a confirmed pick with "Use drawing's layer states" saw hidden.
struct PickStates {
  bool saved = false;
  std::vector<int> hidden;
};
PickStates& SavedPickStates() {
  static PickStates states;
  return states;
}

int BorderType() {
  const int type = GetConfiguration()->VPBorderType;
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
  m_points.clear();
  CVantroDoc* document = GetDocument();
  if (!document)
    return true;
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

void CViewportCommand::OnCancel() {
  EraseRubberBand();
  // Escape leaves nothing handed over for the next start.
  if (m_ownsHandoff)
    GetViewportHandoff().Clear();
  CCommand::OnCancel();
}

void CViewportCommand::OnFinish() {
  EraseRubberBand();
  if (m_ownsHandoff)
    GetViewportHandoff().Clear();
  CCommand::OnFinish();
}

QString CViewportCommand::GetTitle() const {
  static const char* const kinds[] = {"Rectangle", "Circle", "Polyline"};
  return QStringLiteral("Viewport - %1").arg(QLatin1String(kinds[BorderType()]));
}

QString CViewportCommand::GetPrompt() const {
  static const char* const first[] = {"Enter first corner> ", "Enter center point> ", "Enter first point> "};
  static const char* const next[] = {"Enter next corner> ", "Enter point on circle> ",
                                     "Enter next point - [PU], or click near starting point to Finish> "};
  QString prompt;
  switch (m_step) {
    case 0:
      prompt = QLatin1String(first[BorderType()]);
      break;
    case 1:
      prompt = QLatin1String(next[BorderType()]);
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
  if (m_step != 0)
    return {};
  const int type = BorderType();
  const auto on = [type](int kind) { return type == kind ? QStringLiteral("ON") : QStringLiteral("off"); };
  return QStringLiteral("_Border.type   [R]ectangle(%1)    [C]ircle(%2)    [P]olyline(%3)  or.select.[B]oundary")
      .arg(on(0), on(1), on(2));
}

bool CViewportCommand::OnChar(unsigned character) {
  if (m_step != 0 || !GetInputText().isEmpty())
    return false;
  const QChar letter = QChar(char16_t(character)).toUpper();
  CConfiguration& configuration = *GetConfiguration();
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
  if (commandId != CommandIds::kPU || BorderType() != CViewport::kPolylineBorder || m_step < 1 || m_step > 2)
    return false;
  EraseRubberBand();
  // The moving point that followed the cursor is no corner.
  if (!m_closed && m_points.size() > 1)
    m_points.pop_back();
  SetStep(3);
  if (FinishViewport())
    EndCommand();
  return true;
}

bool CViewportCommand::OnTextInput(const QString& text) {
  if (text.trimmed().isEmpty() && OnCmdMsg(CommandIds::kPU))
    return true;
  return CCommand::OnTextInput(text);
}

CCommandResult CViewportCommand::OnPointInput(const CFPoint& point) {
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
    const CFPoint shift = point - m_points.front();
    for (CFPoint& p : m_points)
      p = p + shift;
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
    const CFPoint shift = m_step == 3 ? m_thirdPoint - m_points.front() : CFPoint();
    for (size_t i = 1; i < m_points.size(); ++i) {
      const CFPoint a = m_points[i - 1] + shift;
      const CFPoint b = m_points[i] + shift;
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
  return BorderType() == CViewport::kPolylineBorder && m_step >= 1;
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
    border = BoundsOf(m_points);
  }
  if (!m_onLayout && m_step <= 3) {
    CVantroDoc* document = GetDocument();
    handoff.layer = GetConfiguration()->CurrentLayer;
    ViewportPickChoice choice;
    choice.defaultLayers = GetConfiguration()->VPDefaultLayers;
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
    CConfiguration& configuration = *GetConfiguration();
    configuration.VPPlacement = choice.toLayout ? 1 : 0;
    configuration.VPDefaultLayers = choice.defaultLayers;
    if (choice.defaultLayers == 1 && document) {
      PickStates& states = SavedPickStates();
      states.saved = true;
      states.hidden.clear();
      const CLayerTable& layers = document->GetLayerTable();
      for (int layer = 0; layer < GetLayerLimit(); ++layer) {
        if (!layers.IsDisplayed(layer))
          states.hidden.push_back(layer);
      }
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
    PostCommand(CommandIds::kDotVPM);
    return true;
  }
  if (!m_onLayout && m_step != 4)
    return false;
  std::unique_ptr<CViewport> viewport = MakeViewport();
  if (!viewport)
    return true;
  DrawingTransaction change = BeginChange(kUndoAdd);
  change.Add(std::move(viewport));
  change.Commit();
  return true;
}

std::unique_ptr<CViewport> CViewportCommand::MakeViewport() {
  const ViewportHandoff& handoff = GetViewportHandoff();
  const CConfiguration& configuration = *GetConfiguration();
  const int type = BorderType();
  CFRect border = Span(m_cornerA, m_cornerB);
  if (type == CViewport::kCircleBorder) {
    const double r = Distance(m_cornerA, m_cornerB);
    border = CFRect(m_cornerA.x - r, m_cornerA.y - r, m_cornerA.x + r, m_cornerA.y + r);
  } else if (type == CViewport::kPolylineBorder) {
    border = BoundsOf(m_points);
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
  if (configuration.VPDefaultLayers == 3) {
    viewport->ClearLayerList();
  } else if (configuration.VPDefaultLayers == 1 && states.saved) {
    viewport->ClearLayerList();
    for (const int hidden : states.hidden)
      viewport->AddLayerName(QString::number(hidden));
  }
  if (type == CViewport::kPolylineBorder)
    viewport->SetPolylineFromPoints(m_points);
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
