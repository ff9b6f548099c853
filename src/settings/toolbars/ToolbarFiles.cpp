// The toolbar files' lines, their fields and their reading and writing.
#include "settings/toolbars/ToolbarFiles.h"

#include "commands/CCommandProcessor.h"
#include "commands/CommandTable.h"
#include "config/CConfiguration.h"
#include "util/FileHelpers.h"

#include <QFileInfo>

// One pass with a single quoted flag. The line A,"B,""C""",D gives the three fields A, then B,"C"
// and then D.
QStringList SplitToolbarFields(const QString& line) {
  QStringList fields;
  QString field;
  bool quoted = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    if (quoted) {
      // The doubled quote is tested before the closing one, and the index skips its second half;
      // in the other order "" would end the field.
      if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
        field += u'"';
        ++i;
      } else if (c == u'"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == u'"' && field.isEmpty()) {
      // A quote opens quoting only at the start of a field, so 5"x keeps its quote as an ordinary
      // character.
      quoted = true;
    } else if (c == u',') {
      fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  // The last field has no comma after it and is added here, so even an empty line gives one empty
  // field.
  fields.push_back(field);
  return fields;
}

QString JoinToolbarFields(const QStringList& fields) {
  QStringList written;
  written.reserve(fields.size());
  for (const QString& field : fields) {
    // A quote inside a field needs no quoting, since the reader treats it as plain text there. A
    // leading quote does: "x is written as """x".
    if (field.contains(u',') || field.startsWith(u'"')) {
      QString quoted = field;
      quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
      written.push_back(u'"' + quoted + u'"');
    } else {
      written.push_back(field);
    }
  }
  return written.join(u',');
}

CToolbarInfo CToolbarInfo::ParseLine(const QString& line, const std::function<quint32(const QString&)>& idOfText) {
  CToolbarInfo info;
  const QStringList fields = SplitToolbarFields(line);
  info.name = fields.value(0);
  for (qsizetype i = 1; i < fields.size(); ++i) {
    // Texts that idOfText answers with 0 are dropped; the rest keep their order and duplicates.
    if (const quint32 id = idOfText(fields[i]); id > 0)
      info.ids.push_back(id);
  }
  return info;
}

QString BarFileLine(const QString& title, const std::vector<quint32>& ids) {
  QStringList fields{title};
  for (const quint32 id : ids) {
    // Id 32000 is left out and 32001 is written. Unlike a tab's line, a bar's line holds ids as
    // digits and has no upper limit.
    if (id >= kFirstToolbarFileId)
      fields.push_back(QString::number(id));
  }
  return JoinToolbarFields(fields);
}

QString TabFileLine(const CToolbarInfo& tab, const std::function<QString(quint32)>& textOfId) {
  QStringList fields{tab.name};
  for (const quint32 id : tab.ids) {
    if (id >= kFirstToolbarFileId && id <= kLastTabbedToolbarId)
      fields.push_back(textOfId(id));
  }
  return JoinToolbarFields(fields);
}

QString ToolbarFilePath(const QString& folder, const QString& name) {
  QString path = folder;
  // The separator is added only when needed, and an empty folder gives a relative path: "bars" and
  // "Draw" become "bars/Draw.dat".
  if (!path.isEmpty() && !path.endsWith(u'/'))
    path += u'/';
  return path + name + QStringLiteral(".dat");
}

bool WriteToolbarFile(const QStringList& lines, const QString& folder, const QString& name) {
  return WriteLines(ToolbarFilePath(folder, name), lines, true);
}

std::optional<QStringList> ReadToolbarFile(const QString& folder, const QString& name) {
  QStringList lines;
  if (!ReadLines(ToolbarFilePath(folder, name), lines))
    return std::nullopt;
  return lines;
}

// The command table is asked here itself: the configuration's own look-ups
// answer only where a table was lent to them.
quint32 ToolbarCommandIdOfText(const QString& text) {
  if (text.isEmpty())
    return 0;
  bool number = false;
  const uint value = text.toUInt(&number);
  // Numbers from 32000 up are ids as they stand, without a look-up. "31999" goes on to be looked
  // up as a command text.
  if (number && value > 31999)
    return value;
  if (const quint32 id = GetCommandProcessor().GetCommandTable().GetCommandId(text); id != 0)
    return id;
  int index = -1;
  // The index starts at -1 so that a failed search stays outside the range test; a command found
  // at index 2 becomes the first custom id plus 2.
  GetConfiguration()->FindCustomCommand(text, index);
  if (index >= 0 && index < CConfiguration::kCustomCommandCount)
    return quint32(CConfiguration::kFirstCustomCommandId + index);
  return 0;
}

QString ToolbarCommandTextOfId(quint32 id) {
  // The table is asked first, then the custom names. An id known to neither is written as digits,
  // which ToolbarCommandIdOfText reads back as the same id from 32000 up.
  if (const QString code = GetCommandProcessor().GetCommandTable().GetShownCode(id); !code.isEmpty())
    return code;
  const QString name = GetConfiguration()->CustomCommandName(int(id) - CConfiguration::kFirstCustomCommandId);
  return name.isEmpty() ? QString::number(id) : name;
}
