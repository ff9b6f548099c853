// The text styles of the corpus's drawings keep their names and their font
// files through the import and the export: each style a text, attribute
// definition or attribute value of the drawing uses (model space, layouts,
// named blocks) is, in the file written, a style of the same name (as
// spelt) and the same font file that one of them uses, or the export report
// names it; a name without a style record is kept too. Every style record of
// the file, used or not, comes back with its font file. The letters 'Ø' and
// the diameter codes come back as many as they were. Every DWG and DXF
// drawing of ../shared/corpus/dwg, written as DXF and DWG of every version.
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
#include "formats/DWGTextConversion.h"
#include "formats/database/DxfReader.h"
#include "formats/dwg/DwgReader.h"
#include "support/DwgCorpus.h"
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

using dwg_corpus::CorpusDir;

// Slices of the drawings, so that the test shards share the work.
constexpr int kSlices = 4;

QStringList CorpusDrawings() { return dwg_corpus::ListCorpusDrawings(); }

bool IsDwg(const QString& path) { return path.endsWith(QLatin1String(".dwg"), Qt::CaseInsensitive); }

FileResult ReadWhole(const QString& path, dxf::Database& db) {
  return IsDwg(path) ? dwg::ReadDwgFile(path, db) : dxf::ReadDxfFile(path, db);
}

// A style as the drawing names it: its record's name and font file; the
// name as given, without a file, where no record holds it.
struct UsedStyle {
  QString name;
  QString fontFile;
};

UsedStyle StyleOf(const dxf::Database& db, const QString& name) {
  if (const dxf::TextStyleRecord* style = db.FindTextStyle(name))
    return {style->name, style->fontFile};
  return {name, QString()};
}

// Standard is the writers' own name (R12 spells it in capitals): it is compared in any case.
QString Key(const QString& name) {
  return name.compare(QLatin1String("Standard"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Standard") : name;
}

bool IsText(const dxf::Entity& entity) {
  return entity.kind == dxf::EntityKind::kText || entity.kind == dxf::EntityKind::kMText;
}

// The styles the texts, attribute definitions and attribute values of a
// file read use, by name, with their font files.
QHash<QString, QString> UsedStyles(const dxf::Database& db) {
  QHash<QString, QString> used;
  const auto use = [&](const dxf::Entity& entity) {
    const UsedStyle style = StyleOf(db, entity.style);
    used.insert(Key(style.name), style.fontFile);
  };
  const auto visit = [&](const std::vector<dxf::Entity>& entities) {
    for (const dxf::Entity& entity : entities) {
      if (IsText(entity) || entity.kind == dxf::EntityKind::kAttributeDefinition)
        use(entity);
      for (const dxf::Entity& attribute : entity.attributes)
        use(attribute);
    }
  };
  visit(db.entities);
  for (const dxf::LayoutRecord& layout : db.layouts)
    visit(layout.entities);
  for (const dxf::BlockRecord& block : db.blocks)
    if (!block.name.startsWith(QLatin1Char('*')))
      visit(block.entities);
  return used;
}

// The letters 'Ø' and the diameter signs the texts of the objects hold.
struct Signs {
  qint64 letters = 0;
  qint64 diameters = 0;
};

void CountSigns(const QString& text, Signs& signs) {
  signs.letters += text.count(QChar(0x00D8));
  signs.diameters += text.count(QChar(0x2300));
}

Signs SignsOf(const CDrawObjectArray& objects) {
  Signs signs;
  for (qsizetype i = 0; i < objects.GetSize(); ++i)
    if (objects[i]->GetTypeCode() == EntityType::kTextLine)
      CountSigns(static_cast<const CTextLine&>(*objects[i]).GetText(), signs);
  return signs;
}

// The signs of the texts written, read as the import reads them.
Signs SignsOf(const dxf::Database& db) {
  Signs signs;
  const auto visit = [&](const std::vector<dxf::Entity>& entities) {
    for (const dxf::Entity& entity : entities)
      if (entity.kind == dxf::EntityKind::kText)
        CountSigns(DecodeDWGText(entity.text), signs);
      else if (entity.kind == dxf::EntityKind::kMText)
        CountSigns(DecodeDWGText(PlainDWGMTextContents(entity.text)), signs);
  };
  visit(db.entities);
  for (const dxf::LayoutRecord& layout : db.layouts)
    visit(layout.entities);
  return signs;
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
  } targets[] = {{"DXF R12", "out.dxf", "R12"},     {"DXF R2000", "out.dxf", "R2000"}, {"DXF R2004", "out.dxf", "R2004"},
                 {"DXF R2007", "out.dxf", "R2007"}, {"DXF R2010", "out.dxf", "R2010"}, {"DXF R2013", "out.dxf", "R2013"},
                 {"DXF R2018", "out.dxf", "R2018"}, {"DWG R2000", "out.dwg", "R2000"}, {"DWG R2004", "out.dwg", "R2004"},
                 {"DWG R2007", "out.dwg", "R2007"}, {"DWG R2010", "out.dwg", "R2010"}, {"DWG R2013", "out.dwg", "R2013"},
                 {"DWG R2018", "out.dwg", "R2018"}};
  QStringList faults;
  int uses = 0;
  int kept = 0;
  int named = 0;       // uses the export report names
  int unrecorded = 0;  // uses of names without a style record, kept
  int records = 0;     // the files' style records, used or not
  int recordsKept = 0;
  qint64 letters = 0;
  qint64 diameters = 0;
  for (qsizetype index = GetParam(); index < drawings.size(); index += kSlices) {
    const QString name = QDir(CorpusDir()).relativeFilePath(drawings[index]);
    dxf::Database source;
    if (!ReadWhole(drawings[index], source))
      continue;
    CLayerTable layers;
    DWGImportContext importContext(source, layers, context.Linetypes(), DWGImportOptions(), drawings[index]);
    // The styles of the texts that arrive in their style's font (a
    // multi-line text's contents may give it another, or a text not arrive),
    // and of the attribute values of the references that arrive.
    QHash<QString, QString> used;
    importContext.entityConverted = [&](const dxf::Entity& entity, const CDrawObjectArray& output, qsizetype first) {
      if (entity.kind == dxf::EntityKind::kInsert && output.GetSize() > first) {
        for (const dxf::Entity& attribute : entity.attributes)
          if (!attribute.tag.isEmpty() && !attribute.text.isEmpty()) {
            const UsedStyle style = StyleOf(source, attribute.style);
            used.insert(Key(style.name), style.fontFile);
          }
        return;
      }
      if (!IsText(entity))
        return;
      const UsedStyle style = StyleOf(source, entity.style);
      const QString font = GetDWGStyleFont(importContext, entity.style).toUpper();
      for (qsizetype i = first; i < output.GetSize(); ++i)
        if (output[i]->GetTypeCode() == EntityType::kTextLine &&
            static_cast<const CTextLine&>(*output[i]).GetFontName().toUpper() == font)
          used.insert(Key(style.name), style.fontFile);
    };
    ForeignDrawingContent content;
    ConvertDWGDatabase(importContext, content);
    // The attribute definitions of the blocks that became definitions.
    for (qsizetype i = 0; i < content.definitions.GetSize(); ++i) {
      const CComponentDefinition& definition = *content.definitions.GetAt(i);
      const dxf::BlockRecord* block = source.FindBlock(definition.GetName());
      if (!block || definition.GetAttributeDefinitions().empty())
        continue;
      for (const dxf::Entity& entity : block->entities)
        if (entity.kind == dxf::EntityKind::kAttributeDefinition) {
          const UsedStyle style = StyleOf(source, entity.style);
          used.insert(Key(style.name), style.fontFile);
        }
    }
    used.remove(QString());  // an entity that names no style has none to keep
    Signs signs = SignsOf(content.objects);
    for (const CDrawObjectArray& layout : content.layouts) {
      const Signs more = SignsOf(layout);
      signs.letters += more.letters;
      signs.diameters += more.diameters;
    }
    if (used.isEmpty() && signs.letters + signs.diameters == 0)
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
      // As the drawing keeps them from its load.
      options.textStyles = content.textStyles;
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
        const auto found = written.constFind(it.key());
        // A style without a record has no file of its own to keep.
        if (found != written.constEnd() && (it.value().isEmpty() || found.value() == it.value())) {
          ++kept;
          unrecorded += !source.FindTextStyle(it.key());
          continue;
        }
        if (exportContext.stylesNotKept.contains(it.key())) {
          ++named;
          continue;
        }
        faults << QStringLiteral("%1 as %2: the style %3 (font file %4) %5")
                      .arg(name, QLatin1String(target.name), it.key(), it.value(),
                           found == written.constEnd() ? QStringLiteral("is used by nothing written")
                                                       : QStringLiteral("has the font file ") + found.value());
      }
      // Every style record of the file, used or not, as the file had it.
      for (const dxf::TextStyleRecord& record : content.textStyles) {
        ++records;
        const dxf::TextStyleRecord* found = back.FindTextStyle(record.name);
        if (found && Key(found->name) == Key(record.name) && found->fontFile == record.fontFile) {
          ++recordsKept;
          continue;
        }
        faults << QStringLiteral("%1 as %2: the style record %3 (font file %4) %5")
                      .arg(name, QLatin1String(target.name), record.name, record.fontFile,
                           found ? QStringLiteral("came back as %1 with %2").arg(found->name, found->fontFile)
                                 : QStringLiteral("is not written"));
      }
      const Signs backSigns = SignsOf(back);
      letters += signs.letters;
      diameters += signs.diameters;
      if (backSigns.letters != signs.letters || backSigns.diameters != signs.diameters)
        faults << QStringLiteral("%1 as %2: %3 letters 'Ø' and %4 diameter signs came back as %5 and %6")
                      .arg(name, QLatin1String(target.name))
                      .arg(signs.letters)
                      .arg(signs.diameters)
                      .arg(backSigns.letters)
                      .arg(backSigns.diameters);
    }
  }
  std::cout << "Slice " << GetParam() << ": " << kept << " of " << uses << " style uses kept (" << unrecorded
            << " of them without a style record), " << named << " named in the report; " << letters
            << " letters 'Ø' and " << diameters << " diameter signs written; "
            << recordsKept << " of " << records << " style records (in every version written) kept\n";
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Slices, TextStyleNamesCorpus, testing::Range(0, kSlices));

}  // namespace text_style_names_corpus_test
