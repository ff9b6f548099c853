// A field-to-finish build written as DXF passes the peer library's audit with
// the same objects on each layer as the build made.
#include "survey/FieldToFinishBuild.h"

#include "config/CConfiguration.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/LinetypeFileLine.h"
#include "formats/DWGExport.h"
#include "survey/PointFiles.h"
#include "support/PeerScripts.h"
#include "support/SettingsSnapshot.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// Builds survey objects from sixty generated point records, writes them to a DXF file and has an
// outside script read that file back. One layer table serves all three stages: the build adds
// layers to it, the writer takes it, and the check turns the script's layer names back into its
// numbers. The test passes when the per-layer object counts from memory and from the file are
// equal.
TEST(FieldToFinishDxf, BuildPassesThePeersAuditWithItsLayers) {
  SKIP_WITHOUT_PEER();
  // Taken before the two flags change, so it holds the values from before this test.
  SettingsSnapshot snapshot;
  GetConfiguration()->UseUnAssignedZValue = 0;
  GetConfiguration()->ZeroZisUnAssigned = 0;
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope{context};
  LinetypeFileLine continuous;
  continuous.Name = QStringLiteral("CONTINUOUS");
  context.Linetypes().AppendLinetype(continuous);
  const QStringList rows = {QStringLiteral("EP,OFF^^,Lines,12 EDGE,1,0,0"),
                            QStringLiteral("CR,OFF^^,Curve-Right-CW,12 EDGE,1,0,0"),
                            QStringLiteral("BO,OFF^^,Border,13 BORDER,3,0,0"),
                            QStringLiteral("BL,OFF^^,Breakline,14 BREAK,5,0,0"),
                            QStringLiteral("PL,OFF^^,Polyline,15,5,0,0")};
  QStringList lines;
  for (int i = 0; i < 60; ++i) {
    const char* codes[] = {"EP", "CR", "BO", "BL", "PL"};
    // Each code gets twelve points in its own band, 100 apart in the second column. For i = 7 the
    // line is "8,203.000,14.000,100.70,BO".
    lines.append(QStringLiteral("%1,%2,%3,%4,%5")
                     .arg(i + 1)
                     .arg((i % 5) * 100.0 + (i / 5) * 3.0, 0, 'f', 3)
                     .arg((i / 5) * 10.0 + (i % 2) * 4.0, 0, 'f', 3)
                     .arg(100.0 + i * 0.1, 0, 'f', 2)
                     .arg(QLatin1StringView(codes[i % 5])));
  }
  std::vector<PointFileRecord> records;
  ASSERT_TRUE(ReadPointRecords(lines, kLayoutNorthEast, 0, 2, records).ok);
  CLayerTable layers;
  FieldToFinishBuildOptions options;
  options.settings.UseDynamicLabels = 0;
  options.settings.Vars.LabelDisplay = {0, 0, 0, 0};
  options.layers = [&](const QString& text) { return layers.LayerFromLabel(text, true); };
  CDrawObjectArray objects;
  BuildFieldToFinish(records, rows, {}, options, objects);
  // More objects than the sixty records, so a build that made just one object per record fails
  // here.
  ASSERT_GT(objects.GetSize(), 60);

  std::map<int, int> built;
  for (qsizetype i = 0; i < objects.GetSize(); ++i)
    ++built[objects[i]->GetLayer()];
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("f2f.dxf"));
  DWGExportOptions exportOptions;
  exportOptions.version = QStringLiteral("R2018");
  QString report;
  const FileResult written = WriteDWGFile(path, layers, context.Linetypes(), objects, exportOptions, report);
  ASSERT_TRUE(written) << written.ErrorText().toStdString();
  QString output;
  ASSERT_EQ(dxf_peer_test::RunScript(QStringLiteral("ezdxf_layer_counts.py"), {path}, output), 0)
      << output.toStdString();
  EXPECT_FALSE(output.contains(QLatin1String("fixed:"))) << output.toStdString();
  std::map<int, int> exported;
  for (const QString& line : output.split(u'\n', Qt::SkipEmptyParts)) {
    const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
    // Other script output is passed over; a layer line has exactly four words, with the name
    // second and the count last.
    if (words.size() != 4 || words[0] != u"layer:")
      continue;
    int layer = -1;
    // Objects carry layer numbers but the script prints names, so the name is looked up without
    // regard to case among numbers 0 to 63.
    for (int n = 0; n < 64 && layer < 0; ++n) {
      QString name;
      layers.GetLayerName(n, name);
      if (name.compare(words[1], Qt::CaseInsensitive) == 0)
        layer = n;
    }
    ASSERT_GE(layer, 0) << line.toStdString();
    exported[layer] += words[3].toInt();
  }
  // Map equality compares keys too, so a layer found on one side alone fails even if the totals
  // agree.
  EXPECT_EQ(exported, built) << output.toStdString();
}

}  // namespace
