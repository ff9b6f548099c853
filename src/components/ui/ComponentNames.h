// What the component commands share for the run of the program: the last
// component placed or named (the place command's default), the names placed
// lately, and the lookup of a typed name in the drawing and the component
// folder.
#pragma once

#include <QString>
#include <QStringList>

class CComponentDefinition;
class CDrawObject;
class CVantroDoc;

// The place command's default name; not kept in the configuration file.
QString& LastComponentName();
// The two names of the last "CN", which ".X28" applies to its selection;
// not kept in the configuration file.
struct ComponentReplaceNames {
  QString replaced;
  QString replacing;
};
ComponentReplaceNames& LastComponentReplaceNames();
// Newest first; every name once (compared with case).
QStringList& RecentComponentNames();
void RememberRecentComponent(const QString& name);

// The definition the typed name means: the upper-cased name, else the first
// definition whose name begins with it, else "<name>.zqc" read from the
// component folder (a bare file name only). The name found, or the
// upper-cased typed one, is left in name. Null when none; a file that could
// not be read leaves its reason in error.
CComponentDefinition* ResolveComponentName(CVantroDoc& document, QString& name, QString* error = nullptr);

// The object is a placement of the name (compared without regard to case).
[[nodiscard]] bool IsPlacementNamed(const CDrawObject& object, const QString& name);

// A name that stays inside its folder as a file name: no folder parts.
[[nodiscard]] bool IsBareComponentName(const QString& name);
// "<name>.zqc" in the component folder (matched without regard to case);
// empty for a name that is not bare.
[[nodiscard]] QString ComponentFilePath(const QString& name);

// "<name> definition already exists, Overwrite it?": IDYES, IDNO or IDCANCEL.
int AskOverwriteDefinition(const QString& name);
