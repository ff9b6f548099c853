// Reads arbitrary bytes as a configuration file in every reading context: any
// input must end in settings, never a crash, a hang or a sanitizer report.
// The first byte picks the context; the rest is the file.
#include "FuzzEnvironment.h"
#include "config/CConfiguration.h"
#include "config/ConfigServices.h"
#include "config/LayerTableAccess.h"
#include "platform/MessageBoxService.h"

#include <QByteArray>
#include <QFile>

#include <cstdint>
#include <cstdlib>
#include <set>

namespace {

// A layer table of any size, so layer-status texts of any length are applied.
class FuzzLayerTable : public LayerTableAccess {
public:
  bool IsDisplayed(int layer) const override { return !m_hidden.count(layer); }
  bool IsProtected(int layer) const override { return m_protected.count(layer) > 0; }
  bool IsLocked(int layer) const override { return m_locked.count(layer) > 0; }
  bool IsNoPrint(int layer) const override { return m_noPrint.count(layer) > 0; }
  void SetDisplayed(int layer, bool on) override { Set(m_hidden, layer, !on); }
  void SetProtected(int layer, bool on) override { Set(m_protected, layer, on); }
  void SetLocked(int layer, bool on) override { Set(m_locked, layer, on); }
  void SetNoPrint(int layer, bool on) override { Set(m_noPrint, layer, on); }
  bool AcceptsData(int layer) const override { return !m_locked.count(layer); }
  int FirstUnlockedLayer(bool* unlockedZero = nullptr) override {
    if (unlockedZero != nullptr)
      *unlockedZero = false;
    return 0;
  }
  QString LayerName(int) const override { return QString(); }
  bool IsNamedEntry(int) const override { return false; }
  QString LayerLabel(int layer) const override { return QString::number(layer); }
  void Clear() {
    m_hidden.clear();
    m_protected.clear();
    m_locked.clear();
    m_noPrint.clear();
  }

private:
  static void Set(std::set<int>& set, int layer, bool on) {
    if (layer < 0 || layer >= 5120)
      return;
    if (on)
      set.insert(layer);
    else
      set.erase(layer);
  }
  std::set<int> m_hidden, m_protected, m_locked, m_noPrint;
};

// A drawing is open and a tablet is present, so every kind of key acts.
class FuzzServices : public ConfigServices {
public:
  FuzzLayerTable table;
  LayerTableAccess* CurrentLayerTable() override { return &table; }
  LayerTableAccess* TabLayerTable(int) override { return &table; }
  bool DigitizerMenuListExists() override { return true; }
  bool MainWindowExists() override { return true; }
};

fuzz::PrivateHome* g_home = nullptr;
FuzzServices* g_services = nullptr;
QString g_file;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Keep every folder the store touches away from the user's own files.
  g_home = new fuzz::PrivateHome();
  tv::InstallMessageBoxService(new fuzz::DefaultAnswers());
  g_services = new FuzzServices();
  SetConfigServices(g_services);
  // The program-wide objects of the store exist as in a run.
  GetConfiguration()->SetDefaults();
  g_file = g_home->home.filePath(QStringLiteral("input.cfg"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0)
    return 0;
  const uint8_t context = data[0];
  const QByteArray text(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

  g_services->table.Clear();
  CConfiguration configuration;
  configuration.InitDefaultPalette();
  configuration.SystemRead = context & 1 ? 0 : 1;
  configuration.TabRead = (context >> 1) & 1;
  configuration.ReloadInProgress = (context >> 2) & 1;
  configuration.m_noPenTable = (context >> 3) & 1;
  configuration.DrawingKeysOnly = (context >> 4) & 1;
  configuration.LinetypeTrace = (context >> 5) & 1;

  if (context & 0x40) {
    configuration.ReadConfigurationBlock(text);
  } else {
    QFile file(g_file);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
      std::abort();
    file.close();
    configuration.OnOpenDocument(g_file);
  }
  return 0;
}
