// The all-settings dialog over every setting: an unchanged Apply keeps the
// configuration file byte for byte, an edit of each kind changes only its own
// key, values the tree cannot show stay as they were, every key of the
// settings table is in the tree once with the kind its tag gives and says in
// the description pane what it does, two running copies never share data, and
// bad files give a message and change nothing.
#include "settings/tree/CAllSettingsDialog.h"

#include "commands/CommandRows.h"
#include "config/CConfiguration.h"
#include "controls/FileDialogService.h"
#include "platform/MessageBoxService.h"
#include "platform/Windows1252.h"
#include "settings/tree/COptionTree.h"
#include "settings/tree/ConfigTreeText.h"
#include "support/SettingsSnapshot.h"
#include "support/QStringPrinter.h"
#include "util/RegistryValues.h"
#include "util/TextHelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace all_settings_round_trip_test {

using Kind = COptionTreeItem::Kind;

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The key of each line that differs between two texts of the same layout.
QStringList ChangedKeys(const QByteArray& before, const QByteArray& after) {
  const QList<QByteArray> a = before.split('\n');
  const QList<QByteArray> b = after.split('\n');
  QStringList keys;
  EXPECT_EQ(a.size(), b.size());
  for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) {
    if (a.at(i) != b.at(i))
      keys.push_back(SplitConfigLine(Windows1252::Decode(a.at(i))).key);
  }
  keys.sort();
  return keys;
}

COptionTreeItem* FindSetting(COptionTreeModel& model, const QString& key) {
  COptionTreeItem* found = nullptr;
  model.EnumItems(nullptr, [&](COptionTreeItem& item) {
    if (!found && !item.IsCategory() && item.GetLabelText() == key)
      found = &item;
    return true;
  });
  return found;
}

class AllSettingsRoundTrip : public testing::Test {
protected:
  AllSettingsRoundTrip() {
    CConfiguration& c = *GetConfiguration();
    c.Unit = 1;  // inches: the lengths below are typed in inches
    c.DecimalMode = 1;
    // As after a start: the factory settings saved and read back (the test
    // programs start from values a read would clamp).
    c.SetDefaults();
    c.Unit = 1;
    m_cfgFile = c.GetCfgPath() + QStringLiteral("Trelvar.cfg");
    EXPECT_TRUE(c.OnSaveDocument(m_cfgFile));
    EXPECT_TRUE(c.OnOpenDocument(m_cfgFile));
  }

  QByteArray SaveConfiguration() {
    EXPECT_TRUE(GetConfiguration()->OnSaveDocument(m_cfgFile));
    return ReadBytes(m_cfgFile);
  }

  SettingsSnapshot m_settings;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  QString m_cfgFile;
};

TEST_F(AllSettingsRoundTrip, UnchangedApplyAndSaveKeepTheConfigurationFileByteForByte) {
  const QByteArray before = SaveConfiguration();
  ASSERT_GT(before.size(), 10000);
  CAllSettingsDialog dialog(*GetConfiguration());
  dialog.OpenDialog();
  dialog.ApplySettings();
  const QByteArray after = SaveConfiguration();
  EXPECT_EQ(ChangedKeys(before, after), QStringList());
  EXPECT_EQ(after, before);
  // "Save" of the untouched tree writes the same bytes, hidden sections included.
  ASSERT_TRUE(dialog.Save());
  EXPECT_EQ(ReadBytes(m_cfgFile), before);
  EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(AllSettingsRoundTrip, OneEditOfEachKindChangesOnlyItsKey) {
  QTemporaryDir folder;
  const QString drawings = folder.path() + QStringLiteral("/drawings/");
  ASSERT_TRUE(QDir().mkpath(drawings));
  const QByteArray before = SaveConfiguration();
  CAllSettingsDialog dialog(*GetConfiguration());
  dialog.OpenDialog();
  COptionTreeModel& model = dialog.Tree()->Model();

  const struct {
    const char* key;
    Kind kind;
    QString value;  // typed, or the choice's position for a list
  } edits[] = {
      {"BearingLabelSpaces", Kind::ComboBox, QStringLiteral("1")},  // "2=Med"
      {"MenuTextColor", Kind::EditWithButton, QStringLiteral("5")},
      {"CloudMin", Kind::Edit, QStringLiteral("2.5")},
      {"LabelAngleRule", Kind::Edit, QStringLiteral("12.5")},
      {"DrawingPath", Kind::EditWithButton, drawings},
      {"AutoSave", Kind::CheckBox, QString()},
      {"AutoSaveMinutes", Kind::Edit, QStringLiteral("17")},  // "<Cmd:AU,M>"
  };
  QStringList keys;
  for (const auto& edit : edits) {
    COptionTreeItem* item = FindSetting(model, QLatin1String(edit.key));
    ASSERT_NE(item, nullptr) << edit.key;
    ASSERT_EQ(item->GetKind(), edit.kind) << edit.key;
    keys.push_back(QLatin1String(edit.key));
    keys.sort();
    if (edit.kind == Kind::ComboBox)
      static_cast<COptionTreeItemComboBox*>(item)->SetCurSel(edit.value.toInt());
    else if (edit.kind == Kind::CheckBox)
      static_cast<COptionTreeItemCheckBox*>(item)->SetCheck(!static_cast<COptionTreeItemCheckBox*>(item)->GetCheck());
    else
      static_cast<COptionTreeItemEdit*>(item)->SetText(edit.value);
    EXPECT_TRUE(item->IsChanged()) << edit.key;
  }
  const int autoSave = GetConfiguration()->AutoSave;

  // The tree's own file differs in those lines only.
  const QString saved = QFileInfo(m_cfgFile).absolutePath() + QStringLiteral("/Edited.cfg");
  QFile::remove(saved);
  ScriptedFileDialogService files;
  files.QueueAnswer(saved);
  const FileDialogServiceScope fileScope(files);
  ASSERT_TRUE(dialog.SaveAs());
  EXPECT_EQ(dialog.CurrentPath(), saved);
  EXPECT_EQ(ChangedKeys(before, ReadBytes(saved)), keys);

  dialog.ApplySettings();
  const CConfiguration& c = *GetConfiguration();
  EXPECT_EQ(c.BearingLabelSpaces, 2);
  EXPECT_EQ(c.FindColorIndex(c.MenuTextColor), 5);
  EXPECT_DOUBLE_EQ(c.CloudMin, 2.5);
  EXPECT_NEAR(c.LabelAngleRule, 12.5 * 3.14159265358979323846 / 180.0, 1e-12);
  EXPECT_EQ(c.DrawingPath, drawings);
  EXPECT_EQ(c.AutoSave, autoSave ? 0 : 1);
  EXPECT_EQ(c.AutoSaveMinutes, 17);
  // The configuration's own file now differs in exactly those keys too.
  EXPECT_EQ(ChangedKeys(before, SaveConfiguration()), keys);
  EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(AllSettingsRoundTrip, ValuesTheTreeCannotShowStayAsTheyWere) {
  QTemporaryDir folder;
  const QString path = folder.path() + QStringLiteral("/Odd.cfg");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(";Odd values\r\n"
               "BearingLabelSpaces = 7;     <ListStart>0=Min, 2=Med, 1=Max<ListEnd>\r\n"
               "CloudMin = twelve;     <Dist><Cmd:RV>\r\n"
               "AutoSaveMinutes = 9;     <Cmd:AU,M>\r\n");
  }
  CAllSettingsDialog dialog(*GetConfiguration());
  dialog.OpenDialog();
  ASSERT_TRUE(dialog.LoadConfigTree(path));
  COptionTreeModel& model = dialog.Tree()->Model();
  auto* list = static_cast<COptionTreeItemComboBox*>(FindSetting(model, QStringLiteral("BearingLabelSpaces")));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetCurSel(), -1);
  EXPECT_EQ(list->DisplayText(), QStringLiteral("7"));
  auto* length = static_cast<COptionTreeItemEdit*>(FindSetting(model, QStringLiteral("CloudMin")));
  ASSERT_NE(length, nullptr);
  EXPECT_EQ(length->GetText(), QStringLiteral("twelve"));
  // Another item changes; the two odd ones are written as they were.
  static_cast<COptionTreeItemEdit*>(FindSetting(model, QStringLiteral("AutoSaveMinutes")))->SetText(QStringLiteral("4"));
  const QStringList lines = dialog.TreeLines();
  EXPECT_EQ(lines, (QStringList{QStringLiteral(";Odd values"),
                                QStringLiteral("BearingLabelSpaces = 7;     <ListStart>0=Min, 2=Med, 1=Max<ListEnd>"),
                                QStringLiteral("CloudMin = twelve;     <Dist><Cmd:RV>"),
                                QStringLiteral("AutoSaveMinutes = 4; <Cmd:AU,M>")}));
  GetConfiguration()->CloudMin = 1.25;
  dialog.ApplySettings();
  EXPECT_EQ(GetConfiguration()->BearingLabelSpaces, 7);
  EXPECT_EQ(GetConfiguration()->AutoSaveMinutes, 4);
}

// --- Every setting of the table

struct TableRow {
  enum Type { kSection, kTitle, kSetting } type;
  const char* text;   // section half, title text, or key
  char write = 0;
  const char* description = "";
  const char* flags = "";
};

#define TV_SECTION(name, half) {TableRow::kSection, #half},
#define TV_TITLE(kind, text) {TableRow::kTitle, text},
#define TV_SET(key, type, member, value, write, read, handler, flags, folder, description) \
  {TableRow::kSetting, key, write, description, #flags},
#define TV_LAYER(key, type, member, value, follows, read, handler, flags, description) \
  {TableRow::kSetting, key, 'y', description, #flags},
#include "config/SettingsTableText.h"
const TableRow kTableRows[] = {
#include "config/SettingsTable.def"
};
#undef TV_SECTION
#undef TV_TITLE
#undef TV_SET
#undef TV_LAYER

struct ExpectedSetting {
  QString key;
  char write;
  QString description;
};

// The rows the table writes into the file the tree reads, hidden sections left out.
std::vector<ExpectedSetting> TreeSettingsOfTable() {
  std::vector<ExpectedSetting> settings;
  bool written = false;
  bool hidden = false;
  for (const TableRow& row : kTableRows) {
    if (row.type == TableRow::kSection) {
      written = QLatin1String(row.text) != QLatin1String("None");
    } else if (row.type == TableRow::kTitle) {
      for (const QString& line : QString::fromLatin1(row.text).split(QLatin1Char('\n'))) {
        const QString key = line.trimmed();
        if (key.startsWith(QLatin1String(";-")))
          hidden = true;
        else if (key.startsWith(QLatin1Char(';')) && !key.startsWith(QLatin1String(";;")))
          hidden = false;
      }
    } else if (row.text != nullptr && written && !hidden && row.write != '-' &&
               // Written only while a tablet is there.
               !QLatin1String(row.flags).contains(QLatin1String("kTabletOnly"))) {
      settings.push_back({QLatin1String(row.text), row.write, QLatin1String(row.description)});
    }
  }
  return settings;
}

// What the row's writer and description tags make of it.
Kind ExpectedKind(const ExpectedSetting& setting, const QString& value, int& button) {
  const auto has = [&](const char* tag) { return setting.description.contains(QLatin1String(tag), Qt::CaseInsensitive); };
  button = 0;
  if (setting.write == 'b' && value != QLatin1String("2"))
    return Kind::CheckBox;
  if (has("<ListBrowsePath>"))
    return button = COptionTreeItemEditWithButton::kFolder, Kind::EditWithButton;
  if (has("<ListBrowseLST>"))
    return button = COptionTreeItemEditWithButton::kListFile, Kind::EditWithButton;
  if (has("<ListStart>") || has("<ListFont>"))
    return Kind::ComboBox;
  if (has("<ListLayer>"))
    return button = COptionTreeItemEditWithButton::kLayer, Kind::EditWithButton;
  if (has("<ListLtype>"))
    return button = COptionTreeItemEditWithButton::kLinetype, Kind::EditWithButton;
  if (has("<ListMenuFont>"))
    return Kind::ComboBox;
  if (has("<ListColor>"))
    return button = COptionTreeItemEditWithButton::kColour, Kind::EditWithButton;
  return Kind::Edit;
}

TEST_F(AllSettingsRoundTrip, EverySettingOfTheTableIsInTheTreeOnceWithTheKindItsTagGives) {
  // With the surveying set shown, so that its sections are written too.
  const QString surveyShown = QStringLiteral("Tessaline\\Show Commands");
  WriteRegKeyInt(surveyShown, 1);
  const auto hide = qScopeGuard([&] { WriteRegKeyInt(surveyShown, 0); });
  CAllSettingsDialog dialog(*GetConfiguration());
  dialog.OpenDialog();
  COptionTreeModel& model = dialog.Tree()->Model();
  QHash<QString, int> count;
  QHash<QString, COptionTreeItem*> byKey;
  model.EnumItems(nullptr, [&](COptionTreeItem& item) {
    if (!item.IsCategory() && item.GetKind() != Kind::Static) {
      ++count[item.GetLabelText().toLower()];
      byKey.insert(item.GetLabelText().toLower(), &item);
    }
    return true;
  });

  const std::vector<ExpectedSetting> settings = TreeSettingsOfTable();
  EXPECT_EQ(settings.size(), 776u);
  for (const ExpectedSetting& setting : settings) {
    const QString key = setting.key.toLower();
    EXPECT_EQ(count.value(key), 1) << setting.key.toStdString();
    if (count.value(key) != 1)
      continue;
    const COptionTreeItem& item = *byKey.value(key);
    const QString value = SplitConfigLine(item.m_sourceLines.front()).value;
    int button = 0;
    const Kind kind = ExpectedKind(setting, value, button);
    EXPECT_EQ(item.GetKind(), kind) << setting.key.toStdString();
    if (kind == Kind::EditWithButton) {
      EXPECT_EQ(static_cast<const COptionTreeItemEditWithButton&>(item).ButtonKind(), button) << setting.key.toStdString();
    }
    if (setting.write == 'L' && kind == Kind::Edit) {
      EXPECT_TRUE(static_cast<const COptionTreeItemEdit&>(item).Options() & COptionTreeItemEdit::kLength)
          << setting.key.toStdString();
    }
  }
  // No key of the file shows twice, the keys its writers' own code adds included.
  for (auto it = count.cbegin(); it != count.cend(); ++it)
    EXPECT_EQ(it.value(), 1) << it.key().toStdString();
}

// Whether the command a reference ("AU,E") names has a description of its own.
bool CommandIsDescribed(const QString& reference) {
  const QString code = reference.section(u',', 0, 0).trimmed();
  for (const CommandFamily* family : CommandFamilies()) {
    for (const CommandRow& row : family->rows) {
      if (row.description && *row.description && code.compare(QLatin1String(row.code), Qt::CaseInsensitive) == 0)
        return true;
    }
  }
  return false;
}

TEST_F(AllSettingsRoundTrip, EverySettingOfTheTableSaysInItsPaneWhatItDoes) {
  const QString surveyShown = QStringLiteral("Tessaline\\Show Commands");
  WriteRegKeyInt(surveyShown, 1);
  const auto hide = qScopeGuard([&] { WriteRegKeyInt(surveyShown, 0); });
  CAllSettingsDialog dialog(*GetConfiguration());
  dialog.OpenDialog();
  COptionTree& tree = *dialog.Tree();
  COptionTreeModel& model = tree.Model();
  QStringList undescribed;
  int shown = 0;
  for (const ExpectedSetting& setting : TreeSettingsOfTable()) {
    COptionTreeItem* item = FindSetting(model, setting.key);
    if (!item)
      continue;  // the test above names it
    ++shown;
    model.SetFocusedItem(item, tree.PageHeight());
    EXPECT_EQ(tree.InfoTitle(), setting.key);
    const QString pane = tree.InfoDescription().trimmed();
    QString own = item->GetInfoText();
    StripAngleTags(own);
    // A row with only its tags is described by the command it names.
    const bool described = !own.trimmed().isEmpty() ||
                           CommandIsDescribed(COptionTreeItem::GetCommandReference(item->GetInfoText()));
    if (pane.isEmpty() || pane.compare(setting.key, Qt::CaseInsensitive) == 0 || !described)
      undescribed.push_back(setting.key);
  }
  EXPECT_GT(shown, 700);
  EXPECT_EQ(undescribed, QStringList());
}

// --- Bad files

TEST_F(AllSettingsRoundTrip, FilesThatCannotBeReadOrWrittenAreToldAndChangeNothing) {
  QTemporaryDir folder;
  CAllSettingsDialog dialog(*GetConfiguration());
  dialog.OpenDialog();
  const QStringList tree = dialog.TreeLines();

  // Opening a file that is not there keeps the tree and the current file.
  ScriptedFileDialogService files;
  const FileDialogServiceScope fileScope(files);
  files.QueueAnswer(folder.path() + QStringLiteral("/Missing.cfg"));
  EXPECT_FALSE(dialog.OpenFile());
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(m_boxes.Shown().back().text.startsWith(QStringLiteral("Unable to open ")));
  EXPECT_EQ(dialog.CurrentPath(), dialog.DefaultPath());
  EXPECT_EQ(dialog.TreeLines(), tree);

  // A file that cannot be made (its folder is a plain file) is told; nothing changes.
  const QString plain = folder.path() + QStringLiteral("/plain.cfg");
  {
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Kept = 1;\r\n");
  }
  files.QueueAnswer(plain + QStringLiteral("/Inside.cfg"));
  EXPECT_FALSE(dialog.SaveAs());
  EXPECT_TRUE(m_boxes.Shown().back().text.startsWith(QStringLiteral("Unable to save ")));
  EXPECT_EQ(ReadBytes(plain), QByteArray("Kept = 1;\r\n"));
  // A length that does not read is refused where it is typed, and the value stays.
  COptionTree& optionTree = *dialog.Tree();
  auto* length = static_cast<COptionTreeItemEdit*>(FindSetting(optionTree.Model(), QStringLiteral("CloudMin")));
  ASSERT_NE(length, nullptr);
  const QString shown = length->GetText();
  optionTree.ActivateItem(length);
  auto* edit = qobject_cast<QLineEdit*>(optionTree.Editor());
  ASSERT_NE(edit, nullptr);
  edit->setText(QStringLiteral("twelve"));
  optionTree.CloseEditor(true);
  EXPECT_EQ(m_boxes.Shown().back().text, QStringLiteral("twelve is not a distance; CloudMin keeps its value."));
  EXPECT_EQ(length->GetText(), shown);
  EXPECT_FALSE(length->IsChanged());
}

// --- Two running copies

// One copy: opens "AQ", sets its own AutoSaveMinutes, meets the other copy
// and applies. Run by the test below in a process of its own.
TEST_F(AllSettingsRoundTrip, DISABLED_OneRunningCopy) {
  const QString shared = qEnvironmentVariable("TV_AQ_SHARED");
  const int minutes = qEnvironmentVariableIntValue("TV_AQ_MINUTES");
  ASSERT_FALSE(shared.isEmpty());
  CConfiguration& c = *GetConfiguration();
  c.SetCfgPath(shared + QLatin1Char('/'));
  ASSERT_EQ(c.GetCfgPath(), shared + QLatin1Char('/'));
  CAllSettingsDialog dialog(c);
  dialog.OpenDialog();
  auto* item = static_cast<COptionTreeItemEdit*>(FindSetting(dialog.Tree()->Model(), QStringLiteral("AutoSaveMinutes")));
  ASSERT_NE(item, nullptr);
  item->SetText(QString::number(minutes));
  // Both copies have their trees open before either applies.
  QFile ready(shared + QStringLiteral("/ready-%1").arg(minutes));
  ASSERT_TRUE(ready.open(QIODevice::WriteOnly));
  ready.close();
  const QString other = shared + QStringLiteral("/ready-%1").arg(minutes == 11 ? 22 : 11);
  for (int i = 0; i < 6000 && !QFileInfo::exists(other); ++i)
    QThread::msleep(5);
  ASSERT_TRUE(QFileInfo::exists(other));
  dialog.ApplySettings();
  EXPECT_EQ(c.AutoSaveMinutes, minutes);
}

TEST_F(AllSettingsRoundTrip, TwoRunningCopiesOpenAllSettingsAtOnceAndShareNothing) {
  QTemporaryDir shared;
  QProcess copies[2];
  const int minutes[2] = {11, 22};
  for (int i = 0; i < 2; ++i) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TV_AQ_SHARED"), shared.path());
    environment.insert(QStringLiteral("TV_AQ_MINUTES"), QString::number(minutes[i]));
    // Each copy runs its one test, whatever shard of the suite this is.
    environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    copies[i].setProcessEnvironment(environment);
    copies[i].setProcessChannelMode(QProcess::MergedChannels);
    copies[i].start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_also_run_disabled_tests"),
                     QStringLiteral("--gtest_filter=AllSettingsRoundTrip.DISABLED_OneRunningCopy")});
  }
  for (QProcess& copy : copies) {
    ASSERT_TRUE(copy.waitForFinished(120000));
    const QByteArray said = copy.readAll();
    EXPECT_EQ(copy.exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(said.contains("[  PASSED  ] 1 test.")) << said.toStdString();
  }
  // Only the two meeting marks are left in the shared configuration folder.
  const QStringList left = QDir(shared.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  EXPECT_EQ(left, (QStringList{QStringLiteral("ready-11"), QStringLiteral("ready-22")}));
}

}  // namespace all_settings_round_trip_test
