// The object records of MVD drawings and symbol libraries: the framing, the
// entity kinds with their vertices, the property sub-records, and the fill
// and hatch groups.
#include "formats/MvdReader.h"

#include "components/CComponentPlace.h"
#include "config/Settings.h"
#include "entities/CArc.h"
#include "entities/CBezier.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CEllipse.h"
#include "entities/CEllipticalArc.h"
#include "entities/CFill.h"
#include "entities/CHatch.h"
#include "entities/CLeader.h"
#include "entities/CLinDim.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "entities/DimensionCapable.h"
#include "util/EntityTypeCodes.h"

#include <cmath>
#include <numbers>

namespace {

// Groups inside groups deeper than this are damage, not drawing.
constexpr int kMaxGroupDepth = 8;
// Found where a hatch group's property count is expected, it means that the real count is in the
// next 16 bits.
constexpr int kGroupHatchMarker = 0xFFFF;
// 15 degrees in radians, the slant given to italic text.
constexpr double kItalicSlant = 15.0 * std::numbers::pi / 180.0;
// Takes the place of the width factor stored in the file when the font is an Arial one.
constexpr double kArialWidthFactor = 0.7;

// Type codes of the object records. A code not listed here makes no object, and its record is
// passed over.
enum Kind {
  kLine = 1,
  kArc = 2,
  kCircle = 3,
  kEllipse = 4,
  kBezier = 5,
  kPoint = 6,
  kPlacement = 7,
  kText = 8,
  kLinearDimension = 9,
  kFillGroup = 13,
  kHatchGroup = 14,
  kCurve = 17,
  kEllipticalArc = 18,
  kPolyline = 19,
  kCurve2 = 20,
  kLeaderKind = 21,
};

// The property codes handled in this file; other codes are offered to ApplyDimProperty when the
// object is a dimension.
enum PropertyCode {
  kTextProperties = 2,
  kPlacementProperties = 9,
  kHatchProperties = 10,
  kClosedProperty = 32,
  kGeneralProperties = 33,
};

// Makes the kinds whose points can be set as vertices one for one. Null means that
// DecodeEntityRecord either has a case of its own for the type or should skip the record.
std::unique_ptr<CDrawObject> MakePlain(int type) {
  switch (type) {
    case kLine: return std::make_unique<CLine>();
    case kArc: return std::make_unique<CArc>();
    case kCircle: return std::make_unique<CCircle>();
    case kEllipse: return std::make_unique<CEllipse>();
    case kBezier: return std::make_unique<CBezier>();
    case kPoint: return std::make_unique<CPointObject>();
    case kPlacement: return std::make_unique<CComponentPlace>();
    case kText: return std::make_unique<CTextLine>();
    case kEllipticalArc: return std::make_unique<CEllArc>();
    default: return nullptr;
  }
}

bool IsArialFont(const QString& name) { return name.contains(QLatin1String("Arial"), Qt::CaseInsensitive); }

// The bytes are a view into the record being read, so a Property must not outlive that data.
struct Property {
  int code = 0;
  QByteArrayView bytes;
};

// The size leaves out the six bytes of the frame itself: a size of 30 moves the reader on by 36.
// Since the whole property is taken at once, a handler may read less of it without shifting the
// next one.
Property ReadPropertyFrame(MVDBuffer& in) {
  Property property;
  property.code = in.UInt16();
  const int size = in.UInt16();
  in.Skip(2);
  property.bytes = in.Bytes(size);
  return property;
}

void SetVertices(CDrawObject& object, const std::vector<CFPoint>& points) {
  // An object of a fixed shape takes no more points than it has vertices.
  const int fixed = object.GetVertexCount();
  // A vertex count of 0 sets no limit, so every point is used. With fewer points than fixed
  // vertices, the remaining vertices are not touched.
  const size_t count = fixed > 0 ? std::min(points.size(), size_t(fixed)) : points.size();
  for (size_t i = 0; i < count; ++i)
    object.SetVertex(int(i), points[i]);
}

}  // namespace

// Reads one record and leaves the reader at the next. Plain records are cut out by their size, so
// a decoder may stop early or skip the kind. A group's size is not used: ReadGroup reads on from
// the same buffer and must consume exactly what the group holds.
void MVDRead::ReadObjectRecord(MVDBuffer& in, CDrawObjectArray& target, int depth) {
  const int type = in.UInt16();
  const int size = in.UInt16();
  in.Skip(2);
  if (type == kFillGroup || type == kHatchGroup) {
    ReadGroup(type, in, target, depth);
    return;
  }
  const QByteArrayView data = in.Bytes(size);
  DecodeEntityRecord(type, data, target);
}

// The closed value goes out through the pointer, which only the polyline passes; if the property
// occurs twice, the last one counts.
void MVDRead::ReadProperties(MVDBuffer& in, int count, CDrawObject& object, int* closed) {
  for (int i = 0; i < count; ++i) {
    const Property property = ReadPropertyFrame(in);
    if (property.code == kClosedProperty && closed != nullptr) {
      MVDBuffer bytes(property.bytes);
      bytes.Skip(4);
      *closed = bytes.Int16();
    }
    ApplyProperty(property.bytes, property.code, object);
  }
}

// A record holds a point count, the points, a property count and the properties. The properties
// must be read after all points, even those that the object does not use.
void MVDRead::DecodeEntityRecord(int type, QByteArrayView data, CDrawObjectArray& target) {
  MVDBuffer in(data);
  const int count = in.UInt16();
  std::vector<CFPoint> points;
  // The count comes from the file, so the reservation is capped by the 16-byte points that can
  // still follow: a count of 65535 with 38 bytes left reserves 2.
  points.reserve(size_t(std::min<qsizetype>(count, in.Remaining() / 16)));
  for (int i = 0; i < count; ++i)
    points.push_back(in.Point());
  const int properties = in.UInt16();

  switch (type) {
    case kLinearDimension: {
      // Unlike a short leader, which is skipped, this raises an error. Points past the third are
      // ignored.
      if (points.size() < 3)
        throw MvdFormatError{QStringLiteral("A linear dimension of %1 points.").arg(points.size())};
      auto dimension = std::make_unique<CLinDim>();
      for (int i = 0; i < 3; ++i)
        dimension->SetVertex(i, points[size_t(i)]);
      ReadProperties(in, properties, *dimension);
      target.Add(std::move(dimension));
      return;
    }
    case kCurve:
    case kCurve2: {
      auto curve = std::make_unique<CComplexCurve>();
      ReadProperties(in, properties, *curve);
      // The points come in threes; the first of each is a vertex.
      for (size_t k = 0; 3 * k < points.size(); ++k)
        curve->SetVertex(int(k), points[3 * k]);
      target.Add(std::move(curve));
      return;
    }
    case kPolyline: {
      // A pattern that is never added itself: it takes the properties once and is cloned for each
      // segment. Four points give three lines, or four when closed.
      CLine line;
      int closed = 0;
      ReadProperties(in, properties, line, &closed);
      for (size_t i = 0; i + 1 < points.size(); ++i) {
        std::unique_ptr<CDrawObject> piece = line.Clone();
        piece->SetVertex(0, points[i]);
        piece->SetVertex(1, points[i + 1]);
        target.Add(std::move(piece));
      }
      if (closed != 0 && points.size() >= 2) {
        std::unique_ptr<CDrawObject> piece = line.Clone();
        piece->SetVertex(0, points.back());
        piece->SetVertex(1, points.front());
        target.Add(std::move(piece));
      }
      return;
    }
    case kLeaderKind: {
      // A leader that cannot be made adds nothing; the read goes on.
      if (points.size() < 2)
        return;
      // First a leader of three vertices: the first point, the last but one and the last. It is
      // added whole for two or three points, and is the pattern for the pieces when there are
      // more. With two points, vertices 0 and 1 coincide.
      auto leader = std::make_unique<CLeader>();
      const size_t n = points.size();
      leader->SetVertex(0, points[0]);
      leader->SetVertex(1, points[n >= 2 ? n - 2 : 0]);
      leader->SetVertex(2, points[n - 1]);
      try {
        ReadProperties(in, properties, *leader);
      } catch (const MvdFormatError&) {
        // Leaving here does not disturb the records that follow, because this buffer covers just
        // the one record.
        return;
      }
      // From four points on, the leader is split. Five points give an arrow piece from 0 to 1, one
      // line from 1 to 2, and a text piece on 2, 3 and 4; four points need no line between.
      if (n < 4) {
        target.Add(std::move(leader));
        return;
      }
      // The arrow piece, the lines between, the text piece.
      auto arrow = std::unique_ptr<CLeader>(static_cast<CLeader*>(leader->Clone().release()));
      arrow->SetVertex(0, points[0]);
      arrow->SetVertex(1, points[1]);
      arrow->SetVertex(2, points[1]);
      DimSettings arrowSettings = arrow->GetDimSettings();
      // The arrow piece ends at point 1, so it gets no shoulder, and its text is cleared because
      // the text piece carries it.
      arrowSettings.ShoulderLength = 0.0;
      arrow->SetDimSettings(arrowSettings);
      arrow->SetText(QString());
      target.Add(std::move(arrow));
      for (size_t i = 1; i + 3 < n; ++i)
        target.Add(std::make_unique<CLine>(points[i], points[i + 1], leader->GetLayer(), leader->GetColor(),
                                           leader->GetWidth(), leader->GetLineType()));
      auto text = std::unique_ptr<CLeader>(static_cast<CLeader*>(leader->Clone().release()));
      text->SetVertex(0, points[n - 3]);
      text->SetVertex(1, points[n - 2]);
      text->SetVertex(2, points[n - 1]);
      DimSettings textSettings = text->GetDimSettings();
      // No arrow here: the first piece already has it.
      textSettings.ArrowLength = 0.0;
      text->SetDimSettings(textSettings);
      target.Add(std::move(text));
      return;
    }
    default: {
      std::unique_ptr<CDrawObject> object = MakePlain(type);
      if (!object)
        return;  // a kind this reader does not make
      // The vertices are set before the properties are applied.
      SetVertices(*object, points);
      ReadProperties(in, properties, *object);
      target.Add(std::move(object));
      return;
    }
  }
}

// Members are read with depth + 1 and may be groups themselves, so the depth check bounds the
// recursion: a group at depth 7 is read, one inside it throws. After the loops come the property
// count, the properties and two closing bytes.
void MVDRead::ReadGroup(int type, MVDBuffer& in, CDrawObjectArray& target, int depth) {
  if (depth >= kMaxGroupDepth)
    throw MvdFormatError{QStringLiteral("Fill and hatch groups nest deeper than %1.").arg(kMaxGroupDepth)};
  in.Skip(2);
  const int loops = in.UInt16();
  // Members of all loops go into this one list. The division into loops is not kept; AssembleLoops
  // is called once all of them have been handed over.
  CDrawObjectArray members;
  for (int loop = 0; loop < loops; ++loop) {
    const int count = in.UInt16();
    for (int i = 0; i < count; ++i)
      ReadObjectRecord(in, members, depth + 1);
  }
  std::unique_ptr<CBoundedAreaObject> area;
  const Settings* configuration = GetSettingValues();
  // The gap tolerance comes from the user's settings, or is 0 when there are none; only a hatch
  // receives it.
  const double gap = configuration != nullptr ? configuration->SeedFillGapTol : 0.0;
  int propertyCount = 0;
  if (type == kFillGroup) {
    area = std::make_unique<CFill>();
    propertyCount = in.UInt16();
  } else {
    area = std::make_unique<CHatch>(gap);
    const int value = in.UInt16();
    // The words 0xFFFF, 3 and the single word 3 both mean three properties.
    propertyCount = value == kGroupHatchMarker ? in.UInt16() : value;
  }
  ReadProperties(in, propertyCount, *area);
  // These bytes have to be passed as well, or the next record would be read two bytes too early.
  in.Skip(2);
  for (const auto& member : members)
    area->AddBoundaryObject(*member);
  area->AssembleLoops();
  target.Add(std::move(area));
}

// Hands a property to the object it fits. The type code is checked before each static_cast, so a
// property on an object of the wrong kind is ignored rather than written into it.
void MVDRead::ApplyProperty(QByteArrayView bytes, int code, CDrawObject& object) {
  switch (code) {
    case kTextProperties:
      if (object.GetTypeCode() == EntityType::kTextLine)
        ApplyTextProperties(bytes, object);
      return;
    case kPlacementProperties: {
      if (object.GetTypeCode() != EntityType::kComponentPlacement)
        return;
      MVDBuffer in(bytes);
      in.Skip(4);
      auto& placement = static_cast<CComponentPlace&>(object);
      placement.SetName(in.Name(kNameWidth));
      // The file has the rotation ahead of the two scales, so the three reads must keep this
      // order.
      const double rotation = in.Double();
      const double xScale = in.Double();
      const double yScale = in.Double();
      placement.SetScale(CFSize(xScale, yScale));
      placement.SetAngle(rotation);
      return;
    }
    case kHatchProperties: {
      if (object.GetTypeCode() != EntityType::kHatch)
        return;
      MVDBuffer in(bytes);
      in.Skip(4);
      auto& hatch = static_cast<CHatch&>(object);
      hatch.SetName(in.Name(kNameWidth));
      hatch.SetAngle(in.Double());
      // The file gives one scale, used for both axes.
      const double scale = in.Double();
      hatch.SetScaleX(scale);
      hatch.SetScaleY(scale);
      return;
    }
    case kClosedProperty:
      // Only the polyline reads it (ReadProperties): no other object keeps a closed value.
      return;
    case kGeneralProperties: ApplyGeneralProperties(bytes, object); return;
    default:
      if (dynamic_cast<IDimensionObject*>(&object) != nullptr)
        ApplyDimProperty(bytes, code, object);
      return;
  }
}

// Takes layer, colour, line type and width, each of the last three either from the object or from
// its layer.
void MVDRead::ApplyGeneralProperties(QByteArrayView bytes, CDrawObject& object) {
  MVDBuffer in(bytes);
  in.Skip(2);
  const int length = in.Int16();
  int color = in.Int16();
  const int layer = in.Int16();
  int linetype = in.Int16();
  int width = in.Int16();
  int flags = 0;
  // The flags are at offset 20, and the data starts at 4, so only a length above 16 reaches them.
  // Shorter properties keep flags at 0 and thus the object's own values.
  if (length > 16 && in.Remaining() >= 9) {
    in.Skip(8);
    flags = in.Byte();
  }
  object.SetLayer(layer);
  // Start from the object's own values, so that one the lookup does not set stays as it was.
  int layerColor = color, layerLinetype = linetype, layerWidth = width;
  GetByLayerProperties(layer, layerColor, layerLinetype, layerWidth);
  // One bit each for colour, line type and width: flags of 5 take colour and width from the layer
  // and keep the object's line type.
  if (flags & 1)
    color = layerColor;
  if (flags & 2)
    linetype = layerLinetype;
  if (flags & 4)
    width = layerWidth;
  // Converted after the choice above, so colours from the object and from the layer go through the
  // same mapping.
  object.SetColor(GetColor(color));
  // Widths from 1 to 254 are kept; 0, negative values and 255 or more become 0.
  object.SetWidth(width >= 1 && width <= 254 ? width : 0);
  object.SetLineType(GetLinetype(linetype));
  if (object.GetTypeCode() == EntityType::kComponentPlacement) {
    // A placement carries no width or line type of its own, so what was just set is reset.
    object.SetWidth(0);
    object.SetLineType(0);
  }
}

// Reads the property in two passes: first the string, which stands behind a part of variable
// length, then the fixed fields from the start. The caller must have checked that the object is a
// text line.
void MVDRead::ApplyTextProperties(QByteArrayView bytes, CDrawObject& object) {
  auto& text = static_cast<CTextLine&>(object);
  MVDBuffer in(bytes);
  in.Skip(2);
  const int skip = in.UInt16();
  // With a length of 100 the string's own length is at offset 106 and its characters start at 108.
  in.Skip(skip);
  in.Skip(2);
  const int length = in.UInt16();
  const QString value = QString::fromLatin1(in.Bytes(length));

  in.Rewind();
  // From the start again: height at 8, angle at 24, italic at 42, justification at 44 and the font
  // name at 45.
  in.Skip(8);
  const double height = in.Double();
  in.Skip(8);
  const double angle = in.Double();
  in.Skip(8 + 2);
  const int italic = in.Int16();
  // Lower-case letters are accepted and stored as capitals.
  const char justification = QChar::fromLatin1(char(in.Byte())).toUpper().toLatin1();
  const QString font = in.Name(32);
  in.Skip(26);
  double widthFactor = in.Single();
  // Any font name containing "Arial", in any case, takes the fixed factor: a height of 10 then
  // gives a character width of 7.
  if (IsArialFont(font))
    widthFactor = kArialWidthFactor;

  // Starts from the present settings, so fields that the file does not supply keep their values.
  CTextSettings settings = text.GetSettings();
  settings.SetFontName(font);
  settings.CharSize = CFSize(height * widthFactor, height);
  settings.Angle = angle;
  settings.Slant = italic != 0 ? kItalicSlant : 0.0;
  settings.Justification = justification;
  settings.Filled = 1;
  text.SetSettings(settings);
  text.SetText(value);
}
