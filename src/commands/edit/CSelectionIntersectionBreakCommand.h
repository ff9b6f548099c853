// ".X38": splits the selected objects at every point where they cross each other.
#pragma once

#include "commands/CCommand.h"

class CDrawObjectArray;
class CDrawObjectPtrArray;

class CSelectionIntersectionBreakCommand : public CCommand {
  DECLARE_SERIAL(CSelectionIntersectionBreakCommand)

public:
  ~CSelectionIntersectionBreakCommand() override;
  QString GetTitle() const override { return QStringLiteral("Intersection Break"); }
  bool Start() override;

  // The objects that others cross (into cut) and their pieces, cut at every
  // crossing; objects nothing crosses stay out. False when nothing was cut.
  static bool BreakAtIntersections(const CDrawObjectPtrArray& objects, CDrawObjectPtrArray& cut,
                                   CDrawObjectArray& pieces);
};
