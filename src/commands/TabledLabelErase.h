// Labels of a line or curve table that are erased: their tags go to the
// table of their kind, whose edit ("/EDITTABLE") then asks whether to drop
// their rows. Only while the surveying commands are shown. The erasing
// commands erase through EraseReportingTabledLabels, and ask before an
// external reference or a viewport goes.
#pragma once

#include <QString>

#include <span>

class CCommand;
class CDrawObject;
class CDrawObjectPtrArray;

// The tags ("L3", "C2") of the table rows the objects carry as "BEARING_LABEL",
// curves and lines apart, each joined by commas.
struct TabledLabelTags {
  QString curves;
  QString lines;
};
[[nodiscard]] TabledLabelTags CollectTabledLabelTags(std::span<CDrawObject* const> objects);

// Called before the objects are erased: for each kind with tags and a table
// of that kind, the newest such table and the tags are handed to the command
// processor and "/EDITTABLE" is posted.
void ReportTabledLabelsErased(CCommand& command, std::span<CDrawObject* const> objects);

// The objects leave the drawing in one erase undo level, unhighlighted, their
// tabled labels reported first. Nothing happens for an empty list.
void EraseReportingTabledLabels(CCommand& command, std::span<CDrawObject* const> objects);

// Yes/No before an external reference or a viewport is erased: true unless
// the object is one and the answer is No.
[[nodiscard]] bool ConfirmEraseXRef(const CDrawObject& object);
[[nodiscard]] bool ConfirmEraseViewport(const CDrawObject& object);
// One question for the first external reference (viewport) of the list;
// true when the list holds none.
[[nodiscard]] bool ConfirmEraseXRefs(std::span<CDrawObject* const> objects);
[[nodiscard]] bool ConfirmEraseViewports(std::span<CDrawObject* const> objects);
// Both questions for a selection; a No takes every object of that kind out
// of it, unhighlighted.
void ConfirmEraseSelection(CDrawObjectPtrArray& selection);
