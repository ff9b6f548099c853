// "A6": at the start step [R] fixes the radius; at the end step [A] sets the
// span and [L] the arc length, and the arc is finished at once.
#include "commands/draw/CArc6Command.h"

#include "config/LengthUnits.h"
#include "geometry/GeomConstants.h"

#include <cmath>
#include <numbers>

// Adds typed options to the inherited centre-start-end arc. OnChar turns an option letter into
// m_option, the prompt then asks for that value, and OnTextInput parses it and clears the option
// again. The stored radius acts through ConstrainStart, while span and length act through
// ConstrainEnd on the end point. Start clears them all, so no value carries over from an earlier
// run.
IMPLEMENT_SERIAL(CArc6Command, CArc2Command, 1, ClassCategory::plain);

namespace {

// In radians: a typed 0.5 degrees is about 0.0087 and counts as no span, while 1 degree is about
// 0.0175 and is used.
constexpr double kArc6SpanZero = 0.01;
constexpr double kArc6LengthZero = 0.0001;
constexpr char16_t kArc6Escape = 27;

}  // namespace

CArc6Command::CArc6Command() = default;
CArc6Command::~CArc6Command() = default;

bool CArc6Command::Start() {
  m_radius = m_length = m_span = 0.0;
  m_option = 0;
  return CArc2Command::Start();
}

QString CArc6Command::GetTitle() const {
  return QStringLiteral("Arc with Parameters");
}

QString CArc6Command::GetPrompt() const {
  switch (m_option) {
    case 'R':
      return QStringLiteral("Enter Radius value> ") + GetInputText();
    case 'L':
      return QStringLiteral("Enter Arc Length> ") + GetInputText();
    case 'A':
      return QStringLiteral("Enter Span Angle> ") + GetInputText();
    default:
      return CArc2Command::GetPrompt();
  }
}

QString CArc6Command::GetOptionLine() const {
  if (m_option != 0)
    return {};
  if (m_step == 1) {
    QString line = QStringLiteral("[R]adius");
    if (m_radius != 0.0)
      line += QStringLiteral("(%1)").arg(DistanceToText(m_radius, true));
    return line;
  }
  if (m_step == 2)
    return QStringLiteral("span [A]ngle   arc [L]ength");
  return {};
}

bool CArc6Command::OnChar(unsigned character) {
  // While a value is pending or text has been typed, the letter is left alone, so it cannot start
  // an option in the middle of an entry.
  if (m_option != 0 || !GetInputText().isEmpty())
    return false;
  const QChar letter = QChar(char16_t(character)).toUpper();
  const bool offered = (m_step == 1 && letter == QLatin1Char('R')) ||
                       (m_step == 2 && (letter == QLatin1Char('A') || letter == QLatin1Char('L')));
  if (!offered)
    return false;
  m_option = char(letter.toLatin1());
  ResetPromptCaret(true);
  return true;
}

bool CArc6Command::OnTextInput(const QString& text) {
  if (m_option == 0)
    return CArc2Command::OnTextInput(text);
  const char option = m_option;
  // Cleared before parsing, so Escape and a value that does not parse both leave the option as
  // well.
  m_option = 0;
  if (IsSingleCharText(text, QChar(kArc6Escape)))
    return true;
  QString typed = text;
  BeginTextInput(typed);
  if (option == 'R') {
    double radius = m_radius;
    if (GetDistanceInput(typed, radius) == 1)
      m_radius = radius;
  } else {
    // A value that does not parse keeps the one stored before; the arc is
    // finished at the cursor either way.
    if (option == 'L') {
      double length = m_length;
      if (GetDistanceInput(typed, length) == 1)
        m_length = std::fabs(length);
    } else {
      double degrees = m_span * 180.0 / std::numbers::pi;
      if (GetAngleInput(typed, degrees) == 1)
        m_span = degrees * std::numbers::pi / 180.0;
    }
    const CFPoint cursor = GetEntryCursorPoint();
    PostPointInput(cursor.x, cursor.y, false);
  }
  EndTextInput(typed, 1);
  return true;
}

CFPoint CArc6Command::ConstrainStart(const CFPoint& point) {
  if (!(m_radius > 0.0))
    return point;
  CFPoint start;
  // Only the direction of the pick counts: with centre (0,0), radius 10 and a pick at (3,4) the
  // start is (6,8).
  RelativePolarPoint(start, Center(), point, m_radius, 0.0);
  return start;
}

CFPoint CArc6Command::ConstrainEnd(const CFPoint& point) {
  return ApplyEndConstraint(point);
}

CFPoint CArc6Command::ApplyEndConstraint(const CFPoint& point) {
  // A span wins over a length. The end keeps the start's distance from the centre and is turned by
  // the span, the mid by half of it: 90 degrees puts the mid at 45, -90 at -45.
  if (std::fabs(m_span) >= kArc6SpanZero) {
    const double radius = PointDistance(Center(), StartPoint());
    CFPoint end;
    CFPoint mid;
    RelativePolarPoint(end, Center(), StartPoint(), radius, m_span);
    // The sign of the span, not the mouse, gives the sense.
    RelativePolarPoint(mid, Center(), StartPoint(), radius, m_span / 2.0);
    SetPreviousMid(mid);
    return end;
  }
  if (m_length >= kArc6LengthZero)
    return EndAtArcLength(m_length);
  return point;
}
