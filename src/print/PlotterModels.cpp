// Reading "Plotters.cfg": one "plotter" line starts each model, the lines
// after it set its fields and add its papers.
#include "print/PlotterModels.h"

#include "config/CConfiguration.h"
#include "config/ValueText.h"
#include "platform/TextFile.h"
#include "util/NumberText.h"

#include <QStringList>

std::vector<CPlotterInfo> ReadPlotterModels(const QString& path) {
  std::vector<CPlotterInfo> models;
  QStringList lines;
  if (!ReadTextLines(path, lines))
    return models;
  CPlotterInfo model;
  for (QString line : lines) {
    line = line.left(line.indexOf(u';')).trimmed();
    if (line.isEmpty())
      continue;
    qsizetype keyEnd = 0;
    while (keyEnd < line.size() && !line.at(keyEnd).isSpace() && line.at(keyEnd) != u'=')
      ++keyEnd;
    const QString key = line.left(keyEnd).toLower();
    QString value = line.mid(line.lastIndexOf(u'=') + 1);
    while (!value.isEmpty() && value.front().isSpace())
      value.remove(0, 1);
    if (key == QLatin1String("plotter")) {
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
      model.parity = code == 0 ? 'N' : code;
    } else if (key == QLatin1String("hardwarehandshaking")) {
      model.hardwareHandshaking = ParseCfgBool(value);
    } else if (key.startsWith(QLatin1String("paper"))) {
      const qsizetype blank = value.indexOf(u' ');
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

QString PlotterModelsPath(CConfiguration& configuration) {
  return configuration.GetDataFolder() + QStringLiteral("Plotters.cfg");
}

CFPoint PlotterPageArea(const CConfiguration& c) {
  if (c.UseCustomSize)
    return {c.CustomPaperSizeX, c.CustomPaperSizeY};
  return {c.PaperSizeX, c.PaperSizeY};
}
