// Our own drawing database for foreign drawings: the header values, symbol
// tables, blocks and entities that the DXF reader fills and the DXF writer
// writes. The import converts it into program objects and the export builds
// it from them; it holds no program objects itself.
#pragma once

#include "formats/database/DxfPackedEntities.h"
#include "geometry/Point3D.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace dxf {

// The format versions the reader knows by their header text; the writer
// writes R12 and R2000 to R2018 (R13 and R14 as R2000).
enum class Version { kR12, kR13, kR14, kR2000, kR2004, kR2007, kR2010, kR2013, kR2018 };

// "AC1015" and the like; the version of an unknown text is kR2018 when it
// sorts above every known one, else the nearest one below.
Version VersionFromText(const QString& text);
const char* VersionText(Version version);
// R2007 and later store texts as UTF-8; earlier versions in the drawing's code page.
inline bool StoresUtf8(Version version) { return version >= Version::kR2007; }

// Colour numbers as stored: 1 to 255 the colour index, 0 by block, 256 by layer.
inline constexpr int kColorByBlock = 0;
inline constexpr int kColorByLayer = 256;
// Lineweights in hundredths of a millimetre, and the three special values.
inline constexpr int kLineweightByLayer = -1;
inline constexpr int kLineweightByBlock = -2;
inline constexpr int kLineweightDefault = -3;
// No true colour.
inline constexpr std::int32_t kNoTrueColor = -1;

enum class EntityKind {
  kLine,
  kArc,
  kCircle,
  kPoint,
  kEllipse,
  kLwPolyline,
  kPolyline,  // the old form, with its VERTEX records
  kSpline,
  kInsert,  // also MINSERT, with its rows and columns
  kText,
  kMText,
  kAttributeDefinition,
  kAttribute,  // only in the attributes of an insert
  kHatch,
  kOther,      // read and kept by name only
  kDimension,
  kLeader,
  kViewport,  // a paper-space viewport
  kCorners,  // TRACE, SOLID and 3DFACE: vertices the four corners
  kImage,    // IMAGE and WIPEOUT
  kProxy,    // ACAD_PROXY_ENTITY
  kOle,      // OLE2FRAME
};

struct PolylineVertex {
  Point3D point;
  double bulge = 0.0;
  double startWidth = 0.0;
  double endWidth = 0.0;
};

// One edge of a hatch boundary path, in object coordinates.
struct HatchEdge {
  enum Type { kLine = 1, kArc = 2, kEllipse = 3, kSpline = 4 };
  int type = kLine;
  // Line: start, end. Arc: centre. Ellipse: centre, major-axis end relative to it.
  Point3D p0;
  Point3D p1;
  double radius = 0.0;      // arc; ellipse: minor over major radius
  double startAngle = 0.0;  // degrees (ellipses: of the parameter)
  double endAngle = 0.0;
  bool counterClockwise = true;
  // Spline: as in the SPLINE entity.
  int degree = 3;
  std::vector<double> knots;
  std::vector<double> weights;
  std::vector<Point3D> controlPoints;
  std::vector<Point3D> fitPoints;
};

// One boundary path of a hatch: a polyline (vertices with their bulges as
// given) or a list of edges.
struct HatchLoop {
  int flags = 0;  // 2 polyline, 4 derived
  std::vector<Point3D> vertices;
  std::vector<double> bulges;
  bool closed = true;
  std::vector<HatchEdge> edges;
  [[nodiscard]] bool IsPolyline() const { return (flags & 2) != 0; }
  [[nodiscard]] bool IsDerived() const { return (flags & 4) != 0; }
};

// One line family of a hatch pattern as a hatch stores it: the angle in
// degrees, the base point and the offset to the next line in drawing
// coordinates, the pattern's scale and angle applied.
struct HatchPatternLine {
  double angle = 0.0;
  Point3D base;
  Point3D offset;
  std::vector<double> dashes;
};

// A paper-space viewport as stored: its place on paper and the plan view it
// shows. Twist in degrees; the view centre in the view's own coordinates.
struct ViewportData {
  Point3D center;  // on paper
  double width = 0.0;
  double height = 0.0;
  int id = 2;      // 1 is the paper-space view itself
  int status = 1;  // 0 off, else its stacking order
  Point3D viewCenter;
  Point3D viewTarget;
  Point3D viewDirection{0.0, 0.0, 1.0};
  double viewHeight = 0.0;  // model units shown over the height; R12 keeps it in extended data
  double twist = 0.0;
  int flags = 0;            // 0x10000 clipped by an outline of its own
  bool clipOutlineBefore = false;  // writing: the entity just before it is that outline
  QByteArray clipEntity;           // reading: the outline's handle
  std::vector<PolylineVertex> clipOutline;  // the outline's vertices, on paper
  QStringList frozenLayers;
  [[nodiscard]] bool IsOn() const { return status != 0; }
};

// The rectangular or polygonal clip a block reference carries, as stored:
// the boundary in clip coordinates, and the two transforms (3 x 4, the
// columns one after another) that take points from the world into the block
// and into clip coordinates.
struct BlockClip {
  QByteArray dictionary;  // the reference's extension dictionary while reading
  bool enabled = false;
  std::vector<Point3D> boundary;
  std::vector<double> inverseBlock;  // 12 values when given
  std::vector<double> toClip;        // 12 values when given
};

// One dimension variable a dimension sets for itself, by its group code:
// numbers in value, texts and the names of arrow blocks and text styles in text.
struct DimOverride {
  int code = 0;
  double value = 0.0;
  QString text;
  bool operator==(const DimOverride&) const = default;
};

// Properties every entity has, as stored.
// The extended data of this program's own application names it so.
inline constexpr const char* kOwnApplication = "TRELVAR";

// How a text this program wrote spaces its characters, in character widths,
// kept in the extended data of its own application: other programs have no
// such values, so a text read back keeps its width. Negative: not given.
struct TextSpacing {
  double between = -1.0;  // between two characters
  double blank = -1.0;    // the width of a blank
  [[nodiscard]] bool IsGiven() const { return between >= 0.0 && blank >= 0.0; }
};
// Takes the index-th real of the extended data (0 between, 1 blank); a value
// no text could have (not finite, negative or past kMaxTextSpacing) leaves
// the spacing not given, so the text takes the import's own.
void ReadOwnSpacing(TextSpacing& spacing, int index, double value);
inline constexpr double kMaxTextSpacing = 100.0;

struct EntityProperties {
  QString layer = QStringLiteral("0");
  QString linetype = QStringLiteral("BYLAYER");
  int color = kColorByLayer;
  std::int32_t trueColor = kNoTrueColor;  // 0x00RRGGBB
  int lineweight = kLineweightByLayer;
  double linetypeScale = 1.0;
  bool invisible = false;
  bool paperSpace = false;
  Point3D extrusion{0.0, 0.0, 1.0};
};

// One entity. Which members count depends on the kind; the comments name them.
struct Entity {
  EntityKind kind = EntityKind::kOther;
  QString type;  // the stored entity name ("LINE", "3DFACE", ...)
  EntityProperties props;

  // Line: start, end. Arc, circle: centre. Point: position. Ellipse: centre.
  // Insert: insertion point.
  Point3D p0;
  Point3D p1;
  Point3D majorAxis;   // ellipse: relative to the centre
  double radius = 0.0;  // arc, circle
  // Arc: start and end angle in degrees. Ellipse: start and end parameter in radians.
  double startAngle = 0.0;
  double endAngle = 0.0;
  double ratio = 1.0;  // ellipse: minor over major radius

  // Polylines: vertices, closed flag, stored flags, elevation, constant width.
  std::vector<PolylineVertex> vertices;
  bool closed = false;
  int flags = 0;
  double elevation = 0.0;
  double constantWidth = 0.0;

  // Spline: degree, knots, weights (empty when not rational), control and fit points.
  int degree = 3;
  std::vector<double> knots;
  std::vector<double> weights;
  std::vector<Point3D> controlPoints;
  std::vector<Point3D> fitPoints;

  // Insert: block name, scales, rotation in degrees (texts: their rotation).
  QString block;
  Point3D scale{1.0, 1.0, 1.0};
  double rotation = 0.0;
  // Insert: the array of a MINSERT, and the attributes that follow an insert.
  int columns = 1;
  int rows = 1;
  double columnSpacing = 0.0;
  double rowSpacing = 0.0;
  std::vector<Entity> attributes;

  // Texts, attribute definitions and attributes: p0 the first alignment
  // point, p1 the second; flags hold the attribute flags (1 invisible,
  // 2 constant). Multi-line text: p0 the insertion point, p1 the direction
  // (zero when not given), text the contents with their format codes, flags
  // the background fill flags.
  QString text;
  QString tag;
  QString prompt;
  QString style = QStringLiteral("STANDARD");
  double height = 0.0;
  double widthFactor = 1.0;
  double oblique = 0.0;  // degrees
  int generation = 0;    // 2 mirrored in x, 4 upside down
  int horizontalMode = 0;
  int verticalMode = 0;
  int attachment = 1;  // multi-line text: 1 top left to 9 bottom right
  double lineSpacing = 1.0;
  double boxWidth = 0.0;  // multi-line text: the width of its reference box, 0 none
  TextSpacing spacing;    // texts and multi-line texts this program wrote

  // Hatch: p0.z the elevation; the pattern with its angle in degrees and scale,
  // solid or gradient, and the boundary paths.
  QString pattern;
  double patternAngle = 0.0;
  double patternScale = 1.0;
  bool solid = false;
  bool gradient = false;
  // A gradient's first colour: its colour number (0 none given) and true colour.
  int gradientColor = 0;
  std::int32_t gradientTrueColor = kNoTrueColor;
  std::vector<HatchLoop> loops;
  std::vector<HatchPatternLine> patternLines;  // the import takes our library's pattern when it has the name
  // Dimension: p0 the definition point (10), p1 the text midpoint (11), the
  // points below by their codes, flags the dimension type (70), block its
  // picture, style its dimension style, text its text override, rotation
  // the rotation of a rotated dimension in degrees. Leader: vertices, style.
  Point3D point13;
  Point3D point14;
  Point3D point15;
  Point3D point16;
  // Viewport: its data. Insert: its clip, when it has one.
  std::shared_ptr<const ViewportData> viewport;
  std::shared_ptr<BlockClip> clip;
  std::vector<DimOverride> dimOverrides;  // in the order stored
  QByteArray binary;  // an OLE frame's data
  // Image and wipeout: p0 the insertion point, p1 and majorAxis the vectors
  // of one pixel along the bottom and the left edge, scale the size in
  // pixels, vertices the clip boundary in pixels (two: a rectangle's
  // corners), flags the display flags, text the definition's file name,
  // ratio the fade (0 to 100).
  // Proxy: flags its class number, tag the name of the class it stands for.
  // OLE frame: p0 the upper-left and p1 the lower-right corner, flags the
  // object type (1 link, 2 embedded, 3 static), binary its data as stored.
  // Table (kept as other): block the block that draws it, p0 its insertion
  // point, p1 its horizontal direction. Construction line and ray (kept as
  // other, "XLINE" and "RAY"): p0 the base point, p1 the direction. A helix
  // is a spline of the type "HELIX". Multi-line (kept as other, "MLINE"):
  // vertices, fitPoints the miter direction at each, columns the number of
  // elements, knots each element's offset along the miter at each vertex
  // (vertex by vertex), closed. Polygon mesh (a polyline of flag 16): rows
  // and columns its vertex counts; polyface mesh (flag 64): knots four
  // vertex numbers of each face record. Subdivision mesh (kept as other,
  // "MESH"): vertices, knots its face list (each face its vertex count, then
  // its vertices' indices from 0). Feature control frame (kept as other,
  // "TOLERANCE"): p0 its place, p1 its direction, style its dimension
  // style, text its contents. Multi-leader (kept as other, "MULTILEADER"):
  // text its contents, height its text height, p0 the text's place,
  // controlPoints its leader lines one after another, knots the number of
  // points of each.
};

// Dimension types of the low bits of a dimension's flags.
inline constexpr int kDimensionTypeMask = 7;
inline constexpr int kDimensionRotated = 0;
inline constexpr int kDimensionAligned = 1;

inline constexpr int kTextMirroredInX = 2;

inline constexpr int kAttributeInvisible = 1;
inline constexpr int kImageShown = 1;
inline constexpr int kImageShownUnaligned = 2;
inline constexpr int kImageClipped = 4;
inline constexpr int kOleEmbedded = 2;

// The data of an OLE frame begins with its place: a mark of two bytes, then
// the four corners (upper left, upper right, lower right, lower left) as
// three doubles each. DWG keeps the corners only there. Both false, and
// nothing changed, for data that does not begin so.
bool ReadOleFrameCorners(const QByteArray& data, Point3D& upperLeft, Point3D& lowerRight);
bool WriteOleFrameCorners(QByteArray& data, const Point3D& upperLeft, const Point3D& lowerRight);

struct LayerRecord {
  QString name;
  int color = 7;  // stored negative when the layer is off; kept positive here
  bool off = false;
  bool frozen = false;
  bool locked = false;
  std::int32_t trueColor = kNoTrueColor;
  QString linetype = QStringLiteral("CONTINUOUS");
  int lineweight = kLineweightDefault;
  bool plot = true;
};

struct LinetypeRecord {
  QString name;
  QString description;
  std::vector<double> dashes;  // signed: positive dash, negative gap, zero dot
};

struct TextStyleRecord {
  QString name;
  QString fontFile;
  QString typeface;  // of a TrueType font, from the style's extended data
};

// The dimension variables the import reads and the export writes, with the
// defaults of a new record.
struct DimStyleRecord {
  QString name;
  QString post;  // DIMPOST
  double scale = 1.0;  // DIMSCALE
  double arrowSize = 0.18;  // DIMASZ
  double extOffset = 0.0625;  // DIMEXO
  double extExtension = 0.18;  // DIMEXE
  double tolPlus = 0.0;  // DIMTP
  double tolMinus = 0.0;  // DIMTM
  double tickSize = 0.0;  // DIMTSZ
  double textHeight = 0.18;  // DIMTXT
  double linearFactor = 1.0;  // DIMLFAC
  double gap = 0.09;  // DIMGAP
  int tolerances = 0;  // DIMTOL
  int limits = 0;  // DIMLIM
  int textInsideHorizontal = 1;  // DIMTIH
  int textOutsideHorizontal = 1;  // DIMTOH
  int suppressExt1 = 0;  // DIMSE1
  int suppressExt2 = 0;  // DIMSE2
  int textAbove = 0;  // DIMTAD
  int zeroSuppression = 0;  // DIMZIN
  int angularZeroSuppression = 0;  // DIMAZIN
  int suppressOutsideLine = 0;  // DIMSOXD
  int suppressDimLine1 = 0;  // DIMSD1
  int suppressDimLine2 = 0;  // DIMSD2
  int decimals = 4;  // DIMDEC
  int angularDecimals = 0;  // DIMADEC
  int decimalSeparator = '.';  // DIMDSEP, a character code
  int linearUnit = 2;  // DIMLUNIT
  int color = kColorByBlock;  // DIMCLRD, DIMCLRE and DIMCLRT as one
  QString textStyle;  // DIMTXSTY, by name
  // DIMBLK, DIMBLK1, DIMBLK2 by block name (handles are resolved on reading).
  QString arrowBlock;
  QString arrowBlock1;
  QString arrowBlock2;
  QString leaderArrowBlock;  // DIMLDRBLK
};

struct BlockRecord {
  QString name;
  Point3D base;
  int flags = 0;
  QString xrefPath;  // only for external references
  std::vector<Entity> entities;
  [[nodiscard]] bool IsExternalReference() const { return (flags & 4) != 0; }
};

// A paper-space layout: its name, its place among the tabs and its entities
// (viewports among them), whichever block or section held them.
struct LayoutRecord {
  QString name;
  int order = 1;
  std::vector<Entity> entities;
};

// Blocks placed inside blocks deeper than this are refused: the program
// draws nested placements only to this depth.
inline constexpr int kMaxBlockNesting = 32;

struct Header {
  QString version = QStringLiteral("AC1015");
  QString codePage = QStringLiteral("ANSI_1252");
  QString currentLayer = QStringLiteral("0");
  Point3D insertionBase;
  Point3D extentsMin{1e20, 1e20, 1e20};
  Point3D extentsMax{-1e20, -1e20, -1e20};
  int pointMode = 0;  // PDMODE
  double pointSize = 0.0;
  int insertionUnits = 0;
  double linetypeScale = 1.0;
  int lengthUnits = 2;
  int lengthPrecision = 4;
  DimStyleRecord dimVariables;  // the $DIM variables: what new dimensions take
};

// What the reader changed or passed over, for the import report: the kind
// and why ("MTEXT (its text was cut to 65535 characters)"), with how often.
struct ReadNote {
  QString text;
  int count = 0;
};

// The most characters one text keeps; a longer one is cut with a note.
inline constexpr qsizetype kMaxTextLength = 65535;

class Database {
public:
  Header header;
  std::vector<LayerRecord> layers;
  std::vector<LinetypeRecord> linetypes;
  std::vector<TextStyleRecord> textStyles;
  std::vector<DimStyleRecord> dimStyles;
  std::vector<BlockRecord> blocks;
  std::vector<Entity> entities;  // model space
  // Model space as the import reads a drawing: every entity in order, packed,
  // with a mark for each one kept whole in entities (in the same order;
  // entities then also holds the paper-space ones of the ENTITIES section).
  // Empty when the reader was not asked to pack.
  PackedEntities packed;
  std::vector<LayoutRecord> layouts;  // paper space, in tab order
  int classCount = 0;            // records of the CLASSES section
  int objectCount = 0;           // records of the OBJECTS section
  std::vector<ReadNote> readNotes;
  // The code page the file names when its texts could not be decoded by it
  // (they were read as ANSI_1252); empty when they were.
  QString undecodedCodePage;
  // Bytes of its texts that no character of the code page begins (each read as U+FFFD).
  qint64 undecodedBytes = 0;

  // The model-space entities, packed or not.
  [[nodiscard]] std::size_t ModelEntityCount() const;

  // Counts the note, adding it when new.
  void Note(const QString& text);

  // Case-insensitive lookups; null when absent.
  const LayerRecord* FindLayer(const QString& name) const;
  const LinetypeRecord* FindLinetype(const QString& name) const;
  const BlockRecord* FindBlock(const QString& name) const;
  const TextStyleRecord* FindTextStyle(const QString& name) const;
  const DimStyleRecord* FindDimStyle(const QString& name) const;
  // The name of a block that places itself, directly or through others;
  // empty when there is none. Walks without recursion.
  QString FindBlockCycle() const;
  // For blocks without a cycle: the most levels of blocks one placement
  // opens (1 for a block that places none), and the outermost such block.
  int FindBlockNesting(QString& deepest) const;
};

// How a reader keeps model space: whole in Database::entities, or packed as
// the import reads it (Database::packed, VisitModelEntities).
enum class ModelSpace { kWhole, kPacked };

// Visits every entity of model space in order, as entities holds it or, when
// the reader packed it, unpacked one at a time (the entity visited lives only
// for the call). Paper-space entities of entities are visited too.
template <typename Visit>
void VisitModelEntities(const Database& db, Visit&& visit) {
  std::size_t next = 0;
  if (!db.packed.IsEmpty()) {
    PackedEntities::Cursor cursor(db.packed);
    Entity unpacked;
    bool whole = false;
    while (cursor.Next(unpacked, whole)) {
      if (!whole) {
        visit(static_cast<const Entity&>(unpacked));
        continue;
      }
      while (next < db.entities.size() && db.entities[next].props.paperSpace)
        visit(db.entities[next++]);
      if (next < db.entities.size())
        visit(db.entities[next++]);
    }
  }
  for (; next < db.entities.size(); ++next)
    visit(db.entities[next]);
}

}  // namespace dxf
