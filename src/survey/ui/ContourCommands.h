// ".S2" and ".S13", the actions "NR" runs on its selection: contours from the
// selected surface faces after the contour settings dialog, or (".S13", objects
// highlighted at the start) the whole surface triangulated again and re-contoured.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"
#include "survey/terrain/contours/ContourGeneration.h"

class CSelectionContourCommand : public CCommand {
  DECLARE_SERIAL(CSelectionContourCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Create 3D Contours from Surface Objects (TIN)"); }
  bool Start() override;

  // Both passes on the selected faces with the current settings; the result
  // goes into the drawing in one undo step. False when cancelled.
  bool CreateContours();
  // The regenerate flow: the surface of the first selected face, contour or
  // breakline rebuilt from its corners, breaklines, border and the elevation
  // points inside the border; its faces and contours replaced in one undo step.
  void Regenerate();

  CDrawObjectPtrArray m_objects;
};

// The ordinary pass and, when "MajorContours" is set, the major pass with the
// current settings; Escape polled in between. Answers the cancel flag (the
// output is then empty).
int RunContourPasses(CDrawObjectArray& output, const ContourTriangles& triangles, const Box3D& box);
