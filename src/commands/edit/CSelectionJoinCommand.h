// ".X39": joins the selected lines, arcs, bezier curves and complex curves into
// one object: collinear lines into one line, arcs of one circle into the arc
// they cover (or the circle), any other single path into one curve.
#pragma once

#include "commands/CCommand.h"

#include <memory>

class CDrawObjectPtrArray;

class CSelectionJoinCommand : public CCommand {
  DECLARE_SERIAL(CSelectionJoinCommand)

public:
  enum class Mode { kPath, kConcentricArcs, kParallelLines };

  ~CSelectionJoinCommand() override;
  QString GetTitle() const override { return QStringLiteral("Selection Join Curve Command"); }
  bool Start() override;

  // Two or more lines on one infinite line (directions within 0.001 radian, ends within
  // 0.0001 of the first line) whose spans touch or overlap.
  static bool IsParallelLineSet(const CDrawObjectPtrArray& objects);
  // Arcs of one circle (centres and radii within 0.0001) that form one
  // connected run; a lone arc always does.
  static bool IsConcentricArcSet(const CDrawObjectPtrArray& objects);
  static bool IsBezierSet(const CDrawObjectPtrArray& objects);
  static Mode ClassifySelection(const CDrawObjectPtrArray& objects);

  // The joined object with the template's properties, or null with the
  // reason in message (empty when nothing was there to join).
  static std::unique_ptr<CDrawObject> JoinParallelLines(const CDrawObjectPtrArray& lines,
                                                        const CDrawObject& model);
  static std::unique_ptr<CDrawObject> JoinConcentricArcs(const CDrawObjectPtrArray& arcs,
                                                         const CDrawObject& model);
  static std::unique_ptr<CDrawObject> JoinPath(const CDrawObjectPtrArray& objects, QString& message);
  // lastPicked: the object picked last by pointing (compared only), or null.
  static std::unique_ptr<CDrawObject> JoinSelection(const CDrawObjectPtrArray& objects, QString& message,
                                                    const CDrawObject* lastPicked = nullptr);

private:
  // The last object picked by pointing, else the first selected one.
  static CDrawObject* GetJoinTemplate(const CDrawObjectPtrArray& objects, const CDrawObject* lastPicked = nullptr);
};
