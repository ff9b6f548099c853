// The document's files: a native file read whole by the format's reader is
// applied as the drawing; a save gathers the drawing, its layouts and tables
// for the writer and does what follows a save once. Nothing here shows a
// message: the two entries of the frame and the commands, OpenDrawingFile and
// SaveDrawingFile, tell their result once and a load onto locked layers asks
// first, through the document's questions (TellFileResult, AskMergeOntoLockedLayers).
// The open road reads each kind of file by its row (app/FileKinds.h).
#include "app/CVantroDoc.h"

#include "app/AutoSave.h"
#include "app/DocumentQuestions.h"
#include "app/FileKinds.h"

#include "app/DrawingDiskState.h"
#include "app/IncrementalSave.h"
#include "app/OldVersionLeaders.h"
#include "components/CComponentPlace.h"
#include "components/xref/CXRef.h"
#include "components/xref/XRefMgr.h"
#include "components/xref/XRefPaths.h"
#include "config/DataFolders.h"
#include "config/CHatchPattern.h"
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "drawing/DrawingFileKind.h"
#include "entities/CDrawObject.h"
#include "entities/CHatch.h"
#include "entities/CLayerTable.h"
#include "platform/Exceptions.h"
#include "survey/CogoReport.h"
#include "util/EntityTypeCodes.h"
#include "util/NativeHeader.h"
#include "util/DateTime.h"
#include "util/PathHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <climits>
#include <deque>
#include <utility>
#include <vector>

namespace {

constexpr int kFirstVersionWithTabs = 4;
constexpr int kConvertedVersion = 6;
const QString kUntitledDrawing = QStringLiteral("Untitled");

// A drawing file that its kind's row opens as the drawing, which then reads
// the auto-save copy chosen for it in its place.
bool OpensAsDrawingByItsKind(const QString& path) {
  if (!QFileInfo(path).isFile())
    return false;
  try {
    int readCode = -1;
    const FileKind* kind = BuiltinFileKinds().Recognise(path, readCode);
    return kind && kind->read && kind->use == FileKindUse::kOpensAsDrawing &&
           !IsNativeComponentReadCode(readCode);
  } catch (const CException&) {
    return false;
  }
}

}  // namespace

QByteArray CVantroDoc::GetWriterText(const QString& path) {
  return NativeWriterText(QFileInfo(path).fileName());
}

void CVantroDoc::BeginFileAccess(int schema, CLayerTable* readingLayers) {
  m_fileVersionOutside = m_fileVersion;
  m_fileVersion = schema;
  m_readingLayers = readingLayers;
}

void CVantroDoc::EndFileAccess() {
  m_fileVersion = m_fileVersionOutside;
  m_readingLayers = nullptr;
}

DocumentQuestions& CVantroDoc::Questions() const {
  static DocumentQuestions neutral;
  return m_questions ? *m_questions : neutral;
}

// ---- Reading

LoadedMergePolicy CVantroDoc::AskLoadedMergePolicy(const CDrawObjectArray& objects,
                                                   const CLayerTable& layers) {
  const std::set<int> locked = LockedLayersReached(objects, layers);
  if (locked.empty())
    return LoadedMergePolicy::kMergeAll;
  QString list;
  for (const int layer : locked)
    list += QString::number(layer) + QLatin1Char('\n');
  const QString text = QStringLiteral(
                           "Attempting to merge data to the following locked layers:\n%1\n\nAllow the "
                           "merge?\n\nYes = Merge all data\nNo = Merge no data")
                           .arg(list);
  return Questions().AskMergeOntoLockedLayers(text) ? LoadedMergePolicy::kMergeAll
                                                    : LoadedMergePolicy::kRefuseIfLocked;
}

void CVantroDoc::AcceptLoadedObjects(CDrawObjectArray& objects, FileResult& result) {
  // Asked before the transaction opens: the transaction never asks.
  const LoadedMergePolicy policy = AskLoadedMergePolicy(objects, GetLayerTable());
  // One add step through the drawing's transaction, so the load can be undone.
  DrawingTransaction load(*this, kUndoAdd);
  if (!load.AddLoaded(objects, policy))
    return;
  for (const QString& message : load.Commit().messages)
    result.Warn(message);
}

void CVantroDoc::ApplyLoadedContent(const QString& path, NativeFileContent& content, FileResult& result) {
  if (IsNativeDrawingReadCode(content.readCode)) {
    GetTables() = std::move(content.tables);
    // A drawing with COGO work marks this opening; one opened and closed
    // without any leaves no empty OPENED records behind.
    if (!GetTables().cogo.empty())
      CCogoReport(GetTables().cogo).AddOpenedRecordAfterLoad();
    m_loadedSchema = content.schema;
    const TablesReadResult& result = content.tablesResult;
    AddLoadedLinetypes(GetDrawObjectContext().GetLinetypeMgr(), result);
    if (result.hasSettings) {
      m_loadedSettingsText = result.settingsText;
      ApplyDrawingSettingsText(result.settingsText);
    }
    const QString fontFolder = GetFontPath();
    if (!fontFolder.isEmpty() && WriteFontVault(fontFolder, result.fonts) > 0)
      ReloadFontList();
    // Patterns the library lacks come from the drawing (and get their files).
    if (CHatchPatternArray* library = GetHatchPatterns(); library && !result.hatchPatterns.empty()) {
      CHatchPatternArray vault;
      for (const CHatchPattern& pattern : result.hatchPatterns)
        vault.Add(pattern);
      library->MergePatterns(vault, GetSettingValues()->HatchPath);
    }
  }
  m_storedText = content.storedText;
  m_definitions.TakeAll(content.definitions);
  ForgetMissingComponents();
  AcceptLoadedObjects(content.objects, result);
  // A merge keeps the drawing's own name, so a save never lands on the merged file.
  if (!m_merging)
    SetPathName(path);

  // Each layout becomes a layout tab of the drawing, named after it.
  const QStringList& configs = content.tablesResult.tabConfigs;
  for (qsizetype i = 0; i < content.tabNames.size(); ++i) {
    QString name = content.tabNames[i];
    const bool disabled = name.endsWith(QLatin1String(kDisabledLayoutSuffix));
    if (disabled)
      name.chop(int(qstrlen(kDisabledLayoutSuffix)));
    CDrawObjectArray objects;
    if (i < qsizetype(content.tabArrays.size()))
      objects = std::move(content.tabArrays[size_t(i)]);
    AddStoredLayout(name, configs.value(i), objects, disabled);
  }
  // In a file of a version with tabs and without layouts, the stored view
  // tabs come back as tabs, which keep them from then on; otherwise they stay
  // records, written back as read.
  if (HasTabSectionReadCode(content.readCode) && content.tabNames.isEmpty() && !m_merging && !m_loadingXRef &&
      !GetTables().viewTabs.empty())
    RestoreViewTabs(std::exchange(GetTables().viewTabs, {}));
  // A merge is a change of the drawing, to be saved like any other.
  if (!m_merging)
    SetModifiedFlag(false);
  InvalidateExtents();
}

// ---- What a file kind's reader fills (DrawingReadTarget)

DrawingReadTarget::ReadStart CVantroDoc::BeginRead() {
  m_loadRefused = true;
  ReadStart start;
  start.replace = std::exchange(m_replaceOnLoad, nullptr);
  start.merging = m_merging;
  start.fresh = start.replace || (GetObjects().IsEmpty() && !m_merging);
  start.tabsRefused =
      !m_loadingXRef && (start.replace ? GetDrawingTabs().CountDrawingTabs() > 1
                                       : !GetObjects().IsEmpty() || GetDrawingTabs().GetCount() > 1);
  return start;
}

void CVantroDoc::EndRead() {
  InvalidateExtents();
  m_loadRefused = false;
}

CLinetypeMgr& CVantroDoc::LinetypesToFill() {
  return GetDrawObjectContext().GetLinetypeMgr();
}

LineWorkProperties CVantroDoc::CurrentLineWork() {
  return {GetLayerTable().GetCurrentLayer(), GetCurrentColor(), GetCurrentWidth(), GetCurrentLineType()};
}

void CVantroDoc::AddReadLayout(const QString& name, CDrawObjectArray& objects) {
  AddStoredLayout(name, QString(), objects, false);
}

void CVantroDoc::NameAfterFile(const QString& path) {
  SetPathName(path);
  SetModifiedFlag(false);
}

void CVantroDoc::StepReadProgress(qsizetype unit, qsizetype units, bool first) {
  if (first)
    SetLoadProgressTotal(int(std::min<qsizetype>(units, INT_MAX)));
  StepLoadProgressTo(int(std::min<qsizetype>(unit, INT_MAX)));
}

void CVantroDoc::LoadReferencesOfFile(const QString& path, FileResult& result) {
  XRefMgr& references = *GetXRefMgr();
  references.SetHostPath(path);
  ClearXRefSearchCache();
  references.LoadAllXRefs({&GetObjects()}, &GetDefinitions());
  for (const QString& message : references.TakeMessages())
    result.Warn(message);
}

FileResult CVantroDoc::LoadNativeDrawing(const QString& path, const QString& readFrom) {
  m_loadRefused = true;
  const std::function<void()> replace = std::exchange(m_replaceOnLoad, nullptr);
  const QString source = readFrom.isEmpty() ? path : readFrom;
  FileResult result;
  try {
    const int readCode = GetDrawingFileType(source);
    if (!IsNativeDrawingReadCode(readCode) && !IsNativeComponentReadCode(readCode))
      throw CVTDException(6, source);
  } catch (const CException& error) {
    // Which file it was (an empty one too) belongs in the message.
    result.Fail(error.GetErrorMessage() + QStringLiteral("\n\n") + source);
    return result;
  }
  NativeFileContent content;
  NativeReadOptions options;
  options.startTables = &GetTables();
  options.tables.layerLoad = m_layerLoadTarget != -1;
  options.tables.importing = options.tables.layerLoad || m_loadingXRef;
  options.host = this;
  result = ReadNativeFile(source, content, options);
  if (!result && content.cutInObjects)
    result = AskKeepTruncatedContent(source, content, result);
  if (!result)
    return result;
  // Tabs of a file cannot join a drawing that has tabs or content already.
  const bool fileHasTabs = !content.tabNames.isEmpty() || !content.tables.viewTabs.empty();
  const bool drawingInUse = replace ? GetDrawingTabs().CountDrawingTabs() > 1
                                    : !GetObjects().IsEmpty() || GetDrawingTabs().GetCount() > 1;
  if (fileHasTabs && drawingInUse && m_merging && !m_loadingXRef) {
    // A merge takes the drawing data only, as the merge question told the
    // user: the file's layouts and view tabs stay out, the drawing keeps its own.
    content.tabNames.clear();
    content.tabArrays.clear();
    content.tablesResult.tabConfigs.clear();
    content.tables.viewTabs = GetTables().viewTabs;
  } else if (fileHasTabs && drawingInUse && !m_loadingXRef) {
    result.Fail(
        QStringLiteral("%1 contains Tabs and therefore cannot be loaded when\nanother drawing already "
                       "exists.\n\nLoad Aborted.")
            .arg(QFileInfo(path).fileName()));
    return result;
  }
  // References load once the drawing is sure to be taken.
  if (!path.contains(QLatin1String("Clipboard.zqd"), Qt::CaseInsensitive) && !m_loadingXRef) {
    try {
      LoadAllXRefs(path, content, result);
    } catch (const CException& error) {
      result.Fail(error.GetErrorMessage());
      return result;
    }
  }
  if (replace)
    replace();
  ApplyLoadedContent(path, content, result);
  m_loadRefused = false;
  return result;
}

bool CVantroDoc::OpenDrawingFile(const QString& path) {
  return OpenDrawingFile(path, BuiltinFileKinds());
}

bool CVantroDoc::OpenDrawingFile(const QString& path, const FileKindTable& kinds) {
  m_loadRefused = true;
  // Taken before the read: a change while it reads shows at the next save.
  const DrawingDiskState onDisk = DrawingDiskState::Of(path);
  const QStringList orphanedBefore = OrphanXRefPaths();
  FileResult result;
  FileReadRequest request;
  request.path = path;
  request.asItself = !m_merging && !m_loadingXRef && m_layerLoadTarget == -1;
  const FileKind* kind = nullptr;
  try {
    kind = kinds.Recognise(path, request.readCode);
    if (kind && kind->read) {
      result = kind->read(*this, request);
    } else {
      // Other formats and fonts are read by their own subsystems.
      result.Fail(QStringLiteral("Error loading: %1").arg(path));
    }
  } catch (const CException& error) {
    const QString text = error.GetErrorMessage();
    result.Fail(text.isEmpty() ? QStringLiteral("Error loading: %1").arg(path)
                               : text + QStringLiteral("\n\n") + path);
  }
  m_replaceOnLoad = nullptr;
  Questions().TellFileResult(result);
  if (!result)
    return false;
  // The copy's work is not in the drawing's file until it is saved.
  if (!request.readInstead.isEmpty())
    SetModifiedFlag(true);
  // A drawing opened as itself is locked for this copy; merged files,
  // references and imported line work (whose file is not the drawing's) are not.
  if (request.asItself && kind->use == FileKindUse::kOpensAsDrawing) {
    RememberDiskState(onDisk);
    if (kind->locksOpened)
      LockOpenedDrawing(path);
    AskAboutOrphanXRefs(orphanedBefore);
  }
  return true;
}

bool CVantroDoc::OpenAutoSaveCopy(const QString& drawing, const QString& copy) {
  if (!GetDrawingTabs().IsCurrentTabEmpty() || !GetPathName().isEmpty() || IsModified())
    AddTab(drawing.isEmpty() ? kUntitledDrawing : drawing, true);
  if (!drawing.isEmpty() && OpensAsDrawingByItsKind(drawing)) {
    m_chosenAutoSaveCopy = copy;
    const bool opened = OpenDrawingFile(drawing);
    m_chosenAutoSaveCopy.clear();
    return opened;
  }
  const FileResult result = LoadNativeDrawing(drawing.isEmpty() ? kUntitledDrawing : drawing, copy);
  Questions().TellFileResult(result);
  if (!result)
    return false;
  SetModifiedFlag(true);
  return true;
}

QString CVantroDoc::OfferAutoSaveCopy(const QString& path) {
  if (!m_chosenAutoSaveCopy.isEmpty())
    return std::exchange(m_chosenAutoSaveCopy, QString());
  const Settings* settings = GetSettingValues();
  const QString copy = FindNewerAutoSaveCopy(path, settings ? settings->AutoSavePath : QString());
  if (copy.isEmpty())
    return {};
  const auto saved = [](const QString& file) {
    return QFileInfo(file).lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  };
  const QString question =
      QStringLiteral(
          "The auto-save copy of this drawing is newer than the drawing itself: the program may have "
          "ended before the drawing was saved.\n\nDrawing: %1 (saved %2)\nAuto-save copy: %3 (saved "
          "%4)\n\nOpen the auto-save copy instead?\n\nYes = Open the auto-save copy under the "
          "drawing's name (save it to keep its work)\nNo = Open the drawing")
          .arg(QDir::toNativeSeparators(path), saved(path), QDir::toNativeSeparators(copy), saved(copy));
  return Questions().AskOpenAutoSaveCopy(question) ? copy : QString();
}

FileResult CVantroDoc::ReadComponentDefinitions(const QString& path, NativeFileContent& content) {
  NativeReadOptions options;
  options.withObjects = false;
  options.host = this;
  FileResult result = ReadNativeFile(path, content, options);
  if (!result)
    return result;
  result.objects = content.definitions.GetSize();
  // Definitions nested in these are looked for beside this file first.
  const QString folder = QFileInfo(path).absolutePath() + QLatin1Char('/');
  for (const auto& definition : content.definitions)
    for (const auto& member : definition->Members())
      if (auto* placement = dynamic_cast<CComponentPlace*>(member.get()))
        placement->SetSourceFolder(folder);
  return result;
}

FileResult CVantroDoc::ReadComponentFile(const QString& path) {
  FileResult result;
  try {
    if (!IsNativeComponentReadCode(GetDrawingFileType(path)))
      throw CVTDException(7, path);
  } catch (const CException& error) {
    result.Fail(error.GetErrorMessage());
    return result;
  }
  NativeFileContent content;
  result = ReadComponentDefinitions(path, content);
  if (!result)
    return result;
  m_definitions.TakeAll(content.definitions);
  ForgetMissingComponents();
  SetModifiedFlag(true);
  return result;
}

FileResult CVantroDoc::ReadFontFile(const QString& path) {
  NativeFileContent content;
  NativeReadOptions options;
  options.withObjects = false;
  options.host = this;
  FileResult result = ReadNativeFile(path, content, options);
  if (!result)
    return result;
  result.objects = content.definitions.GetSize();
  m_fontCharacters.TakeAll(content.definitions);
  ForgetMissingComponents();
  const QString font = QFileInfo(path).completeBaseName().toUpper();
  AddLoadedFont(font);
  RegisterFont(font);
  return result;
}

CComponentDefinition* CVantroDoc::FindFontCharDefinition(const QString& name) const {
  return name.isEmpty() ? nullptr : m_fontCharacters.Find(name.toUpper());
}

// ---- Writing

namespace {

// What the definitions a drawing stores are found from, gathered in one walk
// over its objects and layouts (a million objects take one walk, not two):
// the symbols of the symbolic linetypes in use, in their first use's order,
// and, in the objects' order, each placement and each symbol an object other
// than a placement uses.
struct DefinitionUses {
  struct Use {
    const CComponentPlace* placement = nullptr;
    QString symbol;
  };
  std::vector<QStringList> symbols;  // one list per walked list
  std::vector<Use> uses;
};

// The symbols of an object's linetype depend on the linetype it names
// (its name and number) alone: a million lines name a few, each looked up
// once. An entry keeps its name, so an equal address is the same text; past
// kEntries linetypes the others are looked up for each object.
class LinetypeSymbols {
public:
  const QStringList& Of(const CDrawObject& object) {
    static const QStringList kNone;
    if (object.IsErased() || !object.UsesLineType())
      return kNone;
    const int number = object.GetLineType();
    const QString name = object.GetLineTypeName();
    for (const Entry& entry : m_entries) {
      if (entry.number == number && entry.name.constData() == name.constData() &&
          entry.name.size() == name.size())
        return entry.symbols;
    }
    if (m_entries.size() == kEntries) {
      m_other.clear();
      object.CollectLineTypeNames(m_other);
      return m_other;
    }
    Entry& entry = m_entries.emplace_back(Entry{number, name, {}});
    object.CollectLineTypeNames(entry.symbols);
    return entry.symbols;
  }

private:
  static constexpr size_t kEntries = 16;
  struct Entry {
    int number = 0;
    QString name;
    QStringList symbols;
  };
  std::deque<Entry> m_entries;
  QStringList m_other;
};

void GatherDefinitionUses(const CDrawObjectPtrArray& list, DefinitionUses& found) {
  QStringList& symbols = found.symbols.emplace_back();
  QStringList used;
  LinetypeSymbols linetypes;
  for (CDrawObject* object : list) {
    const QStringList& own = linetypes.Of(*object);
    for (const QString& symbol : own) {
      if (!symbols.contains(symbol))
        symbols.append(symbol);
    }
    const auto* placement = object->GetTypeCode() == EntityType::kComponentPlacement
                                ? dynamic_cast<const CComponentPlace*>(object)
                                : nullptr;
    if (placement) {
      found.uses.push_back({placement, QString()});
      continue;
    }
    for (const QString& symbol : own) {
      if (used.contains(symbol))
        continue;
      used.append(symbol);
      found.uses.push_back({nullptr, symbol});
    }
  }
}

// The drawing's definitions that the objects and layouts place, nested ones
// included, in the drawing's order: a drawing stores only those. Placements
// and symbols are taken in the objects' order, as a name met first keeps
// the names found with it.
std::vector<CComponentDefinition*> UsedDefinitions(const ComponentDefList& definitions,
                                                   const DefinitionUses& found) {
  QStringList names;
  for (const DefinitionUses::Use& use : found.uses) {
    if (use.placement) {
      use.placement->CollectNames(names);
      continue;
    }
    // The symbols of a symbolic linetype, and what they place in turn.
    if (names.contains(use.symbol, Qt::CaseInsensitive))
      continue;
    names.append(use.symbol);
    if (const CComponentDefinition* definition = definitions.Find(use.symbol))
      definition->CollectNames(names);
  }
  // A symbol first met in a definition's linetype places its own in turn;
  // without this its nested definitions were lost when a placement came first.
  QSet<QString> expanded;
  for (qsizetype i = 0; i < names.size(); ++i) {
    const QString key = names[i].toUpper();
    if (expanded.contains(key))
      continue;
    expanded.insert(key);
    if (const CComponentDefinition* definition = definitions.Find(names[i]))
      definition->CollectNames(names);
  }
  std::vector<CComponentDefinition*> used;
  for (const auto& definition : definitions)
    if (names.contains(definition->GetName(), Qt::CaseInsensitive))
      used.push_back(definition.get());
  return used;
}

}  // namespace

namespace {

// The library's patterns of the hatches of the layout and of the
// definitions, each name once (case ignored).
std::vector<CHatchPattern> UsedHatchPatterns(const CDrawObjectArray& objects, const ComponentDefList& definitions) {
  std::vector<CHatchPattern> used;
  QStringList names;
  const auto take = [&](const CDrawObject& object) {
    if (object.IsErased() || object.GetTypeCode() != EntityType::kHatch)
      return;
    const QString& name = static_cast<const CHatch&>(object).GetPatternName();
    if (names.contains(name, Qt::CaseInsensitive))
      return;
    names.append(name);
    if (const CHatchPattern* pattern = FindHatchPattern(name))
      used.push_back(*pattern);
  };
  for (const auto& object : objects)
    take(*object);
  for (const auto& definition : definitions) {
    for (const auto& member : definition->Members())
      take(*member);
  }
  return used;
}

}  // namespace

std::vector<FontVaultEntry> CVantroDoc::CollectFonts() {
  std::vector<FontVaultEntry> fonts;
  const QDir folder(GetFontPath());
  for (const QString& name : GetUsedFonts())
    fonts.push_back({name, ReadWholeFile(folder.filePath(name + QLatin1String(".ZQF")))});
  return fonts;
}

bool CVantroDoc::CheckLeadersForOldVersion(int type, const CDrawObjectPtrArray& objects,
                                           const std::vector<CDrawObjectPtrArray>& layouts) {
  const CDrawObjectPtrArray lost = LeadersLostInOldVersion(type, objects, layouts);
  return lost.IsEmpty() || Questions().AskSaveLosingLeaders(OldVersionLeadersQuestion(lost.GetSize()), lost);
}

FileResult CVantroDoc::WriteDrawing(const QString& path, int type, CDrawObjectPtrArray& objects,
                                    std::vector<CDrawObjectPtrArray>& tabArrays, const QStringList& tabNames,
                                    const QStringList& tabConfigs, const std::vector<ViewTab>* viewTabs) {
  FileResult result;
  if (!CheckLeadersForOldVersion(type, objects, tabArrays)) {
    result.ok = false;
    return result;
  }
  if (const QString problem = NativeFileNameProblem(path); !problem.isEmpty()) {
    result.Fail(problem);
    return result;
  }
  const bool ownCopy = !m_workingCopy && !m_clipboardCopy && !m_savingCopy;
  // A relative reference path is written so that it still leads to its drawing.
  XRefWriteScope xrefPaths(
      path, m_clipboardCopy ? XRefWriteScope::Paths::kAbsolute : XRefWriteScope::Paths::kRebased);
  for (CDrawObject* object : objects)
    xrefPaths.Add(object);
  for (const CDrawObjectPtrArray& tab : tabArrays)
    for (CDrawObject* object : tab)
      xrefPaths.Add(object);
  for (const auto& definition : m_definitions)
    for (const auto& member : definition->Members())
      xrefPaths.Add(member.get());

  NativeWriteInput input;
  input.type = type;
  input.extents = GetObjectsExtents(objects);
  input.writerText = GetWriterText(path);
  input.definitions = &m_definitions;
  DefinitionUses uses;
  GatherDefinitionUses(objects, uses);
  for (const CDrawObjectPtrArray& tab : tabArrays)
    GatherDefinitionUses(tab, uses);
  // Symbols of the linetypes in use travel with the drawing: read the missing ones first.
  for (const QStringList& symbols : uses.symbols) {
    for (const QString& symbol : symbols) {
      if (!FindComponentDefinition(symbol))
        LoadComponentDefinition(symbol, GetLinetypesFolder());
    }
  }
  const std::vector<CComponentDefinition*> used = UsedDefinitions(m_definitions, uses);
  input.usedDefinitions = &used;
  input.objects = &objects;
  input.host = this;
  if (IsDrawingTypeByte(type)) {
    // The reference records go with the drawing (none leave the section as read).
    if (m_xrefMgr && m_xrefMgr->GetCount() > 0 && !m_clipboardCopy)
      GetTables().xrefs = m_xrefMgr->Serialize(path, xrefPaths.RelativelyHeld());
    input.tables = &GetTables();
    TablesWriteInput& tables = input.tablesInput;
    tables.objects = &GetObjects();
    tables.definitions = &m_definitions;
    tables.linetypes = &GetDrawObjectContext().GetLinetypeMgr();
    tables.tabNames = tabNames;
    tables.tabConfigs = tabConfigs;
    tables.viewTabs = viewTabs;
    tables.settingsText = GetDrawingSettingsText();
    if (!m_workingCopy)
      tables.fonts = CollectFonts();
    tables.hatchPatterns = UsedHatchPatterns(GetObjects(), m_definitions);
    tables.clipboardCopy = m_clipboardCopy;
  }
  // Tab i of the file is the drawing's layout tab i.
  input.tabNames = tabNames;
  input.tabArrays = &tabArrays;
  const std::vector<int> layouts = GetLayoutTabs();
  for (qsizetype i = 0; i < tabNames.size(); ++i)
    input.tabDisabled.push_back(i < qsizetype(layouts.size()) &&
                                GetDrawingTabs().GetLayoutDisabled(layouts[size_t(i)]) != 0);
  if (!m_clipboardCopy)
    input.mayReplace = [this, &path] { return MayReplaceOnDisk(path); };
  result = WriteNativeFile(path, input);
  if (result && type == kOwnDrawingType && ownCopy)
    VersionControlStep(path, result);
  return result;
}

void CVantroDoc::VersionControlStep(const QString& path, FileResult& result) {
  CDrawingTabs& tabs = GetDrawingTabs();
  const int drawing = GetCurrentDrawingIndex();
  const IncrementalSaveResult version =
      IncrementalSave(*GetSettingValues(), path, tabs.GetTabRecord(drawing, false).name,
                      tabs.GetFirstVersionPending(drawing), CurrentDateTime());
  if (version.firstCopied)
    tabs.SetFirstVersionPending(drawing, false);
  // The save itself stands; a copy that failed is only told.
  if (!version.error.isEmpty())
    result.Warn(version.error);
  if (!version.prompt.isEmpty())
    SetPromptText(version.prompt);
}

IncrementalSaveResult CVantroDoc::StoreVersionCopy() {
  CDrawingTabs& tabs = GetDrawingTabs();
  const int drawing = GetCurrentDrawingIndex();
  CTemp::Saver<int> incSave(&GetSettingValues()->IncSave);
  GetSettingValues()->IncSave = 1;
  const IncrementalSaveResult version =
      IncrementalSave(*GetSettingValues(), GetPathName(), tabs.GetTabRecord(drawing, false).name,
                      tabs.GetFirstVersionPending(drawing), CurrentDateTime());
  if (version.firstCopied)
    tabs.SetFirstVersionPending(drawing, false);
  return version;
}

FileResult CVantroDoc::WriteClipboardDrawing(const QString& path, CDrawObjectPtrArray& objects) {
  m_clipboardCopy = true;
  CTemp::Saver<int> incSave(&GetSettingValues()->IncSave);
  GetSettingValues()->IncSave = 0;
  const auto restore = qScopeGuard([this] { m_clipboardCopy = false; });
  std::vector<CDrawObjectPtrArray> noTabs;
  FileResult result;
  try {
    result = WriteDrawing(path, kOwnDrawingType, objects, noTabs, {}, {});
  } catch (const CException& error) {
    result.Fail(error.GetErrorMessage());
  }
  return result;
}

void CVantroDoc::AfterDrawingSaved(const QString& path, bool selectionOnly, bool wasModified) {
  const bool ownCopy = !m_workingCopy && !m_clipboardCopy && !m_savingCopy;
  // The marks are cleared only now that the file stands complete on disk; a
  // selection leaves the drawing as modified as it was.
  if (ownCopy && path.indexOf(QLatin1String(".zqd"), 1, Qt::CaseInsensitive) > 0)
    ClearModifiedAfterSave();
  NoteDiskStateAfterSave(path, ownCopy && !selectionOnly);
  if (selectionOnly) {
    GetDrawingTabs().GetCurrentTab().modified = wasModified;
  } else if (ownCopy) {
    // Saved whole: the auto-save count starts again from here.
    GetDrawingTabs().ClearChangedSinceAutoSave();
    if (path.endsWith(QLatin1String(".zqd"), Qt::CaseInsensitive))
      LockSavedDrawing(path);
  }
  RefreshModifiedMark();
}

FileResult CVantroDoc::SaveNativeDrawing(const QString& path, bool selectionOnly, int version) {
  FileResult result;
  if (path.endsWith(QLatin1String(".dxf"), Qt::CaseInsensitive) ||
      path.endsWith(QLatin1String(".dwg"), Qt::CaseInsensitive)) {
    result.ok = false;
    return result;
  }
  const int type = NativeTypeForVersion(version, false);
  if (version < 2 || type == 0)
    throw CInvalidArgException(QStringLiteral("drawing version %1").arg(version));
  // A layout or view tab is left for the save, so that the drawing's own
  // entities and settings are written and the layout's settings file is up to date.
  const int current = GetDrawingTabs().GetCurrentIndex();
  const int drawing = GetCurrentDrawingIndex();
  if (!selectionOnly && current != drawing)
    SwitchDrawingTab(current, drawing);
  const auto back = qScopeGuard([&] {
    if (selectionOnly || current == drawing)
      return;
    try {
      SwitchDrawingTab(drawing, current);
    } catch (const CException&) {
      // The drawing tab stays current; nothing of the save is lost by that.
    }
  });
  const bool wasModified = IsModified();

  // Reserved at once: a list that doubles holds it twice over while it grows.
  CDrawObjectPtrArray objects;
  objects.Reserve(selectionOnly ? 0 : GetObjects().GetSize());
  for (const auto& object : GetObjects()) {
    if (!object->IsErased() && (!selectionOnly || object->IsHighlighted()))
      objects.Add(object.get());
  }
  QStringList tabNames;
  QStringList tabConfigs;
  std::vector<CDrawObjectPtrArray> tabArrays;
  if (version >= kFirstVersionWithTabs && !selectionOnly) {
    for (const int layout : GetLayoutTabs()) {
      const CTabSettings& tab = GetDrawingTabs().GetTabRecord(layout, true);
      tabNames.append(tab.subName);
      tabConfigs.append(GetDrawingTabs().GetLayoutConfigText(layout));
      CDrawObjectPtrArray& live = tabArrays.emplace_back();
      for (const auto& object : tab.Objects()) {
        if (!object->IsErased())
          live.Add(object.get());
      }
    }
  }

  // Older readers know neither multi-line text nor point entities: those go as their parts.
  CDrawObjectArray converted;
  if (version == kConvertedVersion) {
    CDrawObjectPtrArray copies;
    for (CDrawObject* object : objects) {
      const int code = object->GetTypeCode();
      if (code == EntityType::kPoint || code == EntityType::kMultiLineText) {
        CDrawObjectArray parts;
        object->Explode(parts);
        while (!parts.IsEmpty()) {
          copies.Add(parts.GetAt(0));
          converted.Add(parts.Detach(0));
        }
      } else {
        converted.Add(object->Clone());
        copies.Add(converted.GetAt(converted.GetSize() - 1));
      }
    }
    objects = std::move(copies);
  }

  // Another copy's drawing is not written over.
  if (!m_clipboardCopy && !CheckSaveLock(path)) {
    result.ok = false;
    return result;
  }
  if (version < kFirstVersionWithTabs) {
    std::vector<CDrawObjectPtrArray> noTabs;
    result = WriteDrawing(path, type, objects, noTabs, {}, {});
  } else {
    // A selection or a clipboard copy carries no tabs of the drawing.
    const std::vector<ViewTab> views = ViewTabsToStore();
    const bool withTabs = !selectionOnly && !m_clipboardCopy;
    result = WriteDrawing(path, type, objects, tabArrays, tabNames, tabConfigs, withTabs ? &views : nullptr);
  }
  if (result)
    AfterDrawingSaved(path, selectionOnly, wasModified);
  return result;
}

bool CVantroDoc::SaveDrawingFile(const QString& path, bool selectionOnly, int version) {
  // The whole drawing written to the file its tab goes by leaves the tab
  // clean, whatever the kind: a DWG or DXF tab saved to its own file too.
  const bool ownFile =
      !selectionOnly && !m_workingCopy && !m_clipboardCopy && !m_savingCopy && IsDrawingsOwnFile(path);
  FileResult result;
  try {
    // By the row of the path's kind: DWG and DXF by their names, any other the native drawing.
    result = BuiltinFileKinds().WriterFor(path)(*this, {path, selectionOnly, version});
  } catch (const CException& error) {
    result.Fail(error.GetErrorMessage());
  }
  if (result && ownFile)
    ClearModifiedAfterSave();
  Questions().TellFileResult(result);
  return bool(result);
}

bool CVantroDoc::SaveWorkingCopy(const QString& path) {
  m_workingCopy = true;
  const bool saved = SaveDrawingFile(path, false, kOwnVersion);
  m_workingCopy = false;
  return saved;
}

FileResult CVantroDoc::SaveDrawingCopy(const QString& path) {
  m_savingCopy = true;
  const auto restore = qScopeGuard([this] { m_savingCopy = false; });
  return SaveNativeDrawing(path, false, kOwnVersion);
}

FileResult CVantroDoc::WriteComponentFile(const QString& path, int type, ComponentDefList& definitions) {
  NativeWriteInput input;
  input.type = type;
  input.extents = GetLiveExtents();
  input.writerText = m_storedText;
  input.definitions = &definitions;
  input.host = this;
  FileResult result = WriteNativeFile(path, input);
  if (result)
    result.objects = definitions.GetSize();
  return result;
}

FileResult CVantroDoc::SaveComponentFile(const QString& path) {
  const CComponentDefinition* definition = m_definitions.Find(QFileInfo(path).completeBaseName());
  if (!definition) {
    FileResult none;
    none.ok = false;
    return none;
  }
  // Every definition nested in it travels along, each once, the saved one first.
  ComponentDefList list;
  list.Add(std::make_unique<CComponentDefinition>(*definition));
  QStringList names;
  definition->CollectNames(names);
  for (const QString& name : names) {
    const CComponentDefinition* nested = m_definitions.Find(name);
    if (nested && !list.Find(name))
      list.Add(std::make_unique<CComponentDefinition>(*nested));
  }
  return WriteComponentFile(path, kOwnComponentType, list);
}

FileResult CVantroDoc::SaveFontFile(const QString& path) {
  const QString font = QFileInfo(path).completeBaseName().toUpper();
  ComponentDefList characters;
  for (const ComponentDefList* list : {&m_definitions, &m_fontCharacters}) {
    for (const auto& definition : *list) {
      const QString& name = definition->GetName();
      if (name.size() != font.size() + 3 || !name.startsWith(font, Qt::CaseInsensitive))
        continue;
      const QString digits = name.right(3);
      bool ok = false;
      const int code = digits.toInt(&ok);
      if (ok && digits[0].isDigit() && code >= 0 && code <= 255)
        characters.Add(std::make_unique<CComponentDefinition>(*definition));
    }
  }
  FileResult result;
  if (characters.IsEmpty()) {
    result.Fail(
        QStringLiteral("Font %1 not saved - no character definitions found\n\nNote: Font name must match "
                       "the character definition names")
            .arg(font));
    return result;
  }
  result = WriteComponentFile(path, kFontType, characters);
  if (result)
    result.notes.push_back({QStringLiteral("Font saved to: %1.zqf  \n\n%2 character definitions")
                                .arg(GetFontPath() + font)
                                .arg(characters.GetSize())});
  return result;
}
