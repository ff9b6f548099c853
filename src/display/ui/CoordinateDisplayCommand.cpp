// The coordinate display command: its options are settings, taken at once.
#include "display/ui/CoordinateDisplayCommand.h"

#include "config/Settings.h"
#include "config/ValueText.h"
#include "commands/CMacroProcessor.h"

IMPLEMENT_SERIAL(CDisplayCoordsCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr int kRelative = 0;
constexpr int kAbsolute = 1;
constexpr int kBasepoint = 2;

// The $VAL of a manual entry mode: 1 absolute, 2 relative, 3 basepoint.
int ModeValue(int mode) {
  switch (mode) {
    case kAbsolute:
      return 1;
    case kRelative:
      return 2;
    case kBasepoint:
      return 3;
    default:
      return 0;
  }
}

QString ModeText(int mode) {
  switch (mode) {
    case kAbsolute:
      return QStringLiteral("ABS");
    case kRelative:
      return QStringLiteral("REL");
    case kBasepoint:
      return QStringLiteral("BAS");
    default:
      return {};
  }
}

}  // namespace

bool CDisplayCoordsCommand::Start() {
  m_manualEntry = false;
  return false;
}

QString CDisplayCoordsCommand::GetPrompt() const {
  const Settings& c = *GetSettingValues();
  if (m_manualEntry) {
    const struct {
      const char* item;
      int mode;
    } items[] = {{"[A]bsolute", kAbsolute}, {"[R]elative", kRelative}, {"[B]asepoint", kBasepoint}};
    QString list;
    for (const auto& entry : items) {
      const QString item = QString::fromLatin1(entry.item);
      list += (c.ManualEntryMode == entry.mode ? HighlightOption(item) : item) + QStringLiteral("   ");
    }
    return QStringLiteral("_%1 >").arg(list);
  }
  const QString survey =
      GetShowSurveyCommands()
          ? QStringLiteral("_[N]orthing/Easting(%1) ").arg(OnOffBlankText(c.DisplayCoordNorthingEasting))
          : QString();
  const QString style = !c.DisplayCoordCartesian        ? QStringLiteral("polar")
                        : c.DisplayCoordNorthingEasting ? QStringLiteral("y,x")
                                                        : QStringLiteral("x,y");
  return QStringLiteral(
             "%1_[C]oordinates(%2)  [A]bsolute(%3)  [R]elative(%4)  [B]asepoint(%5)  "
             "[M]anual.entry.mode(%6) > %7")
      .arg(survey, style, OnOffBlankText(c.DisplayCoordMode == kAbsolute),
           OnOffBlankText(c.DisplayCoordMode == kRelative), OnOffBlankText(c.DisplayCoordMode == kBasepoint),
           ModeText(c.ManualEntryMode), GetInputText());
}

bool CDisplayCoordsCommand::OnChar(unsigned character) {
  // Every key is an answer of its own: Enter an empty one.
  if (character == '\r' || character == '\n')
    return OnTextInput(QString());
  return OnTextInput(QString(QChar(char16_t(character))));
}

bool CDisplayCoordsCommand::OnTextInput(const QString& typed) {
  QString text = typed;
  const int state = BeginTextInput(text);
  if (CancelIfEscape(IsEscapeTyped()))
    return true;
  Settings& c = *GetSettingValues();
  CMacroProcessor& macro = GetMacroProcessor();
  if (state == 0) {
    if (m_manualEntry) {
      if (const int value = ModeValue(c.ManualEntryMode))
        macro.SetValueInt(value);
      m_manualEntry = false;
    } else {
      EndAfterInput(text, 1);
    }
    UpdatePromptBar(kPromptBar, QString());
    EndTextInput(text, 1);
    return true;
  }
  QChar letter = text.at(0).toUpper();
  if (letter == QLatin1Char('$')) {
    // A macro variable's value: 1 stands for A, 2 for R and 3 for B.
    int value = 0;
    if (GetIntInput(text, value) != 0 && value >= 1 && value <= 3)
      letter = QLatin1Char("ARB"[value - 1]);
  }
  if (m_manualEntry) {
    const struct {
      char letter;
      int mode;
    } modes[] = {{'A', kAbsolute}, {'B', kBasepoint}, {'R', kRelative}};
    for (const auto& entry : modes) {
      if (letter == QLatin1Char(entry.letter)) {
        SetManualEntryMode(c, entry.mode);
        macro.SetValueInt(ModeValue(entry.mode));
      }
    }
    m_manualEntry = false;
  } else {
    bool scratch = false;
    switch (letter.unicode()) {
      case 'A':
        ToggleFlag(scratch);
        c.DisplayCoordMode = kAbsolute;
        break;
      case 'R':
        ToggleFlag(scratch);
        c.DisplayCoordMode = kRelative;
        break;
      case 'B':
        ToggleFlag(scratch);
        c.DisplayCoordMode = kBasepoint;
        break;
      case 'C':
        ToggleFlagValue(c.DisplayCoordCartesian);
        break;
      case 'N':
        if (GetShowSurveyCommands()) {
          ToggleFlagValue(c.DisplayCoordNorthingEasting);
          if (c.DisplayCoordNorthingEasting) {
            c.DisplayCoordMode = kAbsolute;
            c.DisplayCoordCartesian = 1;
          }
        }
        break;
      case 'M':
        m_manualEntry = true;
        break;
      default:
        break;
    }
    c.SetModifiedFlag(c.MarkModifiedOnChange);
  }
  UpdatePromptBar(kPromptBar, QString());
  EndTextInput(text, 1);
  return true;
}
