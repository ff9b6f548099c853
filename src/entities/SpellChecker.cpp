// The Hunspell spell checker and the program's one instance of it.
#include "entities/SpellChecker.h"

#include "config/DataFolders.h"
#include "config/Settings.h"
#include "util/FileHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTextStream>

#include <algorithm>
#include <utility>

#include <hunspell.hxx>

// Wraps one Hunspell dictionary: words go in through Encode and suggestions come back through
// Decode, both following the encoding that Open reads from the dictionary. Open has to come before
// SetUserWordList, which feeds the user's words into the open dictionary. IsMisspelled applies the
// option flags first and then asks CheckWord. GetSpellChecker builds the shared instance once, in
// the order dictionary, user words, options; a failure leaves a text that
// TakeSpellCheckerOpenError hands out once.
CSpellChecker::CSpellChecker() = default;
// Defined here, where Hunspell is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
CSpellChecker::~CSpellChecker() = default;

bool CSpellChecker::Open(const QString& affPath, const QString& dicPath) {
  // The former dictionary goes first, so a failed open leaves the checker unusable. Words added to
  // the former one are not carried over.
  m_hunspell.reset();
  if (!QFileInfo::exists(affPath) || !QFileInfo::exists(dicPath))
    return false;
  m_hunspell = std::make_unique<Hunspell>(QFile::encodeName(affPath).constData(),
                                          QFile::encodeName(dicPath).constData());
  const char* encoding = m_hunspell->get_dic_encoding();
  // Upper case without hyphens lets "UTF-8" and "utf8" both match.
  m_utf8 = encoding && QByteArray(encoding).toUpper().replace('-', "") == "UTF8";
  return true;
}

std::string CSpellChecker::Encode(const QString& word) const {
  return (m_utf8 ? word.toUtf8() : word.toLatin1()).toStdString();
}

QString CSpellChecker::Decode(const std::string& word) const {
  const QByteArray bytes = QByteArray::fromStdString(word);
  return m_utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

void CSpellChecker::SetUserWordList(const QString& path) {
  // Kept even when no dictionary is open or the file cannot be read, since AddWord appends to this
  // path.
  m_userListPath = path;
  QFile file(path);
  if (!file.exists()) {
    // Made empty, so the user sees where the words go.
    if (file.open(QIODevice::WriteOnly))
      file.close();
    return;
  }
  if (!m_hunspell || !file.open(QIODevice::ReadOnly | QIODevice::Text))
    return;
  QTextStream in(&file);
  in.setEncoding(QStringConverter::Utf8);
  while (!in.atEnd()) {
    const QString word = in.readLine().trimmed();
    if (!word.isEmpty())
      m_hunspell->add(Encode(word));
  }
}

bool CSpellChecker::CheckWord(const QString& word) const {
  if (!m_hunspell || word.isEmpty())
    return true;
  return m_hunspell->spell(Encode(word));
}

namespace {

// Indexed by the Option numbers, so the order must follow that enum.
const char* const kSpellOptionKeys[CSpellChecker::kOptionCount] = {
    "CheckWhileTyping", "IgnoreUpperCase", "IgnoreMixedCase", "IgnoreNumbers", "IgnoreAddresses"};

}  // namespace

bool CSpellChecker::GetOption(int option) const {
  switch (option) {
    case kCheckWhileTyping:
      return m_checkWhileTyping;
    case kIgnoreUpperCase:
      return m_ignoreUpperCase;
    case kIgnoreMixedCase:
      return m_ignoreMixedCase;
    case kIgnoreNumbers:
      return m_ignoreNumbers;
    case kIgnoreAddresses:
      return m_ignoreAddresses;
    default:
      return false;
  }
}

void CSpellChecker::SetOption(int option, bool on) {
  switch (option) {
    case kCheckWhileTyping:
      m_checkWhileTyping = on;
      break;
    case kIgnoreUpperCase:
      m_ignoreUpperCase = on;
      break;
    case kIgnoreMixedCase:
      m_ignoreMixedCase = on;
      break;
    case kIgnoreNumbers:
      m_ignoreNumbers = on;
      break;
    case kIgnoreAddresses:
      m_ignoreAddresses = on;
      break;
    default:
      break;
  }
}

void CSpellChecker::LoadOptions(const QString& path) {
  QStringList lines;
  if (!ReadLines(path, lines))
    return;
  for (const QString& line : lines) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
      continue;
    // "ignorenumbers = 0" turns option 3 off: blanks and case do not matter. A value that is no
    // integer reads as 0, and a key that matches no option is passed over.
    const QString key = line.left(equals).trimmed();
    for (int option = 0; option < kOptionCount; ++option) {
      if (key.compare(QLatin1String(kSpellOptionKeys[option]), Qt::CaseInsensitive) == 0)
        SetOption(option, line.mid(equals + 1).trimmed().toInt() != 0);
    }
  }
}

bool CSpellChecker::SaveOptions(const QString& path) const {
  QStringList lines{QStringLiteral("[Options]")};
  for (int option = 0; option < kOptionCount; ++option)
    lines.append(
        QStringLiteral("%1=%2").arg(QLatin1String(kSpellOptionKeys[option])).arg(GetOption(option) ? 1 : 0));
  return WriteLines(path, lines, false);
}

bool CSpellChecker::IsMisspelled(const QString& word) const {
  if (!m_hunspell || word.isEmpty())
    return false;
  // Digits and signs are neither case, so "A4" counts as upper case only.
  const bool hasUpper = std::any_of(word.begin(), word.end(), [](QChar c) { return c.isUpper(); });
  const bool hasLower = std::any_of(word.begin(), word.end(), [](QChar c) { return c.isLower(); });
  if (m_ignoreUpperCase && hasUpper && !hasLower)
    return false;
  // Mixed case: a capital after the first letter beside lower-case letters.
  if (m_ignoreMixedCase && hasLower &&
      std::any_of(word.begin() + 1, word.end(), [](QChar c) { return c.isUpper(); }))
    return false;
  if (m_ignoreNumbers && std::any_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); }))
    return false;
  if (m_ignoreAddresses && word.toLower().contains(QLatin1String("http:")))
    return false;
  // The second try lets a capitalised "House" or "HOUSE" pass when the dictionary holds "house".
  return !CheckWord(word) && !CheckWord(word.toLower());
}

QStringList CSpellChecker::GetSuggestions(const QString& word) const {
  QStringList suggestions;
  if (!m_hunspell || word.isEmpty())
    return suggestions;
  const bool capitals = word == word.toUpper();
  for (const std::string& suggestion : m_hunspell->suggest(Encode(word))) {
    const QString text = Decode(suggestion);
    suggestions.append(capitals ? text.toUpper() : text);
  }
  return suggestions;
}

void CSpellChecker::AddWord(const QString& word) {
  const QString trimmed = word.trimmed();
  if (trimmed.isEmpty() || !m_hunspell)
    return;
  // The word counts for this run even when there is no list file to keep it in.
  m_hunspell->add(Encode(trimmed));
  if (m_userListPath.isEmpty())
    return;
  QFile file(m_userListPath);
  // One UTF-8 word a line, the form SetUserWordList reads back.
  if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
    file.write(trimmed.toUtf8() + '\n');
}

QString FindSystemDictionary(const QString& language) {
  static const char* const kFolders[] = {"/usr/share/hunspell/", "/usr/share/myspell/dicts/",
                                         "/usr/share/myspell/"};
  for (const char* folder : kFolders) {
    const QString aff = QString::fromLatin1(folder) + language + QStringLiteral(".aff");
    // Chopping four characters swaps the ending: "en_US.aff" becomes "en_US.dic". The first folder
    // holding both files wins.
    if (QFileInfo::exists(aff) && QFileInfo::exists(aff.chopped(4) + QStringLiteral(".dic")))
      return aff;
  }
  return {};
}

namespace {

QString& SpellCheckerOpenError() {
  // Local to the function, so it is built on first use, whenever the checker's set-up writes to
  // it.
  static QString error;
  return error;
}

}  // namespace

CSpellChecker& GetSpellChecker() {
  // Runs once, even when calls come from several threads. A failed opening is kept as well: the
  // unusable checker is returned from then on, without another try.
  static const std::unique_ptr<CSpellChecker> kChecker = [] {
    auto opened = std::make_unique<CSpellChecker>();
    // The user's language when its dictionary is installed, else American English.
    QString aff = FindSystemDictionary(QLocale::system().name());
    if (aff.isEmpty())
      aff = FindSystemDictionary(QStringLiteral("en_US"));
    if (aff.isEmpty() || !opened->Open(aff, aff.chopped(4) + QStringLiteral(".dic"))) {
      SpellCheckerOpenError() = QStringLiteral("Could not find spell checker dictionary:\n\n%1")
                                    .arg(aff.isEmpty() ? QStringLiteral("en_US.aff") : aff);
      // Leaves without user words or options, so the option defaults stand and AddWord does
      // nothing.
      return opened;
    }
    opened->SetUserWordList(GetSpellCheckerFolder() + QStringLiteral("Custom.dic"));
    opened->LoadOptions(GetSpellOptionsPath());
    return opened;
  }();
  return *kChecker;
}

QString TakeSpellCheckerOpenError() {
  // Makes sure the opening has been tried; before that the text would be empty whatever the
  // outcome.
  GetSpellChecker();
  return std::exchange(SpellCheckerOpenError(), QString());
}

QString GetSpellOptionsPath() {
  return GetDataFolder() + QStringLiteral("Spellican.ini");
}

void AddWordToSpellChecker(const QString& word) {
  GetSpellChecker().AddWord(word);
}
