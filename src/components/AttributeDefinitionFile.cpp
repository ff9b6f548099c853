// The ".zqa" text form of attribute definitions: "Name", then "Label" and
// "Value" lines, each "Key = text;" as the configuration file writes them.
#include "components/CAttributeDefinitionList.h"

#include "platform/Exceptions.h"
#include "platform/TextFile.h"
#include "util/FileHelpers.h"
#include "util/PathHelpers.h"
#include "util/TextHelpers.h"

#include <QFileInfo>

namespace {

constexpr QChar kZqaQuote = u'"';

// Decides whether a text survives reading back without quotes. Blanks at the ends would be
// trimmed, "=" and ";" have a meaning in the line, and a leading quote would start a quoted text.
// A quote further in does no harm, so 5" PIPE stays bare.
bool IsPlainZqaText(const QString& text) {
  if (text.isEmpty())
    return true;
  return !IsCSpace(text.front()) && !IsCSpace(text.back()) && text.front() != kZqaQuote &&
         !text.contains(u'=') && !text.contains(u';');
}

QString ZqaLine(const QString& key, const QString& text) {
  QString value = text;
  if (!IsPlainZqaText(text)) {
    // Inner quotes are doubled before the outer ones are added; the other way round would double
    // those too. The text A;"B" is written as "A;""B""".
    value.replace(kZqaQuote, QStringLiteral("\"\""));
    value = kZqaQuote + value + kZqaQuote;
  }
  QString line = key + QStringLiteral(" = ") + value;
  // For an empty text this removes the blank after "=", giving "Label =;".
  while (!line.isEmpty() && IsCSpace(line.back()))
    line.chop(1);
  EnsureTrailingChar(line, u';');
  return line;
}

// The text after the first "=", blanks in front removed. A quoted text ends at
// its closing quote; an unclosed quote is taken as plain text.
QString ZqaValue(const QString& line) {
  const qsizetype equals = line.indexOf(u'=');
  if (equals < 0)
    return line;
  qsizetype start = equals + 1;
  while (start < line.size() && IsCSpace(line.at(start)))
    ++start;
  const QString rest = line.mid(start);
  if (!rest.startsWith(kZqaQuote))
    return rest;
  QString unquoted;
  // Starts behind the opening quote. A doubled quote gives one quote and skips its partner; a
  // single one closes the text, and whatever follows it is dropped.
  for (qsizetype i = 1; i < rest.size(); ++i) {
    if (rest.at(i) != kZqaQuote) {
      unquoted.append(rest.at(i));
    } else if (i + 1 < rest.size() && rest.at(i + 1) == kZqaQuote) {
      unquoted.append(kZqaQuote);
      ++i;
    } else {
      return unquoted;
    }
  }
  return rest;
}

// The key ends at a blank or at "=", so "Name=A" and "Name = A" have the same key.
QString ZqaKey(const QString& line) {
  qsizetype end = 0;
  while (end < line.size() && !IsCSpace(line.at(end)) && line.at(end) != u'=')
    ++end;
  return line.left(end);
}

// The name without folder and without a four-character extension.
QString ZqaDefinitionBaseName(const QString& name) {
  QString base = QFileInfo(name).fileName();
  // The dot must be exactly four characters from the end: "A.zqa" becomes "A", while "PART.V2"
  // keeps its dot.
  const qsizetype dot = base.lastIndexOf(u'.');
  if (dot >= 0 && dot == base.size() - 4)
    base.truncate(dot);
  return base;
}

}  // namespace

QStringList AttributeDefinitionFileLines(const CAttribute& definition) {
  QStringList lines{ZqaLine(QStringLiteral("Name"), definition.GetName())};
  for (int i = 0; i < definition.GetFieldCount(); ++i) {
    lines.append(ZqaLine(QStringLiteral("Label"), definition.GetLabel(i)));
    lines.append(ZqaLine(QStringLiteral("Value"), definition.GetValue(i)));
  }
  return lines;
}

// A single record is reused for the whole file, so the colour and flags set here apply to every
// definition read. Unknown keys are passed over.
void ReadAttributeDefinitionLines(const QStringList& lines, CAttributeDefinitionList& list) {
  CAttribute record;
  record.SetColorIndex(0);
  record.SetDisplayFlag(1);
  record.SetLabelFlag(1);
  record.SetKeepHorizontal(1);
  bool named = false;
  int labels = 0;
  int values = 0;
  const auto addRecord = [&] {
    // Labels given before the first name belong to the first definition.
    if (!named || labels == 0)
      return;
    // A name without any label never gets this far, so it is not stored as a definition.
    list.AddOrReplace(record);
    record.ClearFields();
    labels = values = 0;
  };
  for (const QString& raw : lines) {
    QString line = raw.trimmed();
    if (line.endsWith(u';')) {
      // Only the end of the line is stripped. A quoted text ends in its quote, which stops the
      // loop, so a ";" inside the quotes is kept.
      while (!line.isEmpty() && (line.back() == u';' || IsCSpace(line.back())))
        line.chop(1);
    }
    if (line.isEmpty())
      continue;
    const QString key = ZqaKey(line).toLower();
    if (key == u"name") {
      // The definition collected so far must be stored before the new name overwrites its own.
      addRecord();
      record.SetName(ZqaValue(line).toUpper());
      named = true;
    } else if (key == u"label" || key == u"lable") {
      // Labels and values are counted separately, so the second label belongs with the second
      // value even when the file lists all labels first. The spelling "lable" is accepted as well.
      record.SetLabel(labels++, ZqaValue(line));
    } else if (key == u"value") {
      record.SetValue(values++, ZqaValue(line));
    }
  }
  // No further name follows the last definition, so it is stored here.
  addRecord();
}

bool CAttributeDefinitionList::WriteAttributeDefinitionFile(const QString& name, const QString& folder,
                                                            QString* error) const {
  QString base = folder;
  while (base.endsWith(u'/'))
    base.chop(1);
  CreateFolderPath(base);
  // The name is looked up as given, then without folder and extension, so "parts/A.zqa" also finds
  // "A". When neither is known, nothing is written and the result is still true.
  const CAttribute* definition = FindByName(name);
  if (!definition)
    definition = FindByName(ZqaDefinitionBaseName(name));
  if (!definition)
    return true;
  // One path component inside the folder, whatever the name holds ("..", "/", "\").
  QString file = ZqaDefinitionBaseName(name);
  file.remove(QStringLiteral(".."));
  file.remove(u'\\');
  if (file.trimmed().isEmpty())
    return true;
  QString path = file;
  CompleteFilePath(folder, path, QStringLiteral(".zqa"));
  return WriteTextLines(path, AttributeDefinitionFileLines(*definition), error);
}

bool CAttributeDefinitionList::WriteAttributeDefinitionFiles(const QStringList& names, const QString& folder,
                                                             QString* error) const {
  bool written = true;
  // The write stands before "&& written" so that one failure does not keep the remaining files
  // from being written.
  for (const QString& name : names)
    written = WriteAttributeDefinitionFile(name, folder, error) && written;
  return written;
}

// The definitions go into the list as it stands; it is not emptied first. A file that cannot be
// read throws, and whether it exists decides the cause reported.
void CAttributeDefinitionList::ReadAttributeDefinitionFile(const QString& path) {
  QStringList lines;
  if (!ReadTextLines(path, lines))
    throw CFileException(QFileInfo::exists(path) ? CFileException::generic : CFileException::fileNotFound,
                         path);
  ReadAttributeDefinitionLines(lines, *this);
}
