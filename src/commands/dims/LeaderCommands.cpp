// The two leader commands and their preview.
#include "commands/dims/LeaderCommands.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandChars.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/dims/LinDimCommands.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "drawing/CUndoManager.h"
#include "entities/CLeader.h"
#include "entities/DrawObjectArray.h"
#include "commands/CMacroProcessor.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

IMPLEMENT_SERIAL(CLeaderCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CLeader2Command, CCommand, 1, ClassCategory::plain);

namespace {

constexpr unsigned kObjectLengthTimer = 2;
constexpr int kObjectLengthDelayMs = 50;
constexpr double kShoulderStub = 20.0;

const char* const kLeaderPositionWords[] = {"Mid.Top", "Low.Top",    "Upper.Top",
                                            "Mid.Box", "Mid.Bottom", "Low.Bottom"};

DimSettings& LeaderRecord() {
  return GetSettingValues()->DimSettingsRecord;
}

void LeaderXorDraw(CCommand& command, CDrawObject* object) {
  CDrawObjectPtrArray objects;
  objects.Add(object);
  command.XorDrawObjects(objects, CFTransform());
}

// A leader for the command's points with a fresh copy of the settings.
void UpdateLeader(CCommand& command, std::unique_ptr<CLeader>& leader, const std::vector<CFPoint>& points,
                  const DimSettings& settings, const QString& text) {
  // Fewer points than before: the vertex array only grows, so start anew.
  if (leader && leader->GetVertexCount() > int(points.size()))
    leader.reset();
  if (!leader) {
    leader = std::make_unique<CLeader>();
    leader->SetDocument(command.GetDocument());
  }
  leader->SetWidth(command.GetWidth());
  leader->SetLayer(GetLayerForNewDims(*GetSettingValues()));
  for (int i = 0; i < int(points.size()); ++i)
    leader->SetVertex(i, points[size_t(i)]);
  leader->SetDimSettings(settings);
  leader->SetText(text);
}

// Hands a complete leader to the drawing in one undo level; an incomplete
// one (no text, fewer than two vertices) is dropped.
void AddLeader(CCommand& command, std::unique_ptr<CLeader>& leader) {
  if (!leader || !leader->IsComplete()) {
    leader.reset();
    return;
  }
  DrawingTransaction change = command.BeginChange(kUndoAdd);
  change.Add(std::move(leader));
  change.Commit();
  command.CloseEditScope();
  command.SetCurrentLayer(command.GetLayer());
}

}  // namespace

// ---- "LE"

CLeaderCommand::CLeaderCommand() {
  LoadCurrentProperties();
}

CLeaderCommand::~CLeaderCommand() = default;

QString CLeaderCommand::GetPrompt() const {
  switch (m_step) {
    case 0:
      return QStringLiteral("Enter Leader text> ") + GetInputText();
    case 1:
      return QStringLiteral("Enter arrow point> ");
    case 2:
      return QStringLiteral("Enter shoulder start> ");
    default:
      return QStringLiteral("Flip shoulder text - enter point> ");
  }
}

QString CLeaderCommand::GetOptionLine() const {
  if (IsLayerHidden(GetLayerForNewDims(*GetSettingValues())))
    return QStringLiteral("[!!!Warning!!! Dimension Layer is Hidden.]");
  return {};
}

bool CLeaderCommand::OnTextInput(const QString& text) {
  if (text.size() == 1 && IsEscapeChar(text.at(0)))
    return false;
  if (GetInputStep() != 0)
    return CCommand::OnTextInput(text);
  QString entry = text.trimmed();
  QString value;
  // A leader without text is never added, so an empty line asks again.
  if (entry.isEmpty() || GetStringInput(entry, value) == 0 || value.isEmpty()) {
    ShowNotFoundWarning(QStringLiteral("Must first enter Leader text."));
    return true;
  }
  m_text = value;
  AcceptInput(0);
  SetStep(1);
  m_inputStep = 1;
  return true;
}

void CLeaderCommand::BuildPreview() {
  DimSettings settings = LeaderRecord();
  settings.LeaderEntityOption = 0;
  settings.LeaderTextJust = 'L';
  settings.LeaderTextVerticalPosition = 0;
  UpdateLeader(*this, m_preview, {m_arrow, m_shoulder, m_flip}, settings, m_text);
}

void CLeaderCommand::DrawPreview() {
  BuildPreview();
  LeaderXorDraw(*this, m_preview.get());
  m_shown = true;
}

void CLeaderCommand::EraseRubberBand() {
  if (m_shown && m_preview)
    LeaderXorDraw(*this, m_preview.get());
  m_shown = false;
}

void CLeaderCommand::TrackAfterPoint(const CFPoint& point) {
  if (IsMacroStarted())
    OnMouseMove(0, point);
  else
    ReplayMouseMove();
}

CCommandResult CLeaderCommand::OnPointInput(const CFPoint& point) {
  switch (m_step) {
    case 0:
      ShowNotFoundWarning(QStringLiteral("Must first enter Leader text."));
      return {};
    case 1:
      m_arrow = m_shoulder = m_flip = point;
      NextStep();
      TrackAfterPoint(point);
      return {};
    case 2:
      m_shoulder = m_flip = point;
      NextStep();
      TrackAfterPoint(point);
      return {};
    default:
      m_flip = point;
      if (!m_noCommit) {
        EraseRubberBand();
        BuildPreview();
        AddLeader(*this, m_preview);
      }
      return CCommandResult(CCommandResult::kDone);
  }
}

void CLeaderCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step == 2) {
    EraseRubberBand();
    m_shoulder = m_flip = point;
    // The stub points away from the arrow; straight above it, to the right.
    m_flip.x += m_arrow.x <= m_shoulder.x ? kShoulderStub : -kShoulderStub;
    DrawPreview();
  } else if (m_step == 3) {
    EraseRubberBand();
    m_flip = point;
    DrawPreview();
  }
}

void CLeaderCommand::OnCancel() {
  EraseRubberBand();
  m_preview.reset();
  CCommand::OnCancel();
}

bool CLeaderCommand::OnWheelModifier(const WheelInput& wheel) {
  return CLinDimCommand::OnDimWheel(*this, wheel);
}

// ---- "LD" and ".LDOL"

CLeader2Command::CLeader2Command() {
  LoadCurrentProperties();
}

CLeader2Command::~CLeader2Command() = default;

bool CLeader2Command::Start() {
  m_completed = false;
  m_text.clear();
  m_line.clear();
  m_savedPosition = LeaderRecord().LeaderTextVerticalPosition;
  m_savedJust = LeaderRecord().LeaderTextJust;
  m_area = -1;
  return false;
}

bool CLeader2Command::IsObjectLength() const {
  return GetCommandId() == CommandIds::kDotLDOL;
}

QString CLeader2Command::GetTitle() const {
  const QString title = IsObjectLength() ? QStringLiteral("Object Length / Area") : QStringLiteral("Leader2");
  if (m_step >= 2)
    return title;
  static const char* const kKinds[] = {"Line", "Polyline", "Curve"};
  const int kind = LeaderRecord().LeaderEntityOption;
  const QString word = kind >= 0 && kind <= 2 ? QString::fromLatin1(kKinds[kind]) : QString();
  return QStringLiteral("%1   -  [%2]").arg(title, word);
}

QString CLeader2Command::GetPrompt() const {
  switch (m_step) {
    case 0:
      return QStringLiteral("Enter arrow point> ");
    case 1:
      return QStringLiteral("Enter next point> ");
    case 2:
      return QStringLiteral("Flip shoulder text - enter point> ");
    default:
      return QStringLiteral("Enter Leader text> ") + m_line;
  }
}

QString CLeader2Command::GetOptionLine() const {
  const DimSettings& record = LeaderRecord();
  const auto choice = [](const char* text, bool on) {
    return on ? QStringLiteral("{%1}").arg(QLatin1String(text)) : QString::fromLatin1(text);
  };
  const QString kindLine = QStringLiteral("%1   %2   %3")
                               .arg(choice("[L]ine", record.LeaderEntityOption == 0),
                                    choice("[P]olyline", record.LeaderEntityOption == 1),
                                    choice("[C]urve", record.LeaderEntityOption == 2));
  switch (m_step) {
    case 0:
      return kindLine;
    case 1:
      return record.LeaderEntityOption > 0 ? QStringLiteral("[PU]=complete") : kindLine;
    case 2:
      return {};
    default: {
      const auto on = [](bool value) { return value ? QStringLiteral("ON") : QStringLiteral("off"); };
      const int position = record.LeaderTextVerticalPosition;
      QString line = QStringLiteral("<*<* [ESC:]=Complete  -  Left:[%1]  Center:[%2]  Right:[%3]  /")
                         .arg(on(record.LeaderTextJust == 'L'), on(record.LeaderTextJust == 'C'),
                              on(record.LeaderTextJust == 'R'));
      for (int i = 0; i < 6; ++i)
        line += QStringLiteral("%1%2:[%3]")
                    .arg(i == 0 ? QStringLiteral("  ") : QStringLiteral("   "),
                         QLatin1String(kLeaderPositionWords[i]), on(position == i));
      return line;
    }
  }
}

void CLeader2Command::BuildPreview() {
  DimSettings settings = LeaderRecord();
  if (!m_shoulder)
    settings.ShoulderLength = 0.0;
  UpdateLeader(*this, m_preview, m_points, settings, m_text);
}

void CLeader2Command::DrawPreview() {
  if (m_points.empty())
    return;
  BuildPreview();
  LeaderXorDraw(*this, m_preview.get());
  m_shown = true;
}

void CLeader2Command::EraseRubberBand() {
  if (m_shown && m_preview)
    LeaderXorDraw(*this, m_preview.get());
  m_shown = false;
}

CCommandResult CLeader2Command::OnPointInput(const CFPoint& point) {
  switch (m_step) {
    case 0:
      m_points = {point, point};
      NextStep();
      break;
    case 1:
      EraseRubberBand();
      m_points.back() = point;
      m_points.push_back(point);
      if (LeaderRecord().LeaderEntityOption == 0) {
        m_shoulder = true;
        NextStep();
      }
      break;
    case 2:
      EraseRubberBand();
      m_points.back() = point;
      NextStep();
      if (IsObjectLength()) {
        m_text = GetSettingValues()->PendingText;
        StartTimer(kObjectLengthTimer, kObjectLengthDelayMs);
      }
      DrawPreview();
      break;
    default:
      break;
  }
  m_inputStep = m_step;
  return {};
}

void CLeader2Command::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step == 1 || m_step == 2) {
    EraseRubberBand();
    m_points.back() = point;
    DrawPreview();
  } else if (m_step == 3 && !m_shown) {
    DrawPreview();
  }
}

void CLeader2Command::PenUp() {
  if (m_step != 1) {
    Complete();
    return;
  }
  EraseRubberBand();
  m_shoulder = true;
  // The rubber end goes on as the flip point.
  SetStep(2);
  m_inputStep = 2;
}

bool CLeader2Command::OnCmdMsg(quint32 commandId) {
  if (commandId != CommandIds::kPU)
    return false;
  PenUp();
  return true;
}

bool CLeader2Command::OnDoubleClick(const CFPoint& /*point*/) {
  if (LeaderRecord().LeaderEntityOption <= 0 || m_points.empty())
    return false;
  PenUp();
  return true;
}

void CLeader2Command::OnCommandTimer(unsigned id) {
  if (id == kObjectLengthTimer)
    PenUp();
}

void CLeader2Command::Complete() {
  if (!m_completed) {
    m_completed = true;
    EndCommand();
  }
}

bool CLeader2Command::OnTextInput(const QString& text) {
  if (GetInputStep() != 3)
    return CCommand::OnTextInput(text);
  if (text.size() == 1 && IsEscapeChar(text.at(0))) {
    Complete();
    return true;
  }
  // A whole line (from a macro) closes the current line of the text.
  if (!m_text.isEmpty()) {
    EraseRubberBand();
    m_text += QLatin1Char('\r');
    m_line.clear();
    DrawPreview();
  }
  return true;
}

bool CLeader2Command::OnChar(unsigned character) {
  const QChar c(character);
  if (m_step == 0) {
    const QChar upper = c.toUpper();
    const int kind = upper == u'L' ? 0 : upper == u'P' ? 1 : upper == u'C' ? 2 : -1;
    if (kind < 0)
      return false;
    LeaderRecord().LeaderEntityOption = kind;
    return true;
  }
  if (GetInputStep() != 3)
    return false;
  EraseRubberBand();
  if (IsEscapeChar(c)) {
    Complete();
    return true;
  }
  if (IsBackspaceChar(c)) {
    if (!m_text.isEmpty())
      m_text.chop(1);
    if (!m_line.isEmpty())
      m_line.chop(1);
    if (m_line.isEmpty()) {
      // Back at the end of the line before.
      while (m_text.endsWith(QLatin1Char('\r')))
        m_text.chop(1);
      m_line = m_text.mid(m_text.lastIndexOf(QLatin1Char('\r')) + 1);
    }
    DrawPreview();
    return false;
  }
  const bool macro = IsMacroStarted() && GetMacroProcessor().IsActive();
  if (macro && c == u'~' && m_text.isEmpty()) {
    // The macro waits while the user types the text.
    SetMacroContinue(0);
    return true;
  }
  if (m_completed)
    return true;
  QChar typed = c;
  if (macro && c == u'!' && m_text.endsWith(QLatin1Char('\r')))
    typed = QLatin1Char('\r');
  if (IsEnterChar(typed)) {
    m_text += QLatin1Char('\r');
    m_line.clear();
  } else {
    m_text += typed;
    m_line += typed;
  }
  DrawPreview();
  ResetPromptCaret(true);
  return true;
}

bool CLeader2Command::ApplyChoiceWord(const QString& word) {
  DimSettings& record = LeaderRecord();
  for (int i = 0; i < 6; ++i) {
    if (word == QLatin1String(kLeaderPositionWords[i])) {
      record.LeaderTextVerticalPosition = i;
      return true;
    }
  }
  if (word == QLatin1String("Left") || word == QLatin1String("Center") || word == QLatin1String("Right")) {
    record.LeaderTextJust = word.at(0).toLatin1();
    return true;
  }
  if (word == QLatin1String("ESCAPE")) {
    OnChar(0x1b);
    return true;
  }
  return false;
}

void CLeader2Command::OnFrameMouseMove(const QString& word, int area) {
  DimSettings& record = LeaderRecord();
  if (area == 3 && m_area != 3) {
    m_savedPosition = record.LeaderTextVerticalPosition;
    m_savedJust = record.LeaderTextJust;
  } else if (area == 3 && word != m_lastWord) {
    EraseRubberBand();
    ApplyChoiceWord(word);
    m_lastWord = word;
    ReplayMouseMove();
  } else if (area != 3 && m_area == 3) {
    EraseRubberBand();
    record.LeaderTextVerticalPosition = m_savedPosition;
    record.LeaderTextJust = m_savedJust;
    m_lastWord.clear();
    ReplayMouseMove();
  }
  m_area = area;
}

void CLeader2Command::OnFrameClick(const QString& word) {
  EraseRubberBand();
  ApplyChoiceWord(word);
  ReplayMouseMove();
  m_savedPosition = LeaderRecord().LeaderTextVerticalPosition;
  m_savedJust = LeaderRecord().LeaderTextJust;
}

void CLeader2Command::OnFinish() {
  EraseRubberBand();
  if (!m_points.empty()) {
    BuildPreview();
    AddLeader(*this, m_preview);
  }
  m_preview.reset();
  ResumeMacro();
  CCommand::OnFinish();
}

void CLeader2Command::OnCancel() {
  EraseRubberBand();
  m_preview.reset();
  CCommand::OnCancel();
}

bool CLeader2Command::OnWheelModifier(const WheelInput& wheel) {
  return CLinDimCommand::OnDimWheel(*this, wheel);
}

constexpr CommandRow kLeaderCommandsRows[] = {
    WithMenu({"LE", CommandIds::kLE, RUNTIME_CLASS(CLeaderCommand), "Leader", "Dimension"},
             {FrameMenu::kDimension, 1, 130, "Lea&der"}),
    WithMenu({"LD", CommandIds::kLD, RUNTIME_CLASS(CLeader2Command), "Leader 2", "Dimension"},
             {FrameMenu::kDimension, 1, 140, "Leader &2"}),
    {".LDOL", CommandIds::kDotLDOL, RUNTIME_CLASS(CLeader2Command)},
};
COMMAND_FAMILY(LeaderCommands, CommandSet::kMain, kLeaderCommandsRows)
