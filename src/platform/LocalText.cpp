// The installed language table and its lookups.
#include "platform/LocalText.h"

namespace tv {

namespace {
// Looks up texts in one installed translator, which is not owned here, and hands the English back
// wherever there is no match.
const TextTranslator* g_translator = nullptr;
}  // namespace

const TextTranslator* InstallTextTranslator(const TextTranslator* translator) {
  const TextTranslator* previous = g_translator;
  g_translator = translator;
  return previous;
}

bool HasTextTranslator() {
  return g_translator != nullptr;
}

QString LocalText(const QString& english) {
  if (!g_translator || english.isEmpty())
    return english;
  const QString* local = g_translator->Translate(english);
  return local ? *local : english;
}

QString LocalMenuText(const QString& english) {
  if (!g_translator)
    return english;
  const qsizetype tab = english.indexOf(QLatin1Char('\t'));
  if (tab < 0)
    return LocalText(english);
  // "Open\tCtrl+O" splits at 4: only "Open" is looked up, and the rest is put back from the tab
  // on.
  return LocalText(english.left(tab)) + english.mid(tab);
}

}  // namespace tv
