// Single-line texts, loose attribute definitions, attributes shown as text
// and multi-line texts of a foreign drawing as text lines.
#include "formats/DWGTextConversion.h"

#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/TextSigns.h"
#include "entities/XDataMgr.h"
#include "formats/DWGImportTables.h"
#include "formats/database/DxfCurves.h"
#include "geometry/AnglesOrientation.h"
#include "geometry/CFSize.h"
#include "geometry/GeomConstants.h"
#include "platform/Windows1252.h"
#include "util/EntityTypeCodes.h"
#include "util/PathHelpers.h"

#include <cmath>

namespace {

constexpr double kElevationTolerance = 1e-5;
// A multi-line text's lines stand this many text heights apart at spacing 1.
constexpr double kMTextLineStep = 5.0 / 3.0;

// The font a leading font code of the contents names; empty when the
// contents begin otherwise.
QString MTextFont(const QString& contents) {
  const QString first = contents.section(QLatin1Char(';'), 0, 0);
  for (const QString& piece : first.split(QLatin1Char('|')))
    if (piece.startsWith(QLatin1String("\\f")))
      return piece.mid(2).trimmed();
  return {};
}

// The width factor of the first width code ("\W0.8;"); 1 without one. A
// text line has one character width, so later codes cannot be followed.
double MTextWidthFactor(const QString& contents) {
  for (qsizetype i = 0; i + 1 < contents.size(); ++i) {
    if (contents[i] != QLatin1Char('\\'))
      continue;
    if (contents[i + 1] != QLatin1Char('W')) {
      ++i;  // an escaped character or another code's letter
      continue;
    }
    const qsizetype end = contents.indexOf(QLatin1Char(';'), i + 2);
    bool ok = false;
    const double factor = contents.mid(i + 2, end < 0 ? -1 : end - i - 2).toDouble(&ok);
    return ok && std::isfinite(factor) && factor > 0.0 ? factor : 1.0;
  }
  return 1.0;
}

// The character a "%%nnn" code stands for, 0 for a control code: the
// standard shape fonts draw the degree, plus-minus and diameter signs at 127
// to 129 (the signs "%%d", "%%p" and "%%c" give); the others are the
// drawing's code page's.
char16_t CharacterOfCode(unsigned code) {
  switch (code) {
    case 127:
      return 0x00B0;
    case 128:
      return 0x00B1;
    case 129:
      return kDiameterSign;
    default:
      break;
  }
  if (code < 0x20 || code > 0xFF)
    return 0;
  const char16_t c = Windows1252::ToUnicode(static_cast<unsigned char>(code));
  return c >= 0x80 && c < 0xA0 ? 0 : c;
}

}  // namespace

QString DecodeDWGText(const QString& text) {
  if (!text.contains(QLatin1String("%%")))
    return text;
  QString result;
  result.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != QLatin1Char('%') || i + 2 >= text.size() || text[i + 1] != QLatin1Char('%')) {
      result += text[i];
      continue;
    }
    const QChar code = text[i + 2];
    switch (code.toLower().unicode()) {
    case 'd': result += QChar(0x00B0); break;
    case 'p': result += QChar(0x00B1); break;
    case 'c': result += QChar(kDiameterSign); break;
    case '%': result += QLatin1Char('%'); break;
    case 'u':
    case 'o':
    case 'k': break;  // underline, overline and strike-through switches
    default:
      if (code.isDigit()) {
        qsizetype end = i + 2;
        while (end < text.size() && end < i + 5 && text[end].isDigit())
          ++end;
        const char16_t meant = CharacterOfCode(text.mid(i + 2, end - i - 2).toUInt());
        if (meant != 0)
          result += QChar(meant);
        else
          result += text.mid(i, end - i);  // a control code stays the text it is
        i = end - 1;
        continue;
      }
      result += text.mid(i, 3);
      break;
    }
    i += 2;
  }
  return result;
}

QString GetDWGStyleFont(const DWGImportContext& context, const QString& style) {
  if (const dxf::TextStyleRecord* record = context.db.FindTextStyle(style)) {
    if (!record->typeface.isEmpty()) {
      context.fontsUsed.insert(record->typeface.toUpper());
      return record->typeface;
    }
    // Stored names may carry a Windows folder.
    QString file = record->fontFile;
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString base = GetFileBaseName(file);
    if (!base.isEmpty()) {
      context.fontsUsed.insert(base.toUpper());
      return base;
    }
  }
  return QStringLiteral("MAIN");
}

void KeepUsedFonts(const QSet<QString>& used, QStringList& fonts) {
  fonts.removeIf([&used](const QString& font) { return !used.contains(font.toUpper()); });
}

namespace {

// The style an entity names as the file spells it: its record's name, else the name given.
QString StyleOf(const dxf::Database& db, const QString& style) {
  const dxf::TextStyleRecord* record = db.FindTextStyle(style);
  return record ? record->name : style;
}

}  // namespace

DWGKeptStyle KeepDWGTextStyle(DWGImportContext& context, const QString& style, const QString& font) {
  DWGKeptStyle kept;
  const dxf::TextStyleRecord* record = context.db.FindTextStyle(style);
  if (!record) {
    if (!style.isEmpty()) {
      kept.name = style;
      context.stylesWithoutRecord.Count(context.stylesWithoutRecord.Spelling(style));
    }
    return kept;
  }
  if (record->name != font)
    kept.name = record->name;
  if (!record->fontFile.isEmpty() && record->fontFile != font + QStringLiteral(".SHX")) {
    kept.fontFile = record->fontFile;
    // A face named otherwise than its file goes with it ("frank.ttf|FrankRuehl",
    // no file name holds a bar): the export tells so a text given another font since.
    const QString base = GetFileBaseName(QString(record->fontFile).replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (base.compare(font, Qt::CaseInsensitive) != 0)
      kept.fontFile += QLatin1Char('|') + font;
  }
  return kept;
}

void KeepDWGAttributeStyle(DWGImportContext& context, const dxf::Entity& attribute, XDataMgr& owner) {
  const QString font = GetDWGStyleFont(context, attribute.style);
  const DWGKeptStyle kept = KeepDWGTextStyle(context, attribute.style, font);
  const int index = owner.Count(kDWGAttributeStyleXData, XData::kindString);
  // The attribute holds no font: the name goes with it even where it is the font's.
  const dxf::TextStyleRecord* record = context.db.FindTextStyle(attribute.style);
  owner.SetString(kDWGAttributeStyleXData, index, !kept.name.isEmpty() ? kept.name : record ? record->name : QString());
  owner.SetString(kDWGAttributeFontXData, index, font);
  owner.SetString(kDWGAttributeFileXData, index, kept.fontFile);
}

void CollectDWGFonts(const dxf::Database& database, QStringList& shapeFonts, QStringList& trueTypeFaces) {
  for (const dxf::TextStyleRecord& record : database.textStyles) {
    if (!record.typeface.isEmpty()) {
      if (!trueTypeFaces.contains(record.typeface, Qt::CaseInsensitive))
        trueTypeFaces.append(record.typeface);
      continue;
    }
    QString file = record.fontFile;
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString base = GetFileBaseName(file);
    // A TrueType file named without its face: the texts use the file's name.
    const QString extension = GetFileExtension(file).toLower();
    const bool trueType = extension == QLatin1String(".ttf") || extension == QLatin1String(".ttc") ||
                          extension == QLatin1String(".otf");
    QStringList& into = trueType ? trueTypeFaces : shapeFonts;
    if (!base.isEmpty() && !into.contains(base, Qt::CaseInsensitive))
      into.append(base);
  }
}

void AppendFontNames(QStringList& into, const QStringList& from) {
  for (const QString& name : from)
    if (!into.contains(name, Qt::CaseInsensitive))
      into.append(name);
}

std::unique_ptr<CTextLine> ConvertDWGTextToTextLine(DWGImportContext& context, const dxf::Entity& entity,
                                                    CFPoint& insertion) {
  if (entity.text.isEmpty())
    return nullptr;
  const QString text = DecodeDWGText(entity.text);
  if (text.isEmpty())
    return nullptr;
  const dxf::ObjectFrame frame(entity.props.extrusion);
  const Point3D position = context.ToPoint3D(frame.ToWorld(entity.p0));
  insertion = CFPoint(position.x, position.y);
  const CFSize size(context.ToLength(entity.height * entity.widthFactor), context.ToLength(entity.height));
  if (size.cx == 0.0 || size.cy == 0.0)
    return nullptr;
  double angle = ReducedDegToRad(entity.rotation);
  if ((entity.generation & dxf::kTextMirroredInX) != 0)
    angle += kPi;
  angle = WithoutManyTurns(angle, kTwoPi);
  while (angle >= kTwoPi)
    angle -= kTwoPi;
  const QString font = GetDWGStyleFont(context, entity.style);
  auto line = std::make_unique<CTextLine>(text, font, 0, 0, size, angle, insertion);
  const DWGKeptStyle kept = KeepDWGTextStyle(context, entity.style, font);
  if (!kept.name.isEmpty())
    line->SetXDataString(kDWGTextStyleXData, 0, kept.name);
  if (!kept.fontFile.isEmpty())
    line->SetXDataString(kDWGFontFileXData, 0, kept.fontFile);
  CTextSettings settings = line->GetSettings();
  settings.Slant = ReducedDegToRad(entity.oblique);
  // A text this program wrote keeps its own spacing; others take the import's.
  const bool own = entity.spacing.IsGiven();
  settings.CharSpacing = own ? entity.spacing.between : context.options.betweenSpace;
  settings.SpaceWidth = own ? entity.spacing.blank : context.options.spaceCharWidth;
  settings.Filled = 1;
  line->SetSettings(settings);
  if (text.trimmed().isEmpty())
    return nullptr;
  line->SetText(text);
  if (entity.verticalMode == 0 && (entity.horizontalMode == 1 || entity.horizontalMode == 2)) {
    line->SetVertex(0, context.ToPoint(frame.ToWorld(entity.p1)));
    line->SetJustification(entity.horizontalMode == 1 ? 'C' : 'R');
  }
  if (position.z > kElevationTolerance)
    for (int i = 0; i < line->GetVertexCount(); ++i) {
      const CFPoint p = line->Vertex(i);
      line->Set3DVertex(i, p.x, p.y, position.z);
    }
  line->SetText(text);
  ApplyDWGCommonProperties(context, entity, line.get());
  line->InvalidateExtents();
  return line;
}

void ConvertDWGText(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output) {
  CFPoint insertion;
  if (auto line = ConvertDWGTextToTextLine(context, entity, insertion))
    output.Add(std::move(line));
}

QString PlainDWGMTextContents(const QString& contents) {
  QString plain;
  plain.reserve(contents.size());
  const qsizetype n = contents.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = contents[i];
    if (c == QLatin1Char('{') || c == QLatin1Char('}'))
      continue;
    if (c != QLatin1Char('\\') || i + 1 >= n) {
      plain += c;
      continue;
    }
    const QChar code = contents[++i];
    switch (code.unicode()) {
    case 'P': plain += QLatin1Char('\n'); break;
    case '~': plain += QLatin1Char(' '); break;
    case '\\':
    case '{':
    case '}': plain += code; break;
    case 'L': case 'l': case 'O': case 'o': case 'K': case 'k': case 'N': break;
    case 'S': {
      // A stacked fraction: its parts with a slash between.
      const qsizetype end = contents.indexOf(QLatin1Char(';'), i);
      const qsizetype stop = end < 0 ? n : end;
      QString stacked = contents.mid(i + 1, stop - i - 1);
      stacked.replace(QLatin1Char('^'), QLatin1Char('/')).replace(QLatin1Char('#'), QLatin1Char('/'));
      plain += stacked;
      i = stop;
      break;
    }
    case 'f': case 'F': case 'H': case 'W': case 'Q': case 'T': case 'A': case 'C': case 'c': case 'p': {
      const qsizetype end = contents.indexOf(QLatin1Char(';'), i);
      i = end < 0 ? n : end;
      break;
    }
    default: plain += code; break;
    }
  }
  return plain;
}

QStringList SplitDWGMTextLines(const QString& contents) {
  QStringList lines;
  QString line;
  // The formatting codes in force: those before any group, then each open group's.
  QString outside;
  std::vector<QString> groups;
  const qsizetype n = contents.size();
  const auto keep = [&](const QString& code) {
    (groups.empty() ? outside : groups.back()) += code;
    line += code;
  };
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = contents[i];
    if (c == QLatin1Char('{')) {
      groups.emplace_back();
      line += c;
      continue;
    }
    if (c == QLatin1Char('}')) {
      if (!groups.empty())
        groups.pop_back();
      line += c;
      continue;
    }
    if (c != QLatin1Char('\\') || i + 1 >= n) {
      line += c;
      continue;
    }
    const QChar code = contents[i + 1];
    switch (code.unicode()) {
    case 'P': {
      // The line ends with its groups closed; the next opens them again.
      line += QString(qsizetype(groups.size()), QLatin1Char('}'));
      lines.push_back(line);
      line = outside;
      for (const QString& group : groups)
        line += QLatin1Char('{') + group;
      ++i;
      break;
    }
    case 'L': case 'l': case 'O': case 'o': case 'K': case 'k':
      keep(contents.mid(i, 2));
      ++i;
      break;
    case 'f': case 'F': case 'H': case 'W': case 'Q': case 'T': case 'A': case 'C': case 'c': case 'p': {
      const qsizetype end = contents.indexOf(QLatin1Char(';'), i);
      const qsizetype stop = end < 0 ? n - 1 : end;
      keep(contents.mid(i, stop - i + 1));
      i = stop;
      break;
    }
    case 'S': {
      const qsizetype end = contents.indexOf(QLatin1Char(';'), i);
      const qsizetype stop = end < 0 ? n - 1 : end;
      line += contents.mid(i, stop - i + 1);
      i = stop;
      break;
    }
    default:
      line += contents.mid(i, 2);
      ++i;
      break;
    }
  }
  lines.push_back(line);
  return lines;
}

void ConvertDWGMText(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output) {
  if (!(entity.height > 0.0))
    return;
  const QString font = MTextFont(entity.text);
  const double widthFactor = MTextWidthFactor(entity.text);
  const QStringList lines = PlainDWGMTextContents(entity.text).split(QLatin1Char('\n'));
  const double angle = (entity.p1.x != 0.0 || entity.p1.y != 0.0) ? std::atan2(entity.p1.y, entity.p1.x)
                                                                  : ReducedDegToRad(entity.rotation);
  const double h = entity.height;
  const double step = h * kMTextLineStep * (entity.lineSpacing > 0.0 ? entity.lineSpacing : 1.0);
  const int attachment = entity.attachment >= 1 && entity.attachment <= 9 ? entity.attachment : 1;
  const int column = (attachment - 1) % 3;
  const int row = (attachment - 1) / 3;
  const double total = h + double(lines.size() - 1) * step;
  // From the insertion point down to the first line's baseline.
  const double first = row == 0 ? h : row == 1 ? h - total / 2.0 : h - total;
  const qsizetype before = output.GetSize();
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const double down = first + double(i) * step;
    dxf::Entity piece;
    piece.kind = dxf::EntityKind::kText;
    piece.type = QStringLiteral("TEXT");
    piece.props = entity.props;
    piece.text = lines[i];
    piece.style = entity.style;
    piece.height = h;
    piece.widthFactor = widthFactor;
    piece.spacing = entity.spacing;
    piece.rotation = angle * 180.0 / kPi;
    piece.horizontalMode = column;
    piece.p0 = {entity.p0.x + down * std::sin(angle), entity.p0.y - down * std::cos(angle), entity.p0.z};
    piece.p1 = piece.p0;
    ConvertDWGText(context, piece, output);
  }
  const bool masked = (entity.flags & 3) != 0;
  // A line whose contents carry codes (colour runs and the like) keeps them,
  // with the codes in force from the lines before, for the export; a text
  // line has one colour and one font.
  const QStringList contents = SplitDWGMTextLines(entity.text);
  const bool keepContents = contents.size() == lines.size() && output.GetSize() == before + lines.size();
  for (qsizetype i = before; i < output.GetSize(); ++i) {
    if (output[i]->GetTypeCode() != EntityType::kTextLine)
      continue;
    auto& text = static_cast<CTextLine&>(*output[i]);
    text.SetBlotOut(masked ? 1 : 0);
    if (!font.isEmpty()) {
      // A font of the contents' own is no font of the style.
      if (font.compare(text.GetFontName(), Qt::CaseInsensitive) != 0) {
        const QString style = StyleOf(context.db, entity.style);
        if (!style.isEmpty())
          context.stylesGivenByContents.Count(context.stylesGivenByContents.Spelling(style));
        text.RemoveXDataString(kDWGTextStyleXData);
        text.RemoveXDataString(kDWGFontFileXData);
      }
      text.SetFontName(font);
    }
    if (keepContents && contents[i - before] != lines[i - before])
      text.SetXDataString(kDWGMTextXData, 0, contents[i - before]);
  }
}
