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

  // cut: the bytes end where a longer text was cut.
  QString Decode(const char* data, qsizetype size, bool cut = false);
  // What the import report must name goes into the database: the name the
  // drawing gave when its texts could not be decoded by it, and the bytes no
  // character of the page begins.
  void NoteInto(Database& db) const;

private:
  QString m_undecoded;  // empty when the texts decode by the page named
  CodePageDecoder m_decoder;
};

}  // namespace dxf
