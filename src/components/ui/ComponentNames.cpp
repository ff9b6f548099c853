/*
 * Keeps the component names that commands share during one run and turns a typed name into a
 * definition. The shared values live in function-local statics, built on first use and handed out
 * by reference, so a write through any accessor is seen by all later callers. ResolveComponentName
 * searches the drawing first and goes to the component folder only when nothing there fits.
 */
#include "components/ui/ComponentNames.h"

#include "app/CVantroDoc.h"
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "config/Settings.h"
#include "platform/MessageBoxService.h"
#include "util/FileResult.h"
#include "util/PathHelpers.h"

#include <QDir>
#include <QFileInfo>

QString& LastComponentName() {
  static QString name;
  return name;
}

ComponentReplaceNames& LastComponentReplaceNames() {
  static ComponentReplaceNames names;
  return names;
}

QStringList& RecentComponentNames() {
  static QStringList names;
  return names;
}

void RememberRecentComponent(const QString& name) {
  QStringList& names = RecentComponentNames();
  // Removing first keeps the name unique: remembering B in A, B gives B, A.
  names.removeAll(name);
  names.prepend(name);
}

CComponentDefinition* ResolveComponentName(CVantroDoc& document, QString& name, QString* error) {
  name = name.trimmed().toUpper();
  if (name.isEmpty())
    return nullptr;
  if (CComponentDefinition* found = document.FindComponentDefinition(name))
    return found;
  QStringList names;
  document.GetComponentDefinitionNames(names);
  // The document's order decides between several matches, so "BO" takes the first name that starts
  // with it.
  for (const QString& candidate : names) {
    if (!candidate.isEmpty() && candidate.startsWith(name, Qt::CaseInsensitive)) {
      if (CComponentDefinition* found = document.FindComponentDefinition(candidate)) {
        name = candidate.toUpper();
        return found;
      }
    }
  }
  // An empty path means a name with folder parts or no component folder set; neither leaves a
  // reason in error.
  const QString path = ComponentFilePath(name);
  if (path.isEmpty() || !QFileInfo::exists(path))
    return nullptr;
  const FileResult result = document.ReadComponentFile(path);
  if (!result) {
    if (error)
      *error = result.ErrorText();
    return nullptr;
  }
  // The file's content decides what it defines, so the name is looked up again and may still be
  // missing.
  return document.FindComponentDefinition(name);
}

bool IsBareComponentName(const QString& name) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char(':'));
}

QString ComponentFilePath(const QString& name) {
  if (!IsBareComponentName(name))
    return {};
  const QString folder = GetSettingValues()->ComponentPath;
  if (folder.isEmpty())
    return {};
  return FindFileNoCase(QDir(folder).filePath(name + QStringLiteral(".zqc")));
}

bool IsPlacementNamed(const CDrawObject& object, const QString& name) {
  return object.GetTypeCode() == EntityType::kComponentPlacement &&
         static_cast<const CComponentPlace&>(object).GetName().compare(name, Qt::CaseInsensitive) == 0;
}

int AskOverwriteDefinition(const QString& name) {
  // The second button, No, is the default, so a plain Enter does not overwrite.
  return tv::MessageBox(name + QStringLiteral(" definition already exists, Overwrite it?"),
                        MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
}
