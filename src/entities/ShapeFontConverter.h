// Reading compiled shape files (shapes, big-font and unifont files) into the
// ".DAT" path text that the shape-file import turns into one definition per
// shape: for every shape its number, its row count and rows of a code and a
// point in units of the font's "above" height, each shape centred in a
// 0.8-unit cell.
//
// Codes of a row: 0 starts a figure, -1 ends a straight segment, -2 is a
// chord end inside an arc, -3 the end of an arc.
#pragma once

#include <QString>

namespace shapefont {

// What one conversion may hold; a file past these is refused, never overrun.
inline constexpr int kMaxShapes = 65536;
inline constexpr int kMaxShapeBytes = 64000;
inline constexpr int kStackPoints = 4;
// Sub-shape calls expanded in one shape: a shape that calls itself without
// growing its bytes would otherwise loop for ever.
inline constexpr int kMaxSubShapeCalls = 4096;

// The signature line of each kind, compared without regard to case.
inline constexpr const char* kShapesSignature = "AutoCAD-86 shapes 1.0";
inline constexpr const char* kBigFontSignature = "AutoCAD-86 bigfont 1.0";
inline constexpr const char* kUnifontSignature = "AutoCAD-86 unifont 1.0";

}  // namespace shapefont

// Converts the shape file at inputPath into the ".DAT" text at outputPath.
// The rows of the second pass go to the scratch file at scratchPath (a
// temporary file when empty), which is deleted before returning. Returns 1
// when the output was written, 0 when a file could not be opened or the shape
// file is damaged (a signature over 32 characters, font information cut short
// or not ending in 0, a shape or a sub-shape expansion over the buffer size,
// too many shapes); the output is then not written.
int ConvertShapeFile(const QString& inputPath, const QString& outputPath, const QString& scratchPath);

// The row number form: six decimals, trailing zeros removed, one kept ("0.5",
// "-1.25", "3.0").
QString FormatShapeCoordinate(double value);
