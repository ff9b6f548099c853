// Reading "Plotters.cfg": one "plotter" line starts each model, the lines
// after it set its fields and add its papers.
#include "print/PlotterModels.h"

#include "config/CConfiguration.h"
#include "platform/TextFile.h"

#include <QStringList>

#include <cstdlib>

namespace {

int ModelBool(const QString& text) {
  const QString t = text.trimmed().toLower();
  if (t == QLatin1String("2"))
    return 2;
  return t == QLatin1String("true") || t == QLatin1String("yes") || t == QLatin1String("1") ||
                 t == QLatin1String("on")
             ? 1
             : 0;
}

double ModelNumber(const QString& text) {
  const QByteArray bytes = text.trimmed().toLatin1();
  char* end = nullptr;
  const double value = std::strtod(bytes.constData(), &end);
  return end == bytes.constData() ? 0.0 : value;
}

}  // namespace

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
      model.unitsPerInch = ModelNumber(value);
    } else if (key == QLatin1String("type")) {
      model.type = int(ModelNumber(value));
    } else if (key == QLatin1String("pens")) {
      model.pens = int(ModelNumber(value));
    } else if (key == QLatin1String("baud")) {
      model.baud = int(ModelNumber(value));
    } else if (key == QLatin1String("databits")) {
      model.dataBits = int(ModelNumber(value));
    } else if (key == QLatin1String("stopbits")) {
      model.stopBits = int(ModelNumber(value));
    } else if (key == QLatin1String("parity")) {
      const int code = int(ModelNumber(value));
      model.parity = code == 0 ? 'N' : code;
    } else if (key == QLatin1String("hardwarehandshaking")) {
      model.hardwareHandshaking = ModelBool(value);
    } else if (key.startsWith(QLatin1String("paper"))) {
      const qsizetype blank = value.indexOf(u' ');
      if (blank < 0)
        model.papers.push_back({0.0, ModelNumber(value)});
      else
        model.papers.push_back({ModelNumber(value.left(blank)), ModelNumber(value.mid(blank + 1))});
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
