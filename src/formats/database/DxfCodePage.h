// The texts of a DXF or DWG drawing before R2007, decoded by the code page the
// drawing names ($DWGCODEPAGE, or the number in a DWG file's header), with
// the \U+XXXX escapes of characters the page lacks undone.
#pragma once

#include "platform/CodePageDecoder.h"

#include <QString>
#include <QStringView>

namespace dxf {

class Database;

// The Windows code page a drawing's code page name stands for ("ANSI_1251"
// 1251, "DOS866" 866, "ISO8859_5" 28595, "BIG5" 950, "ASCII" and no name
// 1252); 0 for a name not known here.
int WindowsCodePageOfName(QStringView name);

// Characters stored as \U+XXXX read back as themselves.
void UndoUnicodeEscapes(QString& text);

// One drawing's decoder, made once a file.
class CodePageTexts {
public:
  // A name the C library cannot decode by leaves the texts read as ANSI_1252.
  explicit CodePageTexts(const QString& codePageName = QStringLiteral("ANSI_1252"));

  QString Decode(const char* data, qsizetype size);
  // The name the drawing gave when its texts could not be decoded by it; else empty.
  [[nodiscard]] const QString& Undecoded() const { return m_undecoded; }
  [[nodiscard]] qint64 UndecodedBytes() const { return m_decoder.UndecodedBytes(); }
  // What the import report must name goes into the database.
  void NoteInto(Database& db) const;

private:
  QString m_undecoded;
  CodePageDecoder m_decoder;
};

}  // namespace dxf
