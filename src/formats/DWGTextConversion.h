// The import of single-line texts, loose attribute definitions, attributes
// shown as text and multi-line texts as text lines.
#pragma once

#include "formats/DWGImportContext.h"

#include <QString>
#include <QStringList>

#include <memory>

class CDrawObjectArray;
class CTextLine;
class XDataMgr;

// The stored text with its control codes ("%%d", "%%p", "%%c", "%%%",
// "%%nnn") read; the underline and overline switches are dropped.
QString DecodeDWGText(const QString& text);
// The font a text style names: its TrueType face, else its font file's base
// name, else "MAIN"; a style's font is noted as used (fontsUsed).
QString GetDWGStyleFont(const DWGImportContext& context, const QString& style);
// A style as an object keeps it for the export: the name where it is not the
// font's own spelling, the font file where it is not the font's name with
// ".SHX", with "|" and the font after it where the file is named otherwise
// (empty parts the export gives back from the font alone). A name the
// file holds no record of is kept too, and counted for the report.
struct DWGKeptStyle {
  QString name;
  QString fontFile;
};
DWGKeptStyle KeepDWGTextStyle(DWGImportContext& context, const QString& style, const QString& font);
// Keeps the style of the owner's next attribute (definition or value) in
// the owner's extended values: its name, font and font file, each the next
// occurrence of its key, so that every attribute added gets one.
void KeepDWGAttributeStyle(DWGImportContext& context, const dxf::Entity& attribute, XDataMgr& owner);
// The fonts the database's text styles name, appended once each (ignoring
// case): TrueType faces, and the base names of the other styles' font files.
void CollectDWGFonts(const dxf::Database& database, QStringList& shapeFonts, QStringList& trueTypeFaces);
// Drops the fonts no converted object took (DWGImportContext::fontsUsed):
// a style nothing uses draws nothing with a missing font.
void KeepUsedFonts(const QSet<QString>& used, QStringList& fonts);
// Appends the names the list lacks (compared ignoring case), in order.
void AppendFontNames(QStringList& into, const QStringList& from);
// A text line for a TEXT, ATTDEF or ATTRIB entity (its text string shown);
// null for an empty or blank text or a zero size. insertion receives the
// converted position once the text is known not to be empty.
std::unique_ptr<CTextLine> ConvertDWGTextToTextLine(DWGImportContext& context, const dxf::Entity& entity,
                                                    CFPoint& insertion);
void ConvertDWGText(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output);
// One text line per line of the contents, with the font of a leading font
// code and the blot-out flag of a background fill.
void ConvertDWGMText(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output);
// The contents without their format codes, lines parted by "\n".
QString PlainDWGMTextContents(const QString& contents);
// A multi-line text's contents cut at its line breaks, each line with the
// codes in force at its start and its groups closed at its end.
QStringList SplitDWGMTextLines(const QString& contents);
