// Reading a configuration text into the option tree and writing the tree back.
#include "settings/tree/ConfigTreeText.h"

#include "config/CConfiguration.h"
#include "config/CVar.h"
#include "config/TempSaver.h"
#include "settings/tree/COptionTreeModel.h"
#include "util/NumberText.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

const QString kListStart = QStringLiteral("<ListStart>");
const QString kListEnd = QStringLiteral("<ListEnd>");
const QString kListFont = QStringLiteral("<ListFont>");
const QString kListMenuFont = QStringLiteral("<ListMenuFont>");

bool HasTag(const QString& description, const char* tag) {
  return description.contains(QLatin1String(tag), Qt::CaseInsensitive);
}

// The item's own line is always the first of its source lines. LoadConfigLines appends the lines
// that follow it, and WriteConfigLines relies on this order when it replaces the first.
void AddSourceLine(COptionTreeItem& item, const QString& line) {
  item.m_sourceLines = QStringList{line};
  item.m_hasSourceLine = true;
}

// The item of a setting line by the kinds its value and description give.
std::unique_ptr<COptionTreeItem> MakeSettingItem(const ConfigLineParts& parts, const ConfigTreeContext& context) {
  // The value is looked at before the description: TRUE or FALSE makes a check box whatever tags
  // are there. After that the first matching tag in the chain decides, so <ListStart> wins over
  // <ListLayer>.
  const QString& value = parts.value;
  const QString& description = parts.description;
  std::unique_ptr<COptionTreeItem> item;
  const auto withButton = [&](int kind) {
    auto edit = std::make_unique<COptionTreeItemEditWithButton>();
    edit->SetButtonKind(kind);
    edit->SetText(value);
    return edit;
  };
  const auto list = [&](const QString& tag) {
    auto combo = std::make_unique<COptionTreeItemComboBox>();
    combo->SetChoices(GetListEntries(description, tag, context));
    // Kept beside the choice, as WrittenValue gives this text back while no choice is selected.
    combo->SetLoadedText(value);
    // The last choice whose key is the value; none when no key is, so a value
    // outside the list stays as it was.
    int chosen = -1;
    // With the choices "0=Off" and "1=On", the value "1" matches the key of the second and chosen
    // becomes 1. The comparison minds case.
    for (int i = 0; i < combo->Choices().size(); ++i) {
      if (ChoiceKey(combo->Choices().at(i)) == value)
        chosen = i;
    }
    combo->SetCurSel(chosen);
    return combo;
  };

  if (value.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 ||
      value.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) {
    auto check = std::make_unique<COptionTreeItemCheckBox>();
    check->CreateCheckItem(value.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0,
                           COptionTreeItemCheckBox::kShowCheck | COptionTreeItemCheckBox::kShowText);
    check->SetCheckText(QStringLiteral("TRUE"), QStringLiteral("FALSE"));
    item = std::move(check);
  } else if (HasTag(description, "<ListBrowsePath>")) {
    item = withButton(COptionTreeItemEditWithButton::kFolder);
  } else if (HasTag(description, "<ListBrowseLST>")) {
    item = withButton(COptionTreeItemEditWithButton::kListFile);
  } else if (HasTag(description, "<ListStart>")) {
    item = list(kListStart);
  } else if (HasTag(description, "<ListFont>")) {
    item = list(kListFont);
  } else if (HasTag(description, "<ListLayer>")) {
    item = withButton(COptionTreeItemEditWithButton::kLayer);
  } else if (HasTag(description, "<ListLtype>")) {
    item = withButton(COptionTreeItemEditWithButton::kLinetype);
  } else if (HasTag(description, "<ListMenuFont>")) {
    item = list(kListMenuFont);
  } else if (HasTag(description, "<ListColor>")) {
    item = withButton(COptionTreeItemEditWithButton::kColour);
  } else if (HasTag(description, "<Dist>")) {
    auto edit = std::make_unique<COptionTreeItemEdit>();
    edit->CreateEditItem(COptionTreeItemEdit::kLength);
    // Without a configuration the text is empty too, and the raw value is shown.
    const QString shown = context.configuration ? TreeDistanceText(*context.configuration, value) : QString();
    // A value that is no number is shown, and kept, as it stands.
    edit->SetText(shown.isEmpty() ? value : shown);
    item = std::move(edit);
  } else {
    auto edit = std::make_unique<COptionTreeItemEdit>();
    edit->SetText(value);
    item = std::move(edit);
  }
  item->SetLabelText(parts.key);
  // The description is kept whole, tags included: WriteConfigItem writes it back and WrittenValue
  // looks for tags in it.
  item->SetInfoText(description);
  return item;
}

QString TextBeforeEquals(const QString& text) {
  const qsizetype equals = text.indexOf(QLatin1Char('='));
  // "3=Red" gives "3". A text that starts with the equals sign has nothing before it and is
  // returned whole.
  return equals <= 0 ? text : text.left(equals);
}

}  // namespace

// "Width = 2.5; a=b" gives the key "Width", the value "2.5" and the description "a=b". Only the
// first equals sign and the first semicolon after it divide, so a value may hold an equals sign
// but no semicolon.
ConfigLineParts SplitConfigLine(const QString& line) {
  ConfigLineParts parts;
  const qsizetype equals = line.indexOf(QLatin1Char('='));
  // A line without an equals sign, or starting with one, is all key. Headings such as ";Text"
  // reach LoadConfigLines this way.
  if (equals <= 0) {
    parts.key = line.trimmed();
    return parts;
  }
  parts.key = line.left(equals).trimmed();
  const QString rest = line.mid(equals + 1);
  const qsizetype semicolon = rest.indexOf(QLatin1Char(';'));
  parts.value = (semicolon < 0 ? rest : rest.left(semicolon)).trimmed();
  if (semicolon >= 0)
    parts.description = rest.mid(semicolon + 1).trimmed();
  return parts;
}

const QStringList& MenuFontNames() {
  static const QStringList kNames{
      QStringLiteral("System Default"), QStringLiteral("Arial"),       QStringLiteral("Arial Black"),
      QStringLiteral("Courier"),        QStringLiteral("Courier New"), QStringLiteral("MS San Serif"),
      QStringLiteral("Segoe UI"),       QStringLiteral("Tahoma"),      QStringLiteral("Terminal"),
      QStringLiteral("Times New Roman"), QStringLiteral("Verdana")};
  return kNames;
}

// The tag picks the source: the context's fonts, the fixed menu fonts, or for any other tag the
// list written in the description.
QStringList GetListEntries(const QString& description, const QString& tag, const ConfigTreeContext& context) {
  if (tag.compare(kListFont, Qt::CaseInsensitive) == 0) {
    QStringList names = context.fontNames;
    // Names that differ only in case keep the order they came in.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
  }
  if (tag.compare(kListMenuFont, Qt::CaseInsensitive) == 0)
    return MenuFontNames();
  QStringList entries;
  const qsizetype start = description.indexOf(kListStart, 0, Qt::CaseInsensitive);
  const qsizetype end = description.indexOf(kListEnd, 0, Qt::CaseInsensitive);
  // Also covers a missing end tag, as -1 is less than any start, and an end tag that stands before
  // the start tag.
  if (start < 0 || end < start + kListStart.size())
    return entries;
  const qsizetype from = start + kListStart.size();
  for (const QString& piece : description.mid(from, end - from).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QString trimmed = piece.trimmed();
    // SkipEmptyParts drops the gap in "a,,b", but the one in "a, ,b" holds a space and is empty
    // only after trimming.
    if (!trimmed.isEmpty())
      entries.push_back(trimmed);
  }
  return entries;
}

// "1 = On" gives "1"; a choice without an equals sign, such as a font name, is its own key.
QString ChoiceKey(const QString& choice) {
  return TextBeforeEquals(choice).trimmed();
}

// Gives an empty string when the value is no number, which MakeSettingItem takes as the sign to
// show the value unchanged.
QString TreeDistanceText(CConfiguration& configuration, const QString& value) {
  bool ok = false;
  const double inches = ParseCNumber(value, &ok);
  if (!ok)
    return {};
  // The savers are set up before the fields change, and their scope ends only after
  // FormatDistanceAs has run with the changed values.
  const CTemp::Saver<int> leadingZeros(&configuration.LeadingZeros);
  const CTemp::Saver<int> showDash(&configuration.ShowDash);
  const CTemp::Saver<int> decimalMode(&configuration.DecimalMode);
  configuration.LeadingZeros = 1;
  configuration.ShowDash = 0;
  // Must come before the call below, whose last argument reads DecimalMode. When the condition is
  // false, the configuration's own mode is used.
  if (configuration.KeepDialogValuesDecimal)
    configuration.DecimalMode = 1;
  return configuration.FormatDistanceAs(inches, 6, true, false, true, configuration.DecimalMode != 0);
}

bool IsDistanceText(CConfiguration& configuration, const QString& text) {
  const QString trimmed = text.trimmed();
  bool ok = false;
  ParseCNumber(trimmed, &ok);
  if (ok)
    return true;
  // A result of 0.0 settles nothing here; such a text goes on to the pattern, which accepts forms
  // like 0", 0.00 mm and .0'.
  if (configuration.ParseDistance(trimmed) != 0.0)
    return true;
  // A zero length with its unit marks.
  static const QRegularExpression kZero(QStringLiteral("^[+-]?(0+\\.?0*|\\.0+)\\s*(\"|'|[A-Za-z]{1,2})?$"));
  return kZero.match(trimmed).hasMatch();
}

// An empty answer means the text is accepted; otherwise it is the message to show. Kinds that are
// not typed into, such as check boxes and lists, are accepted at once.
QString RefuseTreeValue(CConfiguration& configuration, const COptionTreeItem& item, const QString& text) {
  if (item.GetKind() != COptionTreeItem::Kind::Edit && item.GetKind() != COptionTreeItem::Kind::EditWithButton)
    return {};
  const auto& edit = static_cast<const COptionTreeItemEdit&>(item);
  const QString label = item.GetLabelText();
  // Lengths are judged on the whole text. The checks further down use only the part before an
  // equals sign, so "3=Red" counts as 3.
  if (edit.Options() & COptionTreeItemEdit::kLength)
    return IsDistanceText(configuration, text) ? QString()
                                               : QStringLiteral("%1 is not a distance; %2 keeps its value.").arg(text, label);
  const QString value = TextBeforeEquals(text).trimmed();
  bool ok = false;
  if (item.GetKind() == COptionTreeItem::Kind::EditWithButton) {
    // Folders, list files, layers and linetypes are accepted as typed. For colours 0 and 255 pass,
    // while 256 and "red" are refused.
    if (static_cast<const COptionTreeItemEditWithButton&>(item).ButtonKind() != COptionTreeItemEditWithButton::kColour)
      return {};
    const int number = ParseCInteger(value, &ok);
    return ok && number >= 0 && number <= 255
               ? QString()
               : QStringLiteral("%1 is not a colour number from 0 to 255; %2 keeps its value.").arg(text, label);
  }
  // The label is the setting's key, and the type is looked up by it. Types not listed here take
  // any text.
  switch (configuration.GetSettingVariableType(label)) {
    case CVAR_INT:
    case CVAR_BOOL:
      ParseCInteger(value, &ok);
      break;
    case CVAR_REAL:
    case CVAR_ANGLE:
    case CVAR_LENGTH:
      ParseCNumber(value, &ok);
      break;
    default:
      return {};
  }
  return ok ? QString() : QStringLiteral("%1 is not a number; %2 keeps its value.").arg(text, label);
}

void LoadConfigLines(COptionTreeModel& model, const QStringList& lines, const QString& baseName,
                     const ConfigTreeContext& context) {
  // Goes first, as it also empties m_leadingLines, to which passThrough only appends.
  model.DeleteAllItems();
  const bool loading = model.m_loading;
  model.m_loading = true;
  COptionTreeItem* category = nullptr;
  COptionTreeItem* last = nullptr;
  // Set by a ";-" heading and cleared by the next ";" heading; the lines between them make no
  // items.
  bool hidden = false;
  // A line that makes no item is hung on the item before it, or on the model when there is none
  // yet. That is how WriteConfigLines can put it back in its place.
  const auto passThrough = [&](const QString& line) {
    if (last)
      last->m_sourceLines.push_back(line);
    else
      model.m_leadingLines.push_back(line);
  };
  for (const QString& line : lines) {
    const ConfigLineParts parts = SplitConfigLine(line);
    const QString& key = parts.key;
    // The order of the tests matters: ";-" and ";;" also start with a single semicolon and would
    // otherwise be taken for category headings.
    if (key.isEmpty()) {
      passThrough(line);
    } else if (key.startsWith(QLatin1String(";-"))) {
      hidden = true;
      passThrough(line);
    } else if (key.startsWith(QLatin1String(";;"))) {
      if (hidden || !category) {
        // A sub-heading needs a category to sit in.
        passThrough(line);
        continue;
      }
      // All leading semicolons go, so ";;;Text" is shown as "Text".
      qsizetype from = 0;
      while (from < key.size() && key.at(from) == QLatin1Char(';'))
        ++from;
      auto item = std::make_unique<COptionTreeItemStatic>();
      item->SetStaticText(key.mid(from));
      AddSourceLine(*item, line);
      last = model.InsertItem(std::move(item), category);
    } else if (key.startsWith(QLatin1Char(';'))) {
      hidden = false;
      auto item = std::make_unique<COptionTreeItem>();
      item->SetLabelText(key.mid(1));
      AddSourceLine(*item, line);
      // Both are set, so a blank line right after the heading stays with the heading.
      last = category = model.InsertItem(std::move(item));
    } else if (hidden) {
      passThrough(line);
    } else {
      // Settings before the first heading get a category named after baseName. It stands for no
      // line of the text, so it is given no source line, and while unchanged it adds nothing to
      // the written lines.
      if (!category) {
        auto item = std::make_unique<COptionTreeItem>();
        item->SetLabelText(baseName);
        category = model.InsertItem(std::move(item));
      }
      std::unique_ptr<COptionTreeItem> item = MakeSettingItem(parts, context);
      AddSourceLine(*item, line);
      last = model.InsertItem(std::move(item), category);
    }
  }
  // Runs when every item has its label, value and source lines. Later WriteConfigLines asks
  // IsChanged which items to write anew.
  model.EnumItems(nullptr, [](COptionTreeItem& item) {
    item.MarkLoaded();
    return true;
  });
  model.m_loading = loading;
}

QString WrittenValue(const COptionTreeItem& item, CConfiguration& configuration) {
  switch (item.GetKind()) {
    case COptionTreeItem::Kind::CheckBox:
      return static_cast<const COptionTreeItemCheckBox&>(item).GetCheck() ? QStringLiteral("TRUE")
                                                                          : QStringLiteral("FALSE");
    case COptionTreeItem::Kind::ComboBox: {
      const auto& combo = static_cast<const COptionTreeItemComboBox&>(item);
      // The value was not among the choices and none has been picked since, so it goes back as it
      // was read.
      if (combo.GetCurSel() < 0)
        return combo.LoadedText();
      // Such a list writes the position of the choice, not its key, so the order of its choices
      // matters. MakeSettingItem makes a list with these tags when <ListStart> or <ListFont>
      // stands in the description too.
      if (HasTag(item.GetInfoText(), "<ListLayer>") || HasTag(item.GetInfoText(), "<ListLType>"))
        return QString::number(combo.GetCurSel());
      return ChoiceKey(combo.Choices().at(combo.GetCurSel()));
    }
    case COptionTreeItem::Kind::Edit:
    case COptionTreeItem::Kind::EditWithButton: {
      const auto& edit = static_cast<const COptionTreeItemEdit&>(item);
      const QString text = TextBeforeEquals(edit.GetText());
      // The way back from TreeDistanceText: the shown distance is parsed and written with seven
      // decimals, so 2.5 becomes "2.5000000".
      if (edit.Options() & COptionTreeItemEdit::kLength)
        return QString::asprintf("%1.7f", configuration.ParseDistance(text));
      return text;
    }
    default:
      return {};
  }
}

// An empty answer means there is nothing to write. A category gives ";Label", a sub-heading
// ";;Text" and a setting "Key = value; description".
QString WriteConfigItem(const COptionTreeItem& item, CConfiguration& configuration) {
  if (item.IsCategory() && item.GetKind() == COptionTreeItem::Kind::Plain)
    return item.GetLabelText().isEmpty() && item.GetInfoText().isEmpty() ? QString()
                                                                          : QLatin1Char(';') + item.GetLabelText();
  if (item.GetKind() == COptionTreeItem::Kind::Static)
    return QStringLiteral(";;") + static_cast<const COptionTreeItemStatic&>(item).GetStaticText();
  const QString value = WrittenValue(item, configuration);
  if (item.GetLabelText().isEmpty() && value.isEmpty() && item.GetInfoText().isEmpty())
    return {};
  // The three texts go into one arg call, which replaces all places in a single pass. In chained
  // calls a "%2" inside a label would be taken for a place.
  return QStringLiteral("%1 = %2; %3").arg(item.GetLabelText(), value, item.GetInfoText());
}

// The walk visits each item before its children and siblings in the order of insertion, so the
// lines come out in the order they were loaded.
QStringList WriteConfigLines(const COptionTreeModel& model, CConfiguration& configuration) {
  QStringList lines = model.m_leadingLines;
  model.EnumItems(nullptr, [&](COptionTreeItem& item) {
    // Unchanged items give back their lines exactly as read, spacing included, along with the
    // lines that were hung on them.
    if (!item.IsChanged()) {
      lines += item.m_sourceLines;
      return true;
    }
    const QString line = WriteConfigItem(item, configuration);
    if (!line.isEmpty())
      lines.push_back(line);
    // The item's own old line is dropped, since the new one replaces it, and the lines after it
    // stay. With "A = 1; x" and a blank line, a change to 2 writes "A = 2; x" and the blank line.
    // An item without a line of its own has none to drop.
    lines += item.m_hasSourceLine ? item.m_sourceLines.mid(1) : item.m_sourceLines;
    return true;
  });
  return lines;
}
