// The key-macro tables with their defaults, the WinKey macros with the slots
// the desktop reserves, and the custom commands ("<name>macro;description")
// with their command ids 35600 to 35799.
#include "config/KeyMacros.h"

#include "config/CConfiguration.h"
#include "config/ValueText.h"
#include "util/NumberText.h"

namespace {

// While this is null, CommandTextOfId goes straight to the custom commands.
CommandTextLookupFn g_commandTextLookup = nullptr;

struct ReservedSlot {
  int slot;
  const char* text;
};

// Slots count from A = 0, as SetWinKeyMacroByChar maps them: 3 is D, 11 is L and 20 is U.
constexpr ReservedSlot kReservedWinKeys[] = {
    {3, "; /* Reserved by Windows : Minimize/Restore all windows */"},
    {4, "; /* Reserved by Windows : Windows Explorer */"},
    {5, "; /* Reserved by Windows : Find all Files */"},
    {6, "; /* Reserved by Google : Launch Google Desktop */"},
    {11, "; /* Reserved by Windows : Lock XP Computer */"},
    {12, "; /* Reserved by Windows : Minimize all open windows */"},
    {17, "; /* Reserved by Windows : Run command */"},
    {20, "; /* Reserved by Windows : Windows Utility Mgr */"},
};

// Blanks and ';' cut at the right end.
QString TrimBlanksAndSemicolons(QString text) {
  // Blanks and semicolons may be mixed: "ZW; ;" becomes "ZW", and a text of nothing else becomes
  // empty.
  while (!text.isEmpty() && (text.back() == QLatin1Char(' ') || text.back() == QLatin1Char(';')))
    text.chop(1);
  return text;
}

// The table of function keys and buttons for one state of the modifiers
// (Shift+Ctrl+Alt and Ctrl+Alt have none).
const QStringList* KeyTableFor(const CConfiguration& configuration, bool shift, bool ctrl, bool alt) {
  // The numbers index ModifierKeyMacros: 0 Shift, 1 Shift+Ctrl, 2 Shift+Alt, 3 Ctrl, 5 Alt. Tables
  // 4 and 6 hold the letter keys and are picked in GetKeyMacroText. The pointer refers into the
  // configuration, so it must not outlive it.
  if (!shift && !ctrl && !alt)
    return &configuration.FunctionKeyMacros;
  if (shift && !ctrl && !alt)
    return &configuration.ModifierKeyMacros[0];
  if (shift && ctrl && !alt)
    return &configuration.ModifierKeyMacros[1];
  if (shift && !ctrl && alt)
    return &configuration.ModifierKeyMacros[2];
  if (!shift && ctrl && !alt)
    return &configuration.ModifierKeyMacros[3];
  if (!shift && !ctrl && alt)
    return &configuration.ModifierKeyMacros[5];
  return nullptr;
}

}  // namespace

// Answers the lookup that was set before, so a caller can put it back later.
CommandTextLookupFn SetCommandTextLookup(CommandTextLookupFn lookup) {
  const CommandTextLookupFn previous = g_commandTextLookup;
  g_commandTextLookup = lookup;
  return previous;
}

void CConfiguration::SetDefaultKeyMacros() {
  FunctionKeyMacros = QStringList(kFunctionKeyCount);
  // The nine texts fill F1 to F9; the remaining entries stay empty unless set below.
  const char* functionKeys[] = {"HE", "SG", "OR", "NP", "ZP", "ZB", "ZW", "DS,!; *Save drawing*", "EL"};
  for (int i = 0; i < static_cast<int>(std::size(functionKeys)); ++i)
    FunctionKeyMacros[i] = QString::fromLatin1(functionKeys[i]);
  // Entries 0 to 11 are the function keys, so entry 14 belongs to a button.
  FunctionKeyMacros[14] = QStringLiteral("NP");
  for (QStringList& table : ModifierKeyMacros)
    table = QStringList(kModifierKeyCount);
  ModifierKeyMacros[1][12] = QStringLiteral("NP");
  WinKeyMacros = QStringList(kWinKeyCount);
  // Going through the setter with an empty text puts the fixed notices into the reserved slots and
  // leaves the others empty.
  for (int slot = 0; slot < kWinKeyCount; ++slot)
    SetWinKeyMacro(slot, QString());
  CustomCommands = QStringList(kCustomCommandCount);
  GraveKeyList.clear();
  GraveKeyMacro = QStringLiteral("QS,QS");
  GraveKeyMacroZZ.clear();
  GraveKeyMacroAA.clear();
  GraveKeyMacroQQ.clear();
  ReserveF1Help = true;
  SwapB2B3 = false;
  SpaceBarRepeatsCustomCommands = false;
}

int CConfiguration::MouseButtonMacroNumber(int button) const {
  // Subtracting from 5 exchanges the two: 2 gives 3 and 3 gives 2.
  if (SwapB2B3 && (button == 2 || button == 3))
    return 5 - button;
  return button;
}

QString CConfiguration::GetButtonMacro(bool shift, bool ctrl, bool alt, int number, bool keyboard,
                                       bool display) const {
  constexpr int kF1 = 112;
  // Only F1 without modifiers is reserved. A display gets the notice, while execution gets the
  // help command, whatever the table holds for F1.
  if (keyboard && number == kF1 && ReserveF1Help && !shift && !ctrl && !alt)
    return display ? QStringLiteral("; /* Reserved for Help */") : QStringLiteral("HE");
  if (keyboard)
    return GetKeyMacroText(number, shift, ctrl, alt);
  // Buttons follow the twelve function keys in the same tables.
  const int index = kFirstButtonEntry - 1 + number;
  // The index computed above is used only after this check; button 1 lands on kFirstButtonEntry
  // itself.
  if (number < 1 || number > kButtonCount)
    return QString();
  const QStringList* table = KeyTableFor(*this, shift, ctrl, alt);
  if (!table || index >= table->size())
    return QString();
  return (*table)[index];
}

// Function keys accept the modifier states KeyTableFor knows. Letters need exactly one of Ctrl and
// Alt and no Shift: Ctrl+C reads entry 2 of table 4, Alt+C entry 2 of table 6. Other keys give an
// empty text.
QString CConfiguration::GetKeyMacroText(int virtualKey, bool shift, bool ctrl, bool alt) const {
  constexpr int kF1 = 112;
  constexpr int kF12 = 123;
  const QStringList* table = nullptr;
  int index = -1;
  if (virtualKey >= kF1 && virtualKey <= kF12) {
    // Lists as the key-assignment file orders them: Shift+, Shift+Ctrl+,
    // Shift+Alt+, Ctrl+, Ctrl+letter, Alt+, Alt+letter.
    index = virtualKey - kF1;
    table = KeyTableFor(*this, shift, ctrl, alt);
  } else if (virtualKey >= 'A' && virtualKey <= 'Z' && !shift && ctrl != alt) {
    index = virtualKey - 'A';
    table = &ModifierKeyMacros[ctrl ? 4 : 6];
  }
  // The tables come from a user-edited file and may be shorter than their default.
  if (!table || index < 0 || index >= table->size())
    return QString();
  return (*table)[index];
}

void CConfiguration::SetWinKeyMacro(int slot, const QString& text) {
  // The cast turns a negative slot into a very large number, so one comparison rejects both ends
  // of the range.
  if (static_cast<unsigned>(slot) >= static_cast<unsigned>(kWinKeyCount))
    return;
  // A shorter list is filled up with empty texts first, because the accesses below need the slot
  // to exist.
  if (WinKeyMacros.size() < kWinKeyCount)
    WinKeyMacros.resize(kWinKeyCount);
  static const QString kReserved = QStringLiteral("; /* Reserved");
  if (text.startsWith(kReserved) && WinKeyMacros[slot].startsWith(kReserved))
    return;
  // For a reserved slot the given text is ignored: "ZW" for slot 3 still stores the fixed notice.
  for (const ReservedSlot& fixed : kReservedWinKeys) {
    if (fixed.slot == slot) {
      WinKeyMacros[slot] = QString::fromLatin1(fixed.text);
      return;
    }
  }
  WinKeyMacros[slot] = text;
}

// Letters take slots 0 to 25 and digits 26 to 35, so '9' gives 35. Lower-case letters and other
// characters change nothing.
void CConfiguration::SetWinKeyMacroByChar(QChar key, const QString& text) {
  if (key >= QLatin1Char('A') && key <= QLatin1Char('Z'))
    SetWinKeyMacro(key.unicode() - 'A', text);
  else if (key >= QLatin1Char('0') && key <= QLatin1Char('9'))
    SetWinKeyMacro(26 + key.unicode() - '0', text);
}

// "<AB>ZW;Zoom window" gives the name "AB", the macro "ZW;Zoom window" and the description "Zoom
// window"; the macro keeps its description part.
bool CConfiguration::ParseCustomCommandEntry(int index, const QString& entry, QString& macro, QString& name,
                                             QString& description) const {
  Q_UNUSED(index);
  description.clear();
  const qsizetype open = entry.indexOf(QLatin1Char('<'));
  const qsizetype close = open >= 0 ? entry.indexOf(QLatin1Char('>'), open + 1) : -1;
  if (open < 0 || close < 1) {
    // Without a bracketed name the whole entry is the macro, but fewer than two characters count
    // as an empty slot.
    if (entry.size() < 2)
      return false;
    name.clear();
    macro = entry;
    return true;
  }
  name = entry.mid(open + 1, close - open - 1);
  macro = entry.mid(close + 1);
  // The search runs on a copy without trailing semicolons, so a closing ';' does not start an
  // empty description. Only the right end was cut, so positions in the copy also fit the macro.
  const QString copy = TrimBlanksAndSemicolons(macro);
  for (qsizetype i = 1; i < copy.size(); ++i) {
    // A ';' behind a backslash belongs to the macro. Starting at 1 keeps the look back in range
    // and passes over a leading ';'.
    if (copy[i] == QLatin1Char(';') && copy[i - 1] != QLatin1Char('\\')) {
      QString text = TrimBlanksAndSemicolons(macro.mid(i + 1).trimmed());
      while (text.endsWith(QStringLiteral("{{")))
        text.chop(2);
      description = text;
      return true;
    }
  }
  // With no separator found, the full macro text serves as its description.
  description = macro;
  return true;
}

// A name with a comma is never looked up, and trailing semicolons are dropped, so "AB;" finds
// "AB". Empty means not found or an empty macro, and IsCustomCommand treats both as no command.
QString CConfiguration::FindCustomCommandMacro(const QString& name) const {
  if (name.contains(QLatin1Char(',')))
    return QString();
  QString wanted = name;
  while (wanted.endsWith(QLatin1Char(';')))
    wanted.chop(1);
  int index = -1;
  return FindCustomCommand(wanted, index);
}

bool CConfiguration::IsCustomCommand(const QString& name) const { return !FindCustomCommandMacro(name).isEmpty(); }

// The first entry with the name wins, whatever the letter case. The index is written only on a
// match, so callers preset it to -1 to tell the outcomes apart.
QString CConfiguration::FindCustomCommand(const QString& name, int& index) const {
  for (int i = 0; i < CustomCommands.size(); ++i) {
    QString macro;
    QString entryName;
    QString description;
    if (ParseCustomCommandEntry(i, CustomCommands[i], macro, entryName, description) &&
        entryName.compare(name, Qt::CaseInsensitive) == 0) {
      index = i;
      return macro;
    }
  }
  return QString();
}

// Slots that do not parse are left out, so a position in the lists is not a slot number. Both
// lists stay in step, and end itself is excluded.
void CConfiguration::ListCustomCommands(QStringList& names, QStringList& macros, int first, int end) const {
  names.clear();
  macros.clear();
  for (int i = std::max(first, 0); i < CustomCommands.size() && i < end; ++i) {
    QString macro;
    QString name;
    QString description;
    if (ParseCustomCommandEntry(i, CustomCommands[i], macro, name, description)) {
      names << name;
      macros << macro;
    }
  }
}

bool CConfiguration::ParseCustomCommand(int index, QString& name, QString& macro, QString& description) const {
  if (index < 0 || index >= CustomCommands.size())
    return false;
  // The helper takes the macro before the name, the reverse of this method's own parameters; both
  // are QString, so a mix-up would still compile.
  return ParseCustomCommandEntry(index, CustomCommands[index], macro, name, description);
}

QString CConfiguration::CustomCommandMacro(int index) const {
  QString name;
  QString macro;
  QString description;
  return ParseCustomCommand(index, name, macro, description) ? macro : QString();
}

QString CConfiguration::CustomCommandName(int index) const {
  QString name;
  QString macro;
  QString description;
  return ParseCustomCommand(index, name, macro, description) ? name : QString();
}

void CConfiguration::AddCustomCommand(const QString& entry) {
  const qsizetype open = entry.indexOf(QLatin1Char('<'));
  const qsizetype close = open >= 0 ? entry.indexOf(QLatin1Char('>'), open + 1) : -1;
  const QString name = (open >= 0 && close > open) ? entry.mid(open + 1, close - open - 1) : QString();
  // An entry whose name already has a macro is dropped, and the existing one stays.
  if (IsCustomCommand(name))
    return;
  // Free slots are taken from the end downwards and slot 0 is never filled. One character or less
  // counts as free, matching the parser's minimum of two; with no free slot the entry is not
  // added.
  for (qsizetype i = CustomCommands.size() - 1; i >= 1; --i) {
    if (CustomCommands[i].size() <= 1) {
      CustomCommands[i] = entry;
      return;
    }
  }
}

int CConfiguration::CommandIdOfText(const QString& text) const {
  if (IsDigits(text) && !text.isEmpty()) {
    const int value = LeadingInteger(text);
    // Smaller numbers are not taken as ids but go on to the code and custom command lookups.
    if (value >= 32000)
      return value;
  }
  if (const int id = CommandIdOfCode(text); id != 0)
    return id;
  int index = -1;
  FindCustomCommand(text, index);
  // The index is still -1 when no name matched. A match in slot 5 gives 35605, which
  // CommandTextOfId turns back into slot 5.
  if (index >= 0 && index < kCustomCommandCount)
    return kFirstCustomCommandId + index;
  return 0;
}

QString CConfiguration::CommandTextOfId(int id) const {
  if (g_commandTextLookup) {
    const QString code = g_commandTextLookup(id);
    if (!code.isEmpty())
      return code;
  }
  // An id outside the custom range gives an index that ParseCustomCommand rejects; the name is
  // then empty, and the number itself is the answer.
  const QString name = CustomCommandName(id - kFirstCustomCommandId);
  return name.isEmpty() ? QString::number(id) : name;
}
