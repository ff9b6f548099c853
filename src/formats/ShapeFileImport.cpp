/*
 * Turns a shape file into component definitions, one per shape, and can build a font from such
 * definitions. ImportShapeFile has the shape file converted to a temporary text file, then calls
 * ReadShapeDatFile until that text is used up. Each call reads one header and its rows, collecting
 * points that become lines directly or go through AddShapePath as an arc. MakeShapeFont later
 * finds the characters by the names given here, base name plus number, so both must keep to that
 * form.
 */
#include "formats/ShapeFileImport.h"

#include "entities/CArc.h"
#include "entities/CFontChar.h"
#include "entities/CLine.h"
#include "entities/CNativeFont.h"
#include "entities/ShapeFontConverter.h"
#include "util/FileHelpers.h"
#include "util/NumberText.h"
#include "util/PathHelpers.h"

#include <QFile>

#include <memory>

namespace {

// What the arcs of a shape get; lines keep the defaults of a new line.
constexpr int kArcLayer = 12;
constexpr COLORREF kArcColor = 255;
constexpr double kMinArcLength = 0.00001;

enum RowCode { kMove = 0, kLineEnd = -1, kArcPoint = -2, kArcEnd = -3 };

void AddLine(CComponentDefinition& definition, const CFPoint& from, const CFPoint& to) {
  auto line = std::make_unique<CLine>();
  line->SetVertex(0, from);
  line->SetVertex(1, to);
  definition.AddObject(std::move(line), true);
}

// Deletes the temporary files however the import ends.
struct TemporaryFiles {
  QString dat = MakeTempFileName(QStringLiteral(".DAT"));
  QString scratch = MakeTempFileName(QStringLiteral(".TMP"));
  ~TemporaryFiles() {
    if (!dat.isEmpty())
      QFile::remove(dat);
    if (!scratch.isEmpty())
      QFile::remove(scratch);
  }
};

}  // namespace

// A path of 5 points or more is tried as one arc through its first, a middle and its last point.
// If no arc fits or it is too short, the points are joined by straight lines, as shorter paths
// always are. An empty path or a single point adds nothing.
void AddShapePath(CComponentDefinition& definition, const std::vector<CFPoint>& path) {
  const size_t n = path.size();
  if (n >= 5) {
    // The middle point lies just past the half: of 5 points it is index 3, of 6 points index 4.
    auto arc = std::make_unique<CArc>(path.front(), path[n / 2 + 1], path.back(), kArcLayer, kArcColor, 0, 0);
    CFPoint centre;
    double radius = 0.0, start = 0.0, sweep = 0.0;
    if (arc->GetArcData(centre, radius, start, sweep) && arc->GetLength() > kMinArcLength) {
      definition.AddObject(std::move(arc), true);
      return;
    }
  }
  for (size_t i = 1; i < n; ++i)
    AddLine(definition, path[i - 1], path[i]);
}

// False means only that the text is at its end. A line without a comma is no header; it is passed
// over with true, so the caller's loop goes on with the next line.
bool ReadShapeDatFile(const QString& path, QTextStream& dat, ComponentDefList& definitions) {
  if (dat.atEnd())
    return false;
  const QString header = dat.readLine();
  const qsizetype comma = header.indexOf(QLatin1Char(','));
  if (comma < 0)
    return true;
  const int number = ToInteger(header.left(comma).trimmed());
  const int rows = ToInteger(header.mid(comma + 1));
  auto definition = std::make_unique<CComponentDefinition>(GetFileBaseName(path) + ThreeDigitText(number));
  std::vector<CFPoint> points;
  // A row with too few fields or an unknown code still counts towards the number announced, which
  // keeps the next header in step.
  for (int row = 0; row < rows && !dat.atEnd(); ++row) {
    const QStringList fields = dat.readLine().split(QLatin1Char(','));
    if (fields.size() < 3)
      continue;
    const int code = ToInteger(fields[0].trimmed());
    const CFPoint point(ToDouble(fields[1]), ToDouble(fields[2]));
    switch (code) {
      case kMove: points.assign(1, point); break;
      case kLineEnd:
        points.push_back(point);
        if (points.size() >= 2)
          AddLine(*definition, points[0], points[1]);
        // The end of a line or an arc is also the start of the next, so the list is never left
        // empty after one.
        points.assign(1, point);
        break;
      case kArcPoint: points.push_back(point); break;
      case kArcEnd:
        points.push_back(point);
        AddShapePath(*definition, points);
        points.assign(1, point);
        break;
      default: break;
    }
  }
  definitions.Add(std::move(definition));
  return true;
}

FileResult ImportShapeFile(const QString& path, ComponentDefList& definitions) {
  FileResult result;
  const QString failure = QStringLiteral("Error Converting: ") + path;
  TemporaryFiles files;
  if (files.dat.isEmpty() || files.scratch.isEmpty() || ConvertShapeFile(path, files.dat, files.scratch) == 0) {
    result.Fail(failure);
    return result;
  }
  // Declared after the temporary files, so it is destroyed and closed before they are deleted;
  // some systems refuse to delete an open file.
  QFile file(files.dat);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    result.Fail(failure);
    return result;
  }
  QTextStream dat(&file);
  // The first line of the converted text is not a shape header and is passed over.
  dat.readLine();
  ComponentDefList read;
  while (ReadShapeDatFile(path, dat, read)) {
  }
  if (read.IsEmpty()) {
    result.Fail(failure);
    return result;
  }
  result.objects = read.GetSize();
  definitions.TakeAll(read);
  return result;
}

std::unique_ptr<CNativeFont> MakeShapeFont(const QString& fontName, const QString& baseName,
                                           const ComponentDefList& definitions) {
  auto font = std::make_unique<CNativeFont>(fontName.toUpper());
  for (const auto& definition : definitions) {
    const QString& name = definition->GetName();
    if (!name.startsWith(baseName, Qt::CaseInsensitive))
      continue;
    bool ok = false;
    // What follows the base name must be a number and nothing else: with the base "TXT", "TXT065"
    // is character 65, while "TXTB065" is left out.
    const int code = name.mid(baseName.size()).toInt(&ok);
    if (!ok || code < 0 || code >= CNativeFont::kCharCount)
      continue;
    auto character = std::make_unique<CFontChar>(CNativeFont::CharDefinitionName(font->GetName(), code));
    // The font gets copies, so the definitions remain whole and usable on their own.
    for (const auto& member : definition->Members())
      character->AddObject(member->Clone(), true);
    font->SetChar(code, std::move(character));
  }
  return font;
}
