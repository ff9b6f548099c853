// The rounded rectangle: the corner projection and typed heights of "R3", the
// four-corner fillet of the fillet commands, and a style menu behind "M".
#include "commands/draw/CRoundedRectCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/CommandChars.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/draw/ArcCircleCommands.h"
#include "objectgeometry/FilletGeometry.h"
#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "entities/CArc.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFTransform.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "commands/CMacroProcessor.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"
#include "util/NumberText.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>

// Draws a rectangle from a baseline and a corner point, with square corners, arc ends, fillets or
// chamfers. The style and factor are held in m_rounding, while the fixed radius is read from the
// settings each time it is needed. RoundingRefusal guards the divisions in BuildShape, which makes
// the pieces that OnPointInput hands to a drawing transaction at the third point. Typed heights
// and Enter are turned into a corner point and posted as point input. The wheel and the "M" menu
// change the rounding between points and then replay the mouse move.
IMPLEMENT_SERIAL(CRoundedRectCommand, CCommand, 1, ClassCategory::plain);

namespace {

// The wheel's upper limit and the 100% mark of the option line. It lies below both poles, so a
// factor set by the wheel is never refused.
constexpr double kMaxFactor = 20.0;
// The factors at which the rounding divides by zero; beyond them it turns negative.
constexpr double kRoundedEndsPole = 22.0;
// One less than the other pole because the fillet formula also halves its result: at factor 20
// both give half the baseline.
constexpr double kFilletPole = 21.0;

// Indexed by style, like kFactorWords below, so both must keep the order of the style constants.
const std::array<const char*, 4> kModeNames = {"Square.Corners", "Rounded.Ends", "Filleted.Corners",
                                               "Chamfered.Corners"};
const std::array<const char*, 4> kFactorWords = {"", "Rounding", "Fillet", "Chamfer"};

// The two styles that share R4FilletBulge and the fixed radius.
bool IsCornerStyle(int style) {
  return style == CRoundedRectCommand::kFilletedCorners || style == CRoundedRectCommand::kChamferedCorners;
}

// The stored mode indexes the name tables, so a value outside 0 to 3 becomes square corners.
int ValidStyle(int style) {
  return style >= 0 && style < int(kModeNames.size()) ? style : CRoundedRectCommand::kSquareCorners;
}

// Gives the point at that distance from the first point in the direction of the second; how far
// away the second lies does not matter.
CFPoint Towards(const CFPoint& from, const CFPoint& to, double distance) {
  CFPoint out;
  PolarPoint(out, from, distance, PointAngle(from, to));
  return out;
}

}  // namespace

// Returns the reason a rounding can't be built, or an empty string. The order of the tests
// matters: square corners or a factor of 0 pass before the radius is looked at, and with a fixed
// radius the factor's pole is not tested, since the factor is then not divided by.
QString CRoundedRectCommand::RoundingRefusal(const Rounding& rounding) {
  if (rounding.style == kSquareCorners || rounding.factor == 0.0)
    return {};
  // Written as "not below" so that NaN is refused too; the tests below do the same.
  if (rounding.style == kRoundedEnds && !(rounding.factor < kRoundedEndsPole))
    return QStringLiteral("Rounded ends need a factor below 22 - R4RoundedBulge is %1")
        .arg(FormatDoubleTrimmed(rounding.factor));
  if (!IsCornerStyle(rounding.style))
    return {};
  if (rounding.useFixedRadius) {
    if (!(rounding.fixedRadius >= 0.0))
      return QStringLiteral("R4Radius cannot be negative - it is %1")
          .arg(FormatDoubleTrimmed(rounding.fixedRadius));
    return {};
  }
  if (!(rounding.factor < kFilletPole))
    return QStringLiteral("Filleted and chamfered corners need a factor below 21 - R4FilletBulge is %1")
        .arg(FormatDoubleTrimmed(rounding.factor));
  return {};
}

// Returns an empty shape for a refused rounding, otherwise the pieces in order around the outline.
// filletRadius is written only when corners are filleted or chamfered; on the other paths it keeps
// the caller's value.
CRoundedRectCommand::Shape CRoundedRectCommand::BuildShape(const CFPoint& first, const CFPoint& second,
                                                           const CFPoint& corner, const Rounding& rounding,
                                                           const CDrawObject& prototype,
                                                           double& filletRadius) {
  Shape shape;
  if (!RoundingRefusal(rounding).isEmpty())
    return shape;
  // The fourth corner completes the parallelogram: first + corner - second. For (0,0), (10,0),
  // (10,4) it is (0,4).
  const CFPoint fourth(first.x + corner.x - second.x, first.y + corner.y - second.y);
  const auto line = [&prototype](const CFPoint& a, const CFPoint& b) {
    return std::make_unique<CLine>(a, b, prototype.GetLayer(), prototype.GetColor(), prototype.GetWidth(),
                                   prototype.GetLineType());
  };
  const double base = PointDistance(first, second);
  const double height = PointDistance(second, corner);
  // A rectangle without width or height has no ends to round.
  const bool flat = base < kDirectionTolerance || height < kDirectionTolerance;
  if (rounding.style == kRoundedEnds && rounding.factor != 0.0 && !flat) {
    // The rise is the height of the end arc above its chord. A baseline of 10 with factor 12 gives
    // 10 / (22 - 12) = 1; factor 20 gives 5, a half circle.
    const double rise = base / (kRoundedEndsPole - rounding.factor);
    // The arc runs from a to b through a point above the chord's middle. The from-to direction
    // must point out of the rectangle, or the end would curve inwards.
    const auto end = [&](const CFPoint& a, const CFPoint& b, const CFPoint& from, const CFPoint& to) {
      return std::make_unique<CArc>(a, Towards(MidPoint(a, b), MidPoint(a, b) + (to - from), rise), b,
                                    prototype.GetLayer(), prototype.GetColor(), prototype.GetWidth(),
                                    prototype.GetLineType());
    };
    // The ends lie on the baseline and on the side opposite it; the other two sides stay straight.
    shape.push_back(end(first, second, corner, second));
    shape.push_back(line(second, corner));
    shape.push_back(end(corner, fourth, second, corner));
    shape.push_back(line(fourth, first));
    return shape;
  }
  // Square corners, a factor of 0 and flat rounded ends finish with these four lines; the corner
  // styles use them as the input of the fillet.
  shape.push_back(line(first, second));
  shape.push_back(line(second, corner));
  shape.push_back(line(corner, fourth));
  shape.push_back(line(fourth, first));
  if (!IsCornerStyle(rounding.style) || rounding.factor == 0.0)
    return shape;
  // With a baseline of 100 and factor 11 the radius is 100 / (21 - 11) / 2 = 5. Factor 20 gives
  // 50, which a height of 20 then cuts to 10.
  double radius =
      rounding.useFixedRadius ? rounding.fixedRadius : base / (kFilletPole - rounding.factor) / 2.0;
  // The fillet keeps the radius within half the shorter side.
  radius = std::min({radius, base / 2.0, height / 2.0});
  // Reports the radius after the limit, so the option line shows what is drawn and not what was
  // asked for.
  filletRadius = radius;
  FilletQuadCorners(shape, radius);
  // A chamfer is the fillet with each arc replaced by its chord, so both styles cut the sides at
  // the same points.
  if (rounding.style == kChamferedCorners) {
    for (auto& piece : shape) {
      if (piece->GetTypeCode() == EntityType::kArc)
        piece = line(piece->StartPoint(), piece->EndPoint());
    }
  }
  return shape;
}

// The style must be settled before LoadFactor, which picks the setting to read by it.
bool CRoundedRectCommand::Start() {
  m_rounding.style = ValidStyle(GetSettingValues()->R4Mode);
  m_filletRadius = 1.0;
  LoadFactor();
  return false;
}

// Each rounding style has its own stored factor, and the two corner styles share one. Square
// corners load nothing and keep the factor held so far.
void CRoundedRectCommand::LoadFactor() {
  const Settings& settings = *GetSettingValues();
  if (m_rounding.style == kRoundedEnds)
    m_rounding.factor = settings.R4RoundedBulge;
  else if (IsCornerStyle(m_rounding.style))
    m_rounding.factor = settings.R4FilletBulge;
  WarnIfRefused();
}

// Only warns: the command goes on, and OnPointInput tests again before it builds anything.
void CRoundedRectCommand::WarnIfRefused() const {
  const QString refusal = RoundingRefusal(CurrentRounding());
  if (!refusal.isEmpty())
    WarnPointRefused(refusal);
}

// Joins the command's own style and factor with the radius settings as they are now, so a change
// made in the "MU" menu counts at once.
CRoundedRectCommand::Rounding CRoundedRectCommand::CurrentRounding() const {
  Rounding rounding = m_rounding;
  rounding.useFixedRadius = GetSettingValues()->R4UseFixedRadius != 0;
  rounding.fixedRadius = GetSettingValues()->R4Radius;
  return rounding;
}

// Stores the style as the next run's default, then loads the factor that belongs to it.
void CRoundedRectCommand::SetStyle(int style) {
  m_rounding.style = style;
  GetSettingValues()->R4Mode = style;
  LoadFactor();
}

QString CRoundedRectCommand::GetTitle() const {
  return QStringLiteral("Rounded Rectangle (3-point)");
}

// The pending option letters choose the text: "M" is the style menu, "MU" the radius entry, and
// otherwise the step decides.
QString CRoundedRectCommand::GetPrompt() const {
  const Settings& settings = *GetSettingValues();
  if (m_optionLetters == QLatin1String("M")) {
    QString menu =
        QStringLiteral("[S]quare.corners   [R]ounded.ends   [F]illeted.corners   [C]hamfered.corners");
    if (IsCornerStyle(m_rounding.style))
      menu += QStringLiteral("   [U]se.fixed.radius(%1/%2)")
                  .arg(OnOffBlankText(settings.R4UseFixedRadius), DistanceToText(settings.R4Radius, true));
    return menu;
  }
  if (m_optionLetters == QLatin1String("MU"))
    return QStringLiteral("Enter R4 Radius (%1)> %2")
        .arg(DistanceToText(settings.R4Radius, true), GetInputText());
  const QString prompt = m_step == 0   ? QStringLiteral("Enter 1st baseline point > ")
                         : m_step == 1 ? QStringLiteral("Enter 2nd baseline point > ")
                                       : QStringLiteral("Enter corner point> ");
  return prompt + GetInputText();
}

QString CRoundedRectCommand::GetOptionLine() const {
  if (m_optionLetters == QLatin1String("MU"))
    return QStringLiteral("[RET]=accept  -  length of side : %1")
        .arg(DistanceToText(PointDistance(m_first, m_second), true));
  if (!m_optionLetters.isEmpty())
    return {};
  const Settings& settings = *GetSettingValues();
  const QString mode = QString::fromLatin1(kModeNames[size_t(m_rounding.style)]);
  QString line;
  if (settings.R4UseFixedRadius != 0) {
    line =
        QStringLiteral("Radius: %1  --  [M]ode(%2/Fixed)").arg(DistanceToText(settings.R4Radius, true), mode);
  } else {
    // A factor of 0 draws square corners, so the radius shown is 0 and not the one left from an
    // earlier shape.
    const double radius = m_rounding.factor == 0.0 ? 0.0 : m_filletRadius;
    // The percentage is taken of the largest wheel factor: factor 5 shows as 25.0%.
    line = QStringLiteral("[Alt+Wheel].=_%1% %2 factor / Radius: %3  --  [M]ode(%4)")
               .arg(FormatFixed(m_rounding.factor * 100.0 / kMaxFactor, 1),
                    QString::fromLatin1(kFactorWords[size_t(m_rounding.style)]), DistanceToText(radius, true),
                    mode);
  }
  // Enter's square is offered only when there is a baseline length to use as its height.
  if (m_step == 2 && m_baseLength != 0.0)
    line = QStringLiteral("[RET].=_%1.square    %2").arg(DistanceToText(m_baseLength, true), line);
  return line;
}

// The current properties are loaded first because the prototype line takes its layer, color, width
// and linetype from them, and every piece copies the prototype.
void CRoundedRectCommand::BuildCurrentShape() {
  LoadCurrentProperties();
  const CLine prototype(m_first, m_second, GetLayer(), GetColor(), GetWidth(), GetLinetype());
  m_shape = BuildShape(m_first, m_second, m_corner, CurrentRounding(), prototype, m_filletRadius);
}

// XOR drawing erases by drawing the same thing again, so m_shape must stay unchanged between the
// two calls. It keeps ownership of the pieces; the array only gets their raw pointers.
void CRoundedRectCommand::XorDrawCornerShape() {
  CDrawObjectPtrArray objects;
  for (const auto& piece : m_shape)
    objects.Add(piece.get());
  XorDrawObjects(objects, CFTransform());
}

// Steps 0 and 1 take the baseline and step 2 the corner. Only an accepted corner ends the command.
CCommandResult CRoundedRectCommand::OnPointInput(const CFPoint& point) {
  if (m_step == 0) {
    NextStep();
    TakeFirstPoint(point);
    return {};
  }
  EraseRubberBand();
  if (m_step == 1) {
    NextStep();
    TakeSecondPoint(point, PointDistance(m_first, point));
    return {};
  }
  // The clicked point is projected first, so the shape is built from the corner that belongs to
  // this baseline.
  m_corner = ProjectCorner(m_first, m_second, point);
  // Settings that give no rounding refuse the point; the wheel or the style
  // menu can still put them right.
  const QString refusal = RoundingRefusal(CurrentRounding());
  // Returning without NextStep keeps the command at the corner step with its baseline.
  if (!refusal.isEmpty()) {
    WarnPointRefused(refusal);
    return {};
  }
  BuildCurrentShape();
  // All pieces go into one change, committed after the last is added. Their ownership moves along,
  // leaving null pointers in m_shape, which is why it is cleared.
  DrawingTransaction change = BeginChange(kUndoAdd);
  for (auto& piece : m_shape)
    change.Add(std::move(piece));
  m_shape.clear();
  change.Commit();
  SetCurrentLayer(GetLayer());
  NextStep();
  return CCommandResult(CCommandResult::kDone);
}

// Turns a height into a corner point on the cursor's side of the baseline.
CFPoint CRoundedRectCommand::CornerForHeight(double height) const {
  // A macro has no cursor: its heights go to the left of the baseline.
  const bool right =
      !GetMacroProcessor().IsActive() && PointBelowLine(m_first, m_second, GetEntryCursorPoint(), 0.0);
  return CornerAtHeight(m_first, m_second, height, right);
}

// During the radius entry every character is left to the text input, so an "M" or Enter there does
// not act as a command key.
bool CRoundedRectCommand::OnChar(unsigned character) {
  if (m_optionLetters == QLatin1String("MU"))
    return false;
  const QChar c(char16_t(character & 0xffff));
  // The style letters act as typed.
  if ((m_optionLetters.isEmpty() && c.toUpper() == QLatin1Char('M')) ||
      m_optionLetters == QLatin1String("M")) {
    OnTextInput(QString(c));
    return true;
  }
  // Enter has this meaning only with no text typed; otherwise it must end the typed entry.
  if (m_step == 2 && m_optionLetters.isEmpty() && GetInputText().isEmpty() && IsEnterChar(c)) {
    // Enter makes a square on the cursor's side.
    const CFPoint corner = CornerForHeight(m_baseLength);
    PostPointInput(corner.x, corner.y, false);
    return true;
  }
  return false;
}

// Returns true even without Alt, so the wheel event counts as handled.
bool CRoundedRectCommand::OnWheelModifier(const WheelInput& wheel) {
  // Only Alt steps the factor; the other modifiers neither pan nor free the cursor here.
  if (!wheel.alt)
    return true;
  // The old shape is erased before the factor changes, while it can still be drawn the same way.
  EraseRubberBand();
  Settings& settings = *GetSettingValues();
  // A wheel step switches the fixed radius off, since the factor would have no effect on the
  // corners beside it.
  settings.R4UseFixedRadius = 0;
  // The limits also mend a stored factor that was refused: from 25 a step either way gives 20.
  m_rounding.factor = std::clamp(m_rounding.factor + (wheel.delta > 0 ? 1.0 : -1.0), 0.0, kMaxFactor);
  if (m_rounding.style == kRoundedEnds)
    settings.R4RoundedBulge = m_rounding.factor;
  else if (IsCornerStyle(m_rounding.style))
    settings.R4FilletBulge = m_rounding.factor;
  // Replays the last mouse move so the new factor shows without the cursor moving.
  ReplayMouseMove();
  return true;
}

// Handles the letter typed behind "M". The style letters leave the menu altogether, while "U"
// stays inside it.
bool CRoundedRectCommand::OnStyleMenu(const QString& text) {
  EraseRubberBand();
  const QChar letter = GetOptionChar(m_optionLetters, text);
  if (letter == QLatin1Char('U')) {
    Settings& settings = *GetSettingValues();
    // Switched on, the letters stay at "MU", which makes OnTextInput read the next text as a
    // radius.
    ToggleFlagValue(settings.R4UseFixedRadius);
    // Switched on, the radius is asked for; switched off, the menu stays.
    if (settings.R4UseFixedRadius == 0)
      BackOutOption(text, false);
    return true;
  }
  if (letter == QLatin1Char('S'))
    SetStyle(kSquareCorners);
  else if (letter == QLatin1Char('R'))
    SetStyle(kRoundedEnds);
  else if (letter == QLatin1Char('F'))
    SetStyle(kFilletedCorners);
  else if (letter == QLatin1Char('C'))
    SetStyle(kChamferedCorners);
  // Backs out twice, once for the style letter and once for the "M" before it.
  BackOutOption(text, false);
  BackOutOption(text, false);
  ReplayMouseMove();
  return true;
}

// Numbers typed with no option pending are handled first; everything else goes through the option
// letters, from the main prompt to "M" and on to "MU".
bool CRoundedRectCommand::OnTextInput(const QString& input) {
  // Typed points, and at the corner step a height, as "R3" takes them.
  const QString typed = input.trimmed();
  if (m_optionLetters.isEmpty() && !typed.isEmpty() && IsDigitsOr(typed, QStringLiteral("-,."))) {
    bool isNumber = false;
    const double height = ParseCNumber(typed, &isNumber);
    // A single number is a height only at the corner step. At the baseline steps, or when the text
    // isn't one number, the base class takes it.
    if (m_step == 2 && isNumber) {
      const CFPoint corner = CornerForHeight(height);
      PostPointInput(corner.x, corner.y, false);
      return true;
    }
    return CCommand::OnTextInput(input);
  }
  QString text = input;
  const int hasText = BeginTextInput(text);
  // Empty text counts as Enter. Both helpers run before the letters are looked at, so Escape and
  // Enter work the same in every menu.
  if (EscapeCancelsOrBacksOut(IsEscapeTyped()) || EnterEndsOrBacksOut(IsEnterTyped() || hasText == 0))
    return true;
  if (m_optionLetters.isEmpty()) {
    GetOptionChar(m_optionLetters, text);
  } else if (m_optionLetters == QLatin1String("M")) {
    OnStyleMenu(text);
  } else if (m_optionLetters == QLatin1String("MU")) {
    Settings& settings = *GetSettingValues();
    // Parsed into a copy, so a refused or unreadable entry leaves the stored radius alone. Zero is
    // accepted, a negative radius is not.
    double radius = settings.R4Radius;
    if (GetDistanceInput(text, radius) == 1) {
      if (radius < 0.0)
        WarnPointRefused(QStringLiteral("R4Radius cannot be negative - it stays %1")
                             .arg(DistanceToText(settings.R4Radius, true)));
      else
        settings.R4Radius = radius;
    }
    // Leaves the radius entry whether or not the value was taken.
    BackOutOption(text, false);
  }
  EndTextInput(text, 1);
  return true;
}

// The row refers to the class by its run-time class, which IMPLEMENT_SERIAL at the top defines.
constexpr CommandRow kRoundedRectCommandsRows[] = {
    WithMenu({"R4", CommandIds::kR4, RUNTIME_CLASS(CRoundedRectCommand), "Rounded Rectangle", "Draw", 8},
             {FrameMenu::kDraw, 2, 30, "Rounded Rectangle"}),
};
COMMAND_FAMILY(RoundedRectCommands, CommandSet::kMain, kRoundedRectCommandsRows)
