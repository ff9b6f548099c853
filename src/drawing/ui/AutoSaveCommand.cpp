// The auto-save settings and incremental-save commands.
#include "drawing/ui/AutoSaveCommand.h"

#include "config/Settings.h"
#include "drawing/ui/FileSettingsDialogs.h"
#include "platform/MessageBoxService.h"

IMPLEMENT_SERIAL(CAutoSaveCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CVersionControlCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr unsigned kAutoSaveEscapeKey = 27;
constexpr unsigned kAutoSaveEnterKey = 13;
constexpr int kMaxMinutes = 60;
constexpr int kMaxRange = 999;

QString YesNo(int flag) {
  return flag ? QStringLiteral("Yes") : QStringLiteral("No");
}

}  // namespace

bool CAutoSaveCommand::Start() {
  m_mode = kMain;
  return false;
}

QString CAutoSaveCommand::GetPrompt() const {
  const Settings& c = *GetSettingValues();
  switch (m_mode) {
    case kMinutes:
      return QStringLiteral("Enter number of Minutes between Auto Saves (%1)> %2").arg(c.AutoSaveMinutes).arg(GetInputText());
    case kRange:
      return QStringLiteral("Enter Incremental Range (%1)> %2").arg(c.AutoSaveIncrementalRange).arg(GetInputText());
    case kMain:
      break;
  }
  return QStringLiteral("_[E]nable.Auto.Save(%1)   [M]inutes(%2)   [I]ncremental.naming(%3)   [R]ecycle.range(%4)")
      .arg(YesNo(c.AutoSave))
      .arg(c.AutoSaveMinutes)
      .arg(YesNo(c.AutoSaveIncremental))
      .arg(c.AutoSaveIncrementalRange);
}

QString CAutoSaveCommand::GetOptionLine() const {
  switch (m_mode) {
    case kMain:
      return QStringLiteral("[RET]=accept --...In[C]remental.Save.Options");
    case kRange:
      return QStringLiteral("Incremental Saves: Filename-001.zqd, Filename-002, ... Filename-00n");
    case kMinutes:
      break;
  }
  return {};
}

bool CAutoSaveCommand::OnChar(unsigned character) {
  // Numbers are typed out on the command line; letters choose at once.
  if (m_mode != kMain || character == kAutoSaveEnterKey || character == kAutoSaveEscapeKey)
    return false;
  OnTextInput(QString(QChar(char16_t(character)).toUpper()));
  return true;
}

bool CAutoSaveCommand::OnTextInput(const QString& text) {
  QString typed = text;
  const bool empty = BeginTextInput(typed) == 0;
  Settings& c = *GetSettingValues();
  if (m_mode == kMain) {
    if (empty) {
      if (!CancelIfEscape(IsEscapeTyped()))
        EndCommand();
      return true;
    }
    switch (typed.trimmed().at(0).toUpper().unicode()) {
      case 'E':
        c.AutoSave = c.AutoSave ? 0 : 1;
        break;
      case 'I':
        c.AutoSaveIncremental = c.AutoSaveIncremental ? 0 : 1;
        break;
      case 'M':
        m_mode = kMinutes;
        break;
      case 'R':
        m_mode = kRange;
        break;
      case 'C': {
        CVersionControlDlg dialog(GetDocument());
        dialog.exec();
        break;
      }
      default:
        break;
    }
    EndTextInput(text, 1);
    return true;
  }
  if (empty) {
    // Enter keeps the value; Escape goes back to the main prompt.
    m_mode = kMain;
    return true;
  }
  int value = 0;
  if (GetIntInput(typed, value) == 0) {
    EndTextInput(text, 0);
    return true;
  }
  const int limit = m_mode == kMinutes ? kMaxMinutes : kMaxRange;
  if (value < 1 || value > limit) {
    tv::MessageBox(QStringLiteral("Please enter a number from 1 to %1.").arg(limit), MB_OK | MB_ICONEXCLAMATION);
    EndTextInput(text, 0);
    return true;
  }
  if (m_mode == kMinutes)
    c.AutoSaveMinutes = value;
  else
    c.AutoSaveIncrementalRange = value;
  m_mode = kMain;
  EndTextInput(text, 1);
  return true;
}

bool CVersionControlCommand::Start() {
  CVersionControlDlg dialog(GetDocument());
  dialog.exec();
  return true;
}
