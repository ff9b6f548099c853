// The text styles of the corpus's drawings keep their names and their fonts
// through the import and the export: each style a text of the drawing uses
// (model space, layouts, named blocks) is, in the file written, a style of
// the same name and font that a text uses. Every DWG and DXF drawing of
// ../shared/corpus/dwg, written as DXF R12 and R2018 and as DWG R2018.
#include "components/CComponentDefinition.h"
#include "config/CConfiguration.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/LinetypeFileLine.h"
#include "formats/DWGExport.h"
#include "formats/DWGImport.h"
#include "formats/database/DxfReader.h"
#include "formats/dwg/DwgReader.h"
#include "util/EntityTypeCodes.h"
#include "util/PathHelpers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <iostream>
#include <string>

namespace text_style_names_corpus_test {

QString CorpusDir() {
  const QString data = qEnvironmentVariable("TRELVAR_TEST_DATA");
  if (data.isEmpty())
    return {};
  const QString repository = QDir::cleanPath(data + QStringLiteral("/../.."));
  for (const QString& candidate : {repository + QStringLiteral("/../../shared/corpus/dwg"),
                                   repository + QStringLiteral("/../shared/corpus/dwg")}) {
    const QString path = QDir::cleanPath(candidate);
    if (QFileInfo(path).isDir())
      return path;
  }
  return {};
}

// Slices of the drawings, so that the test shards share the work.
constexpr int kSlices = 4;

QStringList CorpusDrawings() {
  QStringList paths;
  QDirIterator it(CorpusDir(), {QStringLiteral("*.dwg"), QStringLiteral("*.dxf")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (!path.endsWith(QLatin1String(".dwg"), Qt::CaseInsensitive) || dwg::UnreadFileReason(path).isEmpty())
      paths.append(path);
  }
  paths.sort();
  return paths;
}

bool IsDwg(const QString& path) { return path.endsWith(QLatin1String(".dwg"), Qt::CaseInsensitive); }

FileResult ReadWhole(const QString& path, dxf::Database& db) {
  return IsDwg(path) ? dwg::ReadDwgFile(path, db) : dxf::ReadDxfFile(path, db);
}

// A style's font as the import takes it: its face, else its file's base name.
QString FontOf(const dxf::TextStyleRecord& style) {
  if (!style.typeface.isEmpty())
    return style.typeface.toUpper();
  QString file = style.fontFile;
  file.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return GetFileBaseName(file).toUpper();
}

// The styles the texts of a file read use, by upper-case name, with their
// fonts (upper-case); a name no style record holds has no font to keep.
QHash<QString, QString> UsedStyles(const dxf::Database& db) {
  QHash<QString, QString> used;
  const auto visit = [&](const std::vector<dxf::Entity>& entities) {
    for (const dxf::Entity& entity : entities)
      if (entity.kind == dxf::EntityKind::kText || entity.kind == dxf::EntityKind::kMText)
        if (const dxf::TextStyleRecord* style = db.FindTextStyle(entity.style))
          used.insert(style->name.toUpper(), FontOf(*style));
  };
  visit(db.entities);
  for (const dxf::LayoutRecord& layout : db.layouts)
    visit(layout.entities);
  for (const dxf::BlockRecord& block : db.blocks)
    if (!block.name.startsWith(QLatin1Char('*')))
      visit(block.entities);
  return used;
}

class TextStyleNamesCorpus : public testing::TestWithParam<int> {};

TEST_P(TextStyleNamesCorpus, EveryUsedStyleKeepsItsNameAndFont) {
  if (CorpusDir().isEmpty())
    GTEST_SKIP() << "The DWG corpus (../shared/corpus/dwg beside the repository's folder) is absent.";
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope{context};
  LinetypeFileLine continuous;
  continuous.Name = QStringLiteral("CONTINUOUS");
  context.Linetypes().AppendLinetype(continuous);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QStringList drawings = CorpusDrawings();
  ASSERT_FALSE(drawings.isEmpty());
  const struct {
    const char* name;
    const char* file;
    const char* version;
  } targets[] = {{"DXF R12", "out.dxf", "R12"}, {"DXF R2018", "out.dxf", "R2018"}, {"DWG R2018", "out.dwg", "R2018"}};
  QStringList faults;
  int uses = 0;
  int kept = 0;
  int renamed = 0;  // uses whose style is named otherwise than its font
  for (qsizetype index = GetParam(); index < drawings.size(); index += kSlices) {
    const QString name = QDir(CorpusDir()).relativeFilePath(drawings[index]);
    dxf::Database source;
    if (!ReadWhole(drawings[index], source))
      continue;
    CLayerTable layers;
    DWGImportContext importContext(source, layers, context.Linetypes(), DWGImportOptions(), drawings[index]);
    // The styles of the texts that arrive in their style's font (a
    // multi-line text's contents may give it another, or a text not arrive).
    QHash<QString, QString> used;
    importContext.entityConverted = [&](const dxf::Entity& entity, const CDrawObjectArray& output, qsizetype first) {
      const dxf::TextStyleRecord* style = source.FindTextStyle(entity.style);
      if (!style || (entity.kind != dxf::EntityKind::kText && entity.kind != dxf::EntityKind::kMText))
        return;
      for (qsizetype i = first; i < output.GetSize(); ++i)
        if (output[i]->GetTypeCode() == EntityType::kTextLine &&
            static_cast<const CTextLine&>(*output[i]).GetFontName().toUpper() == FontOf(*style))
          used.insert(style->name.toUpper(), FontOf(*style));
    };
    ForeignDrawingContent content;
    ConvertDWGDatabase(importContext, content);
    if (used.isEmpty())
      continue;
    std::vector<const CDrawObject*> objects;
    for (qsizetype i = 0; i < content.objects.GetSize(); ++i)
      objects.push_back(content.objects[i]);
    std::vector<DWGExportLayout> layouts;
    for (qsizetype i = 0; i < content.layoutNames.size(); ++i) {
      DWGExportLayout& layout = layouts.emplace_back();
      layout.name = content.layoutNames[i];
      for (qsizetype k = 0; k < content.layouts[size_t(i)].GetSize(); ++k)
        layout.objects.push_back(content.layouts[size_t(i)][k]);
    }
    for (const auto& target : targets) {
      const QString out = folder.filePath(QLatin1String(target.file));
      QFile::remove(out);
      DWGExportOptions options;
      options.version = QLatin1String(target.version);
      dxf::Database built;
      DWGExportContext exportContext(built, layers, context.Linetypes(), options, out);
      QString report;
      if (!WriteDWGDatabase(exportContext, objects, &content.definitions, &layouts, report)) {
        faults << QStringLiteral("%1 as %2: not written").arg(name, QLatin1String(target.name));
        continue;
      }
      dxf::Database back;
      if (!ReadWhole(out, back)) {
        faults << QStringLiteral("%1 as %2: does not read").arg(name, QLatin1String(target.name));
        continue;
      }
      const QHash<QString, QString> written = UsedStyles(back);
      for (auto it = used.constBegin(); it != used.constEnd(); ++it) {
        ++uses;
        renamed += it.key() != it.value();
        const auto found = written.constFind(it.key());
        if (found != written.constEnd() && found.value() == it.value()) {
          ++kept;
          continue;
        }
        faults << QStringLiteral("%1 as %2: the style %3 (font %4) %5")
                      .arg(name, QLatin1String(target.name), it.key(), it.value(),
                           found == written.constEnd() ? QStringLiteral("is used by no text")
                                                       : QStringLiteral("has the font ") + found.value());
      }
    }
  }
  std::cout << "Slice " << GetParam() << ": " << kept << " of " << uses << " style uses kept, " << renamed
            << " of them named otherwise than their fonts\n";
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " styles lost:\n" << faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Slices, TextStyleNamesCorpus, testing::Range(0, kSlices));

}  // namespace text_style_names_corpus_test
