// The document's file router and save entry: opening a file by its kind,
// loading a native drawing into the document once it was read whole, and
// saving the current drawing in a chosen version.
#include "app/CVantroDoc.h"

#include "drawing/CLinetypeMgr.h"
#include "drawing/DrawingFileKind.h"
#include "drawing/NativeHeader.h"
#include "entities/CDrawObject.h"
#include "entities/EntityTypeCodes.h"
#include "platform/Exceptions.h"
#include "platform/MessageBoxService.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

namespace {

constexpr char kDisabledNameSuffix[] = "__DISABLED__";
constexpr int kFirstVersionWithTabs = 4;
constexpr int kConvertedVersion = 6;

}  // namespace

void CVantroDoc::ApplyLoadedContent(const QString& path, NativeFileContent& content) {
  if (IsNativeDrawingReadCode(content.readCode)) {
    GetTables() = std::move(content.tables);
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
  }
  m_storedText = content.storedText;
  m_definitions.TakeAll(content.definitions);
  // One add step through the drawing's transaction, so the load can be undone.
  AppendLoadedObjects(content.objects, GetLayerTable());
  // A merge keeps the drawing's own name, so a save never lands on the merged file.
  if (!m_merging)
    SetPathName(path);

  // Each layout becomes a layout tab of the drawing, named after it.
  const QStringList& configs = content.tablesResult.tabConfigs;
  for (qsizetype i = 0; i < content.tabNames.size(); ++i) {
    QString name = content.tabNames[i];
    const bool disabled = name.endsWith(QLatin1String(kDisabledNameSuffix));
    if (disabled)
      name.chop(int(qstrlen(kDisabledNameSuffix)));
    CDrawObjectArray objects;
    if (i < qsizetype(content.tabArrays.size()))
      objects = std::move(content.tabArrays[size_t(i)]);
    AddStoredLayout(name, configs.value(i), objects, disabled);
  }
  SetModifiedFlag(false);
  InvalidateExtents();
}

bool CVantroDoc::LoadNativeDrawing(const QString& path) {
  m_loadRefused = false;
  const int readCode = GetDrawingFileType(path);
  if (!IsNativeDrawingReadCode(readCode) && !IsNativeComponentReadCode(readCode))
    throw CVTDException(6, path);
  // Tabs of a file cannot join a drawing that has tabs or content already.
  NativeFileContent content;
  ReadNativeFile(path, content);
  const bool fileHasTabs = !content.tabNames.isEmpty() || !content.tables.viewTabs.empty();
  const bool drawingInUse = !GetObjects().IsEmpty() || GetDrawingTabs().GetCount() > 1;
  if (fileHasTabs && drawingInUse && !m_loadingXRef) {
    tv::MessageBox(QStringLiteral("%1 contains Tabs and therefore cannot be loaded when\nanother drawing already "
                                  "exists.\n\nLoad Aborted.")
                       .arg(QFileInfo(path).fileName()));
    m_loadRefused = true;
    return false;
  }
  ApplyLoadedContent(path, content);
  return true;
}

bool CVantroDoc::OpenDrawingFile(const QString& path) {
  m_loadRefused = false;
  try {
    const int readCode = GetDrawingFileType(path);
    if (IsNativeDrawingReadCode(readCode) || IsNativeComponentReadCode(readCode)) {
      if (!LoadNativeDrawing(path))
        return false;
      // A drawing opened as itself is locked for this copy; merged files and references are not.
      if (!m_merging && !m_loadingXRef && m_layerLoadTarget == -1)
        LockOpenedDrawing(path);
      return true;
    }
    // Foreign formats and fonts are read by their own subsystems.
    tv::MessageBox(QStringLiteral("Error loading: %1").arg(path));
  } catch (const CException& error) {
    const QString text = error.GetErrorMessage();
    tv::MessageBox(text.isEmpty() ? QStringLiteral("Error loading: %1").arg(path) : text);
  }
  m_loadRefused = true;
  return false;
}

std::vector<FontVaultEntry> CVantroDoc::CollectFonts() {
  std::vector<FontVaultEntry> fonts;
  const QDir folder(GetFontPath());
  for (const QString& name : GetUsedFonts())
    fonts.push_back({name, ReadWholeFile(folder.filePath(name + QLatin1String(".ZQF")))});
  return fonts;
}

bool CVantroDoc::SaveDrawingFile(const QString& path, bool selectionOnly, int version) {
  if (path.endsWith(QLatin1String(".dxf"), Qt::CaseInsensitive) ||
      path.endsWith(QLatin1String(".dwg"), Qt::CaseInsensitive))
    return false;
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

  CDrawObjectPtrArray objects;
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
      for (const auto& object : tab.objects) {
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
  if (!m_clipboardCopy && !CheckSaveLock(path))
    return false;
  bool saved = false;
  try {
    saved = version < kFirstVersionWithTabs
                ? WriteNativeFileNoTabs(path, type, m_definitions, &objects)
                : WriteNativeFile(path, type, m_definitions, &objects, tabArrays, tabNames, tabConfigs);
  } catch (const CException& error) {
    tv::MessageBox(error.GetErrorMessage());
    saved = false;
  }
  // After a save of the drawing itself, once: the marks go only now that the
  // file stands complete on disk; a copy under another kind of name keeps them.
  if (saved && !selectionOnly && !m_workingCopy && !m_clipboardCopy) {
    if (path.indexOf(QLatin1String(".zqd"), 1, Qt::CaseInsensitive) > 0)
      ClearModifiedAfterSave();
    if (path.endsWith(QLatin1String(".zqd"), Qt::CaseInsensitive))
      LockSavedDrawing(path);
  }
  return saved;
}

bool CVantroDoc::SaveWorkingCopy(const QString& path) {
  m_workingCopy = true;
  const bool saved = SaveDrawingFile(path, false, kOwnVersion);
  m_workingCopy = false;
  return saved;
}
