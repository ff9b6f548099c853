// The record one conversion of a foreign drawing works on, its unit and the
// lists the report reads, with the small conversions every converter shares.
#pragma once

#include "formats/database/DxfDatabase.h"
#include "geometry/CFPoint.h"
#include "geometry/Point3D.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class CDrawObject;
class CDrawObjectArray;
class CLayerTable;
class CLinetypeMgr;
class ComponentDefList;

// The load options the conversion reads; FromSettings takes them from the
// running configuration.
struct DWGImportOptions {
  int unit = 1;  // "ACADUnit"
  bool convertByLayer = false;
  bool explodePolylines = false;
  bool bindXRefs = true;
  bool explodeRotatedAttributes = true;
  bool convertXRefsToZqd = false;
  double betweenSpace = 0.1;    // "DWGBetweenSpace"
  double spaceCharWidth = 0.4;  // "DWGSpaceCharWidth"
  static DWGImportOptions FromSettings();
};

// The integer extended value that keeps a file's lineweight no width number
// stands for (0.18 mm), so that the export writes it back.
inline const QString kDWGLineweightXData = QStringLiteral("DWGLWEIGHT");
// The text extended value that keeps a one-line multi-line text's contents
// with their format codes (colour runs, fonts), written back while the text
// still reads the same.
inline const QString kDWGMTextXData = QStringLiteral("DWGMTEXT");
// The text extended value that keeps the name of a text's style where it is
// not its font's ("Standard" of the font txt), so that the export
// writes the style back under its own name.
inline const QString kDWGTextStyleXData = QStringLiteral("DWGSTYLE");
// The text extended value that keeps its style's font file where it is not
// the font's name with ".SHX" ("Arial.ttf", "romans.shx", "txt").
inline const QString kDWGFontFileXData = QStringLiteral("DWGFONTFILE");
// A definition's or placement's extended values that keep each attribute's
// style, font and font file, one occurrence per attribute (empty where it
// had none): the attributes themselves hold no font.
inline const QString kDWGAttributeStyleXData = QStringLiteral("DWGATTSTYLE");
inline const QString kDWGAttributeFontXData = QStringLiteral("DWGATTFONT");
inline const QString kDWGAttributeFileXData = QStringLiteral("DWGATTFILE");
// A definition's extended values that keep each attribute definition's tag
// as the file had it, with the name and the prompt its record was given, one
// occurrence per attribute that had a tag: the export writes the tag back
// while the record still has that name and that one prompt.
inline const QString kDWGAttributeTagXData = QStringLiteral("DWGATTTAG");
inline const QString kDWGAttributeNameXData = QStringLiteral("DWGATTNAME");
inline const QString kDWGAttributePromptXData = QStringLiteral("DWGATTPROMPT");

double GetDWGUnitFactor(int unit);
QString GetDWGUnitName(int unit);
// Hundredths of a millimetre to the program's width number.
int DWGLineWeightToWidth(int lineweight);
// The part of a name after its last "|".
QString StripXRefPrefix(const QString& name);
// True for "0" and digit names from 1 to one below the layer limit; the
// number is written for every all-digit name.
bool ParseLayerNumber(const QString& name, int& number);
// "%%c", "%%d", "%%p" (lower case only) become the diameter sign (a character
// of its own, not the letter 'Ø'), the degree and plus-minus signs.
QString ReplaceDWGSpecialCodes(const QString& text);
// Where the drawing an external reference names is found: the stored path
// (relative to the host's folder when not absolute), else its file name in
// the host's folder (the parent folder for one inside a "backup" or "version
// control" folder), else in the drawing folder setting's. False when none
// exists or the found file is the host itself.
bool ResolveXRefPath(const QString& host, const QString& xref, QString& found);
// "%s : ON" or "%s : OFF" and a line break.
QString FormatOptionLine(const QString& label, bool on);

// Class names with their counts, in the order met.
struct CountedNames {
  QStringList names;
  std::vector<int> counts;
  void Count(const QString& name, int times = 1);
  // The first name equal to the name in any case, else the name: the spelling
  // a count without regard to case goes under.
  [[nodiscard]] QString Spelling(const QString& name) const;
  [[nodiscard]] qint64 Total() const;
};

class DWGImportContext {
public:
  DWGImportContext(const dxf::Database& database, CLayerTable& layers, CLinetypeMgr& linetypes,
                   const DWGImportOptions& options, const QString& path);

  const dxf::Database& db;
  CLayerTable& layerTable;
  CLinetypeMgr& linetypeMgr;
  const DWGImportOptions options;
  const double unitFactor;
  QString version;
  QString path;
  // The bound external reference whose drawing this context converts: its
  // blocks are named with it and "|" before theirs.
  QString namePrefix;
  // The drawings being read, this one last: a reference among them is a cycle.
  QStringList openFiles;
  int explodeReferences = 0;
  // The definitions the blocks became, and the definition name of each
  // block name as stored.
  ComponentDefList* definitions = nullptr;
  QHash<QString, QString> definitionNames;
  // The blocks dimensions draw with: no definitions unless a block reference places one.
  QSet<QString> pictureBlocks;
  // The member count of each definition made so far, by its name.
  QHash<QString, qsizetype> definitionMembers;
  // What the references of one block name share, kept per name as given:
  // a million references to a few blocks look them up a few times.
  struct BlockFacts {
    const dxf::BlockRecord* record = nullptr;
    QString definitionName;
    bool byBlock = false;
    // An unbound external reference: its stored path, and whether its drawing was found.
    QString xrefPath;
    bool xrefFound = false;
    QString xrefFoundPath;
  };
  QHash<QString, BlockFacts> blockFacts;
  // What MINSERT arrays may still make: a damaged count costs no memory.
  qint64 arrayPlacementsLeft = 1000000;
  // Dimension pictures being opened inside each other: a damaged file may nest them without end.
  int dimensionPictureDepth = 0;

  // Report lists.
  CountedNames tiltedObjects;   // extrusion not straight up
  CountedNames proxyObjects;    // proxies without graphics
  CountedNames notConverted;    // "SHAPE", "LINE (invisible)": kinds this import does not convert, and why
  CountedNames invalidObjects;  // "ELLIPSE (its axis ratio is out of range)": dropped for their values
  CountedNames gradientFills;   // gradient hatches drawn as solid fills of their first colour
  // "WIPEOUT (as its outline ...)": kinds drawn as other objects, with what they became.
  CountedNames drawnAsOthers;
  // "INSERT of block B": references to a block the file does not define,
  // and references scaled by zero (drawn as nothing).
  CountedNames undefinedBlocks;
  CountedNames zeroScaleInserts;
  // "INSERT of block B (4.45e+10 nested objects)": drawn past a walk's share as boxes.
  CountedNames overNestedInserts;
  // Text styles the texts name that the file holds no record of: kept by
  // name, drawn with the default font.
  CountedNames stylesWithoutRecord;
  // Styles of multi-line texts whose contents name another font: those texts
  // go by that font's style.
  CountedNames stylesGivenByContents;
  // Hatch patterns the library lacks, taken from the lines the file carries.
  QStringList hatchPatternsFromFile;
  // The hatches of each pattern the library lacks and the file does not carry (names in any case).
  CountedNames hatchPatternsNotFound;
  QStringList xrefsNotFound;
  int xrefReferencesNotFound = 0;  // the references of the drawings not found, each counted
  // Found referenced drawings a native copy is wanted of ("Convert XRefed files to ZQDs"), each once.
  QStringList xrefNativeSources;
  // The fonts the text styles of the referenced drawings read with this one
  // name (bound references), each once without regard to case.
  QStringList xrefShapeFonts;
  QStringList xrefTrueTypeFaces;
  // The fonts (upper case) that converted objects took from their styles,
  // bound references' among them: only those are missed where they lack.
  // A record of lookups, so kept while a lookup reads the context.
  mutable QSet<QString> fontsUsed;
  QStringList imagesNotFound;
  QStringList imagesNotFetched;   // web addresses, never fetched on loading
  QStringList imagesNotPictures;  // files found that read as no picture
  int nonRectangularViewports = 0;
  int twistedViewports = 0;
  int polygonalClips = 0;  // block references whose polygon clip was dropped
  int polygonalImageClips = 0;  // images clipped to the box of their polygon

  // Every count of the report lists: an entity that added none and made no
  // object would be lost without a word.
  [[nodiscard]] qint64 ReportedCount() const;

  // Told of each entity of model space, a layout or a block once it is
  // converted (not of the pieces of a picture or a table it opens): the
  // output and where the objects it became begin there. For a caller that
  // follows each entity to its objects, as the corpus test does.
  std::function<void(const dxf::Entity& entity, const CDrawObjectArray& output, qsizetype first)>
      entityConverted;
  // The conversions running inside each other: 0 outside any.
  int entityDepth = 0;
  // Entities that are no objects of the drawing: the layouts' own views.
  qint64 notObjects = 0;

  CFPoint ToPoint(const Point3D& p) const { return {p.x * unitFactor, p.y * unitFactor}; }
  CFPoint ToPointXY(double x, double y) const { return {x * unitFactor, y * unitFactor}; }
  Point3D ToPoint3D(const Point3D& p) const { return {p.x * unitFactor, p.y * unitFactor, p.z * unitFactor}; }
  double ToLength(double length) const { return length * unitFactor; }

  // Answers of the table conversions, kept per name so that a million
  // entities on a few layers and linetypes are looked up a few times.
  QHash<QString, int> linetypeNumbers;
  // What a layer name (as given) stands for, looked up on its first object:
  // the file's record (any case), then the program layer and the layer's
  // linetype, each converted on its first use (-1 before).
  struct LayerFacts {
    const dxf::LayerRecord* record = nullptr;
    int number = -1;
    int linetype = -1;
  };
  QHash<QString, LayerFacts> layerFacts;
};

// Converts the model-space entities of the database, in order, into objects.
void ConvertDWGEntitySection(DWGImportContext& context, CDrawObjectArray& output);
// One entity: the extrusion check, then its converter. Failures skip the entity.
void ConvertDWGEntity(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output);
