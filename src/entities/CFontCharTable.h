// CFontCharTable: the fonts a drawing has loaded, found by font name and their
// characters by definition name, with the built-in definitions of the degree,
// plus-minus and diameter signs ("SPECIAL%d") for fonts that lack them.
#pragma once

#include "geometry/CFRect.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

class CFontChar;
class CNativeFont;

class CFontCharTable {
public:
  CFontCharTable();
  ~CFontCharTable();
  CFontCharTable(const CFontCharTable&) = delete;
  CFontCharTable& operator=(const CFontCharTable&) = delete;

  // The loaded font of that name (without regard to case), or null.
  CNativeFont* FindFont(const QString& fontName) const;
  bool IsFontLoaded(const QString& fontName) const { return FindFont(fontName) != nullptr; }
  // Keeps the font; a font of the same name loaded before stays and the new
  // one is dropped. Answers the font kept.
  CNativeFont* AddFont(std::unique_ptr<CNativeFont> font);
  // Reads the font file (CNativeFont::ReadFile) and keeps it; the file's
  // errors pass to the caller and nothing is kept then.
  CNativeFont* LoadFontFile(const QString& path);
  // The font when loaded; else reads "<folder><name>.zqf" (a file differing
  // only in case is found too). Null with the error text when it cannot be read.
  CNativeFont* EnsureFontLoaded(const QString& fontName, const QString& folder, QString* error = nullptr);
  // The names of the loaded fonts, in load order.
  QStringList GetLoadedFontNames() const;
  // Forgets every loaded font (after a conversion, so texts load the new files).
  void RemoveAllFonts();

  // A character definition of a loaded font by its name ("MAIN065"), or a
  // built-in "SPECIAL%d" definition once created; null when missing.
  [[nodiscard]] CFontChar* FindDefinition(const QString& definitionName) const;
  // Its extents; an empty rectangle at the origin when missing.
  CFRect GetDefinitionExtents(const QString& definitionName) const;
  // Non-zero when the font keeps its special characters at their code page
  // 437 places (its character 65 holds code page 437).
  int GetFontSpecialCodeMark(const QString& fontName) const;

  // The codes that have a built-in definition: 176 and 248 (degree), 177 and
  // 241 (plus-minus), 216 (diameter).
  static bool IsSpecialCode(int code);
  static QString SpecialDefinitionName(int code);
  // The diameter sign of an outline (filled) font, drawn as its letters are:
  // the outlines of a ring and a slash, not a circle a fill would turn into a disc.
  static QString OutlineDiameterName();
  bool HasSpecialDefinitions() const { return !m_specials.empty(); }
  // Builds the built-in definitions once; drawn with lines and circles in the
  // unit cell (baseline 0, height 1).
  void CreateSpecialDefinitions();
  // Computes, ahead, what measuring the font's characters and the built-in
  // ones would compute on first use, so several threads may then measure
  // them at once without changing the table. False, when a character holds
  // an object that might keep a cache of its own even when measured turned.
  bool PrepareForSharedReads(const CNativeFont& font);

  // A character the fonts' 256 codes cannot hold (a code point past 255), as
  // an installed TrueType face that has it draws it, in the unit cell
  // (baseline 0, the face's capital H one high): made at its first use and
  // kept, named CharacterDefinitionName. Null when no face has it. Safe to
  // call from several threads at once.
  CFontChar* EnsureCharacterDefinition(char32_t character);
  static QString CharacterDefinitionName(char32_t character);

  // Changes whenever fonts or the built-in definitions come or go, and differs
  // between tables, so a cache of definition lookups knows when to forget.
  [[nodiscard]] quint64 Revision() const { return m_revision; }

private:
  void Changed();

  std::vector<std::unique_ptr<CNativeFont>> m_fonts;
  // The outline diameter sign's place among the built-in definitions.
  static constexpr int kOutlineDiameterCode = -216;
  std::map<int, std::unique_ptr<CFontChar>> m_specials;
  // The characters made so far, null for one no face has; kept while the
  // table lives (layouts hold their definitions), guarded by the mutex.
  std::map<char32_t, std::unique_ptr<CFontChar>> m_characters;
  QHash<QString, CFontChar*> m_charactersByName;
  mutable QMutex m_charactersMutex;
  quint64 m_revision = 0;
};
