// Saving the configuration: the whole file, the drawing half alone (into a
// file, a drawing's stored bytes or a tab settings file), the temporary copy,
// and the edits of configuration files on disk.
#include "config/CConfiguration.h"

#include "config/ConfigServices.h"
#include "platform/TextFile.h"
#include "platform/Windows1252.h"
#include "util/FileHelpers.h"

#include <QScopeGuard>

namespace {

// The lines of a configuration text, each written "\n"-terminated.
QStringList TextLines(const QString& text) {
  QStringList lines = text.split(QLatin1Char('\n'));
  // Text ending in "\n" splits into one empty piece too many: "a\nb\n" gives "a", "b" and "".
  // Dropping it keeps a blank line from being added at the file's end, and turns an empty text
  // into no lines at all.
  if (!lines.isEmpty() && lines.back().isEmpty())
    lines.removeLast();
  return lines;
}

// Stores the text as Windows-1252 with CR LF line ends; the target is replaced
// only once everything was written.
bool StoreConfigurationText(const QString& path, const QString& text, QString& error) {
  // Cleared first, so that a message from an earlier failed save does not survive a successful
  // one.
  error.clear();
  return WriteTextLines(path, TextLines(text), &error);
}

}  // namespace

// Puts the system half before the drawing half. Both flags are raised for this text only; the
// guard sets them back to 0 on every way out, so later writers do not inherit them.
QString CConfiguration::ConfigurationFileText() {
  QString text;
  WriteDescriptions = 1;
  IncludeFieldToFinishKeys = 1;
  const auto reset = qScopeGuard([this] {
    WriteDescriptions = 0;
    IncludeFieldToFinishKeys = 0;
  });
  WriteSystemSettings(text);
  WriteDrawingSettings(text);
  return text;
}

// The modified flag is cleared only after a successful store, so a failed save leaves the changes
// pending and its reason in LastSaveError.
bool CConfiguration::OnSaveDocument(const QString& path) {
  const QString text = ConfigurationFileText();
  const bool saved = StoreConfigurationText(path, text, LastSaveError);
  if (saved)
    SetModifiedFlag(0);
  // The factory-settings file leaves the print settings file alone.
  if (!path.endsWith(QStringLiteral("Reset-CFG.cfg"), Qt::CaseInsensitive))
    GetConfigServices().WritePrintPlotFile(*this);
  return saved;
}

// Unlike OnSaveDocument, this does not clear the modified flag, as the system half has not been
// saved.
bool CConfiguration::WriteDrawingSettingsFile(const QString& path) {
  QString text;
  WriteDescriptions = 0;
  WriteDrawingSettings(text);
  return StoreConfigurationText(path, text, LastSaveError);
}

bool CConfiguration::WriteTabSettingsFile(const QString& path, int flag) {
  QString text;
  WriteDescriptions = 0;
  // The mode is 1 or 2 while a tab file's text is built and 0 otherwise. The inner block ends
  // before the store, so the mode is back to 0 by the time the file is written.
  m_tabSettingsMode = flag ? 2 : 1;
  {
    const auto reset = qScopeGuard([this] { m_tabSettingsMode = 0; });
    WriteDrawingSettings(text);
  }
  return StoreConfigurationText(path, text, LastSaveError);
}

QByteArray CConfiguration::GetDrawingSettingsText() {
  QString text;
  WriteDescriptions = 0;
  WriteDrawingSettings(text);
  // These bytes do not pass through WriteTextLines, so the CR LF line ends have to be made here.
  text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return Windows1252::Encode(text);
}

int CConfiguration::GetDrawingSettingsString(QString& out) {
  // Going through the encoded bytes gives the caller what a reader of the stored settings would
  // see, CR LF included.
  out = Windows1252::Decode(GetDrawingSettingsText());
  return 1;
}

bool CConfiguration::SaveTemporaryConfiguration(int drawingOnly) {
  QString text;
  {
    // Only the descriptions are switched on here; IncludeFieldToFinishKeys is not raised as it is
    // for the full file.
    WriteDescriptions = 1;
    const auto reset = qScopeGuard([this] { WriteDescriptions = 0; });
    if (!drawingOnly)
      WriteSystemSettings(text);
    WriteDrawingSettings(text);
  }
  return StoreConfigurationText(GetCfgPath() + QStringLiteral("__TMPCFG__.cfg"), text, LastSaveError);
}

// Takes ownership, so the configuration is destroyed on return whether or not it was written. It
// goes back to the path it was read from, and a file that has since disappeared is not created
// again.
bool CConfiguration::CloseConfigurationFile(std::unique_ptr<CConfiguration> configuration, int drawingOnly) {
  if (!configuration)
    return false;
  const QString path = configuration->LastReadPath;
  if (path.isEmpty() || !FileExists(path))
    return false;
  return drawingOnly ? configuration->WriteDrawingSettingsFile(path) : configuration->OnSaveDocument(path);
}

bool CConfiguration::ReplaceDrawingSettingsInFile(const QString& path, const QString& text) {
  const std::unique_ptr<CConfiguration> configuration = OpenConfigurationFile(path);
  if (!configuration)
    return false;
  // The new text is read over the settings loaded from the file, so keys it does not mention keep
  // the file's values. The write that follows stores the drawing half alone.
  configuration->ReadConfigurationBlock(Windows1252::Encode(text));
  return configuration->WriteDrawingSettingsFile(path);
}

// Returns 0 when the file cannot be read or written. A key that no line holds is not added: the
// file stays untouched and the result is still 1. Every line with the key is changed, not just the
// first.
int CConfiguration::SetSettingInConfigurationFile(const QString& path, const QString& key,
                                                  const QString& value) {
  QStringList lines;
  if (!ReadTextLines(path, lines))
    return 0;
  const QString wanted = key.trimmed();
  bool changed = false;
  for (QString& line : lines) {
    // The key runs from the first non-blank character to the first blank or '='.
    qsizetype start = 0;
    while (start < line.size() && line[start].isSpace())
      ++start;
    qsizetype end = start;
    while (end < line.size() && line[end] != QLatin1Char(' ') && line[end] != QLatin1Char('='))
      ++end;
    if (end == start || !line.contains(QLatin1Char('=')) ||
        QStringView(line).mid(start, end - start).compare(wanted, Qt::CaseInsensitive) != 0)
      continue;
    // With key "Color" and value "7", the line "  Color=5 ;text" becomes "  Color = 7;text":
    // indent and comment survive, the old value goes. A line without a comment gets a bare ";"
    // after the value.
    const qsizetype comment = line.indexOf(QLatin1Char(';'), end);
    const QString rest = comment < 0 ? QStringLiteral(";") : line.mid(comment);
    line = line.left(start) + wanted + QStringLiteral(" = ") + value + rest;
    changed = true;
  }
  if (!changed)
    return 1;
  return WriteTextLines(path, lines) ? 1 : 0;
}

int CConfiguration::GetDrawingSettingsOfFile(const QString& path, QString& out) {
  const std::unique_ptr<CConfiguration> configuration = OpenConfigurationFile(path);
  if (!configuration)
    return 0;
  return configuration->GetDrawingSettingsString(out);
}
