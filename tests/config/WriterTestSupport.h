// Shared pieces of the writer tests: a configuration holding the factory
// settings, texts made independent of the run's folders, and golden files.
#pragma once

#include "config/CConfiguration.h"
#include "config/ConfigServices.h"
#include "config/LayerTableAccess.h"
#include "platform/Windows1252.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace writertest {

// The factory settings. The few defaults that depend on what earlier runs left
// in the folders (which linetype list, the palette file, the layer limit) are
// pinned.
inline std::unique_ptr<CConfiguration> MakeDefaults() {
  auto configuration = std::make_unique<CConfiguration>();
  configuration->InitDefaultPalette();
  configuration->SetDefaults();
  configuration->InitDefaultPalette();
  configuration->LinetypeFile = configuration->GetLinetypesFolder() + QStringLiteral("ks6linetypes.lst");
  configuration->DrawingLinetypeFile = configuration->LinetypeFile;
  configuration->MaxLayers = 1024;
  return configuration;
}

// The data and configuration folders of the run replaced by "<DATA>/" and "<CONFIG>/".
inline QString Normalised(QString text, const CConfiguration& configuration) {
  return text.replace(configuration.DataFolder, QStringLiteral("<DATA>/"))
      .replace(tv::ConfigFolder(), QStringLiteral("<CONFIG>/"));
}

// The text as the configuration file stores it: Windows-1252, CR LF.
inline QByteArray StoredForm(QString text) {
  return Windows1252::Encode(text.replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}

inline QString GoldenPath(const QString& name) {
  return QString::fromLocal8Bit(qgetenv("TRELVAR_TEST_DATA")) + QStringLiteral("/config/") + name;
}

// Compares with the golden file; TRELVAR_ACCEPT_GOLDEN=1 rewrites it instead
// (after a reviewed change of the writers).
inline void ExpectGolden(const QString& name, const QByteArray& actual) {
  ASSERT_FALSE(qgetenv("TRELVAR_TEST_DATA").isEmpty()) << "TRELVAR_TEST_DATA is not set";
  QFile file(GoldenPath(name));
  if (qEnvironmentVariableIntValue("TRELVAR_ACCEPT_GOLDEN") == 1) {
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.fileName().toStdString();
    file.write(actual);
    return;
  }
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "missing golden file " << file.fileName().toStdString();
  const QByteArray expected = file.readAll();
  EXPECT_EQ(expected.toStdString(), actual.toStdString()) << "golden file " << name.toStdString();
}

// A layer table of four layers with the states of the layer-status example:
// 0 shown, 1 shown and locked, 2 hidden and protected, 3 shown and not
// printed. Like the real table it answers the protected test only while the
// configuration's ActivateProtectedLayers is on.
class FourLayerTable : public LayerTableAccess {
public:
  explicit FourLayerTable(const CConfiguration& configuration) : m_configuration(configuration) {}

  bool IsDisplayed(int layer) const override { return layer != 2; }
  bool IsProtected(int layer) const override { return layer == 2 && m_configuration.ActivateProtectedLayers; }
  bool IsLocked(int layer) const override { return layer == 1; }
  bool IsNoPrint(int layer) const override { return layer == 3; }
  void SetDisplayed(int, bool) override {}
  void SetProtected(int, bool) override {}
  void SetLocked(int, bool) override {}
  void SetNoPrint(int, bool) override {}
  bool AcceptsData(int) const override { return true; }
  int FirstUnlockedLayer() override { return 0; }
  QString LayerName(int) const override { return {}; }
  bool IsNamedEntry(int) const override { return false; }
  QString LayerLabel(int) const override { return {}; }

private:
  const CConfiguration& m_configuration;
};

// Services of the later subsystems with something to say, installed while the
// object lives.
class FakeServices : public ConfigServices {
public:
  FakeServices() : m_previous(SetConfigServices(this)) {}
  ~FakeServices() override { SetConfigServices(m_previous); }
  FakeServices(const FakeServices&) = delete;
  FakeServices& operator=(const FakeServices&) = delete;

  LayerTableAccess* TabLayerTable(int tab) override { return tab == 0 ? layerTable : nullptr; }
  bool DigitizerMenuListExists() override { return digitizer; }
  void WriteDigitizerMenus(QString& out) override {
    out += QStringLiteral("DigitizerMenu1 = 1,2,3,0.00,0.00,1.00,1.00\n");
  }
  void WriteFieldToFinishKeys(CConfiguration&, QString& out) override {
    out += QStringLiteral("\n;Field to Finish\n");
  }
  int UniversalPointCount() override { return 10; }
  bool GetUniversalPoint(int slot, double& x, double& y) override {
    const auto found = universalPoints.find(slot);
    if (found == universalPoints.end())
      return false;
    x = found->second.first;
    y = found->second.second;
    return true;
  }
  std::vector<double> MacroGlobalDoubles() override { return doubles; }
  std::vector<std::pair<double, double>> MacroGlobalPoints() override { return points; }
  QStringList MacroGlobalStrings() override { return strings; }
  void SetMacroGlobalDoubles(const std::vector<double>& values) override { doubles = values; }
  void SetMacroGlobalPoints(const std::vector<std::pair<double, double>>& values) override {
    points = values;
  }
  void WritePrintPlotFile(CConfiguration&) override { ++printPlotWrites; }
  void SetMacroLastValue(double value) override { lastValue = value; }
  void SetMacroLastString(const QString& text) override { lastString = text; }

  LayerTableAccess* layerTable = nullptr;
  bool digitizer = false;
  std::map<int, std::pair<double, double>> universalPoints;
  std::vector<double> doubles;
  std::vector<std::pair<double, double>> points;
  QStringList strings;
  int printPlotWrites = 0;
  double lastValue = -12345.0;
  QString lastString = QStringLiteral("(none)");

private:
  ConfigServices* m_previous;
};

// The lines of a text that begin with the prefix.
inline QStringList LinesStartingWith(const QString& text, const QString& prefix) {
  QStringList found;
  for (const QString& line : text.split(QLatin1Char('\n')))
    if (line.startsWith(prefix))
      found << line;
  return found;
}

}  // namespace writertest
