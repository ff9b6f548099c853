// The spell checker behind the selection spell check and the multi-line text
// editor: Hunspell with a system dictionary, plus the user's own word list.
// One checker serves the whole run (GetSpellChecker).
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class Hunspell;

class CSpellChecker {
public:
  CSpellChecker();
  ~CSpellChecker();
  CSpellChecker(const CSpellChecker&) = delete;
  CSpellChecker& operator=(const CSpellChecker&) = delete;

  // Opens a dictionary pair (".aff" and ".dic"); false when either is missing.
  bool Open(const QString& affPath, const QString& dicPath);
  // The user's words, one a line: those in the file are accepted from now on,
  // and AddWord appends to it. The file is made when missing.
  void SetUserWordList(const QString& path);
  // Whether a dictionary is open; without one every word is accepted.
  [[nodiscard]] bool IsUsable() const { return m_hunspell != nullptr; }

  // Whether the dictionary accepts the word as it is written.
  [[nodiscard]] bool CheckWord(const QString& word) const;
  // Whether the word counts as misspelt: not skipped by the options and
  // refused both as written and in lower case.
  [[nodiscard]] bool IsMisspelled(const QString& word) const;
  // The dictionary's suggestions, in its order; in capitals when the word
  // holds no lower-case letter.
  [[nodiscard]] QStringList GetSuggestions(const QString& word) const;
  // Accepts the word from now on and keeps it in the user's word list.
  void AddWord(const QString& word);

  // The spelling options, by their numbers in the options file.
  enum Option : int {
    kCheckWhileTyping = 0,
    kIgnoreUpperCase = 1,
    kIgnoreMixedCase = 2,
    kIgnoreNumbers = 3,
    kIgnoreAddresses = 4,
    kOptionCount = 5,
  };
  [[nodiscard]] bool GetOption(int option) const;
  void SetOption(int option, bool on);
  // "[Options]" and one "Key=0|1" line per option; a missing file or key
  // keeps the value the checker has.
  void LoadOptions(const QString& path);
  [[nodiscard]] bool SaveOptions(const QString& path) const;

  bool m_checkWhileTyping = true;
  bool m_ignoreUpperCase = false;
  bool m_ignoreMixedCase = false;
  bool m_ignoreNumbers = true;    // words with a digit are not checked
  bool m_ignoreAddresses = true;  // nor Internet and file addresses

private:
  [[nodiscard]] std::string Encode(const QString& word) const;
  [[nodiscard]] QString Decode(const std::string& word) const;

  std::unique_ptr<Hunspell> m_hunspell;
  bool m_utf8 = true;
  QString m_userListPath;
};

// The program-wide checker, opened at its first use with the system's
// dictionary and the user's word list "Custom.dic" in the spell-checker folder.
// Shows nothing: a dictionary that could not be opened is kept for
// TakeSpellCheckerOpenError.
CSpellChecker& GetSpellChecker();
// Once, after the program-wide checker found no dictionary: "Could not find
// spell checker dictionary:" with the file, for the caller to show; then, and
// whenever it opened, an empty text.
QString TakeSpellCheckerOpenError();
// The options file of the program-wide checker in the data folder.
QString GetSpellOptionsPath();
// Hands the word to the program-wide checker.
void AddWordToSpellChecker(const QString& word);
// The ".aff" file of the installed dictionary of a language ("en_US"); empty
// when none is installed.
QString FindSystemDictionary(const QString& language);
