// The corpus's blocks keep their names and their attribute definitions' tags
// and defaults through the import and the export: each definition a block
// became goes out under the block's name where the version allows it (a name
// changed is named in the export report, old and new), with the tag and
// default of every attribute definition the file gave it. The files written
// pass the peer DXF library's audit, and the independent DWG reader reads
// ours; both find the blocks under the names we wrote, with their tags. Every
// drawing of ../shared/corpus/dwg with attribute definitions in its blocks or
// a block name R12 refuses, written as DXF R12, R2000, R2007 and R2018 and as
// DWG R2000 and R2018.
#include "components/CAttribute.h"
#include "components/CComponentDefinition.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/LinetypeFileLine.h"
#include "formats/DWGExport.h"
#include "formats/DWGImport.h"
#include "formats/database/DxfReader.h"
#include "formats/dwg/DwgReader.h"
#include "support/DwgCorpus.h"
#include "support/NodePeers.h"
#include "support/PeerScripts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace received_names_corpus_test {

using dwg_corpus::CorpusDir;

// Slices of the drawings, so that the test shards share the work.
constexpr int kSlices = 4;

QStringList CorpusDrawings() { return dwg_corpus::ListCorpusDrawings(); }

bool IsDwg(const QString& path) {
  return path.endsWith(QLatin1String(".dwg"), Qt::CaseInsensitive);
}

FileResult ReadWhole(const QString& path, dxf::Database& db) {
  return IsDwg(path) ? dwg::ReadDwgFile(path, db) : dxf::ReadDxfFile(path, db);
}

// A definition the import made of a block of the file, with the tag and
// default of each attribute definition the definition holds, in order.
struct Received {
  QString definition;
  std::vector<std::pair<QString, QString>> attdefs;
};

std::vector<Received> ReceivedDefinitions(const dxf::Database& source, const DWGImportContext& context,
                                          const ForeignDrawingContent& content) {
  QHash<QString, QString> blockOf;
  for (auto it = context.definitionNames.constBegin(); it != context.definitionNames.constEnd(); ++it)
    blockOf.insert(it.value().toUpper(), it.key());
  std::vector<Received> received;
  for (qsizetype i = 0; i < content.definitions.GetSize(); ++i) {
    const CComponentDefinition& definition = *content.definitions.GetAt(i);
    const dxf::BlockRecord* block = source.FindBlock(blockOf.value(definition.GetName().toUpper()));
    if (!block || block->IsExternalReference())
      continue;
    Received& made = received.emplace_back();
    made.definition = definition.GetName();
    const size_t count = definition.GetAttributeDefinitions().size();
    for (const dxf::Entity& entity : block->entities)
      if (entity.kind == dxf::EntityKind::kAttributeDefinition && made.attdefs.size() < count)
        made.attdefs.emplace_back(entity.tag, entity.text);
  }
  return received;
}

struct Target {
  const char* name;
  const char* file;
  const char* version;
};

// The blocks the peer found in a file: each name with its attribute definitions' tags.
using PeerBlocks = std::map<QString, QStringList>;

PeerBlocks BlocksOf(const QJsonObject& blocks) {
  PeerBlocks found;
  for (auto it = blocks.begin(); it != blocks.end(); ++it) {
    QStringList tags;
    for (const QJsonValue& attdef : it.value().toArray())
      tags << attdef.toArray().at(0).toString();
    found[it.key()] = tags;
  }
  return found;
}

// The independent DWG reader's reading of the file: its blocks, and what it
// found wrong ("" when nothing).
QString DwgPeerRead(const QString& path, PeerBlocks& blocks) {
  QProcess process;
  process.start(QStandardPaths::findExecutable(QStringLiteral("node")),
                {QDir(dxf_peer_test::ScriptFolder()).filePath(QStringLiteral("dwg/libredwg_counts.mjs")),
                 NodePeersFolder(), path});
  if (!process.waitForFinished(300000))
    return QStringLiteral("the reader did not finish");
  const QString errors = QString::fromUtf8(process.readAllStandardError());
  const QJsonObject read = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
  if (process.exitCode() != 0 || read.isEmpty())
    return QStringLiteral("not read: ") + errors.trimmed().left(300);
  blocks = BlocksOf(read.value(QStringLiteral("blockTags")).toObject());
  const QRegularExpressionMatch code = QRegularExpression(QStringLiteral("error code: (\\d+)")).match(errors);
  return code.hasMatch() && code.captured(1).toInt() != 0 ? errors.trimmed().left(300) : QString();
}

// What a file written should hold: each block's name with its attribute definitions' tags.
struct Written {
  QString where;
  QString path;
  bool r12 = false;
  PeerBlocks blocks;
};

// The peers' faults of the files: an audit's error or repair, a file not
// read, a block not found under its name or without its tags.
void CheckWithPeers(const std::vector<Written>& files, bool dxfPeer, bool dwgPeer, int& audited, int& read,
                    QStringList& faults) {
  const auto compare = [&faults](const Written& file, const PeerBlocks& found) {
    for (const auto& [name, tags] : file.blocks) {
      const auto at = found.find(name);
      if (at == found.end())
        faults << QStringLiteral("%1: the peer finds no block %2").arg(file.where, name);
      else if (at->second != tags)
        faults << QStringLiteral("%1: the peer finds the tags %2 in block %3 for %4")
                      .arg(file.where, at->second.join(u','), name, tags.join(u','));
    }
  };
  QStringList dxfFiles;
  std::vector<const Written*> dxfWritten;
  for (const Written& file : files) {
    if (IsDwg(file.path)) {
      if (!dwgPeer)
        continue;
      PeerBlocks found;
      const QString wrong = DwgPeerRead(file.path, found);
      ++read;
      if (!wrong.isEmpty())
        faults << QStringLiteral("%1: the DWG peer: %2").arg(file.where, wrong);
      else
        compare(file, found);
    } else if (dxfPeer) {
      dxfFiles << file.path;
      dxfWritten.push_back(&file);
    }
  }
  if (dxfFiles.isEmpty())
    return;
  QString output;
  dxf_peer_test::RunScript(QStringLiteral("ezdxf_block_names.py"), dxfFiles, output);
  QHash<QString, QJsonObject> byFile;
  for (const QString& line : output.split(u'\n')) {
    const QJsonObject report = QJsonDocument::fromJson(line.toUtf8()).object();
    if (!report.isEmpty())
      byFile.insert(report.value(QStringLiteral("file")).toString(), report);
  }
  for (const Written* file : dxfWritten) {
    const QJsonObject report = byFile.value(file->path);
    if (report.isEmpty()) {
      faults << QStringLiteral("%1: the DXF peer did not read it: %2").arg(file->where, output.right(300));
      continue;
    }
    ++audited;
    for (const QJsonValue& message : report.value(QStringLiteral("errors")).toArray())
      faults << QStringLiteral("%1: the audit's error: %2").arg(file->where, message.toString());
    // The library loads a block's polyline of an R12 file with a SEQEND of
    // its own besides the file's (a file of one such polyline, as the format
    // has it, gets the same repair): as many repairs as those polylines are its own.
    static const QRegularExpression kOwnSequenceEnd(
        QStringLiteral("^Deleted SEQEND\\(#[0-9A-F]+\\) entity with invalid owner handle #None\\.$"));
    int ownEnds = file->r12 ? report.value(QStringLiteral("block_polylines")).toInt() : 0;
    for (const QJsonValue& message : report.value(QStringLiteral("fixes")).toArray()) {
      if (ownEnds > 0 && kOwnSequenceEnd.match(message.toString()).hasMatch()) {
        --ownEnds;
        continue;
      }
      faults << QStringLiteral("%1: the audit's repair: %2").arg(file->where, message.toString());
    }
    compare(*file, BlocksOf(report.value(QStringLiteral("blocks")).toObject()));
  }
}

class ReceivedNamesCorpus : public testing::TestWithParam<int> {};

TEST_P(ReceivedNamesCorpus, BlocksKeepTheirNamesTagsAndDefaults) {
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
  constexpr Target kTargets[] = {
      {"DXF R12", "out12.dxf", "R12"},       {"DXF R2000", "out2000.dxf", "R2000"},
      {"DXF R2007", "out2007.dxf", "R2007"}, {"DXF R2018", "out2018.dxf", "R2018"},
      {"DWG R2000", "out2000.dwg", "R2000"}, {"DWG R2018", "out2018.dwg", "R2018"}};
  const bool dxfPeer = !dxf_peer_test::PeerPython().isEmpty();
  const bool dwgPeer =
      !QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty() && !NodePeersFolder().isEmpty();
  QStringList faults;
  int followed = 0;
  int tags = 0;
  int tagsKept = 0;
  int defaults = 0;  // the defaults that are not empty
  int defaultsKept = 0;
  int names = 0;
  int namesKept = 0;
  int namesChanged = 0;  // changed as the version asks, and named in the report
  int audited = 0;
  int peerRead = 0;
  for (qsizetype index = GetParam(); index < drawings.size(); index += kSlices) {
    const QString name = QDir(CorpusDir()).relativeFilePath(drawings[index]);
    dxf::Database source;
    if (!ReadWhole(drawings[index], source))
      continue;
    CLayerTable layers;
    DWGImportContext importContext(source, layers, context.Linetypes(), DWGImportOptions(), drawings[index]);
    ForeignDrawingContent content;
    ConvertDWGDatabase(importContext, content);
    const std::vector<Received> received = ReceivedDefinitions(source, importContext, content);
    const bool followedHere = std::any_of(received.begin(), received.end(), [](const Received& made) {
      return !made.attdefs.empty() ||
             MakeDWGBlockName(made.definition, dxf::Version::kR12) != made.definition;
    });
    if (!followedHere)
      continue;
    ++followed;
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
    std::vector<Written> files;
    for (const Target& target : kTargets) {
      const QString where = QStringLiteral("%1 as %2").arg(name, QLatin1String(target.name));
      const QString out = folder.filePath(QLatin1String(target.file));
      QFile::remove(out);
      DWGExportOptions options;
      options.version = QLatin1String(target.version);
      options.textStyles = content.textStyles;
      dxf::Database built;
      DWGExportContext exportContext(built, layers, context.Linetypes(), options, out);
      QString report;
      if (!WriteDWGDatabase(exportContext, objects, &content.definitions, &layouts, report)) {
        faults << where + QStringLiteral(": not written");
        continue;
      }
      dxf::Database back;
      if (!ReadWhole(out, back)) {
        faults << where + QStringLiteral(": does not read");
        continue;
      }
      Written& file = files.emplace_back();
      file.where = where;
      file.path = out;
      file.r12 = exportContext.WritesR12();
      for (const Received& made : received) {
        const dxf::BlockRecord* block = exportContext.BlockOfDefinition(made.definition);
        if (!block) {
          faults << QStringLiteral("%1: no block for %2").arg(where, made.definition);
          continue;
        }
        ++names;
        const bool allowed = MakeDWGBlockName(made.definition, exportContext.written) == made.definition;
        if (block->name == made.definition) {
          ++namesKept;
        } else if (!allowed &&
                   exportContext.blocksRenamed.contains(made.definition + QStringLiteral(" -> ") +
                                                        block->name) &&
                   report.contains(made.definition + QStringLiteral(" -> ") + block->name)) {
          ++namesChanged;
        } else {
          faults << QStringLiteral("%1: the block %2 went out as %3%4")
                        .arg(where, made.definition, block->name,
                             allowed ? QStringLiteral(", a name the version allows")
                                     : QStringLiteral(" without a word"));
        }
        const dxf::BlockRecord* read = back.FindBlock(block->name);
        if (!read || read->name != block->name) {
          faults << QStringLiteral("%1: the file holds no block %2").arg(where, block->name);
          continue;
        }
        std::vector<const dxf::Entity*> attdefs;
        for (const dxf::Entity& entity : read->entities)
          if (entity.kind == dxf::EntityKind::kAttributeDefinition)
            attdefs.push_back(&entity);
        QStringList& peerTags = file.blocks[block->name];
        for (const dxf::Entity* attdef : attdefs)
          peerTags << attdef->tag;
        if (attdefs.size() != made.attdefs.size()) {
          faults << QStringLiteral("%1: block %2 holds %3 attribute definitions, %4 were received")
                        .arg(where, block->name)
                        .arg(attdefs.size())
                        .arg(made.attdefs.size());
          continue;
        }
        for (size_t i = 0; i < attdefs.size(); ++i) {
          const auto& [tag, text] = made.attdefs[i];
          if (!tag.isEmpty()) {
            ++tags;
            if (attdefs[i]->tag == tag)
              ++tagsKept;
            else
              faults << QStringLiteral("%1: block %2: the tag %3 came back as %4")
                            .arg(where, block->name, tag, attdefs[i]->tag);
          }
          if (!text.isEmpty()) {
            ++defaults;
            if (ReplaceDWGSpecialCodes(attdefs[i]->text) == ReplaceDWGSpecialCodes(text))
              ++defaultsKept;
            else
              faults << QStringLiteral("%1: block %2: the default '%3' came back as '%4'")
                            .arg(where, block->name, text, attdefs[i]->text);
          }
        }
      }
    }
    CheckWithPeers(files, dxfPeer, dwgPeer, audited, peerRead, faults);
  }
  std::cout << "Slice " << GetParam() << ": " << followed << " drawings; attribute definition tags kept "
            << tagsKept << " of " << tags << ", defaults kept " << defaultsKept << " of " << defaults
            << ", block names kept " << namesKept << " of " << names << " (" << namesChanged
            << " changed as the version asks and named); " << audited << " DXF files audited"
            << (dxfPeer ? "" : " (no peer DXF library)") << ", " << peerRead << " DWG files read by the peer"
            << (dwgPeer ? "" : " (no peer DWG reader)") << "\n";
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n"
                                << faults.mid(0, 60).join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Slices, ReceivedNamesCorpus, testing::Range(0, kSlices));

}  // namespace received_names_corpus_test
