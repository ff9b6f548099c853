// A configuration text as an option tree and back: the line kinds (categories,
// sub-headings, hidden sections, settings), the value kinds chosen by the
// description's tags, and the writer. An item the user did not change writes
// its source lines back as they were, so a file keeps its bytes, the lines of
// hidden sections included.
#pragma once

#include <QString>
#include <QStringList>

class CConfiguration;
class COptionTreeItem;
class COptionTreeModel;

struct ConfigLineParts {
  QString key;
  QString value;
  QString description;
};

// The key before the first "=" (the whole line, with no value, when there is
// none or it comes first), the value up to the first ";", the description behind.
[[nodiscard]] ConfigLineParts SplitConfigLine(const QString& line);

// What the tree needs beside the text: the configuration (length texts) and
// the drawing's font names for "<ListFont>".
struct ConfigTreeContext {
  CConfiguration* configuration = nullptr;
  QStringList fontNames;
};

// The eleven names of "<ListMenuFont>".
[[nodiscard]] const QStringList& MenuFontNames();
// The choices of a list item for the tag that made it.
[[nodiscard]] QStringList GetListEntries(const QString& description, const QString& tag,
                                         const ConfigTreeContext& context);
// A choice's key: its text before the first "=" (all of it without one, or
// when it comes first).
[[nodiscard]] QString ChoiceKey(const QString& choice);

// A length value as the tree shows it (six places, unit marks, no dash);
// an empty result when the value is not a number.
[[nodiscard]] QString TreeDistanceText(CConfiguration& configuration, const QString& value);
// Whether a typed text reads as a length.
[[nodiscard]] bool IsDistanceText(CConfiguration& configuration, const QString& text);

// Why a typed value cannot be taken for the item (the system's words, for a
// message), empty when it can: a length that does not read, a colour that is
// no palette number, letters for a numeric setting.
[[nodiscard]] QString RefuseTreeValue(CConfiguration& configuration, const COptionTreeItem& item,
                                      const QString& text);

// Builds the tree from the lines of a file (replacing what it held). baseName
// labels the category made for settings that come before any category.
void LoadConfigLines(COptionTreeModel& model, const QStringList& lines, const QString& baseName,
                     const ConfigTreeContext& context);
// The lines of the tree: unchanged items as they were read, changed ones as
// "label = value; help text".
[[nodiscard]] QStringList WriteConfigLines(const COptionTreeModel& model, CConfiguration& configuration);
// The line one changed item writes (empty when it writes none).
[[nodiscard]] QString WriteConfigItem(const COptionTreeItem& item, CConfiguration& configuration);
// The value a changed item writes.
[[nodiscard]] QString WrittenValue(const COptionTreeItem& item, CConfiguration& configuration);
