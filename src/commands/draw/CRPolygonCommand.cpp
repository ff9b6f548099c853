/*
 * Turns a side count, a construction letter and two or three points into the separate lines of a
 * regular polygon. Typed text passes through TakeText until the first point is due. From then on
 * OnPointInput and OnMouseMove set m_a, m_b and m_s, and PlaceLines moves the same CLine objects
 * to the corners that Vertices computes. The preview is drawn in exclusive-or, so EraseRubberBand
 * has to run before the points or lines change. The last point moves the lines into one
 * transaction. Start changes a shared setting that the destructor puts back.
 */
#include "commands/draw/CRPolygonCommand.h"

#include "app/DrawingTransaction.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "entities/CLine.h"
#include "geometry/CFTransform.h"
#include "util/NumberText.h"

#include <QLocale>

#include <cmath>
#include <numbers>

IMPLEMENT_SERIAL(CRPolygonCommand, CCommand, 1, ClassCategory::plain);

namespace {
constexpr int kFewestPolygonSides = 3;
constexpr int kMostPolygonSides = 999;
constexpr unsigned kPolygonEscapeChar = 27;
}  // namespace

// Example for the centre construction with four sides, a = (0,0), b = (1,0), not inscribed: half
// is 45 degrees, radius is 1 / cos 45 = 1.414 and the first angle is 45 degrees. The first corner
// is then (1,1) and the last (1,-1), with b halfway between them. Inscribed, the radius is 1 and
// the first corner lands on b. Fewer than three sides give an empty list.
std::vector<CFPoint> CRPolygonCommand::Vertices(int sides, bool sideConstruction, bool inscribe,
                                                const CFPoint& a, const CFPoint& b, const CFPoint& s) {
  std::vector<CFPoint> corners;
  if (sides < kFewestPolygonSides)
    return corners;
  const double step = 2.0 * std::numbers::pi / sides;
  const double half = step / 2.0;
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length = std::hypot(dx, dy);
  if (!sideConstruction) {
    const double start = std::atan2(dy, dx);
    const double radius = inscribe ? length : length / std::cos(half);
    const double offset = inscribe ? 0.0 : half;
    for (int k = 0; k < sides; ++k) {
      const double angle = start + offset + k * step;
      corners.emplace_back(a.x + radius * std::cos(angle), a.y + radius * std::sin(angle));
    }
    return corners;
  }
  // Example with four sides, a = (0,0), b = (2,0) and s above: circumradius is 1 / sin 45 = 1.414,
  // apothem 1 and centre (1,1). The first angle is -135 degrees, so corner 0 is a and corner 1 is
  // b. With s below, the centre is (1,-1), the first angle 135 degrees, and b comes out as the
  // last corner.
  const double circumradius = (length / 2.0) / std::sin(half);
  const double apothem = circumradius * std::cos(half);
  const CFPoint mid((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
  // A zero-length side has no normal; the zero vector avoids the division and lets the polygon
  // collapse onto a.
  const CFPoint left = length > 0.0 ? CFPoint(-dy / length, dx / length) : CFPoint(0.0, 0.0);
  const double side = (left.x * (s.x - mid.x) + left.y * (s.y - mid.y)) > 0.0 ? 1.0 : -1.0;
  const CFPoint centre(mid.x + side * apothem * left.x, mid.y + side * apothem * left.y);
  const double start = std::atan2(a.y - centre.y, a.x - centre.x);
  for (int k = 0; k < sides; ++k) {
    const double angle = start + k * step;
    corners.emplace_back(centre.x + circumradius * std::cos(angle),
                         centre.y + circumradius * std::sin(angle));
  }
  // Sine and cosine leave rounding in the first corner, so the picked point is put back exactly.
  corners.front() = a;
  return corners;
}

bool CRPolygonCommand::Start() {
  Settings& settings = *GetSettingValues();
  m_sides = settings.PolygonSides;
  m_savedShowDragImage = settings.ShowDragImage;
  settings.ShowDragImage = 1;
  m_construction = settings.PolygonCenter == 'S' ? 'S' : 'C';
  // Tells the destructor that the saved value is real; without Start it would write the initial 0
  // over the setting.
  m_started = true;
  return 0;
}

CRPolygonCommand::~CRPolygonCommand() {
  if (!m_started)
    return;
  Settings& settings = *GetSettingValues();
  settings.PolygonCenter = m_construction;
  settings.ShowDragImage = m_savedShowDragImage;
}

// The erase redraws the lines still held in m_lines, so it comes before they are cleared.
void CRPolygonCommand::OnCancel() {
  EraseRubberBand();
  m_lines.clear();
  CCommand::OnCancel();
}

QString CRPolygonCommand::GetTitle() const {
  return QStringLiteral("Regular Polygon");
}

QString CRPolygonCommand::GetPrompt() const {
  QString prompt;
  switch (m_inputStep) {
    case kSidesStep:
      return QStringLiteral(" Enter number of sides (%1)> %2").arg(m_sides).arg(GetInputText());
    case kConstructionStep:
    case kFirstPointStep:
      prompt = IsSideConstruction() ? QStringLiteral(" Enter start of side> ")
                                    : QStringLiteral(" Enter center of polygon> ");
      break;
    case kSecondPointStep:
      prompt = IsSideConstruction() ? QStringLiteral(" Enter end of side> ")
                                    : QStringLiteral(" Enter corner point of polygon> ");
      break;
    default:
      prompt = QStringLiteral(" Pick side> ");
      break;
  }
  return prompt + GetInputText();
}

QString CRPolygonCommand::GetOptionLine() const {
  const QString inscribe = OnOffBlankText(GetSettingValues()->PolygonInscribe);
  if (m_inputStep == kConstructionStep)
    return (IsSideConstruction()
                ? QStringLiteral("_[C]enter.construction  (.[S]ide.construction.)  --..[I]nscribe(%1)")
                : QStringLiteral("(.[C]enter_construction.)  [S]ide.construction --..[I]nscribe(%1)"))
        .arg(inscribe);
  if (m_inputStep == kSecondPointStep && !IsSideConstruction())
    return QStringLiteral("  [I]nscribe(%1)").arg(inscribe);
  return {};
}

void CRPolygonCommand::PlaceLines() {
  LoadCurrentProperties();
  // An empty list means the first point: a and b coincide, so the lines start with zero length and
  // later calls just move their ends.
  if (m_lines.empty()) {
    for (int k = 0; k < m_sides; ++k)
      m_lines.push_back(std::make_unique<CLine>(m_a, m_b, GetLayer(), GetColor(), GetWidth(), GetLinetype()));
    return;
  }
  const std::vector<CFPoint> corners =
      Vertices(m_sides, IsSideConstruction(), GetSettingValues()->PolygonInscribe != 0, m_a, m_b, m_s);
  if (corners.size() != m_lines.size())
    return;
  for (size_t k = 0; k < corners.size(); ++k) {
    m_lines[k]->SetVertex(0, corners[k]);
    m_lines[k]->SetVertex(1, corners[(k + 1) % corners.size()]);
  }
}

void CRPolygonCommand::DrawPreview() {
  if (!IsSideConstruction())
    DrawRubberLine(m_a, m_b);
  CDrawObjectPtrArray lines;
  for (const auto& line : m_lines)
    lines.Add(line.get());
  XorDrawObjects(lines, CFTransform());
  m_drawn = true;
}

void CRPolygonCommand::EraseRubberBand() {
  if (!m_drawn)
    return;
  m_drawn = false;
  // Drawing the same lines again in exclusive-or takes them off. DrawPreview sets m_drawn, so it
  // is cleared once more afterwards.
  DrawPreview();
  m_drawn = false;
}

CCommandResult CRPolygonCommand::OnPointInput(const CFPoint& point) {
  // A point given at one of the two typed steps counts as the first point, with the side count and
  // construction as they stand.
  if (!m_pointGiven || m_inputStep < kSecondPointStep) {
    m_pointGiven = true;
    m_a = m_b = m_s = point;
    m_lines.clear();
    PlaceLines();
    DrawPreview();
    m_inputStep = kSecondPointStep;
    NextStep();
    return {};
  }
  if (m_inputStep == kSecondPointStep && IsSideConstruction()) {
    EraseRubberBand();
    m_b = m_s = point;
    PlaceLines();
    DrawPreview();
    m_inputStep = kSidePointStep;
    NextStep();
    return {};
  }
  EraseRubberBand();
  if (IsSideConstruction())
    m_s = point;
  else
    m_b = point;
  PlaceLines();
  DrawingTransaction change = BeginChange(kUndoAdd);
  for (auto& line : m_lines)
    change.Add(std::move(line));
  // The moves left null pointers behind, which PlaceLines and DrawPreview would otherwise follow.
  m_lines.clear();
  change.Commit();
  SetCurrentLayer(GetLayer());
  ++m_inputStep;
  return CCommandResult(CCommandResult::kDone);
}

void CRPolygonCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (!m_pointGiven || m_inputStep < kSecondPointStep)
    return;
  EraseRubberBand();
  if (m_inputStep == kSidePointStep) {
    m_s = point;
  } else {
    m_b = point;
    if (IsSideConstruction()) {
      // Before the side is picked the polygon previews on the left of a-b.
      m_s = CFPoint(m_a.x - (m_b.y - m_a.y), m_a.y + (m_b.x - m_a.x));
    }
  }
  PlaceLines();
  DrawPreview();
}

bool CRPolygonCommand::OnChar(unsigned character) {
  if (m_inputStep == kConstructionStep && GetInputText().isEmpty() && character != kPolygonEscapeChar) {
    // The construction letters act without Enter.
    OnTextInput(character == '\r' || character == '\n' ? QString() : QString(QChar(character)));
    return true;
  }
  if (m_inputStep == kSecondPointStep && !IsSideConstruction() && GetInputText().isEmpty() &&
      QChar(character).toUpper() == QLatin1Char('I')) {
    EraseRubberBand();
    ToggleFlagValue(GetSettingValues()->PolygonInscribe);
    PlaceLines();
    DrawPreview();
    return true;
  }
  return false;
}

void CRPolygonCommand::TakeText(const QString& text) {
  const QString word = text.trimmed().toUpper();
  if (m_inputStep == kSidesStep) {
    int sides = m_sides;
    if (!word.isEmpty()) {
      bool isNumber = false;
      sides = ParseCInteger(word, &isNumber);
      if (!isNumber) {
        RefuseTypedInput(QStringLiteral("Invalid number: %1").arg(text.trimmed()));
        return;
      }
    }
    // Empty input is checked too, since the count then comes from m_sides, which Start read from
    // the settings.
    if (sides < kFewestPolygonSides || sides > kMostPolygonSides) {
      RefuseTypedInput(QStringLiteral("Number of sides must be from %1 to %2: %3")
                           .arg(kFewestPolygonSides)
                           .arg(kMostPolygonSides)
                           .arg(sides));
      return;
    }
    m_sides = sides;
    GetSettingValues()->PolygonSides = sides;
    m_inputStep = kConstructionStep;
    return;
  }
  // The step stays, so a construction letter can still follow.
  if (word == QLatin1String("I")) {
    ToggleFlagValue(GetSettingValues()->PolygonInscribe);
    return;
  }
  if (word == QLatin1String("C") || word == QLatin1String("S"))
    m_construction = word.at(0).toLatin1();
  // Any other text, empty included, keeps the construction and goes on to the first point.
  m_inputStep = kFirstPointStep;
}

bool CRPolygonCommand::OnTextInput(const QString& text) {
  // Escape at the typed steps ends the command as it does at the point steps.
  if (m_inputStep >= kFirstPointStep || text.startsWith(QChar(kPolygonEscapeChar)))
    return CCommand::OnTextInput(text);
  TakeText(text);
  return 1;
}
