// The program's own texts in the user's language: the frame installs its
// language table once the language files have loaded; until then (and with
// no files, the default) every text stays English at the cost of one check.
#pragma once

#include <QString>

namespace tv {

class TextTranslator {
public:
  virtual ~TextTranslator() = default;
  // The local text of exactly this English text; null when there is none.
  [[nodiscard]] virtual const QString* Translate(const QString& english) const = 0;
};

// The installed translator (null: none); returns the one it replaces.
const TextTranslator* InstallTextTranslator(const TextTranslator* translator);
[[nodiscard]] bool HasTextTranslator();

// The local text of an English text; the text itself without one.
[[nodiscard]] QString LocalText(const QString& english);
// A menu item's label translated, what follows its first tab (the command
// code or shortcut) kept as it is.
[[nodiscard]] QString LocalMenuText(const QString& english);

}  // namespace tv
