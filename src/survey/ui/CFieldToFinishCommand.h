// "F2" field to finish: the dialog opens on a coded point file, which becomes survey
// points and the line work, curves, components and labels its codes ask for
// ("FieldCodes.txt"), handed to the drawing as one undo level; what was left
// out is told in one message.
#pragma once

#include "commands/CCommand.h"
#include "survey/FieldToFinishBuild.h"
#include "util/FileResult.h"

#include <QStringList>

#include <optional>

class CDrawObjectArray;
class DrawingDocument;
struct FieldToFinishSettings;
struct PointFileFormat;

struct FieldToFinishPlacement {
  FileResult file;     // reading the point file and the code table
  QStringList report;  // what the build left out or changed
  int points = 0;      // survey points placed
  int objects = 0;     // every object placed
  bool placed = false;
};

// Reads the point file (its delimiter and layout proposed from its lines),
// builds it by the code table and adds the objects in one add level. A file
// that cannot be read, or gives no points, changes nothing.
FieldToFinishPlacement PlaceFieldToFinishFile(DrawingDocument& document, const QString& pointFile,
                                              const QString& codeFile);

struct FieldToFinishLineOptions {
  // A preview names no layer, loads no component and counts every point as new.
  bool preview = false;
  std::optional<QString> numberBase;  // added to the file's point numbers
  int overrideLayer = -1;             // 0 or more: the layer of every object
  std::optional<FieldToFinishManual> manual;
  QStringList takenNumbers;  // besides the drawing's: points built but not yet placed
};

// Builds comma-separated point lines of the format by the code rows into
// objects; file collects what the lines could not give.
FieldToFinishBuildResult BuildFieldToFinishLines(DrawingDocument& document, QStringList lines,
                                                 const PointFileFormat& format, const QStringList& codeRows,
                                                 const FieldToFinishSettings& settings,
                                                 const FieldToFinishLineOptions& options,
                                                 CDrawObjectArray& objects, FileResult& file,
                                                 int* recordCount = nullptr);
// The duplicate question, then the objects in one add level; false when
// nothing went into the drawing (objects then stay with the caller).
bool HandFieldToFinishObjects(DrawingDocument& document, CDrawObjectArray& objects);
// What the build left out, in one message (nothing when the report is empty).
void ShowFieldToFinishReport(const QStringList& report, int points, int objects);

class CFieldToFinishCommand : public CCommand {
  DECLARE_SERIAL(CFieldToFinishCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Field to Finish"); }
  bool Start() override;
};
