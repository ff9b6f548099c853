// The import of a foreign drawing file: read whole into the drawing database,
// then converted into program objects and layer names. DWG files whose
// container is not read yet are refused.
#pragma once

#include "components/CComponentDefinition.h"
#include "entities/DrawObjectArray.h"
#include "formats/DWGImportContext.h"
#include "geometry/CFRect.h"
#include "util/FileResult.h"

#include <QString>
#include <QStringList>

#include <vector>

class CLayerTable;
class CLinetypeMgr;

// What a load hands to the document once the file was read and converted.
struct ForeignDrawingContent {
  CDrawObjectArray objects;  // model space, in the file's order
  ComponentDefList definitions;  // the blocks, for the drawing to merge
  QString report;            // the import report, "\r\n" line ends
  QString version;           // the file's version text
  // The paper-space layouts that received objects, in tab order, and their objects.
  QStringList layoutNames;
  std::vector<CDrawObjectArray> layouts;
  // The found referenced drawings whose native copies the loader writes beside them.
  QStringList xrefNativeSources;
  // Attribute definitions and named views of formats that carry them (Kestrin).
  CAttributeArray attributeDefinitions;
  std::vector<std::pair<QString, CFRect>> namedViews;
  // The fonts the text styles of a full load name (shape-font base names and
  // TrueType faces), each once, for the loader to provide.
  QStringList shapeFonts;
  QStringList trueTypeFaces;
  // The file's named text style records as it had them, for the drawing to
  // keep (a full load only).
  std::vector<dxf::TextStyleRecord> textStyles;
};

// Reads the file and converts it. The layer table (a copy the caller applies
// afterwards) receives the file's layer names, visibility and current layer;
// new linetypes are added to the linetype table. A file that cannot be read
// fails the result and changes neither table.
FileResult ImportDWGDrawing(const QString& path, CLayerTable& layers, CLinetypeMgr& linetypes,
                            const DWGImportOptions& options, ForeignDrawingContent& content);
// Reads a file as an external reference: its layers, blocks and model space
// (no layouts), and its base point in inches. A file that cannot be read or
// converted fails the result and leaves the content empty.
FileResult ImportDWGAsXRef(const QString& path, CLayerTable& layers, CLinetypeMgr& linetypes,
                           const DWGImportOptions& options, ForeignDrawingContent& content, CFPoint& basePoint);
// The drawing extents a file states, in inches, without converting it: empty
// when the file states none that span a rectangle; a file that cannot be
// read fails the result.
FileResult GetDWGFileExtents(const QString& path, const DWGImportOptions& options, CFRect& extents);
// Whether a full load of the file makes layout tabs, told without converting
// it: several named layouts, or one that holds more than its paper's own
// view. A file that cannot be read fails the result.
FileResult ProbeDWGLayouts(const QString& path, bool& hasLayouts);
// Reads a DXF file whole with its progress line, or a DWG file whole; a file
// whose placements nest deeper than the program draws fails with the reason.
FileResult ReadDxfForImport(const QString& path, dxf::Database& database);
// The conversion of a database already read, for tests and the reader's callers.
void ConvertDWGDatabase(DWGImportContext& context, ForeignDrawingContent& content);
// Block references deleted with the empty definitions they placed, told in the report.
void NoteDroppedPlacements(DWGImportContext& context, qsizetype removed);

// "AC1015 (R2000)" and the like.
QString GetDWGVersionName(const QString& version);
QString BuildDWGImportReport(const DWGImportContext& context);
