// Reading "Plotters.cfg": one "plotter" line starts each model, the lines
// after it set its fields and add its papers.
#include "print/PlotterModels.h"

#include "config/DataFolders.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "platform/TextFile.h"
#include "util/NumberText.h"

#include <QStringList>

// Turns the text of a plotter list into CPlotterInfo records and gives the list's path and a
// plot's page area. SplitPlotterLine cuts a line into key and value; ReadPlotterModels passes it
// each line and keeps one working record that the known keys change. That record is pushed when
// the next "plotter" line or the end of the list is reached, so a model is complete only then.
// Keys it does not know are passed over.
bool SplitPlotterLine(const QString& text, PlotterLine& line) {
  const QString kept = text.left(text.indexOf(u';')).trimmed();
  if (kept.isEmpty())
    return false;
  qsizetype keyEnd = 0;
  while (keyEnd < kept.size() && !kept.at(keyEnd).isSpace() && kept.at(keyEnd) != u'=')
    ++keyEnd;
  line.key = kept.left(keyEnd);
  const qsizetype equals = kept.lastIndexOf(u'=');
  line.hasEquals = equals >= 0;
  line.value = kept.mid(equals + 1);
  while (!line.value.isEmpty() && line.value.front().isSpace())
    line.value.remove(0, 1);
  return true;
}

std::vector<CPlotterInfo> ReadPlotterModels(const QString& path) {
  std::vector<CPlotterInfo> models;
  QStringList lines;
  if (!ReadTextLines(path, lines))
    return models;
  CPlotterInfo model;
  for (const QString& text : lines) {
    PlotterLine line;
    if (!SplitPlotterLine(text, line))
      continue;
    const QString key = line.key.toLower();
    const QString& value = line.value;
    if (key == QLatin1String("plotter")) {
      // The name is still empty at the first "plotter" line, so nothing is pushed there, and
      // fields set above that line go into the first model. Papers are the one field emptied
      // between models.
      if (!model.name.isEmpty()) {
        models.push_back(model);
        model.papers.clear();
      }
      model.name = value;
    } else if (key == QLatin1String("dpi")) {
      model.unitsPerInch = LeadingDecimal(value);
    } else if (key == QLatin1String("type")) {
      model.type = int(LeadingDecimal(value));
    } else if (key == QLatin1String("pens")) {
      model.pens = int(LeadingDecimal(value));
    } else if (key == QLatin1String("baud")) {
      model.baud = int(LeadingDecimal(value));
    } else if (key == QLatin1String("databits")) {
      model.dataBits = int(LeadingDecimal(value));
    } else if (key == QLatin1String("stopbits")) {
      model.stopBits = int(LeadingDecimal(value));
    } else if (key == QLatin1String("parity")) {
      const int code = int(LeadingDecimal(value));
      // Any code but 0 is kept as a character code: 69 gives 'E'.
      model.parity = code == 0 ? 'N' : code;
    } else if (key == QLatin1String("hardwarehandshaking")) {
      model.hardwareHandshaking = ParseCfgBool(value);
    } else if (key.startsWith(QLatin1String("paper"))) {
      const qsizetype blank = value.indexOf(u' ');
      // "8 10.5" gives width 8 and length 10.5; a lone "36" gives width 0 and length 36.
      if (blank < 0)
        model.papers.push_back({0.0, LeadingDecimal(value)});
      else
        model.papers.push_back({LeadingDecimal(value.left(blank)), LeadingDecimal(value.mid(blank + 1))});
    }
  }
  if (!model.name.isEmpty())
    models.push_back(model);
  return models;
}

QString PlotterModelsPath() { return GetDataFolder() + QStringLiteral("Plotters.cfg"); }

CFPoint PlotterPageArea(const Settings& c) {
  if (c.UseCustomSize)
    return {c.CustomPaperSizeX, c.CustomPaperSizeY};
  return {c.PaperSizeX, c.PaperSizeY};
}
