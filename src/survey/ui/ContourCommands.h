// ".S2" and ".S13", the actions "NR" runs on its selection: contours from the
// selected surface faces after the contour settings dialog.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"

class CCommandAlias;

class CSelectionContourCommand : public CCommand {
  DECLARE_SERIAL(CSelectionContourCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Create 3D Contours from Surface Objects (TIN)"); }
  bool Start() override;

  // Both passes on the selected faces with the current settings; the result
  // goes into the drawing in one undo step. False when cancelled.
  bool CreateContours();

  CDrawObjectPtrArray m_objects;
};

// ".S2" and ".S13", in the surveying set, before the rows that run them.
void RegisterContourCommands(CCommandAlias& table);
