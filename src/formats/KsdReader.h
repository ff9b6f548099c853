// Kestrin drawings and component files turned into program objects: the
// record stream of the data area is framed, checked and converted whole
// before anything reaches the document. A damaged file fails the result with
// the report's reason and hands over nothing.
#pragma once

#include "formats/DWGImport.h"
#include "formats/KsdFile.h"
#include "util/FileResult.h"

#include <QByteArray>
#include <QString>

#include <functional>

class CLayerTable;
class CLinetypeMgr;
struct Settings;

struct KsdImportOptions {
  // Drawings have the header; component files and the second attempt do not.
  KsdHeaderMode header = KsdHeaderMode::kWithHeader;
  // The settings block is applied to these values; null skips it.
  Settings* settings = nullptr;
  // Takes the "KS" linetypes that codes above 9 make; null maps them to their base pattern.
  CLinetypeMgr* linetypes = nullptr;
  // Told the data unit reached after each record of the drawing, and the units in all.
  std::function<void(qsizetype unit, qsizetype units)> progress;
};

// One framed record: its header unit and its data units.
struct KsdRecord {
  int type = 0;
  int layer = 0;
  int colorNumber = 0;
  int lineType = 0;
  int width = 0;
  qsizetype unit = 0;  // of its header in the data area
  QByteArrayView data;
};

struct KsdReadOutcome {
  int displayUnit = 0;  // of an applied settings block; 0 when none
  bool settingsApplied = false;
};

FileResult ImportKSDDrawing(const QString& path, const KsdImportOptions& options, CLayerTable& layers,
                            ForeignDrawingContent& content, KsdReadOutcome& outcome);
// The same for bytes already read; `fileName` decides the component-file rules.
FileResult ConvertKsdFile(const QByteArray& file, const QString& fileName, const KsdImportOptions& options,
                          CLayerTable& layers, ForeignDrawingContent& content, KsdReadOutcome& outcome);

// What the record converters share: the unit scale, the layer table that
// takes layer names, the report, and the settings dimensions start from.
struct KsdConvert {
  double scale = 1.0;
  CLayerTable* layers = nullptr;
  QStringList* report = nullptr;
  const Settings* values = nullptr;
  CLinetypeMgr* linetypes = nullptr;
};

// The program linetype of a Kestrin linetype code; codes above 9 name a
// pattern (last digit) and its scale (the rest).
int MapKsdLinetype(int code, const KsdConvert& convert);

// The entity of one record, or null for a record that makes none (report
// lines say why when it matters). A field outside the record throws.
std::unique_ptr<CDrawObject> ConvertKsdEntity(const KsdRecord& record, const KsdConvert& convert);
// Types 62 to 65 (dimensions) and 66 (leader).
std::unique_ptr<CDrawObject> ConvertKsdDimension(const KsdRecord& record, const KsdConvert& convert);
