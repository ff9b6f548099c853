// A configuration text as the option tree: how lines split, which item each
// value and tag makes, the list choices, hidden sections and the lines a
// changed item writes.
#include "settings/tree/ConfigTreeText.h"

#include "config/CConfiguration.h"
#include "settings/tree/COptionTreeModel.h"
#include "support/SettingsSnapshot.h"
#include "support/QStringPrinter.h"

#include <QHash>

#include <gtest/gtest.h>

namespace config_tree_text_test {

using Kind = COptionTreeItem::Kind;

// Flattens the tree in enumeration order, categories and headings included, so that the tests can
// address an item by its position. The pointers lead into the model, so the list must not outlive
// it.
std::vector<COptionTreeItem*> Items(const COptionTreeModel& model) {
  std::vector<COptionTreeItem*> items;
  model.EnumItems(nullptr, [&](COptionTreeItem& item) {
    items.push_back(&item);
    return true;
  });
  return items;
}

// The value runs from the first equals sign to the first semicolon after it, and the rest is the
// description with its own semicolons kept: "  Name=a;b;c " gives Name, a and "b;c", outer blanks
// trimmed. A line with no equals sign, or with one in first place, is all key, even when it holds
// a semicolon.
TEST(ConfigTreeText, LinesSplitIntoKeyValueAndDescription) {
  const struct {
    const char* line;
    const char* key;
    const char* value;
    const char* description;
  } cases[] = {
      {"AutoSave = TRUE;     <Cmd:AU,E>", "AutoSave", "TRUE", "<Cmd:AU,E>"},
      {"  Name=a;b;c ", "Name", "a", "b;c"},
      {"NoDescription = 5", "NoDescription", "5", ""},
      {"Just a line", "Just a line", "", ""},
      {"=starts with equals; x", "=starts with equals; x", "", ""},
      {";Menu/Prompt Font", ";Menu/Prompt Font", "", ""},
      {"Empty =;", "Empty", "", ""},
  };
  for (const auto& c : cases) {
    const ConfigLineParts parts = SplitConfigLine(QLatin1String(c.line));
    EXPECT_EQ(parts.key, QLatin1String(c.key)) << c.line;
    EXPECT_EQ(parts.value, QLatin1String(c.value)) << c.line;
    EXPECT_EQ(parts.description, QLatin1String(c.description)) << c.line;
  }
}

// Pins which hint wins when a line has several. In A the value true beats the colour tag and makes
// a check box; in D the choice list beats the colour tag. G shows that tags are matched in either
// letter case, and F that a choice-like text after the layer tag does not turn the item into a
// list.
TEST(ConfigTreeText, ValuesAndTagsChooseTheItem) {
  SettingsSnapshot settings;
  ConfigTreeContext context{GetConfiguration(), {QStringLiteral("main"), QStringLiteral("Arial")}};
  const struct {
    const char* line;
    Kind kind;
    // Compared for items with a button; the other rows carry 0 as a filler.
    int button;
    // The text the tree displays, which can differ from the stored value: the stored 1 of D shows
    // as its whole choice, "1=White".
    const char* shown;
  } cases[] = {
      {"A = true; <ListColor>", Kind::CheckBox, 0, "TRUE"},
      {"B = 3; <ListBrowsePath>", Kind::EditWithButton, COptionTreeItemEditWithButton::kFolder, "3"},
      {"C = x.lst; <ListBrowseLST>", Kind::EditWithButton, COptionTreeItemEditWithButton::kListFile, "x.lst"},
      {"D = 1; <ListStart>0=Black, 1=White, 2=Current BkGrnd color<ListEnd>Preset <ListColor><Cmd:SA,I/XP>",
       Kind::ComboBox, 0, "1=White"},
      {"E = main; <ListFont>", Kind::ComboBox, 0, "main"},
      {"F = 4; <ListLayer>-1=Use Current Layer<Cmd:FY>", Kind::EditWithButton, COptionTreeItemEditWithButton::kLayer, "4"},
      {"G = 2; <listltype><Cmd:LT>", Kind::EditWithButton, COptionTreeItemEditWithButton::kLinetype, "2"},
      {"H = Tahoma; Font used for side menu <ListMenuFont><Cmd:DI,F,F>", Kind::ComboBox, 0, "Tahoma"},
      {"I = 10; Menu Text Color <ListColor><Cmd:DI,F,T>", Kind::EditWithButton, COptionTreeItemEditWithButton::kColour, "10"},
      {"J = 1.5; <Dist><Cmd:RV>", Kind::Edit, 0, "1.5\""},
      {"K = 7; Number of minutes<Cmd:AU,M>", Kind::Edit, 0, "7"},
  };
  CConfiguration& c = *GetConfiguration();
  // Row J depends on these two: the bare 1.5 is shown as inches with a decimal fraction, 1.5".
  c.Unit = 1;
  c.DecimalMode = 1;
  for (const auto& test : cases) {
    COptionTreeModel model;
    LoadConfigLines(model, {QStringLiteral(";Cat"), QLatin1String(test.line)}, QStringLiteral("Trelvar"), context);
    const auto items = Items(model);
    // The category line and the setting make one item each. No "Trelvar" category is added,
    // because no setting comes before ";Cat".
    ASSERT_EQ(items.size(), 2u) << test.line;
    const COptionTreeItem& item = *items[1];
    EXPECT_EQ(item.GetKind(), test.kind) << test.line;
    if (test.kind == Kind::EditWithButton) {
      EXPECT_EQ(static_cast<const COptionTreeItemEditWithButton&>(item).ButtonKind(), test.button) << test.line;
    }
    EXPECT_EQ(item.DisplayText(), QLatin1String(test.shown)) << test.line;
    // Loading must not count as an edit, even where the shown text differs from the source, as
    // with true shown as TRUE.
    EXPECT_FALSE(item.IsChanged()) << test.line;
  }
}

TEST(ConfigTreeText, ListChoicesAndTheirKeys) {
  const ConfigTreeContext context{nullptr, {QStringLiteral("roman"), QStringLiteral("Arial"), QStringLiteral("main")}};
  // Entries are trimmed and the blank one between the two commas is dropped, so two choices
  // remain.
  EXPECT_EQ(GetListEntries(QStringLiteral("unit: <ListStart>1=Feet, ,2=Meters <ListEnd>"), QStringLiteral("<ListStart>"), context),
            (QStringList{QStringLiteral("1=Feet"), QStringLiteral("2=Meters")}));
  // The end tag counts only after the start tag; a list that is never closed gives no choices.
  EXPECT_TRUE(GetListEntries(QStringLiteral("<ListEnd> before <ListStart>a, b"), QStringLiteral("<ListStart>"), context).isEmpty());
  // The font names come from the context and are returned sorted, whatever order they were given
  // in.
  EXPECT_EQ(GetListEntries(QString(), QStringLiteral("<ListFont>"), context),
            (QStringList{QStringLiteral("Arial"), QStringLiteral("main"), QStringLiteral("roman")}));
  // The context holds three names, so these eleven do not come from it alone.
  EXPECT_EQ(GetListEntries(QString(), QStringLiteral("<ListMenuFont>"), context).size(), 11);
  // The key is the trimmed text before the equals sign. Without one, or with nothing before it,
  // the whole choice is the key.
  EXPECT_EQ(ChoiceKey(QStringLiteral("1 = one (object) pick")), QStringLiteral("1"));
  EXPECT_EQ(ChoiceKey(QStringLiteral("=odd")), QStringLiteral("=odd"));
  EXPECT_EQ(ChoiceKey(QStringLiteral("R2000")), QStringLiteral("R2000"));
}

TEST(ConfigTreeText, CategoriesHiddenSectionsAndWhatChangedItemsWrite) {
  SettingsSnapshot settings;
  const QStringList lines{
      QStringLiteral("Early = 1;     before any category"),
      QString(),
      QStringLiteral("; --- SYSTEM SETTINGS - not saved with the drawing"),
      QStringLiteral(";Menu"),
      QStringLiteral(";;Auto Snaps"),
      QStringLiteral("Flag = true;     <Cmd:AS>"),
      QStringLiteral("Colour = 1;     <ListStart>0=Black, 1=White<ListEnd><ListColor>"),
      QStringLiteral("Bare line"),
      QStringLiteral(";- Non included in AQ"),
      QStringLiteral(";;Hidden heading"),
      QStringLiteral("Secret = 5;"),
      QStringLiteral(";Miscellaneous"),
      QStringLiteral("Layer = 3;     <ListStart>0, 1, 2, 3<ListEnd><ListLayer>"),
  };
  COptionTreeModel model;
  LoadConfigLines(model, lines, QStringLiteral("Trelvar"), ConfigTreeContext{GetConfiguration(), {}});
  QStringList labels;
  for (const COptionTreeItem* item : Items(model))
    labels << (item->IsCategory() ? QStringLiteral("[%1]").arg(item->GetLabelText()) : item->GetLabelText());
  // "Early" stands before any category, so one is made from the title passed in. A single
  // semicolon opens a category and keeps the blank after it, while a double one gives an item with
  // an empty label. The ";-" line hides what follows, the double-semicolon heading included, until
  // the next single-semicolon line. Blank and hidden lines have no item, yet the write below must
  // return them.
  EXPECT_EQ(labels, (QStringList{QStringLiteral("[Trelvar]"), QStringLiteral("Early"),
                                 QStringLiteral("[ --- SYSTEM SETTINGS - not saved with the drawing]"),
                                 QStringLiteral("[Menu]"), QString(), QStringLiteral("Flag"), QStringLiteral("Colour"),
                                 QStringLiteral("Bare line"), QStringLiteral("[Miscellaneous]"), QStringLiteral("Layer")}));
  // Unchanged, the tree writes its source back line for line.
  EXPECT_EQ(WriteConfigLines(model, *GetConfiguration()), lines);

  const auto items = Items(model);
  static_cast<COptionTreeItemCheckBox*>(items[5])->SetCheck(false);
  static_cast<COptionTreeItemComboBox*>(items[6])->SetCurSel(0);
  // A typed equals sign would upset the key and value split on the next read, so the written value
  // stops before it.
  static_cast<COptionTreeItemEdit*>(items[7])->SetText(QStringLiteral("typed=ignored"));
  static_cast<COptionTreeItemComboBox*>(items[9])->SetCurSel(2);
  QStringList expected = lines;
  // A changed line is rebuilt as key, value and description with one blank after the semicolon,
  // where the source had five. Untouched lines keep their spacing.
  expected[5] = QStringLiteral("Flag = FALSE; <Cmd:AS>");
  expected[6] = QStringLiteral("Colour = 0; <ListStart>0=Black, 1=White<ListEnd><ListColor>");
  // The line had no description, so it ends in the semicolon and its blank.
  expected[7] = QStringLiteral("Bare line = typed; ");
  expected[12] = QStringLiteral("Layer = 2; <ListStart>0, 1, 2, 3<ListEnd><ListLayer>");  // the position
  EXPECT_EQ(WriteConfigLines(model, *GetConfiguration()), expected);
}

TEST(ConfigTreeText, LengthsShowInTheUnitAndWriteAsStoredNumbers) {
  SettingsSnapshot settings;
  CConfiguration& c = *GetConfiguration();
  c.Unit = 1;
  c.DecimalMode = 1;
  EXPECT_EQ(TreeDistanceText(c, QStringLiteral("0.12500000")), QStringLiteral("0.125\""));
  // An empty result marks a stored text that is not a number.
  EXPECT_TRUE(TreeDistanceText(c, QStringLiteral("twelve")).isEmpty());
  // Zero must be accepted as a real length and not be mistaken for a failed read; empty text is no
  // length.
  const struct {
    const char* text;
    bool length;
  } typed[] = {{"2.5", true}, {"0", true}, {"0\"", true}, {"3'", true}, {"1/2", true}, {"twelve", false}, {"", false}};
  for (const auto& t : typed)
    EXPECT_EQ(IsDistanceText(c, QLatin1String(t.text)), t.length) << t.text;

  auto item = std::make_unique<COptionTreeItemEdit>();
  // The length option is what makes the typed text convert on writing: 3' is 3 x 12 = 36 inches,
  // stored without a unit mark.
  item->CreateEditItem(COptionTreeItemEdit::kLength);
  item->SetLabelText(QStringLiteral("CloudMin"));
  item->SetText(QStringLiteral("3'"));
  EXPECT_EQ(WrittenValue(*item, c), QStringLiteral("36.0000000"));
}

TEST(ConfigTreeText, TypedValuesThatDoNotFitTheirSettingAreRefused) {
  SettingsSnapshot settings;
  CConfiguration& c = *GetConfiguration();
  QStringList lines = c.ConfigurationFileText().split(QLatin1Char('\n'));  // makes every key known by name
  COptionTreeModel model;
  LoadConfigLines(model, lines, QStringLiteral("Trelvar"), ConfigTreeContext{&c, {}});
  // Headings share the empty label and replace one another here, which does no harm because the
  // cases look up setting keys.
  QHash<QString, COptionTreeItem*> items;
  model.EnumItems(nullptr, [&](COptionTreeItem& item) {
    items.insert(item.GetLabelText(), &item);
    return true;
  });
  const struct {
    const char* key;
    const char* typed;
    // Empty means the value is accepted; otherwise it is the full message for the user. A colour
    // out of range and one that is no number get the same message, while folder and free text
    // settings take what is typed.
    const char* refusal;
  } cases[] = {
      {"AutoSaveMinutes", "12", ""},
      {"AutoSaveMinutes", "twelve", "twelve is not a number; AutoSaveMinutes keeps its value."},
      {"LabelAngleRule", "10.5", ""},
      {"LabelAngleRule", "ten", "ten is not a number; LabelAngleRule keeps its value."},
      {"CloudMin", "3'", ""},
      {"CloudMin", "far", "far is not a distance; CloudMin keeps its value."},
      {"MenuTextColor", "12", ""},
      {"MenuTextColor", "300", "300 is not a colour number from 0 to 255; MenuTextColor keeps its value."},
      {"MenuTextColor", "red", "red is not a colour number from 0 to 255; MenuTextColor keeps its value."},
      {"DrawingPath", "any folder", ""},
      {"AreaPrefixText", "Area 51:", ""},
  };
  for (const auto& t : cases) {
    const COptionTreeItem* item = items.value(QLatin1String(t.key));
    // A key missing from the hash comes back as null, so the test stops here before the item is
    // dereferenced below.
    ASSERT_NE(item, nullptr) << t.key;
    EXPECT_EQ(RefuseTreeValue(c, *item, QLatin1String(t.typed)), QLatin1String(t.refusal)) << t.key << " " << t.typed;
  }
}

}  // namespace config_tree_text_test
