// The ortho settings command: letters that switch, angles that are typed.
#include "commands/snaps/OrthoSettingsCommand.h"

#include "commands/CommandChars.h"
#include "commands/ActiveSnapView.h"
#include "commands/CMouseInfo.h"
#include "commands/snaps/OrthoSettingsDialog.h"
#include "config/AngleTexts.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "geometry/ScalarMath.h"

#include <cmath>

// Reads typed input in two modes chosen by m_pending: null means an option letter, while A or G
// means an angle in degrees for that setting. OnChar forwards single keys to OnTextInput as long
// as no angle is awaited, and OnTextInput writes straight into the shared Settings, so a change
// holds at once without a confirming step. When an angle has been handled m_pending is cleared,
// which brings GetPrompt back to the option list. The dialog is the other way in, from Start or by
// Tab, and its end also ends the command.
IMPLEMENT_SERIAL(COrthoSettingsCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr char16_t kEscape = 27;

// The next move chooses the stop angle afresh.
void ResetCursorStopAngle() {
  if (CMouseInfo* mouse = GetActiveMouseInfo())
    mouse->ResetStopAngle();
}

}  // namespace

QString COrthoSettingsCommand::GetPrompt() const {
  if (m_pending == u'A')
    return QStringLiteral("Enter Ortho Stop Angle > %1").arg(GetInputText());
  if (m_pending == u'G')
    return QStringLiteral("Enter Ortho Angle > %1").arg(GetInputText());
  const Settings& c = *GetSettingValues();
  return QStringLiteral(
             "_[O]rtho.stop(%1)  stop.[A]ngle(%2) -- ortho.[M]ode(%3)  ortho.an[G]le(%4)  "
             "[T]rap.ortho(%5)")
      .arg(OnOffBlankText(c.OrthoStop), AngleToText(RadToDeg(c.OrthoStopAngle), true),
           OnOffBlankText(c.OrthoMode), AngleToText(RadToDeg(c.OrthoAngle), true),
           OnOffBlankText(c.TrapOrtho));
}

bool COrthoSettingsCommand::Start() {
  m_pending = QChar();
  if (GetSettingValues()->OrthoSettingsDlg == 0)
    return 0;
  RunOrthoSettingsDialog();
  PostCancelCommand();
  return 1;
}

void COrthoSettingsCommand::ShowDialogAndEnd() {
  RunOrthoSettingsDialog();
  PostCancelCommand();
}

// Escape is tested before the waiting check, so it also backs out of a half typed angle. While an
// angle is awaited other keys return 0 and are not taken as option letters. Tab and Enter must be
// tested before the control character check, since both lie below the space and would be dropped
// there.
bool COrthoSettingsCommand::OnChar(unsigned character) {
  const QChar c(character);
  if (c == QChar(kEscape))
    return OnTextInput(QString(c));
  if (IsWaitingForValue())
    return 0;
  if (IsTabChar(c)) {
    ShowDialogAndEnd();
    return 1;
  }
  if (IsEnterChar(c))
    return OnTextInput(QString());
  if (character < u' ')
    return 0;
  return OnTextInput(QString(c));
}

// The argument supplies the current angle as the starting value and receives the new one. It is
// left unchanged on false, and an angle read as 90 degrees comes back as about 1.5708.
bool COrthoSettingsCommand::TakeAngle(const QString& text, double& radians) {
  double degrees = RadToDeg(radians);
  if (text.trimmed().isEmpty() || GetAngleInput(text.trimmed(), degrees) != 1 || !std::isfinite(degrees))
    return false;
  radians = DegToRad(degrees);
  return true;
}

bool COrthoSettingsCommand::OnTextInput(const QString& text) {
  QString typed = text;
  BeginTextInput(typed);
  Settings& c = *GetSettingValues();
  if (m_pending.isNull()) {
    if (EscapeOrEnterEnds(IsEscapeTyped(), IsEnterTyped())) {
      EndTextInput(typed, 1);
      return 1;
    }
    // The first character decides and case does not matter, so "mode" acts like M. Empty or
    // unknown text changes nothing and the option prompt stays.
    const QChar letter = typed.isEmpty() ? QChar() : typed.at(0).toUpper();
    if (letter == u'M' || letter == u'O' || letter == u'T') {
      if (letter == u'M') {
        ToggleFlagValue(c.OrthoMode);
      } else if (letter == u'O') {
        ToggleFlagValue(c.OrthoStop);
        // Stops need ortho mode, so switching them on switches the mode on too. Switching them off
        // leaves the mode as it is.
        if (c.OrthoStop != 0)
          c.OrthoMode = 1;
      } else {
        ToggleFlagValue(c.TrapOrtho);
      }
      ResetCursorStopAngle();
    } else if (letter == u'A' || letter == u'G') {
      m_pending = letter;
      SetInputText(QString(), true);
    }
    EndTextInput(typed, 1);
    return 1;
  }
  if (IsEscapeTyped()) {
    // Inside a macro Escape ends the command; typed, it backs out of the angle.
    if (!IsMacroStarted() || !CancelIfEscape(true))
      m_pending = QChar();
    EndTextInput(typed, 1);
    return 1;
  }
  if (m_pending == u'A') {
    double angle = c.OrthoStopAngle;
    if (TakeAngle(typed, angle)) {
      // The limit below is in radians, about 0.057 degrees: 0.05 degrees is 0.00087 and is stored
      // without more, while 1 degree is 0.01745 and also turns on stops and mode.
      c.OrthoStopAngle = angle;
      // A step of 0 is stored without switching anything on.
      if (std::fabs(angle) > 0.001) {
        c.OrthoStop = 1;
        c.OrthoMode = 1;
      }
      ResetCursorStopAngle();
    }
  } else {
    double angle = c.OrthoAngle;
    if (TakeAngle(typed, angle)) {
      // Unlike the stop angle, an ortho angle of 0 also switches stops and mode on.
      SetOrthoAngle(c, angle);
      c.OrthoStop = 1;
      c.OrthoMode = 1;
      ResetCursorStopAngle();
    }
  }
  // An angle that did not read ends up here as well: the setting keeps its value and the option
  // list returns.
  m_pending = QChar();
  EndTextInput(typed, 1);
  return 1;
}
