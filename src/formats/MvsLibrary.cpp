// MVD symbol libraries (".MVS") and font files (".MVF") read into component
// definitions.
#include "formats/MvdReader.h"

#include "entities/CArc.h"
#include "entities/CBezier.h"
#include "entities/CCircle.h"
#include "entities/CEllipse.h"
#include "entities/CEllipticalArc.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"

#include <QFile>

namespace {

// One byte that is skipped and 35 for the font name.
constexpr int kFontHeaderBytes = 36;
constexpr int kGlyphRecordBytes = 19;
constexpr int kGlyphEnd = 99;  // "c"
constexpr int kMinimumLibraryVersion = 2;

// A kind not listed gives null, and AddOldSymbolObject then adds nothing. The stroke's points have
// been read by that time, so the next stroke is still found at the right place.
std::unique_ptr<CDrawObject> MakeStrokeObject(int kind) {
  switch (kind) {
    case 1: return std::make_unique<CLine>();
    case 2: return std::make_unique<CArc>();
    case 3: return std::make_unique<CCircle>();
    case 4: return std::make_unique<CEllipse>();
    case 5: return std::make_unique<CBezier>();
    case 6: return std::make_unique<CPointObject>();
    case 18: return std::make_unique<CEllArc>();
    default: return nullptr;
  }
}

bool ReadWholeFile(const QString& path, QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return false;
  bytes = file.readAll();
  // readAll returns what it got even when reading breaks off, so only the error state tells a
  // whole file from a part of one.
  return file.error() == QFileDevice::NoError;
}

}  // namespace

void AddOldSymbolObject(CDrawObjectArray& members, int kind, const std::vector<CFPoint>& points) {
  std::unique_ptr<CDrawObject> object = MakeStrokeObject(kind);
  if (!object)
    return;
  // A shape of fixed vertices takes no more points than it has.
  const int fixed = object->GetVertexCount();
  // A vertex count of 0 stands for a shape with any number of points. If the shape has 2 vertices
  // and 5 points come, the first two are set; if fewer come than it has, the remaining vertices
  // stay as the new object had them.
  const size_t count = fixed > 0 ? std::min(points.size(), size_t(fixed)) : points.size();
  for (size_t i = 0; i < count; ++i)
    object->SetVertex(int(i), points[i]);
  members.Add(std::move(object));
}

bool MVDRead::ReadSymbols(const QByteArray& file, ComponentDefList& definitions) {
  MVDBuffer in(file);
  if (file.size() < 2 || in.Int16() < kMinimumLibraryVersion)
    return false;
  // The two offsets follow the version directly, at bytes 2 and 6, and count from the start of the
  // file.
  const qint32 start = in.Int32();
  const qint32 end = in.Int32();
  // Subtracted in 64 bits, as two 32-bit offsets of opposite sign can lie further apart than 32
  // bits hold. The end serves only for this test; the reads below are bounded by the file.
  if (qint64(end) - start <= 0)
    return false;
  if (start < 0 || start > file.size())
    throw MvdFormatError{QStringLiteral("The library section (byte %1) lies outside the file of %2 bytes.")
                             .arg(start)
                             .arg(file.size())};
  in.Seek(start);
  in.Skip(kNameWidth);
  const qint32 count = in.Int32();
  for (qint32 i = 0; i < count; ++i) {
    auto definition = std::make_unique<CComponentDefinition>(in.Name(kNameWidth));
    const qint32 objects = in.Int32();
    if (objects < 0)
      throw MvdFormatError{QStringLiteral("The symbol \"%1\" announces %2 objects.")
                               .arg(definition->GetName())
                               .arg(objects)};
    for (qint32 k = 0; k < objects; ++k)
      ReadObjectRecord(in, definition->Members());
    definitions.Add(std::move(definition));
  }
  return true;
}

FileResult ReadMVSSymbolLibrary(const QString& path, ComponentDefList& definitions) {
  FileResult result;
  QByteArray bytes;
  if (!ReadWholeFile(path, bytes)) {
    result.Fail(QStringLiteral("Error loading: %1").arg(path));
    return result;
  }
  // The symbols are gathered in a list of their own and handed over after the last one is read, so
  // a damaged library leaves the caller's definitions as they were.
  ComponentDefList read;
  try {
    MVDRead reader(nullptr, nullptr);
    // The answer is not needed: false means nothing to read, which counts as success with 0
    // objects. Damage arrives as an exception.
    reader.ReadSymbols(bytes, read);
  } catch (const MvdFormatError& error) {
    result.Fail(MvdReadErrorText(path) + QStringLiteral("\n\n") + error.text);
    return result;
  }
  result.objects = read.GetSize();
  definitions.TakeAll(read);
  return result;
}

FileResult ReadOldSymbolFile(const QString& path, ComponentDefList& definitions) {
  FileResult result;
  QByteArray bytes;
  if (!ReadWholeFile(path, bytes)) {
    result.Fail(QStringLiteral("Error loading: %1").arg(path));
    return result;
  }
  ComponentDefList read;
  // A file too short for the header is no failure; it gives 0 objects.
  if (bytes.size() >= kFontHeaderBytes) {
    MVDBuffer in(bytes);
    in.Skip(1);
    const QString font = in.Name(kFontHeaderBytes - 1);
    // A glyph the file ends inside is left out.
    try {
      while (in.Remaining() >= kGlyphRecordBytes) {
        // Of the 19 bytes only the first, the character, is used. It is appended to the font name
        // to name the definition.
        const QByteArrayView glyph = in.Bytes(kGlyphRecordBytes);
        auto definition = std::make_unique<CComponentDefinition>(font + QChar::fromLatin1(glyph[0]));
        bool ended = false;
        while (!ended && !in.AtEnd()) {
          const int kind = in.Byte();
          // The end mark stands alone. Any other kind is followed by a count byte and that many
          // pairs of 4-byte numbers, so a stroke of 2 points takes 2 + 16 = 18 bytes.
          if (kind == kGlyphEnd) {
            ended = true;
            break;
          }
          const int n = in.Byte();
          std::vector<CFPoint> points;
          for (int k = 0; k < n; ++k) {
            const double x = in.Single();
            const double y = in.Single();
            points.emplace_back(x, y);
          }
          AddOldSymbolObject(definition->Members(), kind, points);
        }
        // The file ended between two strokes, before the end mark. No exception is thrown in that
        // case, so the unfinished glyph is dropped here.
        if (!ended)
          break;
        // Two glyphs of one character give two definitions of one name: the list keeps the first.
        read.Add(std::move(definition));
      }
    } catch (const MvdFormatError&) {
      // A stroke cut by the end of the file: the glyphs before it stay.
    }
  }
  result.objects = read.GetSize();
  definitions.TakeAll(read);
  return result;
}
