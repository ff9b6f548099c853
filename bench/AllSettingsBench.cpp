// Opening "All Settings": the dialog built from the configuration text of
// every setting and painted once, beside the widget floor, a QTreeWidget
// filled with the same rows (categories, keys and shown values) and painted
// once; and the tree alone from the same lines against that floor.
#include "BenchApplication.h"

#include "config/CConfiguration.h"
#include "settings/tree/CAllSettingsDialog.h"
#include "settings/tree/COptionTree.h"
#include "settings/tree/ConfigTreeText.h"
#include "util/RegistryValues.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <utility>
#include <vector>

namespace all_settings_bench {

constexpr int kWidth = 640;
constexpr int kHeight = 560;

// The run's settings at their factory values, with the surveying set shown so
// that every section is written; private folders, away from the user's files.
CConfiguration& BenchSettings() {
  static CConfiguration* configuration = [] {
    static QTemporaryDir folder;
    qputenv("XDG_DATA_HOME", (folder.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (folder.path() + QStringLiteral("/config")).toLocal8Bit());
    BenchApplication();
    WriteRegKeyInt(QStringLiteral("Tessaline\\Show Commands"), 1);
    CConfiguration* settings = GetConfiguration();
    settings->SetDefaults();
    return settings;
  }();
  return *configuration;
}

QStringList ConfigurationLines() {
  QStringList lines = BenchSettings().ConfigurationFileText().split(QLatin1Char('\n'));
  lines.removeLast();
  return lines;
}

struct Row {
  QString label;
  QString value;
  bool category;
};

// The rows the tree shows, for the floor to fill in.
std::vector<Row> TreeRows(const QStringList& lines) {
  COptionTreeModel model;
  LoadConfigLines(model, lines, QStringLiteral("Trelvar"), ConfigTreeContext{&BenchSettings(), {}});
  std::vector<Row> rows;
  model.EnumItems(nullptr, [&](COptionTreeItem& item) {
    rows.push_back({item.GetLabelText(), item.DisplayText(), item.IsCategory()});
    return true;
  });
  return rows;
}

void Paint(QWidget& widget) {
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  widget.render(&image);
  benchmark::DoNotOptimize(image.constBits());
}

void FillFloor(QTreeWidget& tree, const std::vector<Row>& rows) {
  tree.setColumnCount(2);
  QTreeWidgetItem* category = nullptr;
  for (const Row& row : rows) {
    if (row.category || !category) {
      category = new QTreeWidgetItem(&tree, QStringList{row.label});
      category->setExpanded(true);
      if (row.category)
        continue;
    }
    new QTreeWidgetItem(category, QStringList{row.label, row.value});
  }
}

// The whole opening: the text of the running settings, the tree, the dialog, one paint.
void BM_OpenAllSettingsDialog(benchmark::State& state) {
  CConfiguration& settings = BenchSettings();
  int items = 0;
  for (auto _ : state) {
    CAllSettingsDialog dialog(settings);
    dialog.OpenDialog();
    dialog.Tree()->Model().ExpandAll();
    dialog.resize(kWidth, kHeight);
    Paint(dialog);
    items = dialog.Tree()->Model().ItemCount();
  }
  state.counters["items"] = items;
}

// The floor of the whole opening: the same rows (made outside the loop) in a QTreeWidget, one paint.
void BM_OpenAllSettingsFloor(benchmark::State& state) {
  const std::vector<Row> rows = TreeRows(ConfigurationLines());
  for (auto _ : state) {
    QTreeWidget tree;
    FillFloor(tree, rows);
    tree.resize(kWidth, kHeight);
    Paint(tree);
  }
  state.counters["items"] = static_cast<double>(rows.size());
}

// The tree alone from lines already read, against the same floor.
void BM_OptionTreeFromLines(benchmark::State& state) {
  const QStringList lines = ConfigurationLines();
  for (auto _ : state) {
    COptionTree tree(nullptr, COptionTreeModel::kShowInfo | COptionTreeModel::kShadeCategories);
    LoadConfigLines(tree.Model(), lines, QStringLiteral("Trelvar"), ConfigTreeContext{&BenchSettings(), {}});
    tree.Model().ExpandAll();
    tree.resize(kWidth, kHeight);
    tree.UpdateTree();
    Paint(tree);
  }
}

BENCHMARK(BM_OpenAllSettingsDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAllSettingsFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OptionTreeFromLines)->Unit(benchmark::kMillisecond);

}  // namespace all_settings_bench
