/*
 * Edits the settings used when components are placed or exploded: rotation, scale and destination
 * layer. Each command shows the current value in its prompt, reads the answer in OnTextInput and
 * writes the result to the shared settings. Rotation and scale end by replaying the last mouse
 * move, which lets a command below them redraw with the new value; the layer command also reports
 * its choice to the macro processor.
 */
#include "components/ui/ComponentSettingCommands.h"

#include "config/Settings.h"
#include "geometry/GeomConstants.h"
#include "commands/CMacroProcessor.h"

IMPLEMENT_SERIAL(CComponentRotateCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CComponentScaleCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CCompExplodeDestLayerCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr unsigned kSettingTabKey = 9;
constexpr unsigned kSettingEnterKey = 13;
constexpr unsigned kSettingEscapeKey = 27;
constexpr int kFeetUnit = 2;

}  // namespace

bool CComponentRotateCommand::Start() {
  SetAnglePickAllowed(true);
  m_redrawParent = false;
  return false;
}

QString CComponentRotateCommand::GetPrompt() const {
  // The setting is in radians, while the prompt and the typed answer are in degrees.
  return QString::asprintf("Enter Angle (%1.2lf)  > ", GetSettingValues()->ComponentRotate * kDegPerRad) +
         GetInputText();
}

bool CComponentRotateCommand::OnTextInput(const QString& typed) {
  QString text = typed;
  BeginTextInput(text);
  if (CancelIfEscape(IsEscapeTyped()))
    return true;
  Settings& settings = *GetSettingValues();
  // The current angle is the starting value, so input that supplies no number keeps it.
  double degrees = settings.ComponentRotate * kDegPerRad;
  if (GetAngleInput(text, degrees)) {
    SetComponentRotation(settings, degrees / kDegPerRad);
    if (!text.isEmpty()) {
      // The flag must be up before the replay, since OnMouseMove drops every move while it is
      // down.
      m_redrawParent = true;
      ReplayMouseMove();
    }
  }
  EndAfterInput(text, 1);
  EndTextInput(text, 1);
  return true;
}

void CComponentRotateCommand::OnMouseMove(unsigned flags, const CFPoint& point) {
  if (!m_redrawParent)
    return;
  // Lowered before forwarding, so one accepted angle passes on one move.
  m_redrawParent = false;
  // The command below shows the new angle at once.
  if (CCommand* parent = GetParentCommand())
    parent->OnMouseMove(flags, point);
}

bool CComponentScaleCommand::Start() {
  // X and Y are collected in this copy; the settings change only after the Y step, so an escape at
  // either step leaves them alone.
  m_scale = GetComponentScale(*GetSettingValues());
  SetDistancePickAllowed(true);
  return false;
}

QString CComponentScaleCommand::GetPrompt() const {
  if (GetInputStep() == 0)
    return QString::asprintf("Enter Scale X (%1.4lf) > ", m_scale.cx) + GetInputText();
  return QString::asprintf("Enter Scale Y (%1.4lf) > ", m_scale.cy) + GetInputText();
}

bool CComponentScaleCommand::OnTextInput(const QString& typed) {
  QString text = typed;
  BeginTextInput(text);
  if (IsEscapeTyped())
    return false;
  while (!text.isEmpty() && text.back().isSpace())
    text.chop(1);
  // A scale is a plain number, not a length: a foot mark means nothing.
  Settings& settings = *GetSettingValues();
  // With feet as the unit, "2'" is read as 2.
  if (settings.Unit == kFeetUnit && text.endsWith(u'\''))
    text.remove(u'\'');
  if (GetInputStep() == 0) {
    double value = m_scale.cx;
    const bool taken = GetNonZeroInput(text, value) != 0;
    if (taken || IsEnterTyped()) {
      // Zero is never stored, because a zero factor would flatten the component; the old factor
      // stays.
      if (value != 0.0) {
        // From 1 by 1, typing 2 gives 2 by 2, and the Y prompt then offers 2.0000. A bare Enter
        // keeps both factors, so an uneven pair survives.
        m_scale.cx = value;
        // One factor typed sets both.
        if (!IsEnterTyped())
          m_scale.cy = value;
      }
      AcceptInput(1);
    }
    EndTextInput(text, 1);
    return true;
  }
  double value = m_scale.cy;
  GetNonZeroInput(text, value);
  if (value != 0.0)
    m_scale.cy = value;
  SetComponentScale(settings, m_scale);
  ReplayMouseMove();
  EndAfterInput(text, 1);
  EndTextInput(text, 1);
  return true;
}

namespace {

// 0 Original, 1 Current, 2 Placement.
int ExplodeDestination() {
  return GetSettingValues()->ExplodeDestinationLayer;
}

}  // namespace

QString CCompExplodeDestLayerCommand::GetPrompt() const {
  // The order must match the stored numbers 0, 1 and 2, since the index picks the option to
  // highlight.
  const char* const items[] = {"[O]riginal", "[C]urrent", "[P]lacement"};
  QString options;
  for (int i = 0; i < 3; ++i) {
    const QString item = QString::fromLatin1(items[i]);
    options += QStringLiteral("   ") + (i == ExplodeDestination() ? HighlightOption(item) : item);
  }
  return options + QStringLiteral(" > ") + GetInputText();
}

bool CCompExplodeDestLayerCommand::OnChar(unsigned character) {
  if (character == kSettingEscapeKey)
    return false;
  // These keys count as an empty answer, which keeps the current choice.
  if (character == kSettingTabKey || character == kSettingEnterKey || character == u'!')
    return OnTextInput(QString());
  // One key press is the whole answer.
  return OnTextInput(QString(QChar(char16_t(character)).toUpper()));
}

bool CCompExplodeDestLayerCommand::OnTextInput(const QString& typed) {
  QString text = typed;
  if (BeginTextInput(text) == 0) {
    if (IsEscapeTyped())
      return false;
    // Macros see the choice counted from 1: Original is 1, Current 2 and Placement 3.
    GetMacroProcessor().SetValueInt(ExplodeDestination() + 1);
    EndCommand();
    return true;
  }
  const QChar letter = text.at(0).toUpper();
  int destination = -1;
  if (letter == u'O')
    destination = 0;
  else if (letter == u'C')
    destination = 1;
  else if (letter == u'P')
    destination = 2;
  // An unknown letter changes nothing and leaves the command waiting for another.
  if (destination < 0) {
    EndTextInput(text, 0);
    return true;
  }
  GetSettingValues()->ExplodeDestinationLayer = destination;
  GetMacroProcessor().SetValueInt(destination + 1);
  EndAfterInput(text, 1);
  EndTextInput(text, 1);
  return true;
}
