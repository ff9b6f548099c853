// The loaded fonts of a drawing and the built-in special character definitions.
#include "entities/CFontCharTable.h"

#include "entities/CFontChar.h"
#include "entities/CCircle.h"
#include "entities/CLine.h"
#include "entities/CNativeFont.h"
#include "entities/CParabola.h"
#include "entities/TrueTypeConverter.h"
#include "platform/Exceptions.h"
#include "util/EntityTypeCodes.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

namespace {

// Finds character definitions by name in three stores: the loaded fonts, the built-in special
// signs and single characters converted from TrueType faces. FindDefinition only searches; fonts
// must first be loaded, the signs made by CreateSpecialDefinitions and the characters by
// EnsureCharacterDefinition. The table owns what it returns as raw pointers. Converted characters
// are guarded by a mutex, but fonts and signs are not, so PrepareForSharedReads computes their
// boxes before threads share them. Changed gives the table a new revision when its fonts or signs
// change.
constexpr int kCodeDigits = 3;
// Names of the definitions of characters past the fonts' 256 codes.
constexpr char kCharacterPrefix[] = "UNICODE";

// The font file of a name in the folder: the exact name first, then one that
// differs only in case (names in drawings may differ in case from the disk).
QString FindFontFile(const QString& fontName, const QString& folder) {
  // An empty folder stays empty, so the name is looked up in the current directory, as QDir does
  // with an empty path.
  QString base = folder;
  if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
    base += QLatin1Char('/');
  const QString exact = base + fontName + QStringLiteral(".zqf");
  if (QFileInfo::exists(exact))
    return exact;
  // The folder is listed only when the exact name is missing. If several files differ only in
  // case, the first one listed is taken.
  const QString wanted = fontName + QStringLiteral(".zqf");
  const QStringList entries = QDir(folder).entryList(QDir::Files);
  for (const QString& entry : entries)
    if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
      return base + entry;
  return QString();
}

std::unique_ptr<CLine> Stroke(double x1, double y1, double x2, double y2) {
  return std::make_unique<CLine>(CFPoint(x1, y1), CFPoint(x2, y2), 0, COLORREF(0), 1, 0);
}

std::unique_ptr<CCircle> Ring(double cx, double cy, double radius) {
  return std::make_unique<CCircle>(CFPoint(cx, cy), CFPoint(cx + radius, cy), 0, COLORREF(0), 1, 0);
}

// A closed circle as an outline font's contours run: quadratic segments,
// counter-clockwise, or clockwise for the inside of a ring.
void AddCircleContour(CFontChar& definition, const CFPoint& centre, double radius, bool clockwise) {
  constexpr int kSegments = 8;
  // A negative step runs the same points the other way round, which makes the contour clockwise.
  const double step = (clockwise ? -2.0 : 2.0) * std::numbers::pi / kSegments;
  // The middle point of each segment lies where the tangents at its ends meet, so neighbouring
  // segments join without a kink. With 8 segments the half step is 22.5 degrees: a radius of 0.4
  // gives 0.4 / 0.9239 = 0.433. The curve then leaves the true circle by about 0.3 percent at
  // most.
  const double reach = radius / std::cos(step / 2.0);
  const auto at = [&](double r, double angle) {
    return CFPoint(centre.x + r * std::cos(angle), centre.y + r * std::sin(angle));
  };
  for (int i = 0; i < kSegments; ++i)
    definition.AddObject(std::make_unique<CParabola>(at(radius, i * step), at(reach, (i + 0.5) * step),
                                                     at(radius, (i + 1) * step), 0, COLORREF(0), 1, 0),
                         true);
}

// The diameter sign as an outline font draws its letters: the ring's outer
// and inner contours and the slash's, each a closed outline of the strokes'
// width, where the stroke font's sign is a circle and a line.
std::unique_ptr<CFontChar> OutlineDiameterSign(const QString& name) {
  // The ring runs from 0.30 to 0.40, centred on the radius 0.35 of the stroke sign.
  constexpr double kHalfStroke = 0.05;
  auto definition = std::make_unique<CFontChar>(name);
  const CFPoint centre(0.0, 0.5);
  AddCircleContour(*definition, centre, 0.35 + kHalfStroke, false);
  AddCircleContour(*definition, centre, 0.35 - kHalfStroke, true);
  // The slash from (-0.45, 0.05) to (0.45, 0.95), widened across itself.
  const double across = kHalfStroke / std::sqrt(2.0);
  // The slash rises at 45 degrees, so moving by (across, -across) is square to it: 0.05 / sqrt(2)
  // = 0.0354 in each direction is a distance of 0.05. The corners run counter-clockwise, like the
  // outer ring.
  const CFPoint corners[4] = {{-0.45 + across, 0.05 - across},
                              {0.45 + across, 0.95 - across},
                              {0.45 - across, 0.95 + across},
                              {-0.45 - across, 0.05 + across}};
  for (int i = 0; i < 4; ++i)
    definition->AddObject(Stroke(corners[i].x, corners[i].y, corners[(i + 1) % 4].x, corners[(i + 1) % 4].y),
                          true);
  definition->SetFilled(1);
  return definition;
}

}  // namespace

CFontCharTable::CFontCharTable() { Changed(); }

// The counter is shared by all tables, so two tables never carry the same revision, and a
// remembered number also tells one table from another. The first value given out is 1.
void CFontCharTable::Changed() {
  static std::atomic<quint64> next{0};
  m_revision = ++next;
}
CFontCharTable::~CFontCharTable() = default;

// The pointer stays valid while further fonts are added, since the vector holds pointers to the
// fonts, and ends with RemoveAllFonts.
CNativeFont* CFontCharTable::FindFont(const QString& fontName) const {
  for (const std::unique_ptr<CNativeFont>& font : m_fonts)
    if (font->GetName().compare(fontName, Qt::CaseInsensitive) == 0)
      return font.get();
  return nullptr;
}

CNativeFont* CFontCharTable::AddFont(std::unique_ptr<CNativeFont> font) {
  if (!font)
    return nullptr;
  // A font whose name is already loaded is dropped and the existing one returned, so callers must
  // go on with the result and not with the font they passed in. The revision stays as it is.
  if (CNativeFont* existing = FindFont(font->GetName()))
    return existing;
  m_fonts.push_back(std::move(font));
  Changed();
  return m_fonts.back().get();
}

CNativeFont* CFontCharTable::LoadFontFile(const QString& path) { return AddFont(CNativeFont::ReadFile(path)); }

CNativeFont* CFontCharTable::EnsureFontLoaded(const QString& fontName, const QString& folder, QString* error) {
  if (CNativeFont* font = FindFont(fontName))
    return font;
  const QString path = FindFontFile(fontName, folder);
  try {
    // Thrown so that a missing file takes the same way out as a failed read: the message goes to
    // error, if given, and the result is null.
    if (path.isEmpty())
      throw CFileException(CFileException::fileNotFound, folder + fontName + QStringLiteral(".zqf"));
    return LoadFontFile(path);
  } catch (const CException& e) {
    if (error)
      *error = e.GetErrorMessage();
  }
  return nullptr;
}

QStringList CFontCharTable::GetLoadedFontNames() const {
  QStringList names;
  for (const std::unique_ptr<CNativeFont>& font : m_fonts)
    names << font->GetName();
  return names;
}

void CFontCharTable::RemoveAllFonts() {
  // Pointers to these fonts and their characters end here; special signs and converted characters
  // stay.
  m_fonts.clear();
  Changed();
}

CFontChar* CFontCharTable::FindDefinition(const QString& definitionName) const {
  // A font character's name is the font name plus three digits: "ROMANS065" splits into "ROMANS"
  // and "065". With three characters or fewer no font name would be left.
  if (definitionName.size() <= kCodeDigits)
    return nullptr;
  const QString fontName = definitionName.left(definitionName.size() - kCodeDigits);
  if (const CNativeFont* font = FindFont(fontName)) {
    const int code = CNativeFont::CodeFromDefinitionName(font->GetName(), definitionName);
    // A matching font settles the search: a bad code or an empty place gives null, and the other
    // stores are not tried.
    return code >= 0 ? font->GetChar(code) : nullptr;
  }
  for (const auto& [code, definition] : m_specials)
    if (definition->GetName().compare(definitionName, Qt::CaseInsensitive) == 0)
      return definition.get();
  if (definitionName.startsWith(QLatin1String(kCharacterPrefix))) {
    const QMutexLocker lock(&m_charactersMutex);
    // Finds only characters already converted, and unlike the searches above it minds upper and
    // lower case.
    return m_charactersByName.value(definitionName, nullptr);
  }
  return nullptr;
}

QString CFontCharTable::CharacterDefinitionName(char32_t character) {
  return QLatin1String(kCharacterPrefix) + QString::number(quint32(character));
}

CFontChar* CFontCharTable::EnsureCharacterDefinition(char32_t character) {
  // Held through the conversion, so two threads asking for the same character cannot both make it.
  const QMutexLocker lock(&m_charactersMutex);
  if (const auto known = m_characters.find(character); known != m_characters.end())
    return known->second.get();
  std::unique_ptr<CFontChar> made;
  CTrueTypeConverter face;
  if (face.SelectFaceFor(character)) {
    const QString name = CharacterDefinitionName(character);
    std::unique_ptr<CFontChar> outline = face.ConvertCharacter(name, character);
    // The capital H of the same face gives the size to normalise by; the character's own height
    // would blow a comma up to the height of a letter.
    const std::unique_ptr<CFontChar> letter = face.ConvertCharacter(name, U'H');
    const double size = letter->GetObjectCount() > 0 ? letter->GetExtents().Height() : 0.0;
    if (outline->GetObjectCount() > 0 && std::isfinite(size) && size > 0.0) {
      made = CTrueTypeConverter::NormaliseGlyph(*outline, size);
      made->SetName(name);
      made->SetFilled(1);
      // Measured before it is shared, so that readers on other threads only read it.
      (void)made->GetExtents();
      // The definition itself does not move when its owner goes into m_characters below, so this
      // pointer stays good.
      m_charactersByName.insert(name, made.get());
    }
  }
  // Failures are stored too, as null, so a character that no face can draw is not tried again.
  return m_characters.emplace(character, std::move(made)).first->second.get();
}

CFRect CFontCharTable::GetDefinitionExtents(const QString& definitionName) const {
  CFontChar* definition = FindDefinition(definitionName);
  return definition ? definition->GetExtents() : CFRect();
}

int CFontCharTable::GetFontSpecialCodeMark(const QString& fontName) const {
  const CNativeFont* font = FindFont(fontName);
  return font && font->GetCodePage() == 437 ? 1 : 0;
}

bool CFontCharTable::IsSpecialCode(int code) {
  // Each sign under its code in two character sets: degree is 176 in Latin-1 and 248 in code page
  // 437, plus-minus 177 and 241. 216 is the Latin-1 O with stroke, used as the diameter sign.
  return code == 176 || code == 248 || code == 177 || code == 241 || code == 216;
}

QString CFontCharTable::SpecialDefinitionName(int code) { return QStringLiteral("SPECIAL%1").arg(code); }

QString CFontCharTable::OutlineDiameterName() { return QStringLiteral("SPECIAL216OUTLINE"); }

bool CFontCharTable::PrepareForSharedReads(const CNativeFont& font) {
  // Has to come before the threads start, since it fills m_specials without a lock.
  CreateSpecialDefinitions();
  // Strokes that measure a turned or slanted image from their geometry alone.
  const auto plain = [](const CFontChar& definition) {
    return std::all_of(definition.Members().begin(), definition.Members().end(), [](const auto& member) {
      const int type = member->GetTypeCode();
      return type == EntityType::kLine || type == EntityType::kArc || type == EntityType::kCircle ||
             type == EntityType::kParabola;
    });
  };
  bool ready = true;
  for (int code = 0; code < CNativeFont::kCharCount; ++code) {
    if (CFontChar* definition = font.GetChar(code)) {
      // Called for the box it caches, and kept apart from the test below: once ready is false,
      // that test stops early, but the remaining boxes are still needed.
      definition->GetExtents();
      ready = ready && plain(*definition);
    }
  }
  for (const auto& [code, definition] : m_specials) {
    definition->GetExtents();
    ready = ready && plain(*definition);
  }
  return ready;
}

void CFontCharTable::CreateSpecialDefinitions() {
  // Made once; later calls keep the definitions and the revision.
  if (!m_specials.empty())
    return;
  for (int code : {176, 248, 177, 241, 216}) {
    auto definition = std::make_unique<CFontChar>(SpecialDefinitionName(code));
    if (code == 176 || code == 248) {  // degree: a small ring at the cap height
      // The ring's top is at 0.85 + 0.15 = 1, the height of the unit cell.
      definition->AddObject(Ring(0.0, 0.85, 0.15), true);
    } else if (code == 177 || code == 241) {  // plus-minus
      definition->AddObject(Stroke(-0.3, 0.6, 0.3, 0.6), true);
      definition->AddObject(Stroke(0.0, 0.3, 0.0, 0.9), true);
      definition->AddObject(Stroke(-0.3, 0.1, 0.3, 0.1), true);
    } else {  // diameter: a circle struck through
      definition->AddObject(Ring(0.0, 0.5, 0.35), true);
      // The slash reaches 0.636 from the centre, so it sticks out about 0.29 beyond the ring on
      // both sides.
      definition->AddObject(Stroke(-0.45, 0.05, 0.45, 0.95), true);
    }
    m_specials.emplace(code, std::move(definition));
  }
  m_specials.emplace(kOutlineDiameterCode, OutlineDiameterSign(OutlineDiameterName()));
  Changed();
}
