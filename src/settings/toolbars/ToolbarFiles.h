// The toolbar files: one line per bar ("<title>.dat") or per visible tab
// ("TabbedToolbar.dat"), comma-separated fields; a field holding a comma or a
// double quote is written in double quotes so that it reads back whole.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <vector>

inline const QString kTabbedToolbarTitle = QStringLiteral("Tabbed Toolbars");
inline const QString kTabbedToolbarFileName = QStringLiteral("TabbedToolbar");
inline constexpr quint32 kFirstToolbarFileId = 32001;  // ids below are never written
inline constexpr quint32 kLastTabbedToolbarId = 63999;

// The fields of a line: split at commas outside double quotes; a quoted field
// loses its quotes and reads "" as one quote. An unquoted line splits as the
// old files did.
[[nodiscard]] QStringList SplitToolbarFields(const QString& line);
// The reverse: fields joined with ",", quoted where they must be.
[[nodiscard]] QString JoinToolbarFields(const QStringList& fields);

// A bar or a tab of a toolbar file: its name and command ids.
struct CToolbarInfo {
  QString name;
  std::vector<quint32> ids;

  // The first field is the name; every later field becomes an id through
  // idOfText and is kept when above 0.
  static CToolbarInfo ParseLine(const QString& line, const std::function<quint32(const QString&)>& idOfText);
};

// The line of an ordinary bar: its title and every id above 32000.
[[nodiscard]] QString BarFileLine(const QString& title, const std::vector<quint32>& ids);
// The line of a tab: its caption and the text of every id from 32001 to 63999.
[[nodiscard]] QString TabFileLine(const CToolbarInfo& tab, const std::function<QString(quint32)>& textOfId);

// "<folder><name>.dat"; the old file is kept as "<name>.bak". False when
// the file could not be written (the old one then stays).
bool WriteToolbarFile(const QStringList& lines, const QString& folder, const QString& name);
// The lines of "<folder><name>.dat"; nothing when it cannot be read.
[[nodiscard]] std::optional<QStringList> ReadToolbarFile(const QString& folder, const QString& name);
[[nodiscard]] QString ToolbarFilePath(const QString& folder, const QString& name);

// The command id of a file's text and the text of an id, from the command
// table and the custom commands of the configuration.
[[nodiscard]] quint32 ToolbarCommandIdOfText(const QString& text);
[[nodiscard]] QString ToolbarCommandTextOfId(quint32 id);
