// The multi-line settings are written straight into the configuration, so
// the next multi-line takes them; letters act as soon as they are typed.
#include "commands/draw/CMultiLineSettingsCommand.h"

#include "commands/PickListDialogs.h"
#include "commands/draw/CMultiLineCommand.h"
#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "commands/CMacroProcessor.h"
#include "util/InputState.h"
#include "util/TextHelpers.h"

IMPLEMENT_SERIAL(CMultiLineSettingsCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr unsigned kMultiLineSettingsEscape = 27;
constexpr unsigned kMultiLineSettingsTab = 9;
constexpr int kMultiLineSettingsMaxLines = CMultiLineCommand::kMaxLines;

QChar MultiLinePendingLetter(const QString& letters) {
  return letters.isEmpty() ? QChar() : letters.back();
}

}  // namespace

QString CMultiLineSettingsCommand::GetEntityText(char letter) {
  switch (letter) {
    case 'B':
      return QStringLiteral("Bezier");
    case 'C':
      return QStringLiteral("Curve");
    default:
      return QStringLiteral("Line");
  }
}

bool CMultiLineSettingsCommand::Start() {
  m_line = 0;
  return false;
}

QString CMultiLineSettingsCommand::GetTitle() const {
  if (m_line == 0)
    return QStringLiteral("Multi-Draw Settings");
  return QStringLiteral("Multi-%1 Settings").arg(GetEntityText(GetSettingValues()->MSEntity));
}

QString CMultiLineSettingsCommand::GetPrompt() const {
  const Settings& s = *GetSettingValues();
  if (m_line == 0) {
    switch (s.MSEntity) {
      case 'B':
        return QStringLiteral("[L]ines  ([B]eziers)  [C]urves");
      case 'C':
        return QStringLiteral("[L]ines  [B]eziers  ([C]urves)");
      default:
        return QStringLiteral("([L]ines)  [B]eziers  [C]urves");
    }
  }
  const int i = m_line - 1;
  const QString typed = GetInputText();
  switch (MultiLinePendingLetter(m_optionLetters).unicode()) {
    case 'C':
      return QStringLiteral("Enter Color (%1)> %2").arg(s.MSColor[i]).arg(typed);
    case 'F':
      return QStringLiteral("Enter max number of lines (%1)> %2").arg(s.MSMaxLines).arg(typed);
    case 'L':
      return QStringLiteral("Enter line index (%1)> %2").arg(m_line).arg(typed);
    case 'O':
      return QStringLiteral("Enter Line Offset from Cursor (%1)> %2")
          .arg(DistanceToText(s.MSOffset[i], true), typed);
    case 'T':
      return QStringLiteral("Enter Line Type (%1)> %2").arg(s.MSType[i]).arg(typed);
    case 'W':
      return QStringLiteral("Enter Line Width (%1)> %2").arg(s.MSWidth[i]).arg(typed);
    case 'Y':
      return QStringLiteral("Enter Layer (%1)> %2").arg(LayerLabelText(s.MSLayer[i]), typed);
    default:
      return QStringLiteral("[L]ine..(%1) ..o[F]..(%2)   la[Y]er(%3)  [C]olor(%4)  [T]ype(%5)  [W]idth(%6)")
          .arg(m_line)
          .arg(s.MSMaxLines)
          .arg(LayerLabelText(s.MSLayer[i]))
          .arg(s.MSColor[i])
          .arg(s.MSType[i])
          .arg(s.MSWidth[i]);
  }
}

QString CMultiLineSettingsCommand::GetOptionLine() const {
  const Settings& s = *GetSettingValues();
  if (m_line == 0) {
    if (s.MSEntity == 'L')
      return QStringLiteral("[RET]=accept  [R]ubberBanding(%1)  [A]uto.fillet(%2)")
          .arg(OnOffBlankText(s.MSRubberbanding), OnOffBlankText(s.MSAutoFillet));
    return QStringLiteral("[RET]=accept   [R]ubberBanding(%1)").arg(OnOffBlankText(s.MSRubberbanding));
  }
  if (!m_optionLetters.isEmpty())
    return QStringLiteral("[RET]=accept");
  return QStringLiteral("[RET]=next  [ESC]=finish   [O]ffset.from.cursor(%1)")
      .arg(DistanceToText(s.MSOffset[m_line - 1], true));
}

bool CMultiLineSettingsCommand::OnChar(unsigned character) {
  if (character == kMultiLineSettingsEscape) {
    OnTextInput(QString(QChar(kMultiLineSettingsEscape)));
    return true;
  }
  if (character == kMultiLineSettingsTab) {
    CommandListDialogs& lists = ListDialogs();
    if (lists.ToggleLayerListMode() != 0 || lists.ToggleColorListMode(GetInputText().isEmpty()) != 0)
      return true;
  }
  if (IsWaitingForValue())
    return false;
  OnTextInput(QString(QChar(char16_t(character))));
  return true;
}

void CMultiLineSettingsCommand::ShowListFor(QChar letter) {
  const Settings& s = *GetSettingValues();
  switch (letter.unicode()) {
    case 'C':
      ShowListDialog(CommandListDialogs::kColor, s.MSColor[m_line - 1]);
      break;
    case 'T':
      ShowListDialog(CommandListDialogs::kLinetype);
      break;
    case 'W':
      ShowListDialog(CommandListDialogs::kWidth);
      break;
    case 'Y':
      ShowListDialog(CommandListDialogs::kLayer);
      break;
    default:
      break;
  }
}

void CMultiLineSettingsCommand::TakeValue(QChar letter, const QString& text) {
  Settings& s = *GetSettingValues();
  const int i = m_line - 1;
  switch (letter.unicode()) {
    case 'C':
      GetColorInput(text, s.MSColor[i]);
      break;
    case 'F': {
      int count = s.MSMaxLines;
      if (GetIntInput(text, count) != 0) {
        if (count >= 1 && count <= kMultiLineSettingsMaxLines)
          s.MSMaxLines = count;
        else
          RefuseOutOfRange(text, 1, kMultiLineSettingsMaxLines);
      }
      GetMacroProcessor().SetValueInt(s.MSMaxLines);
      break;
    }
    case 'L': {
      int line = m_line;
      if (GetIntInput(text, line) != 0) {
        if (line >= 1 && line <= kMultiLineSettingsMaxLines)
          m_line = line;
        else
          RefuseOutOfRange(text, 1, kMultiLineSettingsMaxLines);
      }
      GetMacroProcessor().SetValueInt(m_line);
      break;
    }
    case 'O':
      GetDistanceInput(text, s.MSOffset[i]);
      break;
    case 'T':
      GetLinetypeInput(text, s.MSType[i]);
      break;
    case 'W':
      GetWidthInput(text, s.MSWidth[i]);
      break;
    case 'Y': {
      int layer = s.MSLayer[i];
      if (GetLayerInput(text, layer) > 0 && layer >= 0)
        s.MSLayer[i] = layer;
      break;
    }
    default:
      break;
  }
  m_optionLetters.clear();
}

bool CMultiLineSettingsCommand::OnTextInput(const QString& typed) {
  ListDialogs().CloseListDialogs();
  QString text = typed;
  const bool hasText = BeginTextInput(text) != 0;
  if (EscapeEndsOrBacksOut(IsEscapeTyped()) != 0) {
    EndTextInput(text, 1);
    return true;
  }
  Settings& s = *GetSettingValues();
  const QChar pending = MultiLinePendingLetter(m_optionLetters);
  if (m_line > 0 && !pending.isNull()) {
    // Enter alone keeps the value as it is.
    if (hasText)
      TakeValue(pending, text);
    else
      m_optionLetters.clear();
  } else if (IsEnterTyped() && !hasText) {
    if (IsShiftDown()) {
      m_line = std::max(m_line - 1, 0);
    } else if (++m_line > s.MSMaxLines) {
      EndAfterInput(text, 1);
    }
  } else if (hasText) {
    const QChar letter = FirstCharUpper(text);
    if (m_line == 0) {
      switch (letter.unicode()) {
        case 'L':
        case 'B':
        case 'C':
          s.MSEntity = char(letter.unicode());
          break;
        case 'A':
          ToggleFlagValue(s.MSAutoFillet);
          break;
        case 'R':
          ToggleFlagValue(s.MSRubberbanding);
          break;
        default:
          break;
      }
    } else if (QStringLiteral("CFLOTWY").contains(letter)) {
      m_optionLetters = letter;
      ShowListFor(letter);
    }
  }
  EndTextInput(text, 1);
  return true;
}
