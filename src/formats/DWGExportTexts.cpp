// The export of text lines as single-line texts, one per line, anchored as
// the program lays them out.
#include "formats/DWGExport.h"

#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "entities/TextSigns.h"
#include "entities/XDataMgr.h"
#include "formats/DWGTextConversion.h"
#include "geometry/CFSize.h"
#include "geometry/AnglesOrientation.h"
#include "geometry/GeomConstants.h"
#include "util/EntityTypeCodes.h"
#include "util/PathHelpers.h"
#include "util/SortArrays.h"

#include <cmath>

namespace {

constexpr double kUsualBetweenSpace = 0.18;
constexpr double kBetweenSpaceTolerance = 0.1;

// A font file's base name, whatever folder separator it was stored with.
QString FontOfFile(const QString& file) {
  return GetFileBaseName(QString(file).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

// A style record's font as the import takes it: its typeface, else its file's base name.
QString FontOfStyle(const dxf::TextStyleRecord& record) {
  return record.typeface.isEmpty() ? FontOfFile(record.fontFile) : record.typeface;
}

bool IsTrueTypeFontFile(const QString& file) {
  const QString extension = GetFileExtension(file).toLower();
  return extension == QLatin1String(".ttf") || extension == QLatin1String(".ttc") ||
         extension == QLatin1String(".otf");
}

}  // namespace

QString ConvertDWGExportText(const QString& text) {
  QString result;
  result.reserve(text.size());
  for (const QChar c : text) {
    switch (c.unicode()) {
    case 0x00B0: result += QLatin1String("%%d"); break;
    case 0x00B1: result += QLatin1String("%%p"); break;
    case kDiameterSign: result += QLatin1String("%%c"); break;
    default: result += c; break;
    }
  }
  return result;
}

QString DWGExportContext::ExportDWGTextStyles(const QString& fontName, const QString& styleName,
                                              const QString& fontFile) {
  if (fontName.isEmpty())
    return QStringLiteral("STANDARD");
  // The kept file holds only while the text has the font it came with.
  QString keptFile = fontFile.section(QLatin1Char('|'), 0, 0);
  const QString keptFont = fontFile.contains(QLatin1Char('|')) ? fontFile.section(QLatin1Char('|'), 1)
                                                               : FontOfFile(keptFile);
  if (keptFont.compare(fontName, Qt::CaseInsensitive) != 0)
    keptFile.clear();
  const QString file = keptFile.isEmpty() ? fontName + QStringLiteral(".SHX") : keptFile;
  const QString typeface = keptFile.isEmpty() || IsTrueTypeFontFile(keptFile) ? fontName : QString();
  if (!styleName.isEmpty()) {
    const dxf::TextStyleRecord* record = db.FindTextStyle(styleName);
    if (!record) {
      db.textStyles.push_back({styleName, file, typeface});
      return styleName;
    }
    if (FontOfStyle(*record).compare(fontName, Qt::CaseInsensitive) == 0)
      return record->name;
    // The name holds another font here: the text goes by its font's style.
    AddUniqueString(stylesNotKept, styleName);
  }
  // A record of the font's name that holds another font (one the drawing
  // came with) stays as it is: the text's style takes a name beside it.
  QString name = fontName;
  for (int n = 1; const dxf::TextStyleRecord* record = db.FindTextStyle(name); ++n) {
    if (FontOfStyle(*record).compare(fontName, Qt::CaseInsensitive) == 0)
      return record->name;
    name = QStringLiteral("%1_%2").arg(fontName).arg(n);
  }
  // No installed font files are looked up here: the name stands for itself.
  db.textStyles.push_back({name, file, typeface});
  return name;
}

QString DWGExportContext::ExportDWGTextStyles(const CTextLine& text) {
  return ExportDWGTextStyles(text.GetFontName(), text.GetXDataString(kDWGTextStyleXData, 0),
                             text.GetXDataString(kDWGFontFileXData, 0));
}

QString DWGExportContext::ExportDWGAttributeStyle(const XDataMgr& owner, int index) {
  const QString style = owner.GetString(kDWGAttributeStyleXData, index);
  if (style.isEmpty())
    return {};
  const QString font = owner.GetString(kDWGAttributeFontXData, index);
  return ExportDWGTextStyles(font.isEmpty() ? style : font, style, owner.GetString(kDWGAttributeFileXData, index));
}

const CDrawObject* DWGExportContext::FindSurveyPoint(const QString& number) {
  if (!m_surveyPointsBuilt) {
    m_surveyPointsBuilt = true;
    if (objects)
      for (const CDrawObject* object : *objects) {
        if (!object || object->IsErased() || object->GetTypeCode() != EntityType::kPoint)
          continue;
        const auto* point = static_cast<const CPointObject*>(object);
        if (!point->HasPointNumber())
          continue;
        const QString number = point->PointNumberText();
        m_surveyPoints.insert(number, object);  // the newest of a number answers
      }
  }
  return m_surveyPoints.value(number, nullptr);
}

void DWGExportContext::ExportDWGTextLine(const CTextLine& text, std::vector<dxf::Entity>& output) {
  Point3D first;
  text.Get3DVertex(first, 0);
  const bool elevated = text.HasAny3DPoint();
  const double elevation = elevated ? ToDWGPoint3d(first.x, first.y, first.z).z : 0.0;
  // A multi-line text that came in with codes of its own goes back out as
  // one, with its contents as read, while its text still reads the same.
  const QString contents = text.GetXDataString(kDWGMTextXData, 0);
  const bool asRead = !contents.isEmpty() && DecodeDWGText(PlainDWGMTextContents(contents)) == text.GetText();
  const CTextSettings& settings = text.GetSettings();
  // Other programs space a font's characters by the font itself: the
  // program's own spacing goes in its own extended data.
  const dxf::TextSpacing spacing{settings.CharSpacing, settings.SpaceWidth};
  // R12 has no multi-line text: its writer would drop it.
  if ((options.toMText || asRead) && !WritesR12()) {
    dxf::Entity mtext;
    // Contents as read keep their codes (colour runs and the like) whatever the font.
    if (ExportDWGMText(text, mtext, asRead)) {
      if (asRead)
        mtext.text = contents;
      mtext.spacing = spacing;
      mtext.p0.z = elevation;
      // A point's label stands at the point's height.
      const QString number = elevated ? QString() : text.GetXDataString(QStringLiteral("PTNUM"), 0);
      if (const CDrawObject* point = number.isEmpty() ? nullptr : FindSurveyPoint(number)) {
        Point3D at;
        point->Get3DVertex(at, 0);
        mtext.p0.z = ToDWGPoint3d(at.x, at.y, at.z).z;
      }
      output.push_back(std::move(mtext));
      return;
    }
    if (options.toMText)
      AddUniqueString(fontsNotFound, text.GetFontName());
  }
  if (asRead)
    ++textsWithoutCodes;
  if (std::fabs(settings.CharSpacing - kUsualBetweenSpace) > kBetweenSpaceTolerance)
    betweenSpace = true;
  const CFSize size = text.GetTextSize();
  const double widthFactor = size.cy != 0.0 ? size.cx / size.cy : std::fabs(settings.Aspect);
  const double angle = text.GetAngle();
  const QString style = ExportDWGTextStyles(text);
  // The layout and the measuring work on copies: the text itself is const.
  const std::unique_ptr<CDrawObject> laidOut = text.Clone();
  QStringList lines;
  std::vector<CFPoint> points;
  static_cast<CTextLine&>(*laidOut).GetLinesInWorld(lines, points);
  for (qsizetype i = 0; i < lines.size() && size_t(i) < points.size(); ++i) {
    if (lines[i].isEmpty())
      continue;
    dxf::Entity entity;
    entity.kind = dxf::EntityKind::kText;
    entity.type = QStringLiteral("TEXT");
    SetEntityProperties(entity, text);
    entity.text = ExportText(lines[i]);
    entity.style = style;
    entity.height = ToDWGLength(size.cy);
    entity.widthFactor = widthFactor;
    entity.spacing = spacing;
    entity.rotation = ReducedRadToDeg(angle);
    double length = 0.0;
    if (settings.Justification == 'C' || settings.Justification == 'R') {
      const std::unique_ptr<CDrawObject> measure = text.Clone();
      auto& one = static_cast<CTextLine&>(*measure);
      one.SetAngle(0.0);
      one.SetText(lines[i]);
      one.InvalidateExtents();
      length = one.Extents().Width();
    }
    const CFPoint anchor = points[size_t(i)];
    CFPoint position = anchor;
    if (settings.Justification == 'C' || settings.Justification == 'R') {
      entity.horizontalMode = settings.Justification == 'C' ? 1 : 2;
      const double back = settings.Justification == 'C' ? length / 2.0 : length;
      position = CFPoint(anchor.x + back * std::cos(angle + kPi), anchor.y + back * std::sin(angle + kPi));
    }
    entity.p0 = ToDWGPointFlat(position.x, position.y);
    entity.p1 = ToDWGPointFlat(anchor.x, anchor.y);
    entity.p0.z = entity.p1.z = elevation;
    output.push_back(std::move(entity));
  }
}
