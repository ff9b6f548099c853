// The export of a drawing as a DWG or DXF file: the program's layers,
// linetypes, colours, widths and objects are built into a drawing database,
// which the DWG or the DXF writer writes.
#pragma once

#include "formats/database/DxfDatabase.h"
#include "util/FileResult.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class CComponentPlace;
class CDrawObject;
class CDrawObjectArray;
class ComponentDefList;
class CLayerTable;
class CLinetypeMgr;
class CTextLine;
class XDataMgr;

struct DWGExportOptions {
  QString version = QStringLiteral("R2000");  // "ACADVersion"
  bool binary = false;
  bool stripZ = false;             // "DWGSaveStripZ"
  bool explodeDimensions = true;   // "DWGSAVE_ExplodeDimensions"
  bool toMText = false;            // "DWGSAVE_ToMTEXT"
  bool explodeHiddenMembers = true;  // "DWGSAVE_ExplodeComponentHiddenLayers"
  int unit = 1;                    // "Unit", for the report's unit name
  double linetypeScale = 1.0;      // "LineTypeScale"
  int decimals = 4;                // "DecimalValue"
  double unitFactor = 1.0;         // display units per inch
  // The style records the drawing came with (ReceivedTextStyles), written
  // as the file had them whether a text uses them or not.
  std::vector<dxf::TextStyleRecord> textStyles;
  static DWGExportOptions FromSettings();
};

// Whether the path's extension, in any case, is ".dxf"; every other path is written as DWG.
bool IsDXFExportPath(const QString& path);
// "ACADVersion" to the database version: trimmed, any case; anything else R2000.
dxf::Version ExportVersionOf(const QString& setting);
// The release the writers put in a file of the path for that setting ("R2018"
// for a DWG asked as "R2010": the DWG writer writes R2000 and R2018 only).
QString WrittenReleaseName(const QString& path, const QString& setting);
// "R12", "R2000" and so on.
QString ReleaseName(dxf::Version version);
// A version choice as the save options list shows it: the setting, with the
// release the DWG or DXF writer puts in the file where that differs
// ("R2010 (DWG written as R2018)").
QString VersionChoiceText(const QString& setting);
// The program's width number to a lineweight in hundredths of a millimetre.
int WidthToLineweight(int width);
// A copy with every ",", "*", "#", blank and other character that symbol
// names must not hold (< > / \ " : ; ? | = and the back quote) replaced by "_".
QString MakeDWGName(const QString& name);
// The longest block names R2000 and later, and R12, hold.
inline constexpr qsizetype kMaxDWGBlockName = 255;
inline constexpr qsizetype kMaxR12BlockName = 31;
// A definition's name as a block name of the version: from R2000 on every
// character but control characters and < > / \ " : ; ? * | , = and the back
// quote, blanks included; before, only letters (of any alphabet), digits,
// "$", "-" and "_". Each character refused becomes "_"; a name too long is cut.
QString MakeDWGBlockName(const QString& name, dxf::Version version);
// A layout tab's name as a layout name: without the characters layout names
// must not hold, and unlike the names in used (any case), which it joins.
QString MakeDWGLayoutName(const QString& name, QStringList& used);
QString GetExportUnitName(int unit);
// The $INSUNITS value of the drawing's unit setting ("Unit"); 0 for none.
int InsUnitsOfUnitSetting(int unit);
// Text as written: only the program's own degree, plus-minus and diameter
// signs become "%%d", "%%p" and "%%c"; every other character is kept (the
// letter 'Ø' too, whatever the font).
QString ConvertDWGExportText(const QString& text);

// A layout tab to write as a paper-space layout.
struct DWGExportLayout {
  QString name;
  std::vector<const CDrawObject*> objects;
};

class DWGExportContext {
public:
  DWGExportContext(dxf::Database& database, const CLayerTable& layers, const CLinetypeMgr& linetypes,
                   const DWGExportOptions& options, const QString& path);

  dxf::Database& db;
  const CLayerTable& layerTable;
  const CLinetypeMgr& linetypeMgr;
  const DWGExportOptions options;
  QString path;
  // The version the file is written in: a DWG is R2000 or R2018 whatever was
  // asked; a database built for no file keeps the version asked.
  dxf::Version written;
  [[nodiscard]] bool WritesR12() const { return written == dxf::Version::kR12; }
  bool stripZ = false;
  // Objects the writer could not express, by kind name.
  QStringList notWritten;
  std::vector<int> notWrittenCounts;
  // What the file writer wrote changed ("MTEXT (its text was cut to ...)"), with how many.
  QStringList writtenChanged;
  std::vector<int> writtenChangedCounts;
  // A text had a between-character spacing far from the one other programs use.
  bool betweenSpace = false;
  // Fonts of texts that could not go out as multi-line texts, each once (any case).
  QStringList fontsNotFound;
  // Style names kept with texts that went out in their font's style instead, each once.
  QStringList stylesNotKept;
  // Texts whose multi-line contents as read (colour runs and the like) went
  // out as single-line texts, without their codes.
  int textsWithoutCodes = 0;
  // Placements with hidden members whose explode reached past the pieces
  // one placement may give (nested placements multiply them): written as
  // block references, hidden members included.
  int placementsNotExploded = 0;
  // The pieces the explode of the current outermost placement has given.
  qint64 explodedPieces = 0;
  // The drawing's definitions, for the placements' members.
  const ComponentDefList* definitions = nullptr;
  // The place in db.blocks of the block each definition (its name in upper
  // case) went out as.
  QHash<QString, size_t> blockOfDefinition;
  // The definitions whose names the version refuses, each "old -> new".
  QStringList blocksRenamed;
  // The block the definition of that name (any case) went out as; null when none did.
  [[nodiscard]] const dxf::BlockRecord* BlockOfDefinition(const QString& name) const;
  // The objects being written: the survey points a text's "PTNUM" names are among them.
  const std::vector<const CDrawObject*>* objects = nullptr;
  // The numbers of the next "DimStyle%d" record and "__D%d" dimension block.
  int dimStyleCounter = 1;
  int dimBlockCounter = 1;
  // The number of the next viewport of the layout being written (1 is the layout's own view).
  int nextViewportId = 2;

  // Whole, or packed as it is built (dxf::Database::packed), so that a large
  // drawing's entities are not held whole while the writer writes them.
  dxf::ModelSpace modelSpace = dxf::ModelSpace::kWhole;

  // The lists objects are written into.
  enum class List { kModel, kLayout, kBlock };
  // Told of each object written into model space, a layout or a block (not of
  // the pieces it is exploded into): the list (with the layout's or the
  // block's name) and the entities it became there (in model space, their
  // places as dxf::VisitModelEntities visits them). For a caller that follows
  // each object to its entities, as the corpus test does.
  std::function<void(const CDrawObject& object, List list, const QString& name, size_t first, size_t count)>
      objectWritten;
  // Writes one object of model space, a layout or a block: one that becomes
  // no entity without a word of its writer is named in the report for what it is.
  void WriteListed(const CDrawObject& object, std::vector<dxf::Entity>& output, List list,
                   const QString& name);
  // The objects named in the report's list of what was not written.
  [[nodiscard]] qint64 NotWrittenCount() const;

  // A member of the placement's definition lies on a layer the drawing hides.
  [[nodiscard]] bool HasHiddenMember(const CComponentPlace& placement) const;

  double ToDWGLength(double length) const;
  Point3D ToDWGPoint3d(double x, double y, double z) const;
  Point3D ToDWGPointFlat(double x, double y) const { return {ToDWGLength(x), ToDWGLength(y), 0.0}; }

  // The colour index of a colour; the program colour number keys the cache.
  int MatchColorIndex(unsigned colorRef, int colorNumber);
  // The name of the layer record, created with the layer's by-layer values when new.
  QString GetOrCreateLayer(const QString& name, int layer);
  // The linetype record of a program linetype name; "CONTINUOUS" when there is none to make.
  QString ExportDWGLinetypes(const QString& name);
  void SetEntityProperties(dxf::Entity& entity, const CDrawObject& object);
  // Builds the object into the list through its kind's writer (the kind table's
  // Export column); kinds without a form of their own are exploded.
  void WriteEntity(const CDrawObject& object, std::vector<dxf::Entity>& output, int depth = 0);
  void NoteNotWritten(const QString& kind);
  // The text style record named after a font, made when new: its file the
  // font's name with ".SHX", its typeface the name. A style name the text
  // kept from its file (kDWGTextStyleXData) names the record instead, and a
  // font file it kept is the record's file as it stood while the text keeps
  // the font it came with (a TrueType file's record names the font as its
  // typeface, a shape file's none); a name
  // whose record holds another font goes by its font's style and is named
  // in the report. A font whose name a record of another font holds gets a
  // style named after it with "_1", "_2" and so on.
  QString ExportDWGTextStyles(const QString& fontName, const QString& styleName = QString(),
                              const QString& fontFile = QString());
  // The style of a text line: its font's, or the one it kept.
  QString ExportDWGTextStyles(const CTextLine& text);
  // The style the owner kept for its attribute index (kDWGAttributeStyleXData);
  // empty when it kept none.
  QString ExportDWGAttributeStyle(const XDataMgr& owner, int index);
  static QString ExportText(const QString& text) { return ConvertDWGExportText(text); }
  // The live survey point among the objects that carries exactly the number
  // (the newest one); null when none does.
  const CDrawObject* FindSurveyPoint(const QString& number);
  // One MTEXT when asked for and its font can be measured, else one TEXT
  // per non-empty line of the text line. A text without an elevation of its
  // own that names a survey point gets the point's as MTEXT.
  void ExportDWGTextLine(const CTextLine& text, std::vector<dxf::Entity>& output);
  // The multi-line text fitted to the text line's layout; false when its font
  // cannot be measured, unless it may be measured in the font it is drawn
  // with (a text whose contents go out as read).
  bool ExportDWGMText(const CTextLine& text, dxf::Entity& mtext, bool anyFont = false);

  // The kinds' writers (DWGExportKinds.h) build on these.
  // A block reference with its attributes; nothing when the block is missing.
  void WritePlacement(const CComponentPlace& placement, std::vector<dxf::Entity>& output, int depth);
  void WriteExploded(const CDrawObject& object, std::vector<dxf::Entity>& output, int depth);
  // A fill or a hatch of a library pattern as a hatch entity; false when it has
  // to go out as its pieces (R12, a pattern we lack, no loop).
  bool WriteHatch(const CDrawObject& object, dxf::Entity& entity);

  // Writes one object of model space into the database's model space, whole or packed.
  void WriteModelObject(const CDrawObject& object);

private:
  std::vector<int> m_colorKeys;
  // Packed model space: each object's entities built here first, and how many are in.
  std::vector<dxf::Entity> m_built;
  size_t m_modelEntities = 0;
  std::vector<int> m_colorValues;
  QHash<int, QString> m_layerNames;
  QHash<int, QString> m_linetypeNames;
  // The record each program linetype name (upper case) went out as.
  QHash<QString, QString> m_linetypeRecords;
  // Built on the first lookup: a million texts look their points up in one walk.
  QHash<QString, const CDrawObject*> m_surveyPoints;
  bool m_surveyPointsBuilt = false;
};

// The layer records of every named or used layer.
void ExportDWGLayers(DWGExportContext& context);
// One block per definition, written flat; every name is known before any
// member is written, so nested placements find their blocks in any order.
void ExportDWGBlocks(DWGExportContext& context, const ComponentDefList& definitions);
QString BuildDWGExportReport(const DWGExportContext& context);

// Builds the context's database from the objects, definitions and layouts
// (model space as the context's modelSpace asks) and writes it to the
// context's path as DWG or DXF; the report receives the export report.
FileResult WriteDWGDatabase(DWGExportContext& context, const std::vector<const CDrawObject*>& objects,
                            const ComponentDefList* definitions, const std::vector<DWGExportLayout>* layouts,
                            QString& report);
// Writes the objects (model space, packed while written) with the layer table
// and the component definitions (as blocks) as a DWG or DXF file by the path's
// extension; the report receives the export report.
FileResult WriteDWGFile(const QString& path, const CLayerTable& layers, const CLinetypeMgr& linetypes,
                        const std::vector<const CDrawObject*>& objects, const DWGExportOptions& options,
                        QString& report, const ComponentDefList* definitions = nullptr,
                        const std::vector<DWGExportLayout>* layouts = nullptr);
FileResult WriteDWGFile(const QString& path, const CLayerTable& layers, const CLinetypeMgr& linetypes,
                        const CDrawObjectArray& objects, const DWGExportOptions& options, QString& report,
                        const ComponentDefList* definitions = nullptr);
// The database the file would hold; erased objects are left out.
void BuildDWGDatabase(DWGExportContext& context, const std::vector<const CDrawObject*>& objects,
                      const ComponentDefList* definitions = nullptr,
                      const std::vector<DWGExportLayout>* layouts = nullptr);
void BuildDWGDatabase(DWGExportContext& context, const CDrawObjectArray& objects,
                      const ComponentDefList* definitions = nullptr);
