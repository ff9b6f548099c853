// The document's definition lists and fonts: component definitions, the
// characters of embedded fonts, the special symbols, font states and the
// lookup of a definition by the name a placement or text gives.
#include "app/CVantroDoc.h"

#include "components/CComponentPlace.h"
#include "config/Settings.h"
#include "drawing/DrawingFileKind.h"
#include "entities/CCircle.h"
#include "entities/CFontsList.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/CLinetypeMgr.h"
#include "entities/CNativeFont.h"
#include "entities/DrawObjectContext.h"
#include "entities/FontServices.h"
#include "util/EntityTypeCodes.h"
#include "util/PathHelpers.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <functional>

namespace {

// A font character's definition name is the font name followed by a code of three digits, such as
// "ROMAN065".
constexpr int kCodeDigits = 3;
// Limits how many names CheckMissingFonts lists in its message; the fonts beyond the limit are
// left out of the text.
constexpr int kMaxMissingFontLines = 32;

// Removes the definitions the test picks (only the first with firstOnly),
// keeping the order of the rest.
void RemoveDefinitions(ComponentDefList& list, const std::function<bool(const CComponentDefinition&)>& remove,
                       bool firstOnly) {
  // The list is emptied from its end, so taken holds the definitions in reverse: A, B, C become C,
  // B, A. Walking it backwards adds the survivors again in their old order. The list is rebuilt on
  // the way, so no caller may be iterating over it during this call.
  std::vector<std::unique_ptr<CComponentDefinition>> taken;
  while (auto last = list.TakeLast())
    taken.push_back(std::move(last));
  bool removed = false;
  for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
    // With firstOnly the test is not asked again once one definition was removed. A removed
    // definition stays in taken and is destroyed when the function returns.
    if ((!firstOnly || !removed) && remove(**it)) {
      removed = true;
      continue;
    }
    list.Add(std::move(*it));
  }
}

// Accepts ASCII digits only. TrailingCode subtracts '0' from the character, which would give a
// wrong value for the digits of other scripts.
bool IsDecimalDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The code of a font character name: its last three characters as digits; -1 otherwise.
int TrailingCode(const QString& name) {
  // "ROMAN065" gives 6 * 10 + 5 = 65, and "ROMAN300" gives 300: the range is the caller's to
  // check. A name shorter than three characters, or one with a letter among the last three, gives
  // -1.
  if (name.size() < kCodeDigits)
    return -1;
  int code = 0;
  for (qsizetype i = name.size() - kCodeDigits; i < name.size(); ++i) {
    if (!IsDecimalDigit(name[i]))
      return -1;
    code = code * 10 + (name[i].unicode() - '0');
  }
  return code;
}

// The font part of a character definition's name: the digits at its end cut
// off (at most four), as names of older fonts carry fewer or more digits.
QString FontNameOfCharacter(const QString& name) {
  // Tries the longest tail first and tests the character where the tail would begin. For
  // "ROMAN065" the fourth character from the end is "N", the third is "0", so three are cut and
  // "ROMAN" remains. At least one character is kept in front of the cut, and a name without such a
  // digit comes back whole.
  const qsizetype n = name.size();
  for (int digits = 4; digits >= 1; --digits) {
    if (n >= digits + 1 && IsDecimalDigit(name[n - digits]))
      return name.left(n - digits);
  }
  return name;
}

std::unique_ptr<CLine> SymbolLine(double x1, double y1, double x2, double y2) {
  return std::make_unique<CLine>(CFPoint(x1, y1), CFPoint(x2, y2), 0, COLORREF(0), 1, 0);
}

std::unique_ptr<CCircle> SymbolCircle(double cx, double cy, double x, double y) {
  return std::make_unique<CCircle>(CFPoint(cx, cy), CFPoint(x, y), 0, COLORREF(0), 1, 0);
}

}  // namespace

// ---- Component definitions

int CVantroDoc::AddComponentDefinition(std::unique_ptr<CComponentDefinition>& definition) {
  // Returns 0 when the definition was added, 1 when it is null or its name is already listed, and
  // 2 when it would place itself. Ownership moves only with 0; after 1 or 2 the caller's pointer
  // still holds the definition.
  if (!definition || m_definitions.Find(definition->GetName()))
    return 1;
  if (m_definitions.PlacesItself(*definition))
    return 2;
  m_definitions.Add(std::move(definition));
  SetModifiedFlag(true);
  ForgetMissingComponents();
  return 0;
}

void CVantroDoc::MergeComponentDefinitions(ComponentDefList& definitions) {
  // Hands the whole list over to TakeAll. Unlike AddComponentDefinition it does not set the
  // modified flag, so a caller whose merge counts as an edit has to do that.
  m_definitions.TakeAll(definitions);
  RequestDialogRefresh(true);
  ForgetMissingComponents();
}

bool CVantroDoc::HasComponentDefinition(const QString& name) const { return m_definitions.Find(name) != nullptr; }

void CVantroDoc::DeleteComponentDefinition(const QString& name) {
  // Ignores case and removes at most one definition. The modified flag is left to the caller, as
  // RemoveUnusedComponentDefinitions shows.
  RemoveDefinitions(
      m_definitions,
      [&](const CComponentDefinition& definition) {
        return definition.GetName().compare(name, Qt::CaseInsensitive) == 0;
      },
      true);
}

QStringList CVantroDoc::RemoveUnusedComponentDefinitions() {
  if (m_definitions.GetSize() == 0)
    return {};
  // The names in use are gathered over the object arrays of all tabs, because the definitions
  // belong to the whole document. Whether a placement is erased is not asked, so an erased one
  // still in its array keeps its definition.
  QStringList used;
  for (int tab = 0; tab < m_tabs->GetCount(); ++tab) {
    for (const auto& object : m_tabs->GetObjectArray(tab)) {
      if (object->GetTypeCode() == EntityType::kComponentPlacement)
        static_cast<const CComponentPlace*>(object.get())->CollectNames(used);
    }
  }
  // The names are collected before anything is deleted: DeleteComponentDefinition empties and
  // refills m_definitions, which would break a loop running over it.
  QStringList removed;
  for (const auto& definition : m_definitions) {
    if (!used.contains(definition->GetName(), Qt::CaseInsensitive))
      removed.append(definition->GetName());
  }
  for (const QString& name : removed)
    DeleteComponentDefinition(name);
  if (!removed.isEmpty())
    SetModifiedFlag(true);
  return removed;
}

void CVantroDoc::DeleteComponentDefinitionsWithPrefix(const QString& prefix) {
  // Both sides are lower-cased, so case does not count. All matches go in one pass, and an empty
  // prefix matches every name.
  const QString lower = prefix.toLower();
  RemoveDefinitions(
      m_definitions,
      [&](const CComponentDefinition& definition) { return definition.GetName().toLower().startsWith(lower); },
      false);
}

void CVantroDoc::GetComponentDefinitionNames(QStringList& names) const {
  names.clear();
  for (const auto& definition : m_definitions) {
    const QString name = definition->GetName();
    // A curve table's group is hidden by an empty text instead of being skipped, so that entry i
    // of names still belongs to definition i.
    names.append(name.contains(QLatin1String("__GROUP__CURVETABLE")) ? QString() : name);
  }
}

// Compares with regard to case, unlike DeleteComponentDefinition, and passes over null entries.
bool CVantroDoc::NameInList(const ComponentDefList& list, const QString& name) {
  for (const auto& definition : list)
    if (definition && definition->GetName() == name)
      return true;
  return false;
}

bool CVantroDoc::IsComponentPlaced(const QString& name) {
  if (name.isEmpty())
    return false;
  // Looks at the current object array only, and counts a placement only if it is not erased and
  // its layer table shows it. False therefore does not mean that the definition is unused;
  // RemoveUnusedComponentDefinitions does its own search for that.
  const CLayerTable& layers = GetLayerTable();
  for (const auto& object : GetCurrentObjectArray()) {
    const CDefinition* definition = object->GetDefinition();
    if (definition && !object->IsErased() && definition->GetName() == name && layers.IsObjectDisplayed(*object))
      return true;
  }
  return false;
}

bool CVantroDoc::GetDefinitionDevicePoints(const QString& name, CWorldDC* dc, const CFTransform& t,
                                           std::vector<CFPoint>& points, int& count) {
  // The lookup also marks the definition as used. An unknown name returns false with points and
  // count untouched; otherwise each member gets the same two in turn, and neither is reset here
  // first.
  CComponentDefinition* definition = FindComponentDefinition(name);
  if (!definition)
    return false;
  for (const auto& member : definition->Members())
    member->GetDevicePoints(dc, t, points, count);
  return true;
}

// The order of the lookups decides between equal names: external references first if
// m_xrefLookupFirst is set, then font characters for a name ending in a digit, then the document's
// own definitions, then external references, then font characters for the remaining names. So a
// font character "ROMAN065" is found before a component of that name. Whatever is found passes
// through the marking helper before it is returned.
CComponentDefinition* CVantroDoc::FindComponentDefinition(const QString& name) {
  if (name.isEmpty())
    return nullptr;
  const auto used = [](CComponentDefinition* definition) {
    // Marking once is enough; marking again would drop the cached extents each time.
    if (definition && !definition->IsInUse())
      definition->MarkUsed(1);
    return definition;
  };
  CComponentDefinition* found = m_xrefLookupFirst ? FindXRefDefinition(name) : nullptr;
  if (!found && IsDecimalDigit(name.back()))
    found = FindFontCharacter(name);
  if (found)
    return used(found);
  if (CComponentDefinition* definition = m_definitions.Find(name))
    return used(definition);
  if (CComponentDefinition* reference = FindXRefDefinition(name))
    return used(reference);
  return used(FindFontCharacter(name));
}

void CVantroDoc::ForgetMissingComponents() {
  // Has to run whenever a definition arrives or the component folder changes; otherwise
  // LoadComponentDefinition would go on refusing a name that can now be found. Linetype symbol
  // geometry is invalidated along with it.
  m_missingComponents.clear();
  GetDrawObjectContext().GetLinetypeMgr().InvalidateSymbolGeometry();
}

CComponentDefinition* CVantroDoc::LoadComponentDefinition(const QString& name, const QString& sourceFolder) {
  // Names come from drawings: one that leaves the folder is not a file name of ours.
  const bool bare = !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
                    !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
                    !name.contains(QLatin1Char(':'));
  if (!bare)
    return nullptr;
  // Every paint asks for a missing definition again: the disk is searched once.
  const QString componentFolder = GetSettingValues()->ComponentPath;
  // The misses were noted for the former component folder and say nothing about the new one.
  if (componentFolder != m_missingComponentsFolder) {
    ForgetMissingComponents();
    m_missingComponentsFolder = componentFolder;
  }
  // The source folder is part of the key, since a component missing beside one drawing may exist
  // beside another. The name is lower-cased because the file search ignores case too.
  const QString key = name.toLower() + QLatin1Char('\n') + sourceFolder;
  if (m_missingComponents.contains(key))
    return nullptr;
  // Counts real searches on disk; a name refused from m_missingComponents does not get here.
  ++m_componentFileLookups;
  QStringList folders;
  // The source folder is searched before the general component folder, so a component file lying
  // there takes precedence.
  if (!sourceFolder.isEmpty())
    folders.append(sourceFolder);
  folders.append(componentFolder);
  for (const QString& folder : folders) {
    if (folder.isEmpty())
      continue;
    const QString path = FindFileNoCase(QDir(folder).filePath(name + QStringLiteral(".zqc")));
    if (!QFileInfo::exists(path) || !ReadComponentFile(path))
      continue;
    // Reading a file is not enough: it must have brought a definition that the lookup finds under
    // this name. If not, the next folder is tried.
    if (CComponentDefinition* found = FindComponentDefinition(name))
      return found;
  }
  // Noted only after every folder failed, so the entry remains even if the set was cleared while a
  // file was being read.
  m_missingComponents.insert(key);
  return nullptr;
}

bool CVantroDoc::GetXRefState(const QString& name, quint8& state) const {
  // The name is compared with regard to case. If it is not listed, state keeps the value the
  // caller put there.
  for (const auto& [key, value] : m_xrefStates) {
    if (key == name) {
      state = value;
      return true;
    }
  }
  return false;
}

void CVantroDoc::SetXRefState(const QString& name, quint8 state) {
  // Overwrites an existing entry and appends only for a new name, which keeps one entry per name
  // for GetXRefState.
  for (auto& [key, value] : m_xrefStates) {
    if (key == name) {
      value = state;
      return;
    }
  }
  m_xrefStates.emplace_back(name, state);
}

// ---- Font characters

bool CVantroDoc::IsFontCharacterName(const QString& prefix, const QString& name) {
  return CNativeFont::CodeFromDefinitionName(prefix, name) >= 0;
}

CComponentDefinition* CVantroDoc::FindFontCharacter(const QString& name) const {
  return FindFontCharDefinition(name);
}

QString CVantroDoc::FindFontCharacter(const QString& fontName, int code, const ComponentDefList* array) const {
  // Answers with the character's definition name, not the definition. The caller's array is
  // searched before the document's characters, and an empty text means that neither has it.
  const QString name = CNativeFont::CharDefinitionName(fontName, code);
  if ((array && array->Find(name)) || FindFontCharacter(name))
    return name;
  return QString();
}

void CVantroDoc::AddFontCharacters(ComponentDefList& definitions) {
  ForgetMissingComponents();
  // Emptied from the end and walked backwards, as in RemoveDefinitions, so that both the
  // characters taken over and those handed back keep their order.
  std::vector<std::unique_ptr<CComponentDefinition>> taken;
  while (auto last = definitions.TakeLast())
    taken.push_back(std::move(last));
  for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
    // "ROMAN065" has code 65 and moves to the document; "ROMAN300" is above 255 and goes back into
    // the caller's list.
    const int code = TrailingCode((*it)->GetName());
    // Add drops a character whose name is listed already; one without a code stays the caller's.
    if (code >= 0 && code <= 255)
      m_fontCharacters.Add(std::move(*it));
    else
      definitions.Add(std::move(*it));
  }
}

void CVantroDoc::AddFontCharacterCopy(const CComponentDefinition* definition, const QString& name) {
  if (!definition)
    return;
  // The caller keeps its definition and the document owns the copy. The copy is renamed before
  // Add, which looks at the name to drop duplicates.
  auto copy = std::make_unique<CComponentDefinition>(*definition);
  copy->SetName(name);
  m_fontCharacters.Add(std::move(copy));
  ForgetMissingComponents();
}

void CVantroDoc::GetFontCharacterNames(QStringList& names) const {
  // Appends to what names already holds, whereas GetComponentDefinitionNames clears its list
  // first.
  for (const auto& definition : m_fontCharacters)
    names.append(definition->GetName());
}

void CVantroDoc::GetEmbeddedFontNames(QStringList& names) const {
  QStringList found;
  for (const auto& definition : m_fontCharacters) {
    const QString name = definition->GetName();
    // A name of three characters or fewer has no font part in front of the code. For the others
    // "ROMAN065" and "ROMAN066" together give one "ROMAN", in the spelling met first.
    if (name.size() <= kCodeDigits)
      continue;
    const QString font = name.left(name.size() - kCodeDigits);
    if (!found.contains(font, Qt::CaseInsensitive))
      found.append(font);
  }
  names.append(found);
}

CComponentDefinition* CVantroDoc::GetFontReferenceData(const QString& fontName) const {
  // The letter A, code 65, represents the whole font; the result is null if the font has no such
  // character.
  return FindFontCharacter(CNativeFont::CharDefinitionName(fontName, 'A'));
}

CFRect CVantroDoc::GetDefinitionExtents(const QString& name, bool special) const {
  CComponentDefinition* definition = special ? FindSpecialSymbol(name) : FindFontCharacter(name);
  return definition ? definition->GetExtents() : CFRect(0.0, 0.0, 0.0, 0.0);
}

CComponentDefinition* CVantroDoc::FindSpecialSymbol(const QString& name) const { return m_specialSymbols.Find(name); }

void CVantroDoc::BuildSpecialSymbols() {
  // Cleared first, so that building again replaces the symbols instead of meeting their names in
  // the list.
  m_specialSymbols.DeleteAll();
  // Builds one definition named "SPECIAL" plus the code, such as "SPECIAL177", and moves the
  // members into it in the order given.
  const auto symbol = [this](int code, auto&&... members) {
    auto definition = std::make_unique<CComponentDefinition>(QStringLiteral("SPECIAL%1").arg(code));
    (definition->AddObject(std::move(members), true), ...);
    m_specialSymbols.Add(std::move(definition));
  };
  // Two crossing strokes above a separate bar, in a cell of about one unit. Each call makes new
  // lines, because a definition owns its members and two codes cannot share them.
  const auto plusMinus = [&](int code) {
    symbol(code, SymbolLine(0.2, 0.2, 0.6, 0.2), SymbolLine(0.4, 0.4, 0.4, 0.8), SymbolLine(0.2, 0.6, 0.6, 0.6));
  };
  plusMinus(177);
  plusMinus(241);
  symbol(248, SymbolCircle(0.5, 0.85, 0.5, 1.0));
  symbol(176, SymbolCircle(0.5, 0.85, 0.5, 1.0));
  symbol(216, SymbolCircle(0.5, 0.5, 0.5, 0.85), SymbolLine(0.85, 0.85, 0.15, 0.15));
}

// ---- Fonts

void CVantroDoc::LoadFontList() { ::GetFontsList().Load(GetFontPath()); }

void CVantroDoc::GetAvailableFontNames(QStringList& names) { ::GetFontsList().GetFontNames(names); }

void CVantroDoc::AddLoadedFont(const QString& name) {
  if (!IsFontLoaded(name))
    m_loadedFonts.append(name);
}

FileResult CVantroDoc::LoadFontFile(const QString& path) {
  if (GetDrawingFileType(path) != kFontReadCode)
    return {};
  return ReadFontFile(path);
}

int CVantroDoc::GetFontStatus(const QString& fontName) {
  // Answers from the stored list where it can; only a font not listed yet is worked out by
  // ComputeFontStatus, which stores the result.
  for (const auto& [name, status] : m_fontStatus)
    if (name == fontName)
      return status;
  return ComputeFontStatus(fontName);
}

int CVantroDoc::ComputeFontStatus(const QString& fontName) {
  int status = 1;
  // The font counts as present, status 0, as soon as one of its characters 0, 1 or 2 is found; the
  // status is 1 if none of them is.
  for (int code : {0, 1, 2})
    if (FindFontCharacter(CNativeFont::CharDefinitionName(fontName, code)))
      status = 0;
  const bool known = std::any_of(m_fontStatus.begin(), m_fontStatus.end(),
                                 [&](const auto& entry) { return entry.first == fontName; });
  if (!known)
    m_fontStatus.emplace_back(fontName, status);
  return status;
}

QString CVantroDoc::CheckMissingFonts() {
  QStringList names;
  for (const auto& definition : m_fontCharacters) {
    const QString font = FontNameOfCharacter(definition->GetName());
    if (!names.contains(font))
      names.append(font);
  }
  const Settings* configuration = GetSettingValues();
  if (configuration)
    names.append(configuration->TextSettingsRecord.GetFontName());

  const CFontsList& fonts = ::GetFontsList();
  QStringList missing;
  for (const QString& name : names) {
    // "SPECIAL" is the name part of the built-in symbols from BuildSpecialSymbols and not a font
    // file, so it is never reported.
    if (name.compare(QLatin1String("SPECIAL"), Qt::CaseInsensitive) != 0 && !fonts.Contains(name))
      missing.append(name);
  }
  // The fonts texts use are checked against the files on disk as well.
  const QStringList files = fonts.GetNames();
  for (const QString& used : GetUsedFonts())
    if (!files.contains(used, Qt::CaseInsensitive))
      missing.append(used);
  // An empty text tells the caller that no font is missing.
  if (missing.isEmpty())
    return {};

  QString text = QStringLiteral("The following fonts are used by the drawing but do not exist on disk:\r\r");
  // Numbers the lines from 1. The font name is inserted last, so a percent sign and digit inside
  // it are not mistaken for a place marker.
  for (qsizetype i = 0; i < missing.size() && i < kMaxMissingFontLines; ++i)
    text += QStringLiteral("%1. %2\r").arg(i + 1).arg(missing[i]);
  const QString substitute = configuration ? configuration->SubstituteFont.toUpper() : QString();
  text += QStringLiteral("\rThe < %1 > font will be used as a substitute until the font is found.\rConvert Kestrin, "
                         "AutoCAD, and True Type fonts using the [CT] Convert utility.")
              .arg(substitute);
  return text;
}
