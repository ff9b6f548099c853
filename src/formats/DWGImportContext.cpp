// The import record's set-up and the conversions every converter shares.
#include "formats/DWGImportContext.h"

#include "config/Settings.h"
#include "entities/CLayerTable.h"
#include "entities/TextSigns.h"
#include "util/PathHelpers.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <utility>

// Supplies what the converters share: the load options, the context they work on, and the small
// conversions of units, widths, names, texts and paths. FromSettings fills the options, keeping
// the declared defaults when there are no settings, and the constructor turns their unit into one
// factor that stays fixed for the whole conversion. While entities are converted, the counted
// lists in the context grow, and ReportedCount adds several of them up. Comparing that sum before
// and after an entity shows whether it was reported in one of these lists.
DWGImportOptions DWGImportOptions::FromSettings() {
  DWGImportOptions options;
  if (const Settings* settings = GetSettingValues()) {
    options.unit = settings->ACADUnit;
    options.convertByLayer = settings->DWGLOAD_ConvertByLayerProperties != 0;
    options.explodePolylines = settings->DWGLOAD_ExplodePolylines != 0;
    options.bindXRefs = settings->DWGLOAD_BindXRefs != 0;
    options.explodeRotatedAttributes = settings->DWGLOAD_ExplodeRotatedAttributes != 0;
    options.convertXRefsToZqd = settings->DWGLOAD_ConvertXRefsToZQD != 0;
    options.betweenSpace = settings->DWGBetweenSpace;
    options.spaceCharWidth = settings->DWGSpaceCharWidth;
  }
  return options;
}

// The factor multiplies a file length to give inches: with unit 3, 25.4 becomes 1.0, and with unit
// 2, 2 becomes 24. An unlisted unit counts as inches, and GetDWGUnitName has to keep the same
// cases so that name and factor agree.
double GetDWGUnitFactor(int unit) {
  switch (unit) {
  case 2: return 12.0;
  case 3: return 0.03937007874015748;
  case 4: return 0.3937007874015748;
  case 5: return 39.37007874015748;
  default: return 1.0;
  }
}

QString GetDWGUnitName(int unit) {
  switch (unit) {
  case 2: return QStringLiteral("FEET");
  case 3: return QStringLiteral("MM");
  case 4: return QStringLiteral("CM");
  case 5: return QStringLiteral("METER");
  default: return QStringLiteral("INCH");
  }
}

int DWGLineWeightToWidth(int lineweight) {
  constexpr std::array<std::pair<int, int>, 15> kWeights{
      {{0, 0}, {30, 1}, {40, 2}, {53, 3}, {60, 4}, {70, 5}, {80, 6}, {90, 7},
       {100, 8}, {106, 9}, {120, 10}, {140, 11}, {158, 12}, {200, 13}, {211, 14}}};
  if (lineweight <= 0)
    return 0;
  for (const auto& [weight, width] : kWeights)
    if (weight == lineweight)
      return width;
  // A weight without an entry is scaled and cut down to a whole number: 25 gives 25 / 211 * 16 =
  // 1.89, so width 1.
  return int(double(lineweight) / 211.0 * 16.0);
}

QString StripXRefPrefix(const QString& name) {
  const qsizetype bar = name.lastIndexOf(QLatin1Char('|'));
  return bar < 0 ? name : name.mid(bar + 1);
}

bool ParseLayerNumber(const QString& name, int& number) {
  if (name.isEmpty())
    return false;
  // QChar::isDigit also accepts the digits of other scripts, so the second test keeps the name to
  // 0 to 9. On this early return the number is left unwritten.
  for (const QChar c : name)
    if (!c.isDigit() || c.unicode() > '9')
      return false;
  bool ok = false;
  const qlonglong value = name.toLongLong(&ok);
  // A value too large for int is held at the largest int instead of wrapping round to a number
  // that might pass as a layer. Leading zeros do no harm: "007" gives 7, while "00" gives 0 and is
  // refused, as only the exact name "0" stands for layer 0.
  number = ok && value <= 0x7FFFFFFF ? int(value) : 0x7FFFFFFF;
  if (name == QLatin1String("0")) {
    number = 0;
    return true;
  }
  return number >= 1 && number < GetLayerLimit();
}

QString ReplaceDWGSpecialCodes(const QString& text) {
  if (text.isEmpty())
    return text;
  QString result = text;
  result.replace(QLatin1String("%%c"), QString(QChar(kDiameterSign)));
  result.replace(QLatin1String("%%d"), QString(QChar(176)));
  result.replace(QLatin1String("%%p"), QString(QChar(177)));
  return result;
}

bool ResolveXRefPath(const QString& host, const QString& xref, QString& found) {
  const QFileInfo hostFile(host);
  const QString hostPath = hostFile.absoluteFilePath();
  // Stored paths may come from another system, with its separators.
  const QString stored = QString(xref).replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (stored.isEmpty())
    return false;
  // Names written on another system may differ in case from the disk.
  found = FindFileNoCase(QDir::cleanPath(hostFile.absoluteDir().absoluteFilePath(stored)));
  if (QFileInfo(found).isFile())
    return true;
  const QString name = stored.section(QLatin1Char('/'), -1);
  // The closing slash lets a part match when it is the last folder: "C:/Jobs/Backup/" is cut to
  // "C:/Jobs/", where the bare file name is then looked for.
  QString folder = hostFile.absolutePath() + QLatin1Char('/');
  for (const QLatin1String part : {QLatin1String("/backup/"), QLatin1String("/version control/")})
    if (const qsizetype at = folder.toLower().indexOf(part); at >= 0)
      folder.truncate(at + 1);
  found = FindFileNoCase(folder + name);
  if (!QFileInfo(found).isFile()) {
    const Settings* settings = GetSettingValues();
    if (!settings || settings->DrawingPath.isEmpty())
      return false;
    found = FindFileNoCase(QDir(settings->DrawingPath).absoluteFilePath(name));
    if (!QFileInfo(found).isFile())
      return false;
  }
  // A search by file name alone can arrive at the host, when the reference bears the host's own
  // file name. The path is written even then, so callers must go by the result.
  return found.compare(hostPath, Qt::CaseInsensitive) != 0;
}

QString FormatOptionLine(const QString& label, bool on) {
  return QStringLiteral("%1 : %2\r\n").arg(label, on ? QStringLiteral("ON") : QStringLiteral("OFF"));
}

// A name and its count share one index, so both lists must grow together. Names match by exact
// case here; a caller that wants to ignore case passes the name through Spelling first.
void CountedNames::Count(const QString& name, int times) {
  const qsizetype at = names.indexOf(name);
  if (at >= 0) {
    counts[size_t(at)] += times;
    return;
  }
  names.append(name);
  counts.push_back(times);
}

QString CountedNames::Spelling(const QString& name) const {
  for (const QString& known : names)
    if (known.compare(name, Qt::CaseInsensitive) == 0)
      return known;
  return name;
}

qint64 CountedNames::Total() const {
  qint64 total = 0;
  for (const int count : counts)
    total += count;
  return total;
}

qint64 DWGImportContext::ReportedCount() const {
  return tiltedObjects.Total() + proxyObjects.Total() + notConverted.Total() + invalidObjects.Total() +
         gradientFills.Total() + hatchPatternsNotFound.Total() + xrefReferencesNotFound;
}

// The database, layer table and linetype manager are held by reference and must outlive the
// context.
DWGImportContext::DWGImportContext(const dxf::Database& database, CLayerTable& layers, CLinetypeMgr& linetypes,
                                   const DWGImportOptions& importOptions, const QString& filePath)
    : db(database),
      layerTable(layers),
      linetypeMgr(linetypes),
      options(importOptions),
      unitFactor(GetDWGUnitFactor(importOptions.unit)),
      version(database.header.version),
      path(filePath) {}
