// The measure command in its five modes. The point array always ends with
// the point that follows the cursor; lengths and areas count the clicked
// points only, except the area that Escape reports, which takes the cursor's
// point as the last corner.
#include "commands/measure/MeasureCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "commands/measure/AreaMomentOfInertiaCommand.h"
#include "commands/measure/Measure3DCommand.h"
#include "commands/measure/MeasureAngle4PtCommand.h"
#include "commands/measure/ObjectLengthCommand.h"
#include "commands/measure/ValueTextHelpers.h"
#include "config/AngleTexts.h"
#include "config/ConfigServices.h"
#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "config/ValueText.h"
#include "entities/CDrawObject.h"
#include "entities/CPointObject.h"
#include "geometry/PolygonTests.h"
#include "geometry/GeomConstants.h"
#include "commands/CMacroProcessor.h"
#include "objectgeometry/LoopAreas.h"
#include "platform/RuntimeClass.h"
#include "util/ClipboardText.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"
#include "util/NumberText.h"

#include <algorithm>
#include <cmath>

// Turns a mode letter and a series of clicks into lengths, angles or areas. While m_mode is empty,
// text and keys go to OnTextInput, which chooses the mode; the direct forms feed it their letter
// from Start. After that OnPointInput and OnMouseMove update the points, the anchor and the rubber
// band, and BuildResultText computes the figures from them for both the option line and the final
// report. BuildResultText and CopyResultToClipboard branch on m_mode, so the mode may be cleared
// only after the result has been built.
IMPLEMENT_SERIAL(CMeasureCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CMeasureDistanceCommand, CMeasureCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CMeasureAreaCommand, CMeasureCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CMeasureAngle2PointCommand, CMeasureCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CMeasureAngle3PointCommand, CMeasureCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CMeasurePathCommand, CMeasureCommand, 1, ClassCategory::plain);

namespace {

constexpr char16_t kMeasureBackspace = 8;
constexpr char16_t kMeasureTab = 9;
// These two are compared with and stored in Settings::Unit, so they must stay equal to that
// setting's own codes.
constexpr int kMeasureFeetUnit = 2;
constexpr int kMeasureFeetInchUnit = 6;

// Degrees for $VAL: a full turn reads 0.
double MeasureDegrees(double radians) {
  // One turn at most is taken off: 370 reads 10, but 725 would still read 365, and a negative
  // angle passes unchanged.
  double degrees = radians * kDegPerRad;
  if (degrees >= 360.0)
    degrees -= 360.0;
  return degrees;
}

QString MeasureLength(double inches) {
  return DistanceToText(inches, true);
}

// The length around the polygon, the closing side included.
double ClosedPerimeter(const std::vector<CFPoint>& polygon) {
  // A 3-4-5 triangle gives 12: two sides from the loop and the third from the closing step. Two
  // points 10 apart give 20, out and back; a single point gives 0.
  double length = 0.0;
  for (size_t i = 0; i + 1 < polygon.size(); ++i)
    length += PointDistance(polygon[i], polygon[i + 1]);
  if (polygon.size() > 1)
    length += PointDistance(polygon.back(), polygon.front());
  return length;
}

// Feet and inches have no square form: the area figures are taken in feet.
struct FeetForAreas {
  // Member order matters: settings is bound first, then unit takes hold of the user's setting, and
  // only then does the constructor body change it. Keep an instance alive for as long as area
  // figures are being formatted.
  Settings& settings = *GetSettingValues();
  CTemp::Saver<int> unit{&settings.Unit};
  FeetForAreas() {
    if (settings.Unit == kMeasureFeetInchUnit)
      settings.Unit = kMeasureFeetUnit;
  }
};

}  // namespace

CMeasureCommand::CMeasureCommand() = default;

CMeasureCommand::~CMeasureCommand() {
  // Like the prompt-line routines: the video menu's preview waits.
  GetConfigServices().SetVideoMenuPreviewSuspended(1);
}

bool CMeasureCommand::Start() {
  // Everything a result line reads starts from zero, so a figure from an earlier run cannot show
  // up before the first click.
  m_dx = m_dy = m_direction = m_area = m_span = m_segment = m_pathLength = m_pathArea = 0.0;
  m_placeCentroid = m_fromOtherSource = m_clockwise = false;
  return false;
}

void CMeasureCommand::StartInMode(const QString& letter) {
  // The call is qualified on purpose. Start is virtual and the direct forms' Start calls this
  // method, so a plain call would recurse without end. OnTextInput then finds m_mode empty and
  // treats the letter as the choice of mode.
  CMeasureCommand::Start();
  OnTextInput(letter);
}

bool CMeasureDistanceCommand::Start() {
  StartInMode(QStringLiteral("D"));
  return false;
}

bool CMeasureAreaCommand::Start() {
  StartInMode(QStringLiteral("A"));
  return false;
}

bool CMeasureAngle2PointCommand::Start() {
  StartInMode(QStringLiteral("2"));
  return false;
}

bool CMeasureAngle3PointCommand::Start() {
  StartInMode(QStringLiteral("3"));
  return false;
}

bool CMeasurePathCommand::Start() {
  StartInMode(QStringLiteral("P"));
  return false;
}

// ---- Prompt bars

QString CMeasureCommand::GetTitle() const {
  // An empty mode has to be handled first, because at(0) below needs at least one character.
  if (m_mode.isEmpty())
    return QStringLiteral("Measure");
  switch (m_mode.at(0).unicode()) {
    case 'D':
      return QStringLiteral("Measure Distance  -  <Backspace>=Undo last point");
    case 'A':
      return QStringLiteral("Measure Area  -  <Backspace>=Undo last point");
    case 'P':
      return QStringLiteral("Measure Path  -  <Backspace>=Undo last pick");
    case '2':
      return QStringLiteral("Measure Angle 2 pt");
    case '3':
      return QStringLiteral("Measure Angle 3 pt");
    default:
      return QStringLiteral("Measure");
  }
}

QString CMeasureCommand::GetPrompt() const {
  const QString input = GetInputText();
  if (m_mode.isEmpty())
    return QStringLiteral("_[D]istance  [A]rea  [2]-pt.angle  [3]-pt.angle  [4]-pt-angle  [P]ath >");
  // Distance, area and path stay at step 1 after the first click, so their second text serves for
  // each later click. Only the three-point angle has a third prompt.
  const int step = GetInputStep();
  QString prompt;
  switch (m_mode.at(0).unicode()) {
    case 'D':
      prompt = step == 0 ? QStringLiteral("Enter first point> %1")
                         : QStringLiteral("Enter next point - <ESC> to complete > %1");
      break;
    case 'A':
      prompt = step == 0 ? QStringLiteral("Enter first point> %1")
                         : QStringLiteral(
                               "Enter next point - <ESC> complete and show area - <TAB> complete "
                               "and place Centroid pt > %1");
      break;
    case 'P':
      prompt = step == 0 ? QStringLiteral("Select object> %1")
                         : QStringLiteral("Select next object - <ESC> to complete > %1");
      break;
    case '2':
      prompt = step == 0 ? QStringLiteral("Enter base of angle> %1") : QStringLiteral("Enter end point> %1");
      break;
    case '3':
      if (step == 0)
        prompt = QStringLiteral("Enter vertex point of angle> %1");
      else if (step == 1)
        prompt = QStringLiteral("Enter base point on ray> %1");
      else
        prompt = QStringLiteral("Enter end point - counter-clockwise from base> %1");
      break;
    default:
      return {};
  }
  return prompt.arg(input);
}

QString CMeasureCommand::GetOptionLine() const {
  return BuildResultText(false);
}

bool CMeasureCommand::IsOptionText(const QString& text) const {
  // Once a mode is chosen, a typed 2 or 3 must count as input for the measurement and no longer as
  // a mode letter.
  if (!m_mode.isEmpty())
    return false;
  const QString upper = text.toUpper();
  return upper == QLatin1String("D") || upper == QLatin1String("A") || upper == QLatin1String("P") ||
         upper == QLatin1String("2") || upper == QLatin1String("3");
}

// ---- Typed text and keys

bool CMeasureCommand::OnTextInput(const QString& typed) {
  if (!m_mode.isEmpty()) {
    if (m_anglePickSent) {
      // The flag is cleared before the call because OnTextInput2 comes back into this method; left
      // set, it would send the two round in circles.
      m_anglePickSent = false;
      return OnTextInput2(typed);
    }
    if (m_mode == QLatin1String("2") && m_fromOtherSource) {
      QString text = typed;
      if (BeginTextInput(text) != 0) {
        // The text holds degrees while m_direction is kept in radians: 90 becomes about 1.5708.
        // The final result text then publishes the value just as a second click would.
        m_direction = ToDouble(text) / kDegPerRad;
        BuildResultText(true);
        EndAfterInput(text, 1);
      }
      EndTextInput(text, 1);
      return true;
    }
    // Escape goes back to the processor, which cancels the measurement.
    if (!typed.isEmpty() && typed.at(0) == QChar(27))
      return false;
    return CCommand::OnTextInput(typed);
  }

  QString text = typed;
  if (BeginTextInput(text) == 0) {
    EndAfterInput(text, 1);
    return true;
  }
  QString letters;
  const QChar letter = GetOptionChar(letters, text);
  CCommandProcessor* processor = GetProcessor();
  // The repeat command becomes the direct form of the chosen mode, so choosing D in the general
  // command registers the distance command. Without a processor nothing is registered.
  const auto setRepeat = [processor](quint32 id) {
    if (processor)
      processor->SetRepeatCommandId(id);
  };
  switch (letter.unicode()) {
    case 'D':
      setRepeat(CommandIds::kMD);
      // Distance, area and the three-point angle start with one placeholder element, the point
      // that will follow the cursor. The two-point angle and the path leave m_points empty, and
      // SetLivePoint then does nothing.
      m_points.emplace_back();
      break;
    case 'A':
      setRepeat(CommandIds::kM1);
      m_points.emplace_back();
      break;
    case '3':
      setRepeat(CommandIds::kM3);
      m_points.emplace_back();
      break;
    case '2':
      setRepeat(CommandIds::kM2);
      break;
    case 'P':
      setRepeat(CommandIds::kM4);
      break;
    case '4':
      // The four-point measure is a command of its own: this one gives way.
      SetMacroContinue(0);
      // The cancel is posted ahead of the new command. m_mode is still empty at this point, so
      // this command has no result to report or copy.
      PostCancelCommand();
      PostCommand(CommandIds::kSlashME4);
      EndTextInput(text, 0);
      return true;
    default:
      EndTextInput(text, 1);
      return true;
  }
  // Reached only for a recognised letter. An unknown one has returned above with m_mode empty, so
  // the choice of modes stays on the prompt.
  m_mode = QString(letter);
  EndTextInput(text, 1);
  return true;
}

bool CMeasureCommand::OnTextInput2(const QString& text) {
  // The flag is to hold for this one call only; it lets OnTextInput accept the text as a finished
  // angle in the two-point mode.
  CTemp::Saver<bool> source(&m_fromOtherSource);
  m_fromOtherSource = true;
  return OnTextInput(text);
}

bool CMeasureCommand::OnChar(unsigned character) {
  if (m_mode.isEmpty()) {
    // Mode letters act at once, without Enter.
    OnTextInput(QString(QChar(char16_t(character))));
    return true;
  }
  if (character == kMeasureBackspace) {
    // Backspace takes back a point only when no typed text is waiting. With text on the line the
    // key is left to edit it, hence the false in both cases.
    if (GetInputText().isEmpty())
      UndoLastPoint();
    return false;
  }
  const QChar upper = QChar(char16_t(character)).toUpper();
  if (m_mode == QLatin1String("A") && character == kMeasureTab) {
    // Set before the input is ended, because OnFinish reads the flag to decide whether to add the
    // centroid point.
    m_placeCentroid = true;
    EndAfterInput(QString(), 1);
    return true;
  }
  if (m_mode == QLatin1String("3") && upper == QLatin1Char('C')) {
    // Only the sense is switched. BuildResultText works the span out again from the points, so the
    // change also applies to an angle already under way.
    m_clockwise = !m_clockwise;
    return true;
  }
  if (m_mode == QLatin1String("2") && character == '=') {
    SetMacroContinue(0);
    // Marked before the command is sent, so that an answer arriving during the call is already
    // recognised as the picked angle.
    m_anglePickSent = true;
    SendCommand(CommandIds::kDotEqualsA);
    return true;
  }
  if (m_mode == QLatin1String("P") && upper == QLatin1Char('L') && GetInputText().isEmpty()) {
    // The last selection can only start a path, not extend one. Setting the step to 1 makes the
    // state the same as after a first pick, so the prompt asks for the next object. The key is
    // used up even when there is nothing to take.
    if (m_pathObjects.IsEmpty() && !GetMacroProcessor().GetEntityList().empty()) {
      UseLastSelection();
      SetStep(1);
      m_inputStep = 1;
    }
    return true;
  }
  return false;
}

// ---- Points

void CMeasureCommand::SetLivePoint(const CFPoint& point) {
  // The modes without a point chain keep m_points empty, and back() on an empty vector is
  // undefined.
  if (!m_points.empty())
    m_points.back() = point;
}

CCommandResult CMeasureCommand::OnPointInput(const CFPoint& point) {
  if (m_mode.isEmpty()) {
    BeepUnlessExpert(0);
    return {};
  }
  const bool path = m_mode == QLatin1String("P");
  const bool chain =
      m_mode == QLatin1String("D") || m_mode == QLatin1String("A") || m_mode == QLatin1String("3");
  // The step as it was before this click selects the branch: 0 is the first point, 1 a following
  // point, and anything later the end ray of the three-point angle.
  const int old = NextStep();
  if (old == 0) {
    m_anchor = m_current = point;
    if (!path)
      DrawBand();
    if (chain) {
      // The cursor's element is fixed at the click and a new one is added behind it: one
      // placeholder becomes {A, A}, where the second A will follow the cursor.
      SetLivePoint(point);
      m_points.push_back(point);
    }
    if (path)
      TogglePathObject(point);
    return {};
  }

  // The old band goes first, while the command still has the state it was drawn in.
  EraseBand();
  if (old == 1) {
    m_end = m_current = point;
    // These figures are taken from the previous click, so they must come before the anchor moves.
    // After the move each segment would measure zero.
    m_direction = PointAngle(m_anchor, point);
    m_segment = PointDistance(m_anchor, point);
    m_dx = point.x - m_anchor.x;
    m_dy = point.y - m_anchor.y;
    // Outside the three-point angle the click becomes the next anchor and the step is put back to
    // 1, so any number of clicks runs through this branch. The three-point angle keeps its vertex
    // as anchor and goes on to step 2.
    if (m_mode != QLatin1String("3")) {
      m_anchor = point;
      SetStep(1);
    }
    if (m_mode == QLatin1String("2")) {
      // The text is built while m_mode is still "2". Clearing the mode afterwards makes the
      // clipboard call in OnFinish do nothing, and m_resultShown keeps OnFinish from replacing the
      // message.
      ShowPromptMessage(BuildResultText(true));
      m_resultShown = true;
      m_mode.clear();
      return CCommandResult(CCommandResult::kDone);
    }
    if (chain) {
      SetLivePoint(point);
      m_points.push_back(point);
    }
    if (path)
      TogglePathObject(point);
    return {};
  }

  // The third click of the three-point angle.
  m_end = point;
  // Counter-clockwise from the base ray, brought into one turn: base 350 and end 20 degrees give
  // -330, hence 30. Measured clockwise the same rays give 330.
  m_span = PointAngle(m_anchor, point) - m_direction;
  if (m_span < 0.0)
    m_span += kTwoPi;
  if (m_clockwise) {
    m_span = kTwoPi - m_span;
    if (m_span < 0.0)
      m_span += kTwoPi;
  }
  // The step is now past 2, so the text comes from the branch that reports the finished span and
  // sets $VAL and $STR, even though false is passed.
  ShowPromptMessage(BuildResultText(false));
  m_resultShown = true;
  m_mode.clear();
  return CCommandResult(CCommandResult::kDone);
}

void CMeasureCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_mode.isEmpty() || m_mode == QLatin1String("P"))
    return;
  // The moving point is m_current up to the second click and m_end after it; DrawBand makes the
  // same choice. Before the first click there is nothing to follow.
  if (m_step == 1)
    m_current = point;
  else if (m_step == 2)
    m_end = point;
  else
    return;
  SetLivePoint(point);
  EraseBand();
  DrawBand();
}

void CMeasureCommand::UndoLastPoint() {
  EraseBand();
  if (m_mode == QLatin1String("P")) {
    if (!m_pathObjects.IsEmpty()) {
      // The whole path loses its highlight before the last object is removed; otherwise that
      // object would stay highlighted with nothing left to clear it.
      UnhighlightObjects(m_pathObjects);
      m_pathObjects.RemoveAt(m_pathObjects.GetSize() - 1);
      HighlightObjects(m_pathObjects);
      UpdatePathTotals();
    }
  } else if ((m_mode == QLatin1String("D") || m_mode == QLatin1String("A")) && m_points.size() > 2) {
    m_points.pop_back();
    // With {A, B, C, cursor} the last element is dropped, C becomes the cursor's element and B the
    // anchor again. The size test keeps the first click: {A, cursor} is left alone.
    m_anchor = m_points[m_points.size() - 2];
    m_current = m_points.back();
  }
  ReplayMouseMove();
}

// ---- Rubber band: wide exclusive-or segments, erased by drawing them again

void CMeasureCommand::DrawBandSegment(const CFPoint& a, const CFPoint& b) {
  if (CommandView* view = GetCommandView())
    view->XorSegment(a, b, true);
  m_band.emplace_back(a, b);
}

void CMeasureCommand::DrawBand() {
  if (m_mode == QLatin1String("P"))
    return;
  // Must match the member that OnMouseMove updates, or the band would stand still while the cursor
  // moves.
  const CFPoint live = m_step == 2 ? m_end : m_current;
  const size_t count = m_points.size();
  if ((m_mode == QLatin1String("D") || m_mode == QLatin1String("A")) && count > 2) {
    // Draws the sides between clicked points; the side to the cursor follows separately. For {A,
    // B, cursor} the loop draws A-B and the next call draws from the anchor B to the cursor.
    for (size_t i = 0; i + 2 < count; ++i)
      DrawBandSegment(m_points[i], m_points[i + 1]);
    DrawBandSegment(m_anchor, live);
  } else if (m_mode == QLatin1String("3") && count == 3) {
    DrawBandSegment(m_anchor, m_points[1]);
    DrawBandSegment(m_anchor, live);
  } else {
    DrawBandSegment(m_anchor, live);
  }
  m_rubberLineDrawn = true;
}

void CMeasureCommand::EraseBand() {
  CommandView* view = GetCommandView();
  // Erasing replays the recorded segments, not the current points, because the anchor or the
  // cursor's point may have changed since. An exclusive-or line disappears only when drawn again
  // at exactly the same place.
  for (const auto& [a, b] : m_band) {
    if (view)
      view->XorSegment(a, b, true);
  }
  m_band.clear();
  m_rubberLineDrawn = false;
}

void CMeasureCommand::EraseRubberBand() {
  if (m_step == 1 || m_step == 2)
    EraseBand();
}

// The record is dropped without drawing: on a fresh picture another exclusive-or pass would paint
// the old segments instead of removing them.
void CMeasureCommand::OnViewPaint(CWorldDC& dc) {
  // The repaint took the band with the picture.
  m_band.clear();
  m_rubberLineDrawn = false;
  if (m_mode == QLatin1String("P"))
    HighlightObjects(m_pathObjects);
  CCommand::OnViewPaint(dc);
}

// ---- Path mode

void CMeasureCommand::TogglePathObject(const CFPoint& point) {
  // Highlight is taken off the full old set and put on the full new one, so an object that leaves
  // the path does not keep it.
  UnhighlightObjects(m_pathObjects);
  CDrawObject* found = nullptr;
  if (CommandView* view = GetCommandView()) {
    static const std::vector<int> kPathKinds = {
        EntityType::kLine,         EntityType::kArc,      EntityType::kCircle,  EntityType::kBezier,
        EntityType::kComplexCurve, EntityType::kParabola, EntityType::kEllipse, EntityType::kEllipticalArc};
    found = view->FindObject(point, kPathKinds);
  }
  if (found) {
    // Picking an object that is already in the path takes it out again, so no click can count the
    // same curve twice.
    const auto objects = m_pathObjects.Objects();
    const auto at = std::find(objects.begin(), objects.end(), found);
    if (at != objects.end())
      m_pathObjects.RemoveAt(at - objects.begin());
    else
      m_pathObjects.Add(found);
  }
  HighlightObjects(m_pathObjects);
  UpdatePathTotals();
}

void CMeasureCommand::UseLastSelection() {
  // The macro's list is filtered through IsLiveObject because the path keeps bare pointers and
  // later calls GetLength on them.
  for (CDrawObject* object : GetMacroProcessor().GetEntityList()) {
    if (IsLiveObject(object))
      m_pathObjects.Add(object);
  }
  HighlightObjects(m_pathObjects);
  UpdatePathTotals();
}

void CMeasureCommand::UpdatePathTotals() {
  // Totals are summed afresh, not adjusted, so this must be called after each change to
  // m_pathObjects. The empty path gets area 0 without asking ObjectsArea.
  m_pathLength = 0.0;
  for (const CDrawObject* object : m_pathObjects.Objects())
    m_pathLength += object->GetLength();
  m_pathArea = m_pathObjects.IsEmpty() ? 0.0 : ObjectsArea(m_pathObjects);
}

double CMeasureCommand::GetTotalLength() const {
  if (m_mode == QLatin1String("P"))
    return m_pathLength;
  double total = 0.0;
  // Stops short of the cursor's element: {A, B, cursor} counts A-B only. The test is written as i
  // + 2 because size() - 2 would wrap round to a huge number for fewer than two points.
  for (size_t i = 0; i + 2 < m_points.size(); ++i)
    total += PointDistance(m_points[i], m_points[i + 1]);
  return total;
}

// ---- Results

QString CMeasureCommand::AngleResultText(double radians, bool final) const {
  const QString text = RadiansToAngleText(radians, true);
  if (final) {
    // $VAL is in degrees, whatever form the user's angle settings give the text in $STR.
    CMacroProcessor& macro = GetMacroProcessor();
    macro.SetValue(MeasureDegrees(radians));
    macro.SetStringResult(text);
  }
  return QStringLiteral("Angle: %1").arg(text);
}

QString CMeasureCommand::BuildResultText(bool final) const {
  // Although const, this method does more than format: it refreshes the mutable direction, span,
  // area and centroid, and in distance, area and path modes it sets $VAL for interim lines too.
  // GetOptionLine therefore has these effects as well.
  CMacroProcessor& macro = GetMacroProcessor();
  QString text;
  if (m_mode == QLatin1String("D")) {
    if (m_step > 0) {
      const double total = GetTotalLength();
      text = QStringLiteral("Distance: %1  -  Total Dist: %2  -  dX: %3  -  dY: %4  -  Angle: %5")
                 .arg(MeasureLength(m_segment), MeasureLength(total), MeasureLength(m_dx),
                      MeasureLength(m_dy), RadiansToAngleText(m_direction, true));
      // After segments of 10 and 5 inches a final result, or one built while the command waits for
      // the user, stores 15 converted to units; otherwise the last segment, 5, is stored.
      macro.SetValue(InchesToUnits(final || m_waitingForUser ? total : m_segment));
    }
  } else if (m_mode == QLatin1String("2")) {
    if (final)
      text = AngleResultText(m_direction, true);
  } else if (m_mode == QLatin1String("3")) {
    const QString clockwise = OnOffBlankText(m_clockwise ? 1 : 0);
    const CFPoint live = m_points.empty() ? m_current : m_points.back();
    if (m_step == 0) {
      text = QStringLiteral("[C]lockwise.measurement(%1)").arg(clockwise);
    } else if (m_step == 1 || m_step == 2) {
      if (m_step == 1) {
        // Until the second click the base ray follows the cursor and the span is held at 0. From
        // step 2 on the direction is fixed and only the span is worked out.
        m_direction = PointAngle(m_anchor, live);
        m_span = 0.0;
      } else {
        m_span = PointAngle(m_anchor, live) - m_direction;
        if (m_span < 0.0)
          m_span += kTwoPi;
        if (m_clockwise) {
          m_span = kTwoPi - m_span;
          if (m_span < 0.0)
            m_span += kTwoPi;
        }
      }
      text = QStringLiteral("First Angle: %1  Span Angle: %2   --   [C]lockwise.measurement(%3)")
                 .arg(RadiansToAngleText(m_direction, true), RadiansToAngleText(m_span, true), clockwise);
    } else {
      text = AngleResultText(m_span, true);
    }
  } else if (m_mode == QLatin1String("A")) {
    // Stays in force to the end of this branch, so the perimeter and centroid are written in the
    // same unit as the area.
    const FeetForAreas feet;
    // A copy, because dropping the cursor's point from m_points itself would break the next click.
    std::vector<CFPoint> polygon = m_points;
    if (!final && !polygon.empty())
      polygon.pop_back();
    const double squareInches = PolygonArea(polygon);
    // Kept in square inches for CopyResultToClipboard, which formats it again; the centroid below
    // is kept for OnFinish.
    m_areaInches = squareInches;
    m_area = AreaInchesToUnits(squareInches);
    m_centroid = PolygonCentroid(polygon);
    text = QStringLiteral("Area: %1 sq   Perimeter: %2   Centroid: %3,%4")
               .arg(AreaToText(squareInches, true), MeasureLength(ClosedPerimeter(polygon)),
                    MeasureLength(m_centroid.x), MeasureLength(m_centroid.y));
    macro.SetValue(m_area);
  } else if (m_mode == QLatin1String("P")) {
    if (m_pathObjects.IsEmpty()) {
      text = QStringLiteral("__use.[L]ast.selection");
    } else {
      // The area text goes to $STR in each case, but the line shows it only when the path encloses
      // something.
      const QString area = AreaToDecimalText(m_pathArea, true);
      text =
          m_pathArea > 0.0
              ? QStringLiteral("Path Distance: [%1]   Path Area: [%2]").arg(MeasureLength(m_pathLength), area)
              : QStringLiteral("Path Distance: [%1]").arg(MeasureLength(m_pathLength));
      text += QStringLiteral("   Objects: [%1]").arg(m_pathObjects.GetSize());
      macro.SetValue(InchesToUnits(m_pathLength));
      macro.SetStringResult(area);
    }
  }
  // Comes last because the copy reads the members that the branches above have just set.
  if (final)
    CopyResultToClipboard();
  return text;
}

void CMeasureCommand::CopyResultToClipboard() const {
  // Besides the user's setting, the mode must still be known: it selects the value and is read
  // with at(0).
  if (!GetSettingValues()->MeasureValueCopyToClipboard || m_mode.isEmpty())
    return;
  QString value;
  switch (m_mode.at(0).unicode()) {
    case 'D':
      value = MeasureLength(GetTotalLength());
      break;
    case 'A': {
      const FeetForAreas feet;
      value = AreaToText(m_areaInches, true);
      break;
    }
    case 'P':
      value = MeasureLength(m_pathLength);
      break;
    case '2':
      value = RadiansToAngleText(m_direction, true);
      break;
    case '3':
      value = RadiansToAngleText(m_span, true);
      break;
    default:
      break;
  }
  // With no value the clipboard keeps what the user had in it.
  if (!value.isEmpty())
    CopyTextToClipboard(value, false);
}

// ---- Ending

void CMeasureCommand::OnCancel() {
  EraseBand();
  UnhighlightObjects(m_pathObjects);
  // Escape is the normal way to complete a distance, area or path, so cancelling still reports and
  // copies a final result. It is built before the base class ends the command.
  ShowPromptMessage(BuildResultText(true));
  CCommand::OnCancel();
}

void CMeasureCommand::OnFinish() {
  EraseBand();
  if (m_placeCentroid) {
    // Called for its side effect: it fills m_centroid from the clicked corners alone, so the
    // cursor's position does not shift the new point.
    BuildResultText(false);
    LoadCurrentProperties();
    auto point = std::make_unique<CPointObject>(m_centroid, GetLayer(), GetColor(), GetLinetype());
    DrawingTransaction change = BeginChange(kUndoAdd);
    // Ownership of the point passes to the change here; the local pointer is empty afterwards.
    change.Add(std::move(point));
    change.Commit();
    SetCurrentLayer(GetLayer());
  }
  CopyResultToClipboard();
  // An angle's result is on the prompt line already.
  if (!m_resultShown)
    ShowPromptMessage(BuildResultText(!m_placeCentroid));
  CCommand::OnFinish();
}

// ---- Rows

constexpr CommandRow kMeasureCommandsRows[] = {
    WithMenu({"ME", CommandIds::kME, RUNTIME_CLASS(CMeasureCommand), "Measure", "Utility"},
             {FrameMenu::kInquiry, 1, 10, "&Measure"}),
    WithMenu({"MD", CommandIds::kMD, RUNTIME_CLASS(CMeasureDistanceCommand), "Measure Distance", "Utility"},
             {FrameMenu::kInquiry, 1, 20, "Measure &Distance"}),
    WithMenu({"M1", CommandIds::kM1, RUNTIME_CLASS(CMeasureAreaCommand), "Measure Area", "Utility"},
             {FrameMenu::kInquiry, 1, 30, "Measure &Area"}),
    WithMenu({"M2", CommandIds::kM2, RUNTIME_CLASS(CMeasureAngle2PointCommand), "Measure Angle 2 pt",
              "Utility"},
             {FrameMenu::kInquiry, 1, 40, "Measure Angle &2 pt"}),
    WithMenu({"M3", CommandIds::kM3, RUNTIME_CLASS(CMeasureAngle3PointCommand), "Measure Angle 3 pt",
              "Utility"},
             {FrameMenu::kInquiry, 1, 50, "Measure Angle &3 pt"}),
    WithMenu({"M4", CommandIds::kM4, RUNTIME_CLASS(CMeasurePathCommand), "Measure Path", "Utility"},
             {FrameMenu::kInquiry, 1, 70, "Measure &Path"}),
    WithMenu({"3M", CommandIds::k3M, RUNTIME_CLASS(CMeasure3DCommand), "Measure 3D Distance", "Utility", 6},
             {FrameMenu::kInquiry, 1, 80, "Measure 3D Distance"}),
    WithMenu({"/ME4", CommandIds::kSlashME4, RUNTIME_CLASS(CMeasureAngle4PtCommand)},
             {FrameMenu::kInquiry, 1, 60, "Measure Angle &4 pt"}),
    WithMenu({"/AREAPROPS", CommandIds::kSlashAREAPROPS, RUNTIME_CLASS(CAreaMomentOfInertiaCommand),
              "Area Properties", "Utility", 9},
             {FrameMenu::kInquiry, 2, 10, "Area P&roperties"}),
    WithMenu({"OL", CommandIds::kOL, RUNTIME_CLASS(CObjectLengthCommand), "Object Length/Area",
              "Dimension", 8},
             {FrameMenu::kInquiry, 2, 20, "Object &Length"}),
};
// The table also registers the 3D, four-point, area properties and object length commands, whose
// classes this file uses nowhere else. The four-point id is the one that OnTextInput posts for the
// letter 4.
COMMAND_FAMILY(MeasureCommands, CommandSet::kMain, kMeasureCommandsRows)
