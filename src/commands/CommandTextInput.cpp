// The frame of every text handler of a command: Enter and Escape, option
// letters and backing out of them, value picks by letter, the macro's pause
// tokens and toggles.
#include "commands/CCommand.h"

#include "commands/CCommandProcessor.h"
#include "commands/CommandChars.h"
#include "commands/CMacroProcessor.h"

namespace {

constexpr char16_t kTab = 9;
constexpr char16_t kCarriageReturn = 13;
constexpr char16_t kEscape = 27;

void DropLeading(QString& text, QChar c) {
  qsizetype count = 0;
  while (count < text.size() && text.at(count) == c)
    ++count;
  text.remove(0, count);
}

bool IsMacroPauseText(const QString& text) {
  return text == QLatin1String("~") || text == QLatin1String("@") || text == QLatin1String("@@");
}

}  // namespace

bool CCommand::IsSingleCharText(const QString& text, QChar c) {
  return text.size() == 1 && text.at(0) == c;
}

bool CCommand::IsLetterInSet(QChar letter, const QString& set) {
  return set.toUpper().contains(letter.toUpper());
}

// ---- Frame of a text handler

int CCommand::BeginTextInput(QString& text) {
  m_enterTyped = m_escapeTyped = false;
  if (text.isEmpty()) {
    m_enterTyped = true;
  } else {
    qsizetype first = 0;
    while (first < text.size() && text.at(first) == QLatin1Char(' '))
      ++first;
    if (first < text.size()) {
      if (IsEnterChar(text.at(first)))
        m_enterTyped = true;
      else if (IsEscapeChar(text.at(first)))
        m_escapeTyped = true;
    }
  }
  m_likePickPending = m_distancePickPending = m_anglePickPending = false;
  m_cursorPointTaken = false;
  m_macroFed = GetMacroProcessor().IsActive();
  if (text.isEmpty())
    return 0;
  DropLeading(text, QChar(kTab));
  DropLeading(text, QChar(kCarriageReturn));
  DropLeading(text, QChar(kEscape));
  if (text.isEmpty())
    return 0;
  // From here the handler decides when the macro goes on.
  SetMacroContinue(0);
  if (text == QLatin1String("=") && !IsPointStep())
    m_likePickPending = true;
  return 1;
}

void CCommand::EndTextInput(const QString& text, int continueFlag) {
  ResetPromptCaret(false);
  m_macroWaiting = false;
  if (IsMacroPauseText(text)) {
    // The macro hands this step to the user.
    m_macroWaiting = true;
    m_tildePause = text == QLatin1String("~");
    SetMacroContinue(0);
  } else if (text == QLatin1String("=")) {
    if (m_tildePause) {
      m_tildePause = false;
      SetMacroContinue(0);
    } else {
      // The engine keeps no like-pick answer of its own yet: the macro waits
      // for the object the user picks.
      m_macroWaiting = true;
      SetMacroContinue(0);
    }
  } else {
    m_tildePause = false;
    SetMacroContinue(continueFlag);
  }
}

void CCommand::AcceptInput(int continueFlag) {
  ResetPromptCaret(true);
  if (!m_likePickPending && !m_distancePickPending && !m_anglePickPending && !m_waitingForUser) {
    if (m_xTyped && !m_yTyped)
      continueFlag = 1;  // the y comes next, for the same step
    else
      ++m_inputStep;
  }
  SetMacroContinue(continueFlag);
}

void CCommand::ResumeMacro() {
  ResetPromptCaret(false);
  SetMacroContinue(1);
}

// ---- Option letters

QChar CCommand::GetOptionChar(QString& optionLetters, const QString& text) {
  if (text.isEmpty() || text == QLatin1String("~"))
    return QChar();
  const QChar letter = text.at(0).toUpper();
  if (!IsEnterChar(letter))
    optionLetters += letter;
  return letter;
}

void CCommand::BackOutOption(const QString& text, bool reset) {
  if (reset)
    m_likePickPending = m_distancePickPending = m_anglePickPending = false;
  if (m_likePickPending || m_distancePickPending || m_anglePickPending)
    return;
  if (text == QLatin1String("~") || m_optionLetters.isEmpty())
    return;
  if (m_resetOptionLetters) {
    ClearOptionString();
    return;
  }
  while (m_optionLetters.endsWith(QLatin1Char(' ')))
    m_optionLetters.chop(1);
  m_optionLetters.chop(1);
}

void CCommand::ClearOptionString() {
  m_optionLetters.clear();
  m_resetOptionLetters = false;
}

// ---- Value picks by letter

bool CCommand::IsPickLetterText(const QString& text) {
  if (text.isEmpty())
    return false;
  const QChar letter = text.at(0).toUpper();
  if (m_anglePickAllowed && (letter == QLatin1Char('A') || letter == QLatin1Char('V')))
    return true;
  return m_distancePickAllowed && letter == QLatin1Char('D');
}

int CCommand::OnPickLetterKey(QChar character) {
  // A macro variable such as "$DIST" is being typed.
  if (GetInputText().startsWith(QLatin1Char('$')))
    return 0;
  const QString text(character.toUpper());
  if (!IsPickLetterText(text))
    return 0;
  OnTextInput(text);
  return 1;
}

// ---- Enter and Escape

int CCommand::CancelIfEscape(bool escape) {
  if (!escape)
    return 0;
  PostCancelCommand();  // lets the macro go on
  return 1;
}

int CCommand::EndIfEnter(bool enter) {
  if (!enter)
    return 0;
  SetMacroContinue(1);
  EndCommand();
  return 1;
}

int CCommand::EscapeEndsOrBacksOut(bool escape) {
  if (!escape)
    return 0;
  if (m_optionLetters.isEmpty())
    EndAfterInput(QString(), 1);
  else
    BackOutOption(QString(), false);
  return 1;
}

int CCommand::EscapeCancelsOrBacksOut(bool escape) {
  if (!escape)
    return 0;
  if (m_optionLetters.isEmpty())
    return CancelIfEscape(true);
  BackOutOption(QString(), false);
  ResumeMacro();
  return 1;
}

int CCommand::EnterEndsOrBacksOut(bool enter) {
  if (!enter)
    return 0;
  if (m_optionLetters.isEmpty()) {
    EndCommand();
  } else {
    BackOutOption(QString(), false);
    ResumeMacro();
  }
  return 1;
}

int CCommand::EscapeOrEnterEnds(bool escape, bool enter) {
  if (CancelIfEscape(escape))
    return 1;
  return EndIfEnter(enter);
}

// ---- Macro tokens

int CCommand::ToggleFlag(bool& flag) {
  // A macro's "++", "--" and "??" answers need the engine's parameter reader;
  // until it exists every toggle inverts, as for a parameter left unread.
  flag = !flag;
  return 1;
}

int CCommand::ToggleFlagValue(int& value) {
  bool flag = value != 0;
  if (!ToggleFlag(flag))
    return 0;
  value = flag ? 1 : 0;
  return 1;
}

int CCommand::ToggleFlagInt(int& value) {
  bool flag = value == 1;
  const int changed = ToggleFlag(flag);
  value = flag ? 1 : 0;
  return changed;
}

int CCommand::TestAndClearMacroWait() {
  const int wasClear = m_macroWaiting ? 0 : 1;
  m_macroWaiting = false;
  return wasClear;
}
