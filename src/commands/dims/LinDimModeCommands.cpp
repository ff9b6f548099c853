// The three modes of the linear dimension commands: one dimension, a chain
// from one base point, a chain on one dimension line.
#include "commands/dims/LinDimCommands.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandChars.h"
#include "commands/CommandView.h"
#include "commands/ActiveSnapView.h"
#include "commands/CMouseInfo.h"
#include "config/Settings.h"
#include "drawing/CUndoManager.h"
#include "entities/CLinDim.h"
#include "entities/DrawObjectArray.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "commands/CMacroProcessor.h"
#include "util/EntityTypeCodes.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CLinDimModeCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CLinDimSingleCommand, CLinDimModeCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CLinDimCumulativeCommand, CLinDimModeCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CLinDimPartitionedCommand, CLinDimModeCommand, 1, ClassCategory::plain);

namespace {

constexpr double kCoincident = 0.00001;

QString DirectionWord(int direction) {
  switch (direction) {
    case LinearAlignment::kHorizontal:
      return QStringLiteral("Horizontal");
    case LinearAlignment::kVertical:
      return QStringLiteral("Vertical");
    case LinearAlignment::kAtAnAngle:
      return QStringLiteral("At Angle");
    default:
      return QStringLiteral("Aligned");
  }
}

bool MacroRuns() {
  return GetMacroProcessor().IsActive();
}

// Escape reaches the text step as text: it cancels, it is no dimension text.
bool IsEscapeText(const QString& text) {
  return text.size() == 1 && text.at(0) == QChar(0x1b);
}

}  // namespace

// ---- Shared

CLinDimModeCommand::CLinDimModeCommand() = default;
CLinDimModeCommand::~CLinDimModeCommand() = default;

void CLinDimModeCommand::OnCancel() {
  EraseRubberBand();
  m_dim.reset();
  CCommand::OnCancel();
}

void CLinDimModeCommand::EraseRubberBand() {
  EraseDragImage();
}

void CLinDimModeCommand::GetPreviewObjects(CDrawObjectPtrArray& objects) {
  if (!m_dim)
    return;
  std::unique_ptr<CDrawObject> clone = m_dim->Clone();
  m_preview.reset(static_cast<CLinDim*>(clone.release()));
  objects.Add(m_preview.get());
}

bool CLinDimModeCommand::OnChar(unsigned character) {
  // "#" replaces the trailing blank marker of the template.
  if (GetInputStep() != TextStep() || character != u'#' || IsMacroStarted())
    return false;
  QString typed = GetInputText();
  if (typed.endsWith(QLatin1Char('_')))
    typed.chop(1);
  SetInputText(typed + QLatin1Char('#'), false);
  return true;
}

QString CLinDimModeCommand::GetOptionLine() const {
  if (IsLayerHidden(GetLayerForNewDims(*GetSettingValues())))
    return QStringLiteral("[!!!Warning!!! Dimension Layer is Hidden.]");
  if (m_step == TextStep())
    return QStringLiteral("Press Enter or Click to accept");
  return {};
}

QString CLinDimModeCommand::DirectionTitle(const QString& mode) const {
  return QStringLiteral("Linear Dimension - %1 / %2")
      .arg(DirectionWord(GetSettingValues()->DimSettingsRecord.DimDirection), mode);
}

QString CLinDimModeCommand::TextStepTitle() const {
  if (GetSettingValues()->DimSettingsRecord.TextTol != 0)
    return QStringLiteral("# = Tolerance Value");
  return QStringLiteral("# = %1").arg(m_dim ? m_dim->GetMeasurementText(0.0) : QString());
}

QString CLinDimModeCommand::PositionTitle() const {
  return QStringLiteral("< %1 >").arg(m_dim ? m_dim->GetMeasurementText(0.0) : QString());
}

void CLinDimModeCommand::StartDimension() {
  LoadCurrentProperties();
  m_dim = std::make_unique<CLinDim>();
  m_dim->SetDocument(GetDocument());
  m_dim->SetWidth(GetWidth());
  m_dim->SetLayer(GetLayerForNewDims(*GetSettingValues()));
}

void CLinDimModeCommand::SetVertices(std::initializer_list<int> indices, const CFPoint& point) {
  for (const int index : indices)
    UpdateDimension(index, point);
}

void CLinDimModeCommand::UpdateDimension(int index, const CFPoint& point) {
  if (!m_dim)
    return;
  m_dim->SetVertex(index, point);
  DimSettings settings = GetSettingValues()->DimSettingsRecord;
  if (IsFollower()) {
    settings.ProximityFixed = 0;
    if (m_chainDirection == LinearAlignment::kAligned || m_chainDirection == LinearAlignment::kAtAnAngle) {
      settings.DimDirection = LinearAlignment::kAtAnAngle;
      settings.DimLineAngle = m_chainAngle;
    }
  }
  m_dim->SetDimSettings(settings);
  if (index == 2 && settings.TextCentered == 0) {
    // The text slides along the dimension line with the cursor.
    if (PointDistance(m_dim->Vertex(0), m_dim->Vertex(1)) > kCoincident) {
      const DimLinePoints ends = m_dim->ComputeDimLinePoints();
      const CFPoint text = m_dim->DefaultTextPosition();
      CFPoint along;
      PolarPoint(along, text, PointDistance(ends.d1, ends.d2), PointAngle(ends.d1, ends.d2));
      CFPoint foot;
      ProjectPointOnSegment(foot, text, along, point);
      settings.TextOffsetX = foot.x - text.x;
      settings.TextOffsetY = foot.y - text.y;
      m_dim->SetDimSettings(settings);
    }
  } else if (settings.TextCentered != 0) {
    settings.TextOffsetX = 0.0;
    settings.TextOffsetY = 0.0;
    m_dim->SetDimSettings(settings);
  }
  m_inputStep = m_step;
}

void CLinDimModeCommand::PlaceDimension() {
  if (!m_dim)
    return;
  const int layer = m_dim->GetLayer();
  DrawingTransaction change = BeginChange(kUndoAdd);
  change.Add(std::move(m_dim));
  change.Commit();
  CloseEditScope();
  SetCurrentLayer(layer);
}

bool CLinDimModeCommand::SetTextFromInput(const QString& text) {
  if (!m_dim)
    return false;
  QString entry = text.trimmed();
  if (!entry.isEmpty() && GetStringInput(entry, entry) == 0)
    return false;
  m_dim->SetDimTextFromEntry(entry);
  return true;
}

void CLinDimModeCommand::FillTextTemplate() {
  if (!IsMacroStarted())
    SetInputText(QStringLiteral("#"), false);
}

void CLinDimModeCommand::ClearCommandLine() {
  if (!IsMacroStarted())
    SetInputText(QString(), false);
}

void CLinDimModeCommand::DrawDragImage() {
  if (!m_dim)
    return;
  CDrawObjectPtrArray objects;
  objects.Add(m_dim.get());
  XorDrawObjects(objects, CFTransform());
  m_dragDrawn = true;
}

void CLinDimModeCommand::EraseDragImage() {
  if (m_dragDrawn && m_dim) {
    CDrawObjectPtrArray objects;
    objects.Add(m_dim.get());
    XorDrawObjects(objects, CFTransform());
  }
  m_dragDrawn = false;
}

// ---- Single

QString CLinDimSingleCommand::GetTitle() const {
  if (m_step == 2)
    return TextStepTitle();
  if (m_step == 3)
    return PositionTitle();
  return DirectionTitle(QStringLiteral("Single"));
}

QString CLinDimSingleCommand::GetPrompt() const {
  QString prompt;
  switch (m_step) {
    case 0:
      prompt = m_quickMode ? QStringLiteral("Pick Line to dimension or snap a point> ")
                           : QStringLiteral("Enter first point> ");
      break;
    case 1:
      prompt = QStringLiteral("Enter second point> ");
      break;
    case 2:
      prompt = QStringLiteral("> ");
      break;
    default:
      prompt = QStringLiteral("Enter dimension position> ");
      break;
  }
  return prompt + GetInputText();
}

QString CLinDimSingleCommand::GetOptionLine() const {
  QString line = CLinDimModeCommand::GetOptionLine();
  if (line.isEmpty() && m_quickMode && m_step == 3)
    line = QStringLiteral(" [TAB]_to_Override_text");
  return line;
}

bool CLinDimSingleCommand::WantsCursorTracking() const {
  return m_step != 0 && !m_quickMode &&
         GetSettingValues()->DimSettingsRecord.DimDirection == LinearAlignment::kAligned;
}

void CLinDimSingleCommand::EraseRubberBand() {
  if (m_bandDrawn)
    DrawRubberLine(m_bandStart, m_bandEnd);
  m_bandDrawn = false;
  CLinDimModeCommand::EraseRubberBand();
}

bool CLinDimSingleCommand::PickLine(const CFPoint& point) {
  if (CMouseInfo* mouse = GetActiveMouseInfo(); mouse && mouse->TakeDragEnded())
    return false;
  CommandView* view = GetCommandView();
  CDrawObject* line = view ? view->FindObject(point, {EntityType::kLine}) : nullptr;
  if (!line)
    return false;
  m_bandStart = line->Vertex(0);
  m_bandEnd = line->Vertex(1);
  GetSettingValues()->DimSettingsRecord.DimDirection = LinearAlignment::kAligned;
  UpdateDimension(0, m_bandStart);
  OnPointInput(m_bandEnd);
  return true;
}

CCommandResult CLinDimSingleCommand::OnPointInput(const CFPoint& point) {
  if (m_step == 2) {
    // A click accepts the text on the command line.
    m_inputStep = 2;
    OnTextInput(IsMacroStarted() ? QStringLiteral("#") : GetInputText());
    return {};
  }
  const int step = NextStep();
  if (step == 0) {
    StartDimension();
    if (m_quickMode && PickLine(point))
      return {};
    SetVertices({0, 1, 2}, point);
    m_bandStart = m_bandEnd = point;
    DrawRubberLine(m_bandStart, m_bandEnd);
    m_bandDrawn = true;
    return {};
  }
  if (step == 1) {
    EraseRubberBand();
    SetVertices({1, 2}, point);
    SetMacroStarted(IsMacroStarted() && MacroRuns());
    m_second = point;
    if (m_quickMode) {
      SetInputText(QString(), false);
      m_step = m_inputStep = 3;
    } else {
      FillTextTemplate();
    }
    return {};
  }
  if (step == 3) {
    EraseRubberBand();
    UpdateDimension(2, point);
    PlaceDimension();
    return CCommandResult(CCommandResult::kDone);
  }
  return {};
}

void CLinDimSingleCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step == 1) {
    if (m_bandDrawn)
      DrawRubberLine(m_bandStart, m_bandEnd);
    m_bandEnd = point;
    DrawRubberLine(m_bandStart, m_bandEnd);
    m_bandDrawn = true;
  } else if (m_step == 3) {
    EraseDragImage();
    UpdateDimension(2, point);
    DrawDragImage();
  }
}

bool CLinDimSingleCommand::OnChar(unsigned character) {
  if (GetInputStep() == 3) {
    if (IsMacroStarted() && IsEscapeChar(QChar(character))) {
      OnTextInput(QStringLiteral("%1,%2").arg(QString::number(m_second.x, 'f', 7),
                                              QString::number(m_second.y, 'f', 7)));
      return true;
    }
    if (m_quickMode && IsTabChar(QChar(character))) {
      EraseRubberBand();
      SetInputText(QStringLiteral("#"), false);
      ResetPromptCaret(true);
      m_step = m_inputStep = 2;
      return true;
    }
    return false;
  }
  return CLinDimModeCommand::OnChar(character);
}

bool CLinDimSingleCommand::OnTextInput(const QString& text) {
  if (IsEscapeText(text))
    return false;
  if (GetInputStep() != 2)
    return CCommand::OnTextInput(text);
  if (!m_dim) {
    PostCancelCommand();
    return true;
  }
  if (!SetTextFromInput(text))
    return true;
  AcceptInput(0);
  ClearCommandLine();
  m_step = m_inputStep = 3;
  return true;
}

// ---- Cumulative

CLinDimCumulativeCommand::CLinDimCumulativeCommand()
    : m_proximityFixed(GetSettingValues()->DimSettingsRecord.ProximityFixed != 0) {}

QString CLinDimCumulativeCommand::GetTitle() const {
  if (m_step == 3)
    return TextStepTitle();
  return DirectionTitle(QStringLiteral("Cumulative"));
}

QString CLinDimCumulativeCommand::GetPrompt() const {
  static const char* const kPrompts[] = {"Enter first point> ", "Enter next point> ",
                                         "Enter location point> ", "> "};
  return QString::fromLatin1(kPrompts[std::clamp(m_step, 0, 3)]) + GetInputText();
}

CCommandResult CLinDimCumulativeCommand::OnPointInput(const CFPoint& point) {
  const int step = NextStep();
  switch (step) {
    case 0:
      StartDimension();
      m_base = point;
      SetVertices({0, 1, 2}, point);
      break;
    case 1:
      SetVertices({1, 2}, point);
      if (!m_first && m_proximityFixed) {
        // Followers stand one extension further out each.
        const DimSettings& record = GetSettingValues()->DimSettingsRecord;
        m_stackOffset += record.ExtOffset + record.ExtBelow;
        CFPoint location;
        RelativePolarPoint(location, m_firstLineStart, m_firstLineEnd, m_stackOffset,
                           m_otherSide ? -kPi / 2.0 : kPi / 2.0);
        UpdateDimension(2, location);
        m_step = m_inputStep = 3;
        if (!(IsMacroStarted() && MacroRuns()))
          SetInputText(QStringLiteral("#"), false);
      }
      break;
    case 2:
      EraseDragImage();
      UpdateDimension(2, point);
      SetMacroStarted(IsMacroStarted() && MacroRuns());
      FillTextTemplate();
      break;
    case 3: {
      // The drawing owns it from here; it stays valid for the rest of this step.
      const CLinDim* placed = m_dim.get();
      PlaceDimension();
      if (m_first) {
        if (placed) {
          m_chainDirection = placed->GetDimSettings().DimDirection;
          if (m_chainDirection == LinearAlignment::kAligned)
            m_chainAngle = PointAngle(placed->Vertex(0), placed->Vertex(1));
          else if (m_chainDirection == LinearAlignment::kAtAnAngle)
            m_chainAngle = placed->GetDimSettings().DimLineAngle;
          const DimLinePoints ends = placed->ComputeDimLinePoints();
          m_firstLineStart = ends.d1;
          m_firstLineEnd = ends.d2;
        }
        m_stackOffset = 0.0;
        CFPoint side;
        RelativePolarPoint(side, m_firstLineStart, m_firstLineEnd, 24.0, kPi / 2.0);
        // Text accepted with Enter brings no click: the stack then grows away
        // from the measured points.
        CFPoint chooser = point;
        if (m_textTyped && placed)
          chooser = CFPoint(2.0 * m_firstLineStart.x - placed->Vertex(0).x,
                            2.0 * m_firstLineStart.y - placed->Vertex(0).y);
        CFPoint foot;
        ProjectPointOnSegment(foot, m_firstLineStart, side, chooser);
        double turn = AngleDifference(m_firstLineStart, m_firstLineEnd, foot);
        while (turn < 0.0)
          turn += 2.0 * kPi;
        m_otherSide = turn > kPi;
      }
      m_first = false;
      StartDimension();
      SetVertices({0, 1, 2}, m_base);
      SetStep(1);
      m_inputStep = 1;
      ClearCommandLine();
      break;
    }
    default:
      break;
  }
  return {};
}

void CLinDimCumulativeCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step != 2)
    return;
  EraseDragImage();
  UpdateDimension(2, point);
  DrawDragImage();
}

bool CLinDimCumulativeCommand::OnTextInput(const QString& text) {
  if (IsEscapeText(text))
    return false;
  if (GetInputStep() != 3)
    return CCommand::OnTextInput(text);
  if (!SetTextFromInput(text))
    return true;
  m_textTyped = true;
  OnPointInput(CFPoint(0.0, 0.0));
  m_textTyped = false;
  return true;
}

// ---- Partitioned

QString CLinDimPartitionedCommand::GetTitle() const {
  if (m_step == 3)
    return TextStepTitle();
  return DirectionTitle(QStringLiteral("Partitioned"));
}

QString CLinDimPartitionedCommand::GetPrompt() const {
  static const char* const kPrompts[] = {"Enter first point> ", "Enter next point> ",
                                         "Enter dimension line position> ", "> ", "Enter next point> "};
  return QString::fromLatin1(kPrompts[std::clamp(m_step, 0, 4)]) + GetInputText();
}

CCommandResult CLinDimPartitionedCommand::OnPointInput(const CFPoint& point) {
  const int step = NextStep();
  switch (step) {
    case 0:
      StartDimension();
      SetVertices({0, 1, 2}, point);
      break;
    case 1:
      SetVertices({1, 2}, point);
      break;
    case 2:
    case 4:
      EraseDragImage();
      if (step == 2) {
        UpdateDimension(2, point);
        m_chainDirection = m_dim->GetDimSettings().DimDirection;
        if (m_chainDirection == LinearAlignment::kAligned)
          m_chainAngle = PointAngle(m_dim->Vertex(0), m_dim->Vertex(1));
        else if (m_chainDirection == LinearAlignment::kAtAnAngle)
          m_chainAngle = m_dim->GetDimSettings().DimLineAngle;
      } else {
        // Moving the end point drags the placement along; the chain keeps its line.
        const CFPoint onLine = m_dim->Vertex(2);
        UpdateDimension(1, point);
        UpdateDimension(2, onLine);
        m_step = m_inputStep = 3;
      }
      SetMacroStarted(IsMacroStarted() && MacroRuns());
      FillTextTemplate();
      break;
    case 3: {
      ClearCommandLine();
      const CFPoint end = m_dim->Vertex(1);
      const CFPoint middle = m_dim->DimLineMidpoint();
      PlaceDimension();
      m_first = false;
      StartDimension();
      SetVertices({0, 1}, end);
      UpdateDimension(2, middle);
      m_step = m_inputStep = 4;
      break;
    }
    default:
      break;
  }
  return {};
}

void CLinDimPartitionedCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step != 2 || !m_first)
    return;
  EraseDragImage();
  UpdateDimension(2, point);
  DrawDragImage();
}

bool CLinDimPartitionedCommand::OnTextInput(const QString& text) {
  if (IsEscapeText(text))
    return false;
  if (GetInputStep() != 3)
    return CCommand::OnTextInput(text);
  if (!SetTextFromInput(text))
    return true;
  OnPointInput(CFPoint(0.0, 0.0));
  return true;
}
