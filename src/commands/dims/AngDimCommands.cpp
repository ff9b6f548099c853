// The angular dimension front, its three modes and the arc-length command.
#include "commands/dims/AngDimCommands.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "commands/dims/LinDimCommands.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "config/Warnings.h"
#include "drawing/CUndoManager.h"
#include "entities/CAngDim.h"
#include "entities/DrawObjectArray.h"
#include "entities/ObjectProjection.h"
#include "geometry/LinesArcs.h"
#include "commands/CMacroProcessor.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>

IMPLEMENT_SERIAL(CAngDimCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CAngDimModeCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CAngDimSingleCommand, CAngDimModeCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CAngDimCumulativeCommand, CAngDimModeCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CAngDimPartitionedCommand, CAngDimModeCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CArcLengthDimCommand, CCommand, 1, ClassCategory::plain);

namespace {

// Points no further apart than this count as one when the text offset is worked out.
constexpr double kAngCoincident = 0.00001;

const char* const kAngPrompts[] = {"Enter vertex of angle> ", "Enter point on first ray> ",
                                   "Enter point on next ray> ", "Enter location of dimension> "};

// Escape reaches the text step as text: it cancels, it is no dimension text.
bool IsAngEscapeText(const QString& text) {
  return text.size() == 1 && text.at(0) == QChar(0x1b);
}

bool AngDimLayerHidden(const CCommand& command) {
  return command.IsLayerHidden(GetLayerForNewDims(*GetSettingValues()));
}

const QString kAngHiddenWarning = QStringLiteral("[!!!Warning!!! Dimension Layer is Hidden.]");

// Exclusive-or drawing: the first call shows the object and a second one removes it, provided the
// object has not changed in between. Every change to a dimension being dragged must therefore come
// after its old image is erased. The array only borrows the object.
void AngXorDraw(CCommand& command, CDrawObject* object) {
  CDrawObjectPtrArray objects;
  objects.Add(object);
  command.XorDrawObjects(objects, CFTransform());
}

}  // namespace

// ---- Front

CAngDimCommand::CAngDimCommand() = default;
CAngDimCommand::~CAngDimCommand() = default;

// Single leaves the switch and shares the final return, so a mode value outside the enumeration
// also gets a usable command.
std::unique_ptr<CCommand> CAngDimCommand::MakeModeCommand(DimMode mode) const {
  switch (mode) {
    case DimMode::Partitioned:
      return std::make_unique<CAngDimPartitionedCommand>();
    case DimMode::Cumulative:
      return std::make_unique<CAngDimCumulativeCommand>();
    case DimMode::Single:
      break;
  }
  return std::make_unique<CAngDimSingleCommand>();
}

// The cast holds because every command MakeModeCommand creates derives from CAngDimModeCommand. A
// new mode has to keep to that.
bool CAngDimCommand::IsModeFinished() const {
  return static_cast<const CAngDimModeCommand&>(GetModeCommand()).IsFinished();
}

// ---- Shared by the modes

CAngDimModeCommand::CAngDimModeCommand() = default;
CAngDimModeCommand::CAngDimModeCommand(Mode mode) : m_mode(mode) {
  LoadCurrentProperties();
}

// Clears the "#" template or typed text the command may leave on the input line. While a macro
// runs the line is left alone.
CAngDimModeCommand::~CAngDimModeCommand() {
  if (!IsMacroStarted())
    SetInputText(QString(), false);
}

void CAngDimModeCommand::OnCancel() {
  // The band must be erased while m_dim still exists, because erasing means drawing the same
  // dimension again.
  EraseRubberBand();
  m_dim.reset();
  CCommand::OnCancel();
}

QString CAngDimModeCommand::ValueTitle() const {
  if (GetSettingValues()->DimSettingsRecord.TextTol != 0 || !m_dim)
    return QStringLiteral("# = Tolerance Value");
  return QStringLiteral("# = %1").arg(m_dim->GetMeasurementText());
}

QString CAngDimModeCommand::GetTitle() const {
  const QString title = QStringLiteral("Angular Dimension");
  return m_step == kTextStep ? title + QStringLiteral("  ") + ValueTitle() : title;
}

QString CAngDimModeCommand::GetPrompt() const {
  if (m_step == kTextStep)
    return QStringLiteral("> ") + GetInputText();
  return QString::fromLatin1(kAngPrompts[std::clamp(m_step, 0, 3)]) + GetInputText();
}

QString CAngDimModeCommand::GetOptionLine() const {
  if (AngDimLayerHidden(*this))
    return kAngHiddenWarning;
  if (m_step == kTextStep)
    return QStringLiteral("Press Enter or Click to accept");
  return {};
}

// Replaces any dimension under construction. The dimension settings are not set here; SetPoint
// applies them with each vertex.
void CAngDimModeCommand::StartDimension() {
  m_dim = std::make_unique<CAngDim>();
  m_dim->SetDocument(GetDocument());
  m_dim->SetWidth(GetWidth());
  m_dim->SetLayer(GetLayerForNewDims(*GetSettingValues()));
}

// Sets one vertex and works out the text offset that goes with it. The settings are a copy, so the
// offset ends up in this dimension and the stored settings stay as they are.
void CAngDimModeCommand::SetPoint(int index, const CFPoint& point) {
  if (!m_dim)
    return;
  m_dim->SetVertex(index, point);
  DimSettings settings = GetSettingValues()->DimSettingsRecord;
  m_dim->SetDimSettings(settings);
  // Partitioned and centred texts do not follow the cursor, so their offset is zeroed.
  if (m_mode == Mode::Partitioned || settings.TextCentered != 0) {
    settings.TextOffsetX = settings.TextOffsetY = 0.0;
    m_dim->SetDimSettings(settings);
    return;
  }
  // Only the location, vertex 3, moves the text. While it still coincides with vertex 2, as after
  // a ray click that sets both, the offset from the settings stays.
  if (index != 3 || PointDistance(m_dim->Vertex(3), m_dim->Vertex(2)) <= kAngCoincident)
    return;
  // The text slides along the dimension arc to the cursor's radial projection.
  const DimArcPoints arc = m_dim->ComputeArcPoints();
  CFPoint onArc;
  ProjectPointOnArc(onArc, m_dim->Vertex(0), arc.start, arc.middle, arc.end, point);
  // The offset is counted from the middle of the dimension arc. Cumulative mode counts from the
  // default text corner instead, and zeroes the offset first so that the corner is found without
  // the previous offset in it. With onArc at (12, 5) and the reference at (10, 4), the offset
  // becomes (2, 1).
  CFPoint reference = arc.middle;
  if (m_mode == Mode::Cumulative) {
    settings.TextOffsetX = settings.TextOffsetY = 0.0;
    m_dim->SetDimSettings(settings);
    reference = m_dim->GetDefaultTextCorner();
  }
  settings.TextOffsetX = onArc.x - reference.x;
  settings.TextOffsetY = onArc.y - reference.y;
  m_dim->SetDimSettings(settings);
}

// The order of the indices matters: setting vertex 3 compares it with vertex 2, so 2 has to be in
// place before 3.
void CAngDimModeCommand::SetVertices(std::initializer_list<int> indices, const CFPoint& point) {
  for (const int index : indices)
    SetPoint(index, point);
}

// Each ray click also sets the vertices still to come, so the dimension never holds an unset
// point; later clicks overwrite them. False means the step is past the rays and the calling mode
// has to handle it.
bool CAngDimModeCommand::PlaceRayPoint(int step, const CFPoint& point) {
  switch (step) {
    case 0:
      StartDimension();
      SetVertices({0, 1, 2, 3}, point);
      return true;
    case 1:
      SetVertices({1, 2, 3}, point);
      return true;
    case 2:
      SetVertices({2, 3}, point);
      return true;
    default:
      return false;
  }
}

// The band is erased first, while vertex 3 still has the value it was drawn with.
void CAngDimModeCommand::PlaceLocation(const CFPoint& point) {
  EraseRubberBand();
  SetPoint(3, point);
  FillTextTemplate();
}

CAngDim* CAngDimModeCommand::CommitDimension() {
  if (!m_dim)
    return nullptr;
  // The pointer and the layer are taken before m_dim is moved into the change, which leaves m_dim
  // null. The result is a borrowed pointer to the dimension now held by the drawing.
  CAngDim* placed = m_dim.get();
  const int layer = m_mode == Mode::Single ? placed->GetDimSettings().DimLayer : GetLayer();
  DrawingTransaction change = BeginChange(kUndoAdd);
  change.Add(std::move(m_dim));
  change.Commit();
  CloseEditScope();
  SetCurrentLayer(layer);
  return placed;
}

// "#" stands for the measured value, so accepting the line unchanged keeps the measurement. A
// macro supplies its own text and must not find the template there.
void CAngDimModeCommand::FillTextTemplate() {
  if (!IsMacroStarted())
    SetInputText(QStringLiteral("#"), false);
}

void CAngDimModeCommand::DrawDragImage() {
  if (!m_dim)
    return;
  AngXorDraw(*this, m_dim.get());
  m_dragDrawn = true;
}

// The flag is cleared in every case, so a second call cannot bring the image back.
void CAngDimModeCommand::EraseRubberBand() {
  if (m_dragDrawn && m_step > 0 && m_dim)
    AngXorDraw(*this, m_dim.get());
  m_dragDrawn = false;
}

void CAngDimModeCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step != 3)
    return;
  EraseRubberBand();
  SetPoint(3, point);
  DrawDragImage();
}

bool CAngDimModeCommand::OnTextInput(const QString& text) {
  if (IsAngEscapeText(text))
    return false;
  if (GetInputStep() != kTextStep)
    return CCommand::OnTextInput(text);
  QString entry = text.trimmed();
  if (m_dim) {
    // An empty entry leaves the text as it is in single and partitioned mode. In cumulative mode
    // it clears the text, except during a macro, where the empty entry goes through GetStringInput
    // first.
    if (!entry.isEmpty() || (m_mode == Mode::Cumulative && IsMacroStarted())) {
      if (GetStringInput(entry, entry) != 0)
        m_dim->SetDimTextFromEntry(entry);
    } else if (m_mode == Mode::Cumulative) {
      // Enter on an emptied line: no text at all.
      m_dim->SetDimTextFromEntry(QString());
    }
  }
  AcceptInput(0);
  // The text step ends on the same road as a click. The point is a placeholder: past the location
  // step, OnPointInput commits the dimension without reading it.
  OnPointInput(CFPoint(0.0, 0.0));
  return true;
}

// ---- Single

CAngDimSingleCommand::CAngDimSingleCommand() : CAngDimModeCommand(Mode::Single) {}

CCommandResult CAngDimSingleCommand::OnPointInput(const CFPoint& point) {
  // NextStep answers the step this click belongs to and moves m_step on, so the switch uses step
  // while m_inputStep takes the new value.
  const int step = NextStep();
  if (PlaceRayPoint(step, point)) {
    m_inputStep = m_step;
    return {};
  }
  switch (step) {
    case 3:
      PlaceLocation(point);
      break;
    default:
      CommitDimension();
      m_finished = true;
      return CCommandResult(CCommandResult::kDone);
  }
  m_inputStep = m_step;
  return {};
}

bool CAngDimSingleCommand::OnChar(unsigned character) {
  // "#" replaces the trailing blank marker of the template.
  if (GetInputStep() != kTextStep || character != u'#')
    return false;
  // With "R=_" on the line, typing "#" gives "R=#"; without the marker, "#" is simply appended.
  QString typed = GetInputText();
  if (typed.endsWith(QLatin1Char('_')))
    typed.chop(1);
  SetInputText(typed + QLatin1Char('#'), false);
  return true;
}

// ---- Cumulative

CAngDimCumulativeCommand::CAngDimCumulativeCommand() : CAngDimModeCommand(Mode::Cumulative) {}

CCommandResult CAngDimCumulativeCommand::OnPointInput(const CFPoint& point) {
  const int step = NextStep();
  if (PlaceRayPoint(step, point)) {
    m_inputStep = m_step;
    return {};
  }
  switch (step) {
    case 3:
      PlaceLocation(point);
      break;
    default:
      // The next dimension keeps the vertex, the first ray and any typed
      // prefix and suffix; its second ray comes next.
      if (CAngDim* placed = CommitDimension()) {
        // The placed dimension now belongs to the drawing, so the next one is built on a clone.
        // Its override text is emptied so that it shows its own measurement and not a value typed
        // for the last one.
        std::unique_ptr<CDrawObject> clone = placed->Clone();
        m_dim.reset(static_cast<CAngDim*>(clone.release()));
        QString override, prefix, suffix;
        m_dim->GetDimTexts(override, prefix, suffix);
        m_dim->SetDimTexts(QString(), prefix, suffix);
      }
      // Going back to step 2 and not to 0 keeps the clone: step 0 would start a new dimension and
      // lose the vertex and first ray.
      SetStep(2);
      if (!IsMacroStarted())
        SetInputText(QString(), false);
      break;
  }
  m_inputStep = m_step;
  return {};
}

// ---- Partitioned

CAngDimPartitionedCommand::CAngDimPartitionedCommand() : CAngDimModeCommand(Mode::Partitioned) {}

// The prompt goes into the title in this mode, and GetPrompt stays empty until the text step.
QString CAngDimPartitionedCommand::GetTitle() const {
  if (m_step == kTextStep)
    return ValueTitle();
  return QStringLiteral("(Angular Dimension) ") + QString::fromLatin1(kAngPrompts[std::clamp(m_step, 0, 3)]) +
         GetInputText();
}

QString CAngDimPartitionedCommand::GetPrompt() const {
  return m_step == kTextStep ? QStringLiteral("> ") + GetInputText() : QString();
}

CCommandResult CAngDimPartitionedCommand::OnPointInput(const CFPoint& point) {
  const int step = NextStep();
  if (PlaceRayPoint(step, point)) {
    m_inputStep = m_step;
    return {};
  }
  switch (step) {
    case 3:
      // Only the first dimension takes its location from this click. Its distance from the vertex
      // and its angle from the first ray are kept for the whole chain; afterwards a click at this
      // step gives the end ray of the next angle.
      if (m_first) {
        m_first = false;
        EraseRubberBand();
        SetPoint(3, point);
        m_chainRadius = PointDistance(m_dim->Vertex(0), m_dim->Vertex(3));
        m_chainAngle = AngleDifference(m_dim->Vertex(0), m_dim->Vertex(1), m_dim->Vertex(3));
      } else if (m_hasPrevious) {
        // The next angle starts on the last ray, at the first radius, with its
        // location turned from its own first ray as the first one was.
        const CFPoint vertex = m_previousVertex;
        const CFPoint ray = m_previousRay;
        StartDimension();
        SetPoint(0, vertex);
        SetPoint(1, ray);
        SetPoint(2, point);
        CFPoint location;
        // With a radius of 5 and an angle of 30 degrees, a next angle whose first ray points at 60
        // degrees gets its location 5 units from the vertex at 90 degrees.
        RelativePolarPoint(location, vertex, ray, m_chainRadius, m_chainAngle);
        SetPoint(3, location);
      }
      FillTextTemplate();
      break;
    default:
      // Vertex and last ray are saved before the commit, which empties m_dim. Vertex 2 of this
      // dimension becomes vertex 1 of the next.
      if (m_dim) {
        m_hasPrevious = true;
        m_previousVertex = m_dim->Vertex(0);
        m_previousRay = m_dim->Vertex(2);
      }
      CommitDimension();
      SetStep(3);
      break;
  }
  m_inputStep = m_step;
  return {};
}

// Only the first dimension is dragged, as later ones get their location from the chain. Setting
// the vertex directly is enough, since SetPoint has already zeroed the text offset.
void CAngDimPartitionedCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step != 3 || !m_first || !m_dim)
    return;
  EraseRubberBand();
  m_dim->SetVertex(3, point);
  DrawDragImage();
}

// ---- Arc length

CArcLengthDimCommand::CArcLengthDimCommand()
    : m_endPointMode(GetSettingValues()->ArcLengthDimEndPointMode != 0) {}

CArcLengthDimCommand::~CArcLengthDimCommand() = default;

void CArcLengthDimCommand::OnCancel() {
  EraseRubberBand();
  m_dim.reset();
  CCommand::OnCancel();
}

QString CArcLengthDimCommand::GetTitle() const {
  QString title = QStringLiteral("Arc Length Dimension");
  if (m_endPointMode)
    title += QStringLiteral("  between two points");
  return title;
}

QString CArcLengthDimCommand::GetPrompt() const {
  static const char* const kPrompts[] = {"Enter arc> ", "Enter first point on the arc> ",
                                         "Enter second point on the arc> ", "Enter dimension location> "};
  if (m_step < 0 || m_step > 3)
    return {};
  return QString::fromLatin1(kPrompts[m_step]) + GetInputText();
}

QString CArcLengthDimCommand::GetOptionLine() const {
  if (m_step != 0)
    return {};
  return QStringLiteral(".ask for [E]nd points(%1)").arg(OnOffBlankText(m_endPointMode ? 1 : 0));
}

// The switch is open only before the arc is picked, because that pick decides whether the two end
// points are asked for.
bool CArcLengthDimCommand::OnChar(unsigned character) {
  if (m_step != 0 || (character != u'E' && character != u'e'))
    return false;
  ToggleFlag(m_endPointMode);
  return true;
}

std::unique_ptr<CAngDim> CArcLengthDimCommand::BuildDimension(const CDrawObject& arc) const {
  auto dim = std::make_unique<CAngDim>();
  // The pieces take their fonts and units from the document, so it comes
  // before the first drag image.
  dim->SetDocument(GetDocument());
  DimSettings settings = GetSettingValues()->DimSettingsRecord;
  settings.ArcLengthMode = 1;
  settings.ArcPointSet = 1;
  // The middle of the arc is stored in the settings as well, since vertex 3 moves with the cursor
  // and the final click still needs the middle to find its radius.
  settings.ArcPointX = arc.Vertex(1).x;
  settings.ArcPointY = arc.Vertex(1).y;
  dim->SetDimSettings(settings);
  dim->SetWidth(0);
  dim->SetLayer(GetLayerForNewDims(*GetSettingValues()));
  CFPoint centre;
  arc.GetCenter(centre);
  // The vertex order differs from the arc's: centre, start and end come first, and the arc's
  // middle serves as the location until the cursor moves.
  dim->SetVertex(0, centre);
  dim->SetVertex(1, arc.Vertex(0));
  dim->SetVertex(2, arc.Vertex(2));
  dim->SetVertex(3, arc.Vertex(1));
  return dim;
}

CCommandResult CArcLengthDimCommand::OnPointInput(const CFPoint& point) {
  const int step = NextStep();
  switch (step) {
    case 0: {
      CommandView* view = GetCommandView();
      CDrawObject* found = view ? view->FindObject(point, {}) : nullptr;
      if (!found || found->GetTypeCode() != EntityType::kArc) {
        ShowNotFoundWarning(QStringLiteral("Arc not found, please try again."));
        // NextStep has already moved on, so a missed pick must set the step back to ask for the
        // arc again.
        SetStep(0);
        break;
      }
      m_arc = found;
      // Without end points the whole arc is measured, and the command goes straight to the
      // location step.
      if (!m_endPointMode) {
        m_dim = BuildDimension(*found);
        SetStep(3);
      }
      break;
    }
    case 1:
    case 2: {
      CFPoint foot;
      double parameter = 0.0;
      if (!m_arc || !ProjectPointOnObject(foot, parameter, point, *m_arc)) {
        ShowNotFoundWarning(QStringLiteral("Point on arc could not be computed, please try again."));
        SetStep(step);
        break;
      }
      if (step == 1) {
        m_firstParameter = parameter;
        break;
      }
      // Sorting makes the order of the two clicks irrelevant: parameters 0.75 and 0.25 give low
      // 0.25, high 0.75 and the middle point at 0.5.
      const double low = std::min(m_firstParameter, parameter);
      const double high = std::max(m_firstParameter, parameter);
      // The clone only carries the three points of the partial arc into BuildDimension and is
      // dropped afterwards; the arc in the drawing is not changed.
      std::unique_ptr<CDrawObject> part = m_arc->Clone();
      CFPoint a, m, b;
      m_arc->PointAtParameter(a, low);
      m_arc->PointAtParameter(m, low + (high - low) * 0.5);
      m_arc->PointAtParameter(b, high);
      part->SetVertex(0, a);
      part->SetVertex(1, m);
      part->SetVertex(2, b);
      m_dim = BuildDimension(*part);
      break;
    }
    default: {
      EraseRubberBand();
      if (m_dim) {
        // The location lies on the radius through the middle of the measured
        // arc, at the distance the click gives.
        const CFPoint centre = m_dim->Vertex(0);
        const DimSettings& settings = m_dim->GetDimSettings();
        CFPoint location;
        // With the centre at (0, 0), the arc's middle at (0, 10) and a click at (9, 12), the
        // distance is 15 and the location becomes (0, 15).
        PolarPoint(location, centre, PointDistance(centre, point),
                   PointAngle(centre, CFPoint(settings.ArcPointX, settings.ArcPointY)));
        m_dim->SetVertex(3, location);
        DrawingTransaction change = BeginChange(kUndoAdd);
        change.Add(std::move(m_dim));
        change.Commit();
        CloseEditScope();
      }
      // The mode is stored only when the command finishes, so cancelling drops a change made with
      // "E".
      GetSettingValues()->ArcLengthDimEndPointMode = m_endPointMode ? 1 : 0;
      return CCommandResult(CCommandResult::kDone);
    }
  }
  m_inputStep = m_step;
  return {};
}

// The drag image follows the cursor freely; only the final click puts the location on the middle
// radius.
void CArcLengthDimCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (!m_dim)
    return;
  EraseRubberBand();
  m_dim->SetVertex(3, point);
  DrawRubberBand();
}

void CArcLengthDimCommand::DrawRubberBand() {
  if (!m_dim)
    return;
  AngXorDraw(*this, m_dim.get());
  m_dragDrawn = true;
}

// Has to run before vertex 3 changes or m_dim is moved away, or the old image could no longer be
// drawn over.
void CArcLengthDimCommand::EraseRubberBand() {
  if (m_dragDrawn && m_dim)
    AngXorDraw(*this, m_dim.get());
  m_dragDrawn = false;
}

constexpr CommandRow kAngDimCommandsRows[] = {
    WithMenu({"AX", CommandIds::kAX, RUNTIME_CLASS(CAngDimCommand), "Angular Dimen ", "Dimension"},
             {FrameMenu::kDimension, 1, 60, "A&ngular"}),
    WithMenu({"AD", CommandIds::kAD, RUNTIME_CLASS(CArcLengthDimCommand), "Arc Length Dim", "Dimension", 8},
             {FrameMenu::kDimension, 1, 70, "Arc Le&ngth"}),
};
COMMAND_FAMILY(AngDimCommands, CommandSet::kMain, kAngDimCommandsRows)
