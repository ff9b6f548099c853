// Every object of every drawing of the corpus arrives, or a report names it:
// each DWG and DXF drawing of ../shared/corpus/dwg is imported, exported as
// DWG R2000 and R2018 and as DXF of each version, and the file written is
// imported again. Each entity is followed to the objects it became, each
// object to the entities written for it, each of those through the file to
// the objects the second import made of it. What ends nowhere must be named,
// with its kind and count, by the report of the step that lost it: per file,
// per kind, the objects in are the objects out and the counts the reports name.
// Each definition keeps its name, or the report names the change, and its
// attribute definitions' tags and defaults.
//
// The matrix runs as kCorpusSlices slices of the drawings (every
// kCorpusSlices-th drawing) times kTargetGroups groups of the targets, so the
// test shards share its 50 seconds under the sanitizers and the largest
// drawing is not a single shard's; TRELVAR_CORPUS_MATRIX=short leaves out DXF R13 to R2013 (DWG R2000 and
// R2018, DXF R12 and R2018 stay). TRELVAR_CORPUS_VERBOSE=1 prints the
// count table of every drawing; TRELVAR_CORPUS_ONLY=TEXT follows only the
// drawings whose path holds the text.
#include "components/CAttribute.h"
#include "components/CComponentDefinition.h"
#include "config/CConfiguration.h"
#include "config/CHatchPattern.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/LinetypeFileLine.h"
#include "entities/XDataMgr.h"
#include "formats/DWGExport.h"
#include "formats/DWGImport.h"
#include "formats/database/DxfReader.h"
#include "formats/dwg/DwgReader.h"
#include "support/DwgCorpus.h"
#include "util/ObjectTypeNames.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <iostream>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace drawing_exchange_corpus_test {

using dwg_corpus::CorpusDir;
using dwg_corpus::ListCorpusDrawings;

#define SKIP_WITHOUT_EXCHANGE_CORPUS()                                                    \
  if (CorpusDir().isEmpty())                                                              \
  GTEST_SKIP() << "The DWG corpus (../shared/corpus/dwg beside the repository's folder) " \
                  "is absent."

// Enough slices that each shard of the test executable gets some. Each
// target group reads and imports its drawings again: two groups cost about a
// tenth more processor time and halve the largest drawing's 20 seconds.
constexpr int kCorpusSlices = 8;
constexpr int kTargetGroups = 2;

// The corpus's drawings, listed once for all the slices.
const QStringList& CorpusDrawings() {
  static const QStringList kDrawings = ListCorpusDrawings();
  return kDrawings;
}

struct Target {
  QString name;     // "DWG R2000"
  QString file;     // "out.dwg"
  QString version;  // the "ACADVersion" setting
};

std::vector<Target> Targets() {
  std::vector<Target> targets = {
      {QStringLiteral("DWG R2000"), QStringLiteral("out.dwg"), QStringLiteral("R2000")},
      {QStringLiteral("DWG R2018"), QStringLiteral("out.dwg"), QStringLiteral("R2018")},
      {QStringLiteral("DXF R12"), QStringLiteral("out.dxf"), QStringLiteral("R12")},
      {QStringLiteral("DXF R2018"), QStringLiteral("out.dxf"), QStringLiteral("R2018")}};
  if (qEnvironmentVariable("TRELVAR_CORPUS_MATRIX") != QLatin1String("short"))
    for (const char* version : {"R13", "R14", "R2000", "R2004", "R2007", "R2010", "R2013"})
      targets.push_back({QStringLiteral("DXF ") + QLatin1String(version), QStringLiteral("out.dxf"),
                         QLatin1String(version)});
  return targets;
}

FileResult ReadWhole(const QString& path, dxf::Database& db) {
  return path.endsWith(QLatin1String(".dwg"), Qt::CaseInsensitive) ? dwg::ReadDwgFile(path, db)
                                                                   : dxf::ReadDxfFile(path, db);
}

// ---- The objects of a drawing

// What a drafter counts as the drawing's objects: the entities of model
// space, of the layouts (not a layout's own view, viewport 1, which is the
// paper) and of the blocks, those of anonymous blocks (*D, *X, *T, *U) only
// where a block reference places them: a dimension's or a table's picture is
// the dimension or the table. A block's attribute definitions become its
// definition's, not objects: they are counted apart (AttributeDefinitions).
struct Sources {
  std::vector<QString> kinds;              // by source number
  QHash<const dxf::Entity*, int> numbers;  // the source number of an entity
};

QString KindOf(const dxf::Entity& entity) {
  return entity.type.isEmpty() ? QStringLiteral("ENTITY") : entity.type;
}

bool IsLayoutView(const dxf::Entity& entity) {
  return entity.kind == dxf::EntityKind::kViewport && entity.viewport && entity.viewport->id < 2;
}

Sources CollectSources(const dxf::Database& db) {
  Sources sources;
  const auto add = [&sources](const dxf::Entity& entity) {
    sources.numbers.insert(&entity, int(sources.kinds.size()));
    sources.kinds.push_back(KindOf(entity));
  };
  QSet<QString> placed;
  const auto collectPlaced = [&placed](const std::vector<dxf::Entity>& list) {
    for (const dxf::Entity& entity : list)
      if (entity.kind == dxf::EntityKind::kInsert)
        placed.insert(entity.block.toUpper());
  };
  collectPlaced(db.entities);
  for (const dxf::LayoutRecord& layout : db.layouts)
    collectPlaced(layout.entities);
  for (const dxf::BlockRecord& block : db.blocks)
    collectPlaced(block.entities);
  for (const dxf::Entity& entity : db.entities)
    if (!IsLayoutView(entity))
      add(entity);
  for (const dxf::LayoutRecord& layout : db.layouts)
    for (const dxf::Entity& entity : layout.entities)
      if (!IsLayoutView(entity))
        add(entity);
  for (const dxf::BlockRecord& block : db.blocks) {
    const QString name = block.name.toUpper();
    if (name == QLatin1String("*MODEL_SPACE") || name.startsWith(QLatin1String("*PAPER_SPACE")) ||
        (name.startsWith(QLatin1Char('*')) && !placed.contains(name)))
      continue;
    for (const dxf::Entity& entity : block.entities)
      if (entity.kind != dxf::EntityKind::kAttributeDefinition)
        add(entity);
  }
  return sources;
}

// ---- What the reports name

using KindCounts = std::map<QString, int>;

// The kind of a report line's name: "ARC (its radius is 0)" is an ARC, and
// "Line of layout "B"" (a layout R12 has no room for) a Line.
QString KindOfName(const QString& name) {
  qsizetype end = name.indexOf(QLatin1String(" ("));
  const qsizetype layout = name.indexOf(QLatin1String(" of layout \""));
  if (layout > 0 && (end < 0 || layout < end))
    end = layout;
  return end > 0 ? name.left(end) : name;
}

// The counts of the "NAME: Instances - N" lines under the headings that tell
// of objects left out (not those of objects changed, or drawn otherwise), and
// that give a reason.
KindCounts NamedInReport(const QString& report) {
  static const QRegularExpression kLine(QStringLiteral("^(.+): Instances - (\\d+)$"));
  KindCounts named;
  QString heading;
  for (const QString& raw : report.split(QStringLiteral("\r\n"))) {
    const QString line = raw.trimmed();
    const auto match = kLine.match(line);
    if (!match.hasMatch()) {
      if (line.endsWith(QLatin1Char(':')))
        heading = line;
      continue;
    }
    if (heading.contains(QLatin1String("were changed while the file was read")) ||
        heading.contains(QLatin1String("were drawn as solid fills")))
      continue;
    // The line the walks write for a loss no converter or writer gave a
    // reason for keeps the drafter told; here it is still a loss without a word.
    if (match.captured(1).endsWith(QLatin1String("(nothing of it could be drawn)")) ||
        match.captured(1).endsWith(QLatin1String("(nothing of it could be written)")))
      continue;
    QString kind = KindOfName(match.captured(1));
    if (heading.contains(QLatin1String("because the pattern was not found")))
      kind = QStringLiteral("HATCH");
    else if (heading.contains(QLatin1String("ObjectARX proxy objects")))
      kind = QStringLiteral("ACAD_PROXY_ENTITY");
    named[kind] += match.captured(2).toInt();
  }
  return named;
}

// The kinds lost beyond what the report names: "KIND: 3 lost, 1 named", or
// "KIND: 3 lost (2 passed by), 1 named" when the walks passed some by.
QStringList Unnamed(const KindCounts& lost, const KindCounts& named, const KindCounts& passedBy = {}) {
  QStringList faults;
  for (const auto& [kind, count] : lost) {
    const auto found = named.find(kind);
    const int told = found == named.end() ? 0 : found->second;
    const auto missed = passedBy.find(kind);
    const QString how =
        missed == passedBy.end() ? QString() : QStringLiteral(" (%1 passed by)").arg(missed->second);
    if (count > told)
      faults << QStringLiteral("%1: %2 lost%3, %4 named").arg(kind).arg(count).arg(how).arg(told);
  }
  return faults;
}

// The attribute definitions of the definitions an import made.
int AttributeDefinitions(const ForeignDrawingContent& content) {
  int count = 0;
  for (const auto& definition : content.definitions)
    count += int(definition->GetAttributeDefinitions().size());
  return count;
}

// ---- One import, followed entity by entity

struct Import {
  ForeignDrawingContent content;
  // The live objects and the source each came from.
  std::unordered_map<const CDrawObject*, int> sourceOfObject;
  std::vector<bool> arrived;  // by source number
  KindCounts lost;            // entities of the database that became no live object, by kind
  KindCounts unvisited;       // those of them that no walk converted
  QString report;
};

void CollectLive(const CDrawObjectArray& list, std::vector<const CDrawObject*>& live) {
  for (qsizetype i = 0; i < list.GetSize(); ++i)
    live.push_back(list[i]);
}

// Converts the database as the drawing load does; each entity with a source
// (given by its address in the database) passes the source on to its objects.
void RunImport(const dxf::Database& db, const QString& path,
               const QHash<const dxf::Entity*, int>& sourceOfEntity, int sourceCount, CLayerTable& layers,
               CLinetypeMgr& linetypes, Import& out) {
  DWGImportContext context(db, layers, linetypes, DWGImportOptions(), path);
  struct Made {
    int source;
    int typeCode;
    QString kind;
  };
  std::unordered_map<const CDrawObject*, Made> made;
  // Every entity the walks converted, with the kind it has; those that end
  // as no live object are the step's losses.
  std::vector<std::pair<const dxf::Entity*, std::vector<const CDrawObject*>>> converted;
  context.entityConverted = [&](const dxf::Entity& entity, const CDrawObjectArray& output, qsizetype first) {
    const auto found = sourceOfEntity.constFind(&entity);
    const int source = found == sourceOfEntity.constEnd() ? -1 : found.value();
    std::vector<const CDrawObject*> objects;
    for (qsizetype i = first; i < output.GetSize(); ++i) {
      made[output[i]] = {source, output[i]->GetTypeCode(), KindOf(entity)};
      objects.push_back(output[i]);
    }
    if (source >= 0)
      converted.emplace_back(&entity, std::move(objects));
  };
  ConvertDWGDatabase(context, out.content);
  out.report = out.content.report;
  std::vector<const CDrawObject*> live;
  CollectLive(out.content.objects, live);
  for (const CDrawObjectArray& layout : out.content.layouts)
    CollectLive(layout, live);
  for (const auto& definition : out.content.definitions)
    CollectLive(definition->Members(), live);
  out.arrived.assign(size_t(sourceCount), false);
  std::unordered_map<const CDrawObject*, bool> alive;
  for (const CDrawObject* object : live) {
    const auto found = made.find(object);
    // An address freed and taken again by another kind is not the object made.
    if (found == made.end() || found->second.typeCode != object->GetTypeCode())
      continue;
    alive[object] = true;
    if (found->second.source >= 0) {
      out.sourceOfObject[object] = found->second.source;
      out.arrived[size_t(found->second.source)] = true;
    }
  }
  QSet<const dxf::Entity*> visited;
  for (const auto& [entity, objects] : converted) {
    visited.insert(entity);
    const bool any = std::any_of(objects.begin(), objects.end(),
                                 [&](const CDrawObject* o) { return alive.count(o) != 0; });
    if (!any)
      ++out.lost[KindOf(*entity)];
  }
  // An entity no walk handed to a converter is lost too: nothing could name it.
  for (auto it = sourceOfEntity.constBegin(); it != sourceOfEntity.constEnd(); ++it)
    if (!visited.contains(it.key()))
      ++out.unvisited[KindOf(*it.key())];
  for (const auto& [kind, count] : out.unvisited)
    out.lost[kind] += count;
}

// ---- One export, followed object by object

struct Export {
  // The source of each entity built, by list ("model", "layout NAME", "block NAME") and place.
  std::map<QString, std::vector<int>> sourceOfBuilt;
  // The block each definition (its name in upper case) went out as.
  QHash<QString, QString> blockOfDefinition;
  KindCounts lost;      // objects that became no entity, by their kind name
  KindCounts unvisited;  // those of them that no walk wrote
  QString report;
  FileResult result;
};

QString ListKey(DWGExportContext::List list, const QString& name) {
  switch (list) {
    case DWGExportContext::List::kModel:
      return QStringLiteral("model");
    case DWGExportContext::List::kLayout:
      return QStringLiteral("layout ") + name.toUpper();
    case DWGExportContext::List::kBlock:
      return QStringLiteral("block ") + name.toUpper();
  }
  return {};
}

void RunExport(const Import& imported, const CLayerTable& layers, const CLinetypeMgr& linetypes,
               const Target& target, const QString& path, dxf::Database& built, Export& out) {
  DWGExportOptions options;
  options.version = target.version;
  DWGExportContext context(built, layers, linetypes, options, path);
  std::unordered_set<const CDrawObject*> told;
  context.objectWritten = [&](const CDrawObject& object, DWGExportContext::List list, const QString& name,
                              size_t first, size_t count) {
    told.insert(&object);
    const auto found = imported.sourceOfObject.find(&object);
    const int source = found == imported.sourceOfObject.end() ? -1 : found->second;
    std::vector<int>& sources = out.sourceOfBuilt[ListKey(list, name)];
    if (sources.size() < first + count)
      sources.resize(first + count, -1);
    for (size_t i = first; i < first + count; ++i)
      sources[i] = source;
    if (count == 0 && source >= 0)
      ++out.lost[GetObjectTypeName(&object)];
  };
  const ForeignDrawingContent& content = imported.content;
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
  out.result = WriteDWGDatabase(context, objects, &content.definitions, &layouts, out.report);
  for (const auto& definition : content.definitions)
    if (const dxf::BlockRecord* block = context.BlockOfDefinition(definition->GetName()))
      out.blockOfDefinition.insert(definition->GetName().toUpper(), block->name);
  // An object no walk handed to a writer is lost too: nothing could name it.
  for (const auto& [object, source] : imported.sourceOfObject)
    if (told.count(object) == 0)
      ++out.unvisited[GetObjectTypeName(object)];
  for (const auto& [kind, count] : out.unvisited)
    out.lost[kind] += count;
}

// The entities of the file read back, each given the source of the entity
// built at its place; a list of the file that holds other entities than were
// built for it is a fault.
QHash<const dxf::Entity*, int> FollowThroughFile(const dxf::Database& built, const dxf::Database& back,
                                                 const Export& exported, QStringList& faults) {
  QHash<const dxf::Entity*, int> sources;
  const auto follow = [&](const QString& key, const std::vector<dxf::Entity>* written,
                          const std::vector<dxf::Entity>* readAll) {
    // A DWG layout holds its own view, viewport 1, whether one was built or not.
    std::vector<const dxf::Entity*> readList;
    if (readAll)
      for (const dxf::Entity& e : *readAll)
        if (!IsLayoutView(e))
          readList.push_back(&e);
    const std::vector<const dxf::Entity*>* read = readAll ? &readList : nullptr;
    const auto found = exported.sourceOfBuilt.find(key);
    const bool followed =
        found != exported.sourceOfBuilt.end() &&
        std::any_of(found->second.begin(), found->second.end(), [](int s) { return s >= 0; });
    if (!written || written->empty())
      return;
    if (!read) {
      if (followed)
        faults << QStringLiteral("%1 is not in the file").arg(key);
      return;
    }
    if (read->size() != written->size()) {
      if (followed) {
        KindCounts a;
        KindCounts b;
        for (const dxf::Entity& e : *written)
          ++a[KindOf(e)];
        for (const dxf::Entity* e : *read)
          ++b[KindOf(*e)];
        QStringList kinds;
        for (const auto& [kind, count] : a)
          if (b[kind] != count)
            kinds << QStringLiteral("%1 %2 built, %3 read").arg(kind).arg(count).arg(b[kind]);
        for (const auto& [kind, count] : b)
          if (a.count(kind) == 0)
            kinds << QStringLiteral("%1 0 built, %2 read").arg(kind).arg(count);
        faults << QStringLiteral("%1: the file holds %2 entities, %3 were built (%4)")
                      .arg(key)
                      .arg(read->size())
                      .arg(written->size())
                      .arg(kinds.join(QStringLiteral(", ")));
      }
      return;
    }
    if (found == exported.sourceOfBuilt.end())
      return;
    for (size_t i = 0; i < read->size() && i < found->second.size(); ++i)
      if (found->second[i] >= 0)
        sources.insert((*read)[i], found->second[i]);
  };
  follow(QStringLiteral("model"), &built.entities, &back.entities);
  for (const dxf::LayoutRecord& layout : built.layouts) {
    const dxf::LayoutRecord* read = nullptr;
    for (const dxf::LayoutRecord& candidate : back.layouts)
      if (candidate.name.compare(layout.name, Qt::CaseInsensitive) == 0)
        read = &candidate;
    follow(QStringLiteral("layout ") + layout.name.toUpper(), &layout.entities,
           read ? &read->entities : nullptr);
  }
  for (const dxf::BlockRecord& block : built.blocks) {
    const dxf::BlockRecord* read = back.FindBlock(block.name);
    follow(QStringLiteral("block ") + block.name.toUpper(), &block.entities,
           read ? &read->entities : nullptr);
  }
  return sources;
}

// ---- Names and tags

// What of the definitions' names, and their attribute definitions' tags and
// defaults, came back through a file.
struct KeptNames {
  int names = 0;
  int namesKept = 0;
  int namesChanged = 0;  // as the version asks, named in the report
  int tags = 0;
  int tagsKept = 0;
  int defaults = 0;  // the defaults that are not empty
  int defaultsKept = 0;
};

QStringList KeptTags(const CComponentDefinition& definition) {
  QStringList tags;
  const XDataMgr& kept = definition.GetXDataMgr();
  for (int i = 0; i < kept.Count(kDWGAttributeTagXData, XData::kindString); ++i)
    tags << kept.GetString(kDWGAttributeNameXData, i) + u'=' + kept.GetString(kDWGAttributeTagXData, i);
  return tags;
}

// Each definition of the first import under the name it went out as, in the
// second: its name kept, or changed as the version asks and named in the
// report; each tag the first kept, and each default, the second has too.
void CompareNames(const ForeignDrawingContent& first, const ForeignDrawingContent& again,
                  const Export& exported, const QString& where, KeptNames& kept, QStringList& faults) {
  for (const auto& definition : first.definitions) {
    const QString& name = definition->GetName();
    const QString written = exported.blockOfDefinition.value(name.toUpper());
    if (written.isEmpty()) {
      faults << QStringLiteral("%1: the definition %2 went out as no block").arg(where, name);
      continue;
    }
    ++kept.names;
    if (written == name)
      ++kept.namesKept;
    else if (exported.report.contains(QStringLiteral("\r\n%1 -> %2\r\n").arg(name, written)))
      ++kept.namesChanged;
    else
      faults << QStringLiteral("%1: the block %2 went out as %3 without a word").arg(where, name, written);
    const CAttributeArray& records = definition->GetAttributeDefinitions();
    if (records.empty())
      continue;
    const QStringList tags = KeptTags(*definition);
    kept.tags += int(tags.size());
    for (const CAttribute& record : records)
      kept.defaults += record.GetValue(0).isEmpty() ? 0 : 1;
    const CComponentDefinition* back = again.definitions.Find(written);
    if (!back) {
      faults << QStringLiteral("%1: the definition %2 with attribute definitions did not come back")
                    .arg(where, name);
      continue;
    }
    if (KeptTags(*back) == tags)
      kept.tagsKept += int(tags.size());
    else
      faults << QStringLiteral("%1: the tags %2 of %3 came back as %4")
                    .arg(where, tags.join(u','), name, KeptTags(*back).join(u','));
    const CAttributeArray& backRecords = back->GetAttributeDefinitions();
    for (size_t i = 0; i < records.size(); ++i) {
      const QString value = records[i].GetValue(0);
      if (value.isEmpty())
        continue;
      if (i < backRecords.size() && backRecords[i].GetValue(0) == value)
        ++kept.defaultsKept;
      else
        faults << QStringLiteral("%1: the default '%2' of %3 did not come back").arg(where, value, name);
    }
  }
}

// ---- The test

struct Library {
  Library() {
    if (!GetHatchPatterns())
      CreateConfigurationGlobals();
    if (CHatchPatternArray* library = GetHatchPatterns()) {
      saved = *library;
      library->LoadListFile(BuiltInHatchListPath(), false);
      loaded = *library;
    }
  }
  ~Library() {
    if (CHatchPatternArray* library = GetHatchPatterns())
      *library = saved;
  }
  // Each drawing starts on the program's own patterns, without those an
  // earlier drawing brought.
  void Reset() const {
    if (CHatchPatternArray* library = GetHatchPatterns())
      *library = loaded;
  }
  CHatchPatternArray saved;
  CHatchPatternArray loaded;
};

QString CountTable(const std::vector<QString>& kinds, const std::vector<bool>& out) {
  KindCounts in;
  KindCounts arrived;
  for (size_t i = 0; i < kinds.size(); ++i) {
    ++in[kinds[i]];
    if (out[i])
      ++arrived[kinds[i]];
  }
  QStringList rows;
  for (const auto& [kind, count] : in)
    rows << QStringLiteral("%1 %2 in, %3 out, %4 named")
                .arg(kind)
                .arg(count)
                .arg(arrived[kind])
                .arg(count - arrived[kind]);
  return rows.join(QStringLiteral("; "));
}

// The parameters are the slice, the drawings whose place in the sorted list
// leaves it as the remainder, and the group, the targets whose place does.
class DrawingExchangeCorpus : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(DrawingExchangeCorpus, EveryObjectArrivesOrTheReportsNameIt) {
  SKIP_WITHOUT_EXCHANGE_CORPUS();
  const auto [slice, group] = GetParam();
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope{context};
  LinetypeFileLine continuous;
  continuous.Name = QStringLiteral("CONTINUOUS");
  context.Linetypes().AppendLinetype(continuous);
  const Library library;
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QStringList& drawings = CorpusDrawings();
  ASSERT_FALSE(drawings.isEmpty());
  std::vector<Target> targets;
  const std::vector<Target> all = Targets();
  for (size_t i = size_t(group); i < all.size(); i += kTargetGroups)
    targets.push_back(all[i]);
  const bool verbose = qEnvironmentVariableIsSet("TRELVAR_CORPUS_VERBOSE");
  QElapsedTimer clock;
  clock.start();
  QStringList faults;
  int followed = 0;
  qint64 objects = 0;
  qint64 passedBy = 0;  // entities and objects no walk converted or wrote, each named
  KeptNames kept;
  const auto total = [](const KindCounts& counts) {
    qint64 sum = 0;
    for (const auto& [kind, count] : counts)
      sum += count;
    return sum;
  };
  const QString only = qEnvironmentVariable("TRELVAR_CORPUS_ONLY");
  for (qsizetype index = slice; index < drawings.size(); index += kCorpusSlices) {
    const QString& path = drawings[index];
    const QString name = QDir(CorpusDir()).relativeFilePath(path);
    if (!only.isEmpty() && !name.contains(only))
      continue;
    library.Reset();
    dxf::Database source;
    if (!ReadWhole(path, source))
      continue;  // the readers' own tests name what they refuse
    // Packed entities live only while visited: none of them would be followed.
    if (!source.packed.IsEmpty())
      faults << QStringLiteral("%1: model space was read packed, its entities are not followed").arg(name);
    const Sources sources = CollectSources(source);
    CLayerTable layers;  // the file's layers as the import names them, which the export writes
    Import first;
    RunImport(source, path, sources.numbers, int(sources.kinds.size()), layers, context.Linetypes(), first);
    for (const QString& fault : Unnamed(first.lost, NamedInReport(first.report), first.unvisited))
      faults << QStringLiteral("%1, import: %2").arg(name, fault);
    ++followed;
    objects += qint64(sources.kinds.size());
    passedBy += total(first.unvisited);
    for (const Target& target : targets) {
      const QString where = QStringLiteral("%1 as %2").arg(name, target.name);
      const QString out = folder.filePath(target.file);
      QFile::remove(out);
      dxf::Database built;
      Export exported;
      RunExport(first, layers, context.Linetypes(), target, out, built, exported);
      if (!exported.result) {
        faults << QStringLiteral("%1: not written (%2)").arg(where, exported.result.ErrorText());
        continue;
      }
      for (const QString& fault : Unnamed(exported.lost, NamedInReport(exported.report), exported.unvisited))
        faults << QStringLiteral("%1, export: %2").arg(where, fault);
      passedBy += total(exported.unvisited);
      dxf::Database back;
      const FileResult read = ReadWhole(out, back);
      if (!read) {
        faults << QStringLiteral("%1: the file written does not read (%2)").arg(where, read.ErrorText());
        continue;
      }
      QStringList fileFaults;
      const QHash<const dxf::Entity*, int> through = FollowThroughFile(built, back, exported, fileFaults);
      for (const QString& fault : fileFaults)
        faults << QStringLiteral("%1, file: %2").arg(where, fault);
      CLayerTable backLayers;
      Import again;
      RunImport(back, out, through, int(sources.kinds.size()), backLayers, context.Linetypes(), again);
      for (const QString& fault : Unnamed(again.lost, NamedInReport(again.report), again.unvisited))
        faults << QStringLiteral("%1, import again: %2").arg(where, fault);
      passedBy += total(again.unvisited);
      if (AttributeDefinitions(again.content) != AttributeDefinitions(first.content))
        faults << QStringLiteral("%1: %2 attribute definitions of blocks imported, %3 after the file")
                      .arg(where)
                      .arg(AttributeDefinitions(first.content))
                      .arg(AttributeDefinitions(again.content));
      CompareNames(first.content, again.content, exported, where, kept, faults);
      if (verbose)
        std::cout << where.toStdString() << ": " << CountTable(sources.kinds, again.arrived).toStdString()
                  << "\n";
    }
  }
  std::cout << "Drawings followed in slice " << slice << ", target group " << group << ": " << followed
            << ", objects: " << objects << ", passed by and named: " << passedBy
            << ", targets: " << targets.size() << ", " << clock.elapsed() / 1000 << " s\n"
            << "Attribute definition tags kept " << kept.tagsKept << " of " << kept.tags << ", defaults kept "
            << kept.defaultsKept << " of " << kept.defaults << ", block names kept " << kept.namesKept
            << " of " << kept.names << " (" << kept.namesChanged
            << " changed as the version asks and named)\n";
  // More than 100 drawings of the whole corpus: each slice holds its share.
  if (only.isEmpty()) {
    EXPECT_GT(followed * kCorpusSlices, 100) << "slice " << slice;
  }
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " silent losses:\n"
                                << faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Slices, DrawingExchangeCorpus,
                         testing::Combine(testing::Range(0, kCorpusSlices), testing::Range(0, kTargetGroups)),
                         [](const testing::TestParamInfo<std::tuple<int, int>>& info) {
                           return "Drawings" + std::to_string(std::get<0>(info.param)) + "Targets" +
                                  std::to_string(std::get<1>(info.param));
                         });

// ---- The accounting itself, on drawings of one line each

dxf::Entity LineEntity(double y) {
  dxf::Entity line;
  line.kind = dxf::EntityKind::kLine;
  line.type = QStringLiteral("LINE");
  line.p0 = {0.0, y, 0.0};
  line.p1 = {10.0, y, 0.0};
  return line;
}

struct Accounting {
  Accounting() {
    LinetypeFileLine continuous;
    continuous.Name = QStringLiteral("CONTINUOUS");
    context.Linetypes().AppendLinetype(continuous);
  }
  void Import(const dxf::Database& db, Import& out) {
    const Sources sources = CollectSources(db);
    RunImport(db, QStringLiteral("in.dxf"), sources.numbers, int(sources.kinds.size()), layers,
              context.Linetypes(), out);
  }
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope{context};
  CLayerTable layers;
};

// An entity of the database that no walk hands to a converter is a loss as
// much as one a converter dropped: here a paper-space entity of model space,
// which no layout holds (the readers file each under its layout).
TEST(DrawingExchangeCorpusAccounting, AnEntityNoWalkConvertsIsALoss) {
  Accounting env;
  dxf::Database db;
  db.entities.push_back(LineEntity(0.0));
  db.entities.push_back(LineEntity(5.0));
  db.entities.back().props.paperSpace = true;
  Import imported;
  env.Import(db, imported);
  EXPECT_EQ(imported.content.objects.GetSize(), 1);
  EXPECT_EQ(imported.lost, (KindCounts{{QStringLiteral("LINE"), 1}}));
  EXPECT_EQ(Unnamed(imported.lost, NamedInReport(imported.report), imported.unvisited),
            QStringList{QStringLiteral("LINE: 1 lost (1 passed by), 0 named")})
      << imported.report.toStdString();
}

// An object no walk hands to a writer is a loss the report must name: R12
// has one paper space, and the objects of a second layout are named with it.
TEST(DrawingExchangeCorpusAccounting, AnObjectNoWalkWritesIsALossTheReportMustName) {
  Accounting env;
  dxf::Database db;
  for (const char* name : {"First", "Second"}) {
    dxf::LayoutRecord& layout = db.layouts.emplace_back();
    layout.name = QLatin1String(name);
    layout.order = int(db.layouts.size());
    layout.entities.push_back(LineEntity(double(db.layouts.size())));
    layout.entities.back().props.paperSpace = true;
  }
  Import imported;
  env.Import(db, imported);
  ASSERT_EQ(imported.content.layouts.size(), 2u);
  ASSERT_EQ(imported.content.layouts[1].GetSize(), 1);
  const QString kind = GetObjectTypeName(imported.content.layouts[1][0]);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  dxf::Database built;
  Export exported;
  RunExport(imported, env.layers, env.context.Linetypes(),
            {QStringLiteral("DXF R12"), QStringLiteral("out.dxf"), QStringLiteral("R12")},
            folder.filePath(QStringLiteral("out.dxf")), built, exported);
  ASSERT_TRUE(exported.result) << exported.result.ErrorText().toStdString();
  EXPECT_EQ(exported.lost, (KindCounts{{kind, 1}}));
  // Named in the report, it is no fault.
  EXPECT_EQ(NamedInReport(exported.report), (KindCounts{{QStringLiteral("Layout \"Second\""), 1}, {kind, 1}}))
      << exported.report.toStdString();
  EXPECT_TRUE(Unnamed(exported.lost, NamedInReport(exported.report), exported.unvisited).isEmpty());
}

}  // namespace drawing_exchange_corpus_test

#undef SKIP_WITHOUT_EXCHANGE_CORPUS
