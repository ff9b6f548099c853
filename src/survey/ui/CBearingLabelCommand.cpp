#include "survey/ui/CBearingLabelCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/CommandChars.h"
#include "commands/CommandRows.h"
#include "commands/edit/ObjectPick.h"
#include "config/CConfiguration.h"
#include "config/Warnings.h"
#include "entities/CArc.h"
#include "entities/CDrawObject.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFTransform.h"
#include "platform/RuntimeClass.h"
#include "survey/BearingSegmentLabel.h"
#include "survey/BearingSettings.h"
#include "util/CommandIds.h"
#include "util/InputState.h"

#include <cmath>

IMPLEMENT_SERIAL(CBearingLabelCommand, CCommand, 1, ClassCategory::plain);

namespace {

double TextHeight() { return GetSettingValues()->TextSettingsRecord.CharSize.cy; }

// Nearest point of the segment p1-p2 to the point.
CFPoint FootOnSegment(const CFPoint& p1, const CFPoint& p2, const CFPoint& point) {
  const double dx = p2.x - p1.x;
  const double dy = p2.y - p1.y;
  const double squared = dx * dx + dy * dy;
  if (squared == 0.0)
    return p1;
  const double t = std::clamp(((point.x - p1.x) * dx + (point.y - p1.y) * dy) / squared, 0.0, 1.0);
  return CFPoint(p1.x + t * dx, p1.y + t * dy);
}

}  // namespace

CBearingLabelCommand::CBearingLabelCommand() = default;
CBearingLabelCommand::~CBearingLabelCommand() = default;

bool CBearingLabelCommand::Start() {
  m_texts.clear();
  m_arc = false;
  m_drawn = false;
  m_formatPrompt = false;
  return false;
}

QString CBearingLabelCommand::GetTitle() const {
  QString title = QStringLiteral("Bearing Label");
  if (GetStep() == 1 && !m_arc && !m_texts.empty()) {
    title += QStringLiteral("    /    ") + m_texts.front()->GetText();
    if (LabelFactorApplies(false))
      title += QStringLiteral(" / [Warning - conversion factor < %1 > applied to distance]")
                   .arg(QString::number(GetSettingValues()->BearingConversionFactor, 'f', 16));
  }
  return title;
}

QString CBearingLabelCommand::GetPrompt() const {
  if (m_formatPrompt)
    return QStringLiteral(
               "Label.Formats:.[1].Bear-Dist/   [2].Dist/   [3].Bear/   [4].Bear/Dist   [5].Dist/Bear   "
               "[6]./Bear-Dist   [7]./Dist   [8]./Bear   [9].Bear.<split>.Dist >") +
           GetInputText();
  const QString prompt = GetStep() == 0 ? QStringLiteral("Select Line or Arc object to label (pick will show direction) > ")
                                        : QStringLiteral("Select label placement point> ");
  return prompt + GetInputText();
}

QString CBearingLabelCommand::GetOptionLine() const {
  if (m_formatPrompt)
    return {};
  if (GetStep() == 0)
    return QStringLiteral("[L]abel.format(%1)").arg(GetBearingLabelFormatName());
  QString line;
  if (!m_arc)
    line += QStringLiteral("[F]lip.direction   /   ");
  line += m_ctrl ? QStringLiteral("[<Ctrl+Scroll>] to rotate text 90\u00B0")
                 : QStringLiteral("-- press [<Ctrl>] key to float text");
  return line;
}

bool CBearingLabelCommand::PickObject(const CFPoint& point) {
  CDrawObject* object = PickObjectAt(*this, point, {EntityType::kLine, EntityType::kArc});
  if (object == nullptr)
    return false;
  m_arc = object->GetTypeCode() == EntityType::kArc;
  CFPoint a = object->Vertex(0);
  CFPoint b = object->Vertex(m_arc ? 2 : 1);
  if (m_arc) {
    CArc* arc = static_cast<CArc*>(object);
    double start = 0.0;
    double sweep = 0.0;
    arc->GetArcData(m_centre, m_radius, start, sweep);
    double chord = 0.0;
    arc->GetCurveData(m_curve.delta, m_curve.radius, m_curve.length, m_curve.tangent, chord);
  }
  // The reading direction runs toward the end nearer the pick.
  if (PointDistance(point, a) < PointDistance(point, b))
    std::swap(a, b);
  m_p1 = a;
  m_p2 = b;
  m_curve.p1 = a;
  m_curve.p2 = b;
  m_approached = false;
  return true;
}

void CBearingLabelCommand::FlipDirection() {
  std::swap(m_p1, m_p2);
  std::swap(m_curve.p1, m_curve.p2);
  EraseRubberBand();
  LayoutLabel();
  DrawPreview();
}

CCommandResult CBearingLabelCommand::OnPointInput(const CFPoint& point) {
  if (GetStep() == 0) {
    if (!PickObject(point)) {
      ShowNotFoundWarning(QStringLiteral("Line or Arc not found, please try again."));
      SetStep(0);
      return {};
    }
    m_cursor = CFPoint((m_p1.x + m_p2.x) / 2.0, (m_p1.y + m_p2.y) / 2.0);
    LayoutLabel();
    SetStep(1);
    return {};
  }
  EraseRubberBand();
  m_cursor = point;
  LayoutLabel();
  if (!m_texts.empty()) {
    CDrawObjectArray placed;
    for (std::unique_ptr<CTextLine>& text : m_texts)
      placed.Add(std::move(text));
    DrawingTransaction change = BeginChange(kUndoAdd);
    change.Add(placed);
    change.Commit();
    CloseEditScope();
  }
  m_texts.clear();
  SetStep(0);
  return {};
}

void CBearingLabelCommand::OnMouseMove(unsigned flags, const CFPoint& point) {
  if (GetStep() != 1)
    return;
  m_ctrl = (flags & MK_CONTROL) != 0;
  EraseRubberBand();
  m_cursor = point;
  LayoutLabel();
  DrawPreview();
}

void CBearingLabelCommand::EraseRubberBand() {
  // Drawn a second time in exclusive-or, the preview goes.
  if (m_drawn)
    DrawPreview();
  m_drawn = false;
}

void CBearingLabelCommand::DrawPreview() {
  CDrawObjectPtrArray objects;
  GetPreviewObjects(objects);
  XorDrawObjects(objects, GetIdentityMatrix());
  m_drawn = !m_drawn;
}

bool CBearingLabelCommand::OnChar(unsigned character) {
  const QChar c{char16_t(character)};
  if (GetStep() == 1 && !m_arc && c.toUpper() == QLatin1Char('F') && GetInputText().isEmpty()) {
    FlipDirection();
    return true;
  }
  if (GetStep() == 0 && GetInputText().isEmpty() && c.toUpper() == QLatin1Char('L')) {
    m_formatPrompt = true;
    UpdatePromptBar(kPromptBar, {});
    UpdatePromptBar(kOptionBar, {});
    return true;
  }
  if (m_formatPrompt) {
    // A digit picks the format; any other key leaves it as it was.
    m_formatPrompt = false;
    SetLabelFormatByKey(c);
    UpdatePromptBar(kPromptBar, {});
    UpdatePromptBar(kOptionBar, {});
    return true;
  }
  return false;
}

void CBearingLabelCommand::GetPreviewObjects(CDrawObjectPtrArray& objects) {
  for (const std::unique_ptr<CTextLine>& text : m_texts)
    objects.Add(text.get());
}

std::unique_ptr<CTextLine> CBearingLabelCommand::MakeText(const QString& text) const {
  CConfiguration& configuration = *GetConfiguration();
  CTextSettings record = configuration.TextSettingsRecord;
  record.Layer = configuration.GetTextLayer();
  return CTextLine::CreateFromSettings(text, record);
}

void CBearingLabelCommand::LayoutLabel() {
  m_texts.clear();
  if (m_p1 == m_p2)
    return;
  const Settings& settings = *GetSettingValues();
  BearingLabelInput in;
  in.p1 = m_p1;
  in.p2 = m_p2;
  in.cursor = m_cursor;
  in.height = TextHeight();
  in.offset = settings.BearingLabelOffset;
  in.rule = settings.LabelAngleRule;
  in.ctrl = m_ctrl;
  in.arc = m_arc;
  in.curveLabel = m_arc;
  if (m_arc) {
    in.foot = m_cursor;
    in.cursorDistance = std::fabs(PointDistance(m_cursor, m_centre) - m_radius);
  } else {
    in.foot = FootOnSegment(m_p1, m_p2, m_cursor);
    in.cursorDistance = PointDistance(in.foot, m_cursor);
    const CFPoint mid((m_p1.x + m_p2.x) / 2.0, (m_p1.y + m_p2.y) / 2.0);
    if (PointDistance(in.foot, mid) <= 3.0 * in.height)
      m_approached = true;
  }
  in.approached = m_approached;
  const int top = settings.BearingTopLabelFormat;
  const int bottom = settings.BearingBottomLabelFormat;
  in.twoTextFormat = (top == 2 && bottom == 3) || (top == 3 && bottom == 2);

  QString first;
  QString second;
  if (m_arc) {
    first = BuildCurveLabelText(m_curve, false);
  } else {
    BuildBearingLabelTexts(m_p1, m_p2, first, second);
    if (first.isEmpty())
      std::swap(first, second);
    // One text line holds no TAB: the split form reads as one text here.
    first.replace(QLatin1Char('\t'), settings.BearingLabelSpaces != 0 ? QStringLiteral("   ") : QStringLiteral("  "));
  }
  const BearingLabelPlacement placed = LayoutBearingLabel(in);
  if (m_arc) {
    // One text line per label line, left-justified, level, from the cursor down.
    const QStringList lines = first.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (int i = 0; i < lines.size(); ++i) {
      std::unique_ptr<CTextLine> text = MakeText(lines[i]);
      text->SetJustification('L');
      text->SetAngle(0.0);
      text->SetVertex(0, CFPoint(placed.labelPoint.x, placed.labelPoint.y - i * 1.5 * in.height));
      m_texts.push_back(std::move(text));
    }
    return;
  }
  for (const auto& [text, point] : {std::pair{first, placed.labelPoint}, std::pair{second, placed.bottomPoint}}) {
    if (text.isEmpty())
      continue;
    std::unique_ptr<CTextLine> line = MakeText(text);
    line->SetJustification('C');
    line->SetAngle(placed.readingAngle);
    line->SetVertex(0, point);
    m_texts.push_back(std::move(line));
  }
}

constexpr CommandRow kBearingLabelCommandRows[] = {
    {"BL", CommandIds::kBL, RUNTIME_CLASS(CBearingLabelCommand), "Bearing Label Entry", "Draw", 3},
};
COMMAND_FAMILY(BearingLabelCommands, CommandSet::kMain, kBearingLabelCommandRows)
