// Reading the update information files and the texts made from them.
#include "settings/updates/UpdateInfo.h"

#include "TrelvarVersion.h"
#include "settings/updates/UpdateNotice.h"
#include "util/DelimitedFields.h"

#include <QRegularExpression>
#include <QStringList>

// Turns the text of update information files into values and makes the short texts shown from
// them. ParseUpdateInfo and ReadVersionLine split lines alike and share UpdateLineBody, but differ
// in how they pick a value. Nothing here keeps state between calls.
QString RunningUpdateVersion() {
  return QStringLiteral(TRELVAR_VERSION);
}

namespace {

// The text up to the first ";", trimmed.
QString UpdateLineBody(const QString& line) {
  // Cuts at any ";", even one inside a value: "version = 11.1.100 ; new" leaves "version =
  // 11.1.100".
  const qsizetype semicolon = line.indexOf(u';');
  return (semicolon < 0 ? line : line.left(semicolon)).trimmed();
}

// atoi: leading digits with an optional sign, 0 when there are none.
qint64 LeadingNumber(const QString& text) {
  // Eighteen digits at most always fit a qint64, so the conversion cannot overflow. "3067263
  // bytes" gives 3067263 and "abc" gives 0.
  static const QRegularExpression kNumber(QStringLiteral("^[+-]?[0-9]{1,18}"));
  const QRegularExpressionMatch match = kNumber.match(text.trimmed());
  return match.hasMatch() ? match.captured().toLongLong() : 0;
}

}  // namespace

void ParseUpdateInfo(const QString& text, UpdateInfo& info) {
  const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  for (const QString& raw : lines) {
    const QString line = UpdateLineBody(raw);
    if (line.isEmpty())
      continue;
    // "Version = 11.1.100" gives the key "version", ended by the blank, and the value "11.1.100".
    // A known key without "=" sets its field to empty, or the size to 0, and a repeated key
    // overwrites the earlier value.
    qsizetype keyEnd = 0;
    while (keyEnd < line.size() && line[keyEnd] != u' ' && line[keyEnd] != u'\t' && line[keyEnd] != u'=')
      ++keyEnd;
    const QString key = line.left(keyEnd).toLower();
    const qsizetype lastEquals = line.lastIndexOf(u'=');
    QString value = lastEquals < 0 ? QString() : line.mid(lastEquals + 1);
    while (!value.isEmpty() && value.front().isSpace())
      value.remove(0, 1);
    if (key == QLatin1String("date")) {
      info.date = value;
    } else if (key == QLatin1String("version")) {
      info.version = value;
    } else if (key == QLatin1String("file")) {
      info.file = value;
    } else if (key == QLatin1String("filesize")) {
      info.fileSize = LeadingNumber(value);
      // Set even when the number read is 0, so it says that the key was present and not that the
      // size is usable.
      info.fileSizeGiven = true;
    } else if (key == QLatin1String("message")) {
      info.message = value;
      info.message.replace(u'`', QStringLiteral("\r\n"));
    }
  }
}

QString ReadVersionLine(const QString& text) {
  const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  const QString equals = QStringLiteral("=");
  for (const QString& raw : lines) {
    const QString line = UpdateLineBody(raw);
    // The first version line wins here, while in ParseUpdateInfo the last one does.
    if (GetDelimitedField(line, equals, 0).trimmed().toLower() == QLatin1String("version"))
      return GetDelimitedField(line, equals, 1).trimmed();
  }
  return {};
}

QString SafeInstallerFileName(const QString& serverName) {
  const QString given = serverName.trimmed();
  // Takes the part after the last slash or backslash; any difference from the given name means it
  // had a folder part, and it is refused rather than shortened.
  const QString name = given.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
  // A name that had folders in front ("../../x.sh") was meant for another place.
  static const QRegularExpression kAllowed(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]{0,254}$"));
  if (name != given || !kAllowed.match(name).hasMatch())
    return {};
  return name;
}

bool IsUpdateNewer(const QString& offered, const QString& running) {
  return IsNewerVersion(offered, running);
}

QString FormatUpdateDate(const QString& date) {
  if (date.isEmpty())
    return {};
  // Cuts by position without checking the text: one too short leaves gaps, so "1234" becomes
  // "//1234".
  return QStringLiteral("%1/%2/%3").arg(date.mid(4, 2), date.mid(6, 2), date.left(4));
}

QString GetFrequencyLinkText(int frequency) {
  switch (frequency) {
    case 1:
      return QStringLiteral("check daily >>");
    case 7:
      return QStringLiteral("check weekly >>");
    case 30:
      return QStringLiteral("check monthly >>");
    case 365:
      return QStringLiteral("check yearly >>");
    // Only the four exact counts have words; 14 gives "check 14 days >>".
    default:
      return QString::asprintf("check %d days >>", frequency);
  }
}
