// "UP" stores a universal point under an index; "SU" hands a stored one on.
#include "commands/snaps/UniversalPointCommands.h"

#include "commands/PickListDialogs.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"

#include <cmath>

// Stores points in the macro engine under a one-digit index and hands them to a command that waits
// for a point. Storing runs in two steps: OnTextInput accepts an index, then OnPointInput writes
// the point under it. Jumping only chooses an index and posts the stored point from OnFinish. Both
// go through GetDefinedUniversalPoint to tell a set point from an unset one.
IMPLEMENT_SERIAL(CUniversalPointCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CJumpToPointCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr int kLastIndex = CMacroProcessor::kUniversalPointCount - 1;

// A line of the pick list ("3: 1.0, 2.0") stands for its index.
QString CutListLine(const QString& text) {
  return text.size() > 1 && text.at(1) == QLatin1Char(':') ? text.left(1) : text;
}

bool IsDigitKey(unsigned character) {
  return character >= '0' && character <= '9';
}

QString IndexPrompt(const QString& typed) {
  return QStringLiteral("Enter Point Index (0 - 9) > ") + typed;
}

}  // namespace

// On false, point keeps its former value. A slot is unset only when both coordinates hold the
// marker; a point with just one of them equal to it still counts as defined.
bool GetDefinedUniversalPoint(int index, CFPoint& point) {
  if (index < 0 || index > kLastIndex)
    return false;
  const CFPoint stored = GetMacroProcessor().GetUniversalPoint(index);
  if (stored.x == CMacroProcessor::kUnsetUniversal && stored.y == CMacroProcessor::kUnsetUniversal)
    return false;
  if (!std::isfinite(stored.x) || !std::isfinite(stored.y))
    return false;
  point = stored;
  return true;
}

// ---- UP

bool CUniversalPointCommand::Start() {
  m_index = 0;
  GetMacroProcessor().SetEntryStatus(0);
  ShowListDialog(CommandListDialogs::kJumpPoint);
  return false;
}

QString CUniversalPointCommand::GetTitle() const {
  return m_inputStep == 0 ? QStringLiteral("Universal Point")
                          : QStringLiteral("Universal Point (%1)").arg(m_index);
}

QString CUniversalPointCommand::GetPrompt() const {
  if (m_inputStep == 0)
    return IndexPrompt(GetInputText());
  return QStringLiteral("Enter Point> ") + GetInputText();
}

// A digit is taken as the whole index at once, without Enter. In the second step digits belong to
// the coordinates and are left to the input line.
bool CUniversalPointCommand::OnChar(unsigned character) {
  if (m_inputStep != 0 || !IsDigitKey(character))
    return false;
  return OnTextInput(QString(QChar(char16_t(character))));
}

bool CUniversalPointCommand::OnTextInput(const QString& typed) {
  ListDialogs().CloseListDialogs();
  QString text = typed;
  const int state = BeginTextInput(text);
  if (IsEscapeTyped())
    return false;
  CMacroProcessor& macro = GetMacroProcessor();
  if (m_inputStep == 0) {
    int index = m_index;
    // A state of 0 is an empty Enter, which here chooses nothing and leads to the list being shown
    // again.
    const bool read = state != 0 && GetIntInput(CutListLine(text), index) != 0;
    if (read && (index < 0 || index > kLastIndex))
      RefuseOutOfRange(CutListLine(text), 0, kLastIndex);
    if (read && index >= 0 && index <= kLastIndex) {
      m_index = index;
      CFPoint stored;
      // The order of the tests decides who is asked: an undefined point is accepted at once, a
      // running macro overwrites without a question, and only an interactive user sees the box.
      // Answering No leaves the step at 0.
      if (!GetDefinedUniversalPoint(index, stored) || macro.IsActive() ||
          ShowMessageBox(QStringLiteral("This universal point already defined. Overwrite?"), MB_YESNO) ==
              IDYES)
        AcceptInput(1);
    }
    // Still step 0 means that no index was accepted: it was unreadable, out of range or refused in
    // the box.
    if (m_inputStep == 0)
      ShowListDialog(CommandListDialogs::kJumpPoint);  // asked again
    UpdatePromptBar(kTitleBar, QString());
    EndTextInput(text, 1);
    return true;
  }
  if (state == 0) {
    // Enter: nothing is stored; the point is reported to the macro.
    macro.SetValueInt(m_index);
    CFPoint stored;
    // For a defined index 3 the macro receives the string "3" and the point; for an undefined one,
    // "undefined" and a default point. The integer value is the index in both cases.
    if (GetDefinedUniversalPoint(m_index, stored)) {
      macro.SetStringResult(QString::number(m_index));
      macro.SetLastPoint(stored);
    } else {
      macro.SetStringResult(QStringLiteral("undefined"));
      macro.SetLastPoint(CFPoint());
    }
    EndAfterInput(text, 1);
    return true;
  }
  ParsePoint(text);
  EndTextInput(text, 1);
  return true;
}

CCommandResult CUniversalPointCommand::OnPointInput(const CFPoint& point) {
  if (m_inputStep == 0)
    return {};  // no index yet
  GetMacroProcessor().SetUniversalPoint(m_index, point);
  GetMacroProcessor().SetLastPoint(point);
  EndAfterInput(QString(), 1);
  return CCommandResult(CCommandResult::kDone);
}

// ---- SU

bool CJumpToPointCommand::Start() {
  m_index = 0;
  // Stays false until a valid index is given, so that OnFinish can tell a choice from any other
  // way of ending.
  m_chosen = false;
  ShowListDialog(CommandListDialogs::kJumpPoint);
  return false;
}

QString CJumpToPointCommand::GetPrompt() const {
  return IndexPrompt(GetInputText());
}

bool CJumpToPointCommand::OnChar(unsigned character) {
  if (!IsDigitKey(character))
    return false;
  return OnTextInput(QString(QChar(char16_t(character))));
}

bool CJumpToPointCommand::OnTextInput(const QString& typed) {
  ListDialogs().CloseListDialogs();
  QString text = typed;
  const int state = BeginTextInput(text);
  if (IsEscapeTyped())
    return false;
  // An empty Enter or an unreadable text leaves m_chosen false and the command open. Unlike the
  // storing command, this one does not show the list again.
  int index = m_index;
  const bool read = state != 0 && GetIntInput(CutListLine(text), index) != 0;
  if (read && (index < 0 || index > kLastIndex))
    RefuseOutOfRange(CutListLine(text), 0, kLastIndex);
  if (read && index >= 0 && index <= kLastIndex) {
    m_index = index;
    m_chosen = true;
    EndAfterInput(text, 1);
    return true;
  }
  EndTextInput(text, 1);
  return true;
}

void CJumpToPointCommand::OnFinish() {
  // The base class finishes first. An undefined point only raises the warning, so the command
  // below gets no point and goes on waiting.
  CCommand::OnFinish();
  if (!m_chosen)
    return;
  CFPoint point;
  if (!GetDefinedUniversalPoint(m_index, point)) {
    ShowNotFoundWarning(QStringLiteral("Universal Point is Undefined"));
    return;
  }
  // Posted: it reaches the command below once this one is gone.
  PostPointInput(point.x, point.y, false);
}
