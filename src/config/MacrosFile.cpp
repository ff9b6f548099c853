// The key-assignment file "Macros.fil" of the data folder: UTF-8 text, one
// "name=macro" line per assignment, ";" starting a comment line.
//   reservef1help=1 / swapb2b3=0 / spacebarrepeatscustomcommands=0  options (0 or 1)
//   f1..f12, b1..b19                 function keys and buttons (1 left, 2 middle,
//                                    3 right, 4 and up side and tablet buttons)
//   shift, shiftctrl, shiftalt, ctrl, alt in front of those: with modifier keys
//   ctrla..ctrlz, alta..altz         letters with Ctrl or Alt
//   wina..winz, win0..win9           WinKey macros
//   gravekeymacro, gravekeymacro_zz, _aa, _qq, and "gravekey" lines (a list)
//   custom0..custom199               custom command entries ("<name>macro;description")
// Names are read without regard to case, blanks and "+" signs ("Shift + F5").
// Only what differs from the shipped defaults is written, an emptied default
// as "f2=". A line break inside a macro is written as ";", which ends a macro
// statement just as a line end does.
#include "config/CConfiguration.h"
#include "config/ConfigServices.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

namespace {

// Carries key macros between the file and the lists of CConfiguration. TableSlots ties file names
// to list entries, and reading, assigning, listing and writing all go through it. A full read
// parses the file, resets the tables to the defaults, applies the lines in file order and puts a
// MacroTables snapshot back if one fails. A failed read of the data folder's own file sets
// MacrosFileUnread, which makes WriteMacrosFile refuse. Writing borrows the live tables to learn
// the defaults, so it has to restore them before it composes the text.
constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;
constexpr int kFunctionKeys = 12;

// Holds the list and an index rather than a pointer to the string, because StoreInSlot may resize
// a list while slots are in use. The slots must not outlive the CConfiguration they were built
// from.
struct KeySlot {
  QString name;
  QStringList* table;
  int index;
};

struct TableName {
  int table;  // -1: the plain table, else the modifier table
  const char* prefix;
  bool letters;
};

// Ctrl and Alt have two tables each, one for function keys and buttons (3 and 5) and one for
// letters (4 and 6): "ctrlf1" is entry 0 of table 3, "ctrla" entry 0 of table 4.
constexpr TableName kTableNames[] = {
    {-1, "", false},          {0, "shift", false}, {1, "shiftctrl", false}, {2, "shiftalt", false},
    {3, "ctrl", false},       {5, "alt", false},   {4, "ctrl", true},       {6, "alt", true},
};

// The order has to be the same on each call, since WriteMacrosFile matches the slots of two calls
// by position. The names must be in the form NormalKeyName returns, or a line could not find its
// slot.
std::vector<KeySlot> TableSlots(CConfiguration& c) {
  std::vector<KeySlot> keySlots;
  for (const TableName& t : kTableNames) {
    QStringList* table = t.table < 0 ? &c.FunctionKeyMacros : &c.ModifierKeyMacros[size_t(t.table)];
    const QString prefix = QString::fromLatin1(t.prefix);
    if (t.letters) {
      for (int i = 0; i < 26; ++i)
        keySlots.push_back({prefix + QChar(u'a' + i), table, i});
      continue;
    }
    for (int i = 0; i < kFunctionKeys; ++i)
      keySlots.push_back({prefix + QStringLiteral("f%1").arg(i + 1), table, i});
    // Buttons share the list of the function keys, starting at kFirstButtonEntry: b3 is entry
    // kFirstButtonEntry + 2.
    for (int b = 1; b <= CConfiguration::kButtonCount; ++b)
      keySlots.push_back({prefix + QStringLiteral("b%1").arg(b), table, CConfiguration::kFirstButtonEntry + b - 1});
  }
  for (int i = 0; i < CConfiguration::kWinKeyCount; ++i) {
    // Entries 0 to 25 are the letters and the digits follow, so entry 28 is "win2".
    const QChar key = i < 26 ? QChar(u'a' + i) : QChar(u'0' + (i - 26));
    keySlots.push_back({QStringLiteral("win") + key, &c.WinKeyMacros, i});
  }
  for (int i = 0; i < CConfiguration::kCustomCommandCount; ++i)
    keySlots.push_back({QStringLiteral("custom%1").arg(i), &c.CustomCommands, i});
  return keySlots;
}

// Blanks and "+" dropped, lower case, the modifier words put in the order
// shift, ctrl, alt.
QString NormalKeyName(const QString& name) {
  QString text = name.toLower();
  text.remove(QLatin1Char(' '));
  text.remove(QLatin1Char('+'));
  text.remove(QLatin1Char('\t'));
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  // Passes repeat until no new modifier is found, so the words may come in any order. "Ctrl +
  // Shift + F5" becomes "ctrlshiftf5"; the first pass takes off "ctrl", the second "shift", and
  // the result is "shiftctrlf5".
  for (bool found = true; found;) {
    found = false;
    for (auto [word, flag] : {std::pair{"shift", &shift}, std::pair{"ctrl", &ctrl}, std::pair{"alt", &alt}}) {
      const QLatin1StringView w(word);
      // A modifier word is taken once, and only when something follows it, so a name such as
      // "shift" alone stays as text instead of becoming empty.
      if (!*flag && text.startsWith(w) && text.size() > w.size()) {
        *flag = true;
        text.remove(0, w.size());
        found = true;
      }
    }
  }
  return QString(shift ? "shift" : "") + (ctrl ? "ctrl" : "") + (alt ? "alt" : "") + text;
}

// The four single grave-key settings by their file names; "gravekey" lines
// fill the list.
constexpr const char* kGraveNames[] = {"gravekeymacro", "gravekeymacro_zz", "gravekeymacro_aa", "gravekeymacro_qq"};

// The order here has to match kGraveNames, and so do the grave members of MacroTables, because
// they are paired by index.
QString* GraveTexts(CConfiguration& c, int i) {
  QString* texts[] = {&c.GraveKeyMacro, &c.GraveKeyMacroZZ, &c.GraveKeyMacroAA, &c.GraveKeyMacroQQ};
  return texts[i];
}

bool IsGraveName(const QString& name) {
  return name == QLatin1String("gravekey") ||
         std::any_of(std::begin(kGraveNames), std::end(kGraveNames),
                     [&](const char* grave) { return name == QLatin1String(grave); });
}

QString* GraveText(CConfiguration& c, const QString& name) {
  for (int i = 0; i < int(std::size(kGraveNames)); ++i)
    if (name == QLatin1String(kGraveNames[i]))
      return GraveTexts(c, i);
  return nullptr;
}

// A grave-key name's text: its setting, or the next entry of the list;
// false when the list is full.
bool StoreGraveText(CConfiguration& c, const QString& name, const QString& text) {
  if (QString* grave = GraveText(c, name)) {
    *grave = text;
    return true;
  }
  // Only "gravekey" lines get this far; they add up in file order, while a repeated single setting
  // replaces the earlier text.
  if (c.GraveKeyList.size() >= CConfiguration::kGraveKeyCount)
    return false;
  c.GraveKeyList.append(text);
  return true;
}

// One key's macro; a WinKey slot the desktop reserves keeps its comment.
void StoreInSlot(CConfiguration& c, const KeySlot& slot, const QString& text) {
  if (slot.table == &c.WinKeyMacros) {
    c.SetWinKeyMacro(slot.index, text);
    return;
  }
  // Lists may be shorter than the slots they serve; resizing fills the gap with empty macros.
  if (slot.table->size() <= slot.index)
    slot.table->resize(slot.index + 1);
  (*slot.table)[slot.index] = text;
}

bool* OptionOf(CConfiguration& c, const QString& name) {
  if (name == QLatin1String("reservef1help"))
    return &c.ReserveF1Help;
  if (name == QLatin1String("swapb2b3"))
    return &c.SwapB2B3;
  if (name == QLatin1String("spacebarrepeatscustomcommands"))
    return &c.SpaceBarRepeatsCustomCommands;
  return nullptr;
}

// Everything a read may change, kept to put back when the file is damaged.
struct MacroTables {
  QStringList functionKeys;
  std::array<QStringList, CConfiguration::kModifierTableCount> modifiers;
  QStringList winKeys;
  QStringList customCommands;
  QStringList graveList;
  QString grave[4];
  // In the order reservef1help, swapb2b3, spacebarrepeatscustomcommands; Of and PutBack both rely
  // on it.
  bool options[3];

  static MacroTables Of(const CConfiguration& c) {
    return {c.FunctionKeyMacros,
            c.ModifierKeyMacros,
            c.WinKeyMacros,
            c.CustomCommands,
            c.GraveKeyList,
            {c.GraveKeyMacro, c.GraveKeyMacroZZ, c.GraveKeyMacroAA, c.GraveKeyMacroQQ},
            {c.ReserveF1Help, c.SwapB2B3, c.SpaceBarRepeatsCustomCommands}};
  }
  void PutBack(CConfiguration& c) const {
    c.FunctionKeyMacros = functionKeys;
    c.ModifierKeyMacros = modifiers;
    c.WinKeyMacros = winKeys;
    c.CustomCommands = customCommands;
    c.GraveKeyList = graveList;
    c.GraveKeyMacro = grave[0];
    c.GraveKeyMacroZZ = grave[1];
    c.GraveKeyMacroAA = grave[2];
    c.GraveKeyMacroQQ = grave[3];
    c.ReserveF1Help = options[0];
    c.SwapB2B3 = options[1];
    c.SpaceBarRepeatsCustomCommands = options[2];
  }
};

struct FileLine {
  // Counted from 1 over all rows, comments and blank ones included, so a message points to the
  // line an editor shows.
  int number;
  QString name;  // normalised
  QString value;
  QString text;
};

// The file's assignment lines; false with the reason when the file is not
// one. A missing file gives no lines and true.
bool ReadLines(const QString& path, std::vector<FileLine>& lines, QString& error) {
  QFile file(path);
  if (!file.exists())
    return true;
  if (!file.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("%1 could not be read: %2").arg(path, file.errorString());
    return false;
  }
  // Tested before readAll, so an oversized file is never loaded into memory.
  if (file.size() > kMaxFileSize) {
    error = QStringLiteral("%1 is too large for a key-assignment file.").arg(path);
    return false;
  }
  const QByteArray bytes = file.readAll();
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString text = decoder(bytes);
  // A zero byte is valid UTF-8, so the decoder alone would let it pass.
  if (decoder.hasError() || bytes.contains('\0')) {
    error = QStringLiteral("%1 is not a text file.").arg(path);
    return false;
  }
  const QStringList rows = text.split(QLatin1Char('\n'));
  for (int i = 0; i < rows.size(); ++i) {
    // Trimming also removes the carriage return that a "\r\n" line end leaves behind.
    const QString row = rows[i].trimmed();
    if (row.isEmpty() || row.startsWith(QLatin1Char(';')))
      continue;
    // Only the first "=" separates, so a macro may contain more: "f2 = a=b" gives the name "f2"
    // and the value "a=b". A row that starts with "=" has no name and is refused.
    const qsizetype equals = row.indexOf(QLatin1Char('='));
    if (equals <= 0) {
      error = QStringLiteral("Line %1 of %2 is not a key assignment (key=macro): %3").arg(i + 1).arg(path, row);
      return false;
    }
    lines.push_back({i + 1, NormalKeyName(row.left(equals)), row.mid(equals + 1).trimmed(), row});
  }
  return true;
}

bool ReadOption(CConfiguration& c, const FileLine& line, const QString& path, QString& error) {
  bool* option = OptionOf(c, line.name);
  // A name that is no option counts as success, which lets ReadMacroOptions pass all lines through
  // here and skip the macros.
  if (!option)
    return true;
  if (line.value != QLatin1String("0") && line.value != QLatin1String("1")) {
    error = QStringLiteral("Line %1 of %2: %3 must be 0 or 1.").arg(line.number).arg(path, line.text);
    return false;
  }
  *option = line.value == QLatin1String("1");
  return true;
}

// cleanPath evens out doubled separators and "." parts; the rest is a plain text comparison.
bool IsOwnMacrosFile(const CConfiguration& c, const QString& path) {
  return QDir::cleanPath(path) == QDir::cleanPath(c.MacrosFilePath());
}

// Call it after PutBack, since the message says that the macros are unchanged.
void Tell(const QString& error) {
  GetConfigServices().ShowSettingsMessage(error + QStringLiteral("\nThe key macros were left as they were."));
}

}  // namespace

QString CConfiguration::MacrosFilePath() const { return DataFolder + QStringLiteral("Macros.fil"); }

void CConfiguration::LoadMacrosFile() { ReadMacrosFile(MacrosFilePath()); }

void CConfiguration::ReloadMacrosFile() { ReadMacrosFile(MacrosFilePath()); }

void CConfiguration::LoadMacroOptions() { ReadMacroOptions(MacrosFilePath()); }

// Takes over the three options and leaves the macros alone. A row without "=" anywhere in the file
// still fails the whole read, and success does not clear MacrosFileUnread, as the macro lines were
// not checked.
bool CConfiguration::ReadMacroOptions(const QString& path) {
  std::vector<FileLine> lines;
  QString error;
  bool ok = ReadLines(path, lines, error);
  const MacroTables before = MacroTables::Of(*this);
  for (const FileLine& line : lines) {
    if (!ok)
      break;
    ok = ReadOption(*this, line, path, error);
  }
  if (!ok) {
    // Options from lines before the bad one are already set, so they are taken back too.
    before.PutBack(*this);
    MacrosFileError = true;
    if (IsOwnMacrosFile(*this, path))
      MacrosFileUnread = true;
    Tell(error);
  }
  return ok;
}

bool CConfiguration::ReadMacrosFile(const QString& path) {
  std::vector<FileLine> lines;
  QString error;
  const MacroTables before = MacroTables::Of(*this);
  bool ok = ReadLines(path, lines, error);
  if (ok) {
    // The file holds only differences, so the defaults must be in place before its lines are
    // applied. A missing file yields no lines and thus leaves the plain defaults.
    SetDefaultKeyMacros();
    std::vector<KeySlot> keySlots = TableSlots(*this);
    for (const FileLine& line : lines) {
      if (OptionOf(*this, line.name)) {
        ok = ReadOption(*this, line, path, error);
      } else if (IsGraveName(line.name)) {
        if (!StoreGraveText(*this, line.name, line.value)) {
          error = QStringLiteral("Line %1 of %2: more than %3 grave-key macros.").arg(line.number).arg(path).arg(kGraveKeyCount);
          ok = false;
        }
      } else {
        // Unlike ReadMacroOptions, a full read treats an unknown name as an error. When a key
        // appears twice, the later line wins.
        const auto slot = std::find_if(keySlots.begin(), keySlots.end(), [&](const KeySlot& s) { return s.name == line.name; });
        if (slot == keySlots.end()) {
          error = QStringLiteral("Line %1 of %2 names no key: %3").arg(line.number).arg(path, line.text);
          ok = false;
        } else {
          StoreInSlot(*this, *slot, line.value);
        }
      }
      if (!ok)
        break;
    }
  }
  // Only the data folder's own file is kept from being written over.
  if (IsOwnMacrosFile(*this, path))
    MacrosFileUnread = !ok;
  MacrosFileError = !ok;
  if (!ok) {
    // Undoes the reset to the defaults as well as the lines already applied.
    before.PutBack(*this);
    Tell(error);
  }
  return ok;
}

// Changes the tables in memory only; WriteMacrosFile has to follow for the file to change.
bool CConfiguration::AssignMacroKey(const QString& name, const QString& text) {
  const QString key = NormalKeyName(name);
  if (IsGraveName(key)) {
    StoreGraveText(*this, key, text);
    return false;
  }
  for (const KeySlot& slot : TableSlots(*this)) {
    if (slot.name != key)
      continue;
    StoreInSlot(*this, slot, text);
    // Reads the entry back, because SetWinKeyMacro may keep its own text for a reserved key; the
    // caller then gets false.
    return slot.table->value(slot.index) == text;
  }
  return false;
}

// Lists the slots in the order of TableSlots, with an empty text for those past the end of their
// list; grave keys and options are not included.
std::vector<std::pair<QString, QString>> CConfiguration::ListMacroKeys() {
  std::vector<std::pair<QString, QString>> keys;
  for (const KeySlot& slot : TableSlots(*this))
    keys.emplace_back(slot.name, slot.table->value(slot.index));
  return keys;
}

bool CConfiguration::WriteMacrosFile() {
  const QString path = MacrosFilePath();
  // The file may hold assignments that could not be taken over, and writing now would replace them
  // with the tables in memory.
  if (MacrosFileUnread) {
    MacrosFileError = true;
    GetConfigServices().ShowSettingsMessage(
        QStringLiteral("%1 was not replaced, because it could not be read. Mend or remove it, then assign the key again.")
            .arg(path));
    return false;
  }
  // The shipped defaults, to write only what differs from them.
  const MacroTables now = MacroTables::Of(*this);
  // Overwrites the live settings, so nothing may return between this call and the PutBack below,
  // or the user's macros would be lost.
  SetDefaultKeyMacros();
  const MacroTables defaults = MacroTables::Of(*this);
  std::vector<QString> defaultValues;
  for (const KeySlot& slot : TableSlots(*this))
    defaultValues.push_back(slot.table->value(slot.index));
  now.PutBack(*this);

  const auto line = [](const QString& name, QString value) {
    // The pair goes first, so that "a\r\nb" becomes "a;b"; replacing the single characters first
    // would give "a;;b".
    value.replace(QStringLiteral("\r\n"), QStringLiteral(";"));
    value.replace(QLatin1Char('\n'), QLatin1Char(';'));
    value.replace(QLatin1Char('\r'), QLatin1Char(';'));
    return name + QLatin1Char('=') + value + QLatin1Char('\n');
  };
  QString out = QStringLiteral("; Trelvar key and button macros: one key=macro line each\n");
  // The options are written even when they equal the defaults.
  out += line(QStringLiteral("reservef1help"), ReserveF1Help ? QStringLiteral("1") : QStringLiteral("0"));
  out += line(QStringLiteral("swapb2b3"), SwapB2B3 ? QStringLiteral("1") : QStringLiteral("0"));
  out += line(QStringLiteral("spacebarrepeatscustomcommands"),
              SpaceBarRepeatsCustomCommands ? QStringLiteral("1") : QStringLiteral("0"));
  const std::vector<KeySlot> keySlots = TableSlots(*this);
  for (size_t i = 0; i < keySlots.size(); ++i) {
    const QString value = keySlots[i].table->value(keySlots[i].index);
    // An entry the user emptied differs from its default and is written as a bare "name="; without
    // that line the next read would bring the default back.
    if (value != defaultValues[i])
      out += line(keySlots[i].name, value);
  }
  for (int i = 0; i < int(std::size(kGraveNames)); ++i) {
    if (now.grave[i] != defaults.grave[i])
      out += line(QString::fromLatin1(kGraveNames[i]), now.grave[i]);
  }
  for (const QString& entry : GraveKeyList)
    out += line(QStringLiteral("gravekey"), entry);

  // QSaveFile writes to a temporary file and replaces the target only in commit, so a failure at
  // any of these steps leaves the earlier file as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(out.toUtf8()) < 0 || !file.commit()) {
    MacrosFileError = true;
    GetConfigServices().ShowSettingsMessage(
        QStringLiteral("The key macros could not be saved to %1: %2").arg(path, file.errorString()));
    return false;
  }
  MacrosFileError = false;
  return true;
}
