// A native font: the 256 character definitions of one .zqf file, each named
// after the font and its character code in three digits (MAIN065 is the A of
// MAIN), read from and written to the font file form.
#pragma once

#include <QString>

#include <array>
#include <memory>

class CFontChar;

class CNativeFont {
public:
  static constexpr int kCharCount = 256;
  // The header type byte of a native font file.
  static constexpr quint8 kFontTypeByte = 5;
  // A font file larger than this, uncompressed, is refused as damaged.
  static constexpr qint64 kMaxContentsSize = 64 * 1024 * 1024;

  explicit CNativeFont(const QString& name);
  ~CNativeFont();
  CNativeFont(const CNativeFont&) = delete;
  CNativeFont& operator=(const CNativeFont&) = delete;

  const QString& GetName() const { return m_name; }

  // "%s%03d": the definition name of a character code of a font.
  static QString CharDefinitionName(const QString& fontName, int code);
  // The code 0..255 that a definition name gives for the font (the font name
  // without regard to case, then exactly three digits); -1 otherwise.
  static int CodeFromDefinitionName(const QString& fontName, const QString& definitionName);

  // The definition of a code; null when the font has none or the code lies
  // outside 0..255.
  [[nodiscard]] CFontChar* GetChar(int code) const;
  // Keeps the definition for the code, renamed after the font; replaces one
  // held before. A code outside 0..255 drops it.
  void SetChar(int code, std::unique_ptr<CFontChar> definition);
  // Number of codes that have a definition.
  int GetCharCount() const;

  // The code page kept by character 65 (0 without one).
  int GetCodePage() const;
  // True when character 65 marks the font as drawn filled.
  bool IsFilled() const;

  // Reads a font file (a native file of type 5, or a version 1 component
  // file). The font is named after the file's title in capitals; definitions
  // named after another font or without a three-digit code 0..255 are left
  // out. A file that is not native raises CVTDException code 6, a native file
  // of another kind code 7, one of a later component version code 1; a damaged
  // container raises CVTDException code 6, damaged contents the archive's or
  // the object list's exception; a missing file CFileException. Every such
  // error is a CException. Nothing is kept from a file that fails.
  static std::unique_ptr<CNativeFont> ReadFile(const QString& path);
  // The font of a font file's inflated contents (the 256-byte block, then
  // the definitions at version 1); damaged contents raise the archive's or
  // the object list's exception.
  static std::unique_ptr<CNativeFont> ReadContents(const QString& fontName, const QByteArray& contents);
  // Writes the font file (type 5, definitions in code order) through a
  // temporary file renamed over the target only when all was written; the
  // target is left as it was on failure (CFileException).
  void WriteFile(const QString& path, const QString& writerText = QString()) const;

private:
  QString m_name;
  std::array<std::unique_ptr<CFontChar>, kCharCount> m_chars;
};
