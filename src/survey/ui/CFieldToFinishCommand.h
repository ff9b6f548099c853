// "F2" field to finish: a coded point file chosen by the user becomes survey
// points and the line work, curves, components and labels its codes ask for
// ("FieldCodes.txt"), handed to the drawing as one undo level; what was left
// out is told in one message.
#pragma once

#include "commands/CCommand.h"
#include "util/FileResult.h"

#include <QStringList>

class CVantroDoc;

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
FieldToFinishPlacement PlaceFieldToFinishFile(CVantroDoc& document, const QString& pointFile,
                                              const QString& codeFile);

class CFieldToFinishCommand : public CCommand {
  DECLARE_SERIAL(CFieldToFinishCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Field to Finish"); }
  bool Start() override;
};
