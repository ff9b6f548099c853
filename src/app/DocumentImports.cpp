// CVantroDoc: symbol libraries, component files and shape fonts imported as
// definitions, a foreign drawing's missing shape and TrueType fonts made native, plot
// files merged as line work, and the probe of a drawing file's layouts and
// view tabs.
#include "app/CVantroDoc.h"
#include "app/FileKinds.h"

#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "config/Settings.h"
#include "drawing/DrawingFileKind.h"
#include "drawing/NativeDrawingFile.h"
#include "formats/MvdReader.h"
#include "platform/Exceptions.h"
#include "entities/CFontsList.h"
#include "entities/CLayerTable.h"
#include "entities/FontServices.h"
#include "entities/TrueTypeConverter.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// The code page an imported definition is tagged with.
constexpr int kImportCodePage = 437;

// The file of that name in the folder, matched without regard to case when
// the exact name is not there; empty when there is none.
QString FindFileIgnoringCase(const QString& folder, const QString& fileName) {
  if (folder.isEmpty())
    return {};
  const QDir dir(folder);
  if (QFileInfo(dir.filePath(fileName)).isFile())
    return dir.filePath(fileName);
  const QStringList found = dir.entryList({fileName}, QDir::Files);
  return found.isEmpty() ? QString() : dir.filePath(found.front());
}

// "<name>.SHX" in the first folder that has it; empty when none does. A name
// out of a drawing reaches no other folder and matches no pattern.
QString FindShapeFontFile(const QStringList& folders, const QString& name) {
  if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
      name == QLatin1String("..") || name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?')) ||
      name.contains(QLatin1Char('[')))
    return {};
  const QString fileName = name + QStringLiteral(".SHX");
  for (const QString& folder : folders) {
    const QString path = FindFileIgnoringCase(folder, fileName);
    if (!path.isEmpty())
      return path;
  }
  return {};
}

}  // namespace

namespace {

void AppendNames(const ComponentDefList& definitions, QStringList* names) {
  if (!names)
    return;
  for (const auto& definition : definitions)
    names->append(definition->GetName());
}

}  // namespace

FileResult CVantroDoc::ImportSymbolFile(const QString& path, QStringList* names) {
  ComponentDefList definitions;
  FileResult result = ReadMVSSymbolLibrary(path, definitions);
  if (!result)
    return result;
  result.objects = definitions.GetSize();
  AppendNames(definitions, names);
  definitions.SetCodePage(kImportCodePage);
  MergeComponentDefinitions(definitions);
  SetModifiedFlag(true);
  return result;
}

FileResult CVantroDoc::ImportComponentFileDefinitions(const QString& path, QStringList* names) {
  FileResult result;
  bool component = false;
  try {
    component = IsNativeComponentReadCode(GetDrawingFileType(path));
  } catch (const CException&) {
    component = false;
  }
  if (!component) {
    result.Fail(CVTDException(10, path).GetErrorMessage() + QStringLiteral("\n\n") + path);
    return result;
  }
  NativeFileContent content;
  result = ReadComponentDefinitions(path, content);
  if (!result)
    return result;
  AppendNames(content.definitions, names);
  content.definitions.SetCodePage(kImportCodePage);
  MergeComponentDefinitions(content.definitions);
  SetModifiedFlag(true);
  return result;
}

int CVantroDoc::LoadShxFonts(const QString& folder, const QStringList& fontNames) {
  int imported = 0;
  for (const QString& name : fontNames) {
    const QString path = FindShapeFontFile({GetFontPath(), folder}, name);
    if (!path.isEmpty() && ImportShapeFile(path))
      ++imported;
  }
  return imported;
}

FileResult CVantroDoc::ConvertMissingSHXFonts(const QString& folder, const QStringList& fontNames) {
  FileResult result;
  CFontsList& fonts = ::GetFontsList();
  if (!fonts.IsLoaded())
    LoadFontList();
  const QString shapeFolder = GetSettingValues()->SHXPath;
  QStringList done;
  for (const QString& name : fontNames) {
    if (name.isEmpty() || fonts.Contains(name) || done.contains(name, Qt::CaseInsensitive))
      continue;
    done.append(name);
    const QString path = FindShapeFontFile({shapeFolder, GetFontPath(), folder}, name);
    if (path.isEmpty()) {
      // A note, not a warning: a drawing's load goes on without it, as
      // foreign drawings name fonts nobody has beside them all the time.
      result.notes.push_back(
          {QStringLiteral("Shape font %1.SHX was not found; its texts are drawn with the default font.").arg(name)});
      continue;
    }
    const FileResult converted = ConvertSHXFont(path);
    if (!converted) {
      result.Warn(QStringLiteral("Shape font %1 was not converted: %2").arg(path, converted.ErrorText()));
      continue;
    }
    ++result.objects;
    for (const FileMessage& note : converted.notes)
      result.notes.push_back(note);
  }
  return result;
}

FileResult CVantroDoc::ConvertMissingTrueTypeFonts(const QStringList& faces) {
  FileResult result;
  CFontsList& fonts = ::GetFontsList();
  if (!fonts.IsLoaded())
    LoadFontList();
  QStringList wanted;
  for (const QString& face : faces) {
    if (face.trimmed().isEmpty() || fonts.Contains(face) || wanted.contains(face, Qt::CaseInsensitive))
      continue;
    // A note, not a warning: drawings from elsewhere name faces this machine lacks.
    if (!CTrueTypeConverter().SelectFace(face, false, false)) {
      result.notes.push_back(
          {QStringLiteral("TrueType font %1 is not installed; its texts are drawn with the default font.").arg(face)});
      continue;
    }
    wanted.append(face);
  }
  if (wanted.isEmpty())
    return result;
  QStringList errors;
  const QStringList converted = ShowTrueTypeConvertDialog(wanted, errors);
  result.objects = int(converted.size());
  for (const QString& error : errors)
    result.Warn(QStringLiteral("TrueType font %1").arg(error));
  // A batch the user closed before it ran converted nothing and said nothing.
  for (const QString& face : wanted) {
    const bool told = std::any_of(errors.begin(), errors.end(), [&face](const QString& error) {
      return error.startsWith(face + QLatin1Char(':'));
    });
    if (!told && !converted.contains(face, Qt::CaseInsensitive))
      result.notes.push_back(
          {QStringLiteral("TrueType font %1 was not converted; its texts are drawn with the default font.").arg(face)});
  }
  if (!converted.isEmpty())
    m_loadedFonts.clear();
  return result;
}

QStringList CVantroDoc::ShowTrueTypeConvertDialog(const QStringList& names, QStringList& errors) {
  TrueTypeConvertRequest request;
  request.faces = names;
  request.fontFolder = GetFontPath();
  request.keepExisting = true;
  return CTrueTypeConverter::ConvertFaces(request, errors);
}

bool CVantroDoc::ProbeNativeFile(const QString& path, bool& hasLayouts, bool& hasViewTabs) {
  hasLayouts = false;
  hasViewTabs = false;
  try {
    if (!QFileInfo(path).isFile() || !IsNativeDrawingReadCode(GetDrawingFileType(path)))
      return false;
    // The layouts follow the objects in the file: they are read and dropped.
    NativeFileContent content;
    NativeReadOptions options;
    options.host = this;
    if (!ReadNativeFile(path, content, options))
      return false;
    hasLayouts = !content.tabNames.isEmpty();
    hasViewTabs = !content.tables.viewTabs.empty();
  } catch (...) {
    hasLayouts = false;
    hasViewTabs = false;
    return false;
  }
  return hasLayouts || hasViewTabs;
}

bool CVantroDoc::ProbeFileTabs(const QString& path, bool& hasLayouts, bool& hasViewTabs) {
  hasLayouts = false;
  hasViewTabs = false;
  // A file that does not read brings no tabs: its load tells why.
  if (!QFileInfo(path).isFile())
    return false;
  const FileKind* kind = nullptr;
  try {
    int readCode = -1;
    kind = BuiltinFileKinds().Recognise(path, readCode);
  } catch (const CException&) {
    return false;
  }
  if (!kind || !kind->tabs)
    return false;
  return kind->tabs(*this, path, hasLayouts, hasViewTabs);
}

QString CVantroDoc::WhyNoNewDrawingTab(const QString& path) {
  const TabKinds kinds = GetDrawingTabs().GetTabKinds();
  if (kinds.anyLayout || kinds.anyView || kinds.anyThreeD)
    return QStringLiteral(
        "A new Drawing Tab cannot be created when Layout or View Tabs are being used.\n"
        "You must use DL and merge the data.");
  bool layouts = false;
  bool views = false;
  if (ProbeFileTabs(path, layouts, views))
    return QStringLiteral(
               "%1 contains Tabs and cannot be loaded when\nanother drawing already exists.\n"
               "You must use DL and merge the data.")
        .arg(QFileInfo(path).fileName());
  return {};
}
