// What the pick lists hold, filled from the drawing, the settings and their
// folders, and a pick from them reaching the command as typed text: the
// width, font, hatch, attribute, print-settings, variable, clipboard and
// hatch-settings lists, and the font and hatch-pattern file choosers.
#include "support/ProgramHarness.h"

#include "app/CVantroDoc.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/NameListDialogs.h"
#include "commands/PickListDialogs.h"
#include "components/CAttributeDefinitionList.h"
#include "config/CConfiguration.h"
#include "config/CHatchPattern.h"
#include "entities/FontServices.h"
#include "controls/FileDialogService.h"
#include "platform/Folders.h"
#include "platform/MessageBoxService.h"
#include "support/QStringPrinter.h"
#include "util/FileHelpers.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace pick_list_contents_test {

using ListKind = CommandListDialogs::Kind;

class PickListContentsTest : public testing::Test {
protected:
  // Done here rather than in a constructor because ASSERT needs a void function. The path lock is
  // off so that a browse may change the remembered folder, which the hatch test later forbids by
  // setting it to 1.
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    m_harness.Set(&CConfiguration::FontPath, Folder(QStringLiteral("fonts")));
    m_harness.Set(&CConfiguration::LockPath, 0);
  }
  // A folder of the temporary tree, made, ending in '/'.
  [[nodiscard]] QString Folder(const QString& name) const {
    const QString folder = m_dir.path() + u'/' + name + u'/';
    // Also succeeds when the folder already exists, so asking twice for the same name is harmless.
    QDir().mkpath(folder);
    return folder;
  }
  // A time of 0 keeps the time the write gave the file. Another value is set only after the file
  // is closed, so that the writing cannot change it again.
  static void Touch(const QString& path, const QByteArray& bytes = "x", qint64 time = 0) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    file.write(bytes);
    file.close();
    if (time != 0) {
      ASSERT_TRUE(SetFileTimes(path, time));
    }
  }
  // Null once no command is running, which the tests use to see that a pick ended the command.
  CCommand* Running() { return m_harness.Processor().GetCurrentCommand(); }
  // The list has to be shown before it is fetched. The dialog comes from the command's own set, so
  // the caller must not delete it.
  CNameListDialog* Open(CCommand& command, int kind) {
    command.ShowListDialog(kind);
    return command.ListDialogs().GetListDialog(kind);
  }

  // Members are destroyed in reverse order, so the harness goes first and the folder its settings
  // point to is removed last.
  QTemporaryDir m_dir;
  // The font list reads the test's folder: the run's own list is put back after.
  ScopedFontServices m_fonts;
  ProgramHarness m_harness;
};

// The names of the list that the test made, in the list's order; the folders
// are shared with the other tests of the run.
QStringList Only(const QStringList& shown, const QStringList& made) {
  // Walking the shown names keeps the list's own order and its duplicates, so a row listed twice
  // fails the comparison. A made name that is not shown is simply absent from the result.
  QStringList kept;
  for (const QString& name : shown) {
    if (made.contains(name))
      kept.append(name);
  }
  return kept;
}

// Equal neighbours count as sorted, and so does an empty list. Callers therefore also check that
// expected names are present.
bool SortedNoCase(const QStringList& names) {
  return std::is_sorted(names.begin(), names.end(),
                        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

// Records what a pick types instead of acting on it, so the tests can compare the exact texts in
// order.
class TypedTextCommand : public CCommand {
public:
  bool OnTextInput(const QString& text) override {
    typed.append(text);
    return true;
  }
  QStringList typed;
};

TEST_F(PickListContentsTest, EachListIsFilledFromTheDrawingTheSettingsOrItsFolder) {
  CConfiguration& settings = *GetConfiguration();
  // Files in the folders the lists read, in an order the lists must sort.
  const QString prints = settings.GetPrinterSettingsFolder();
  // A case-sensitive sort would put "Plot B" before "a3 sheet". The .pra file shares its base name
  // with a .prb file and must not add a row.
  for (const char* name : {"Plot B.prb", "a3 sheet.prb", "Plot B.pra"})
    Touch(prints + QString::fromLatin1(name));
  const QString hatchCfg = settings.GetDataHatchFolder();
  QDir().mkpath(hatchCfg);
  // The .zqh file has the base name of a .cfg file, so listing it would show "brick" twice.
  for (const char* name : {"Site.cfg", "brick.cfg", "brick.zqh"})
    Touch(hatchCfg + QString::fromLatin1(name));
  const QString clipboard = settings.GetClipboardFolder();
  // The entry with the lower number gets the older time, so sorting by name and sorting by age
  // give opposite orders.
  Touch(clipboard + QStringLiteral("00_Clipboard.zqd"), "x", 1600000000);
  Touch(clipboard + QStringLiteral("01_Clipboard.zqd"), "x", 1700000000);
  const QString fonts = settings.FontPath;
  for (const char* name : {"Roman.zqf", "arch.zqf", "notes.txt"})
    Touch(fonts + QString::fromLatin1(name));
  // Loaded in the order MAIN, ARIAL but expected as ARIAL, MAIN, so the list has to sort the
  // loaded fonts.
  m_harness.Document().AddLoadedFont(QStringLiteral("MAIN"));
  m_harness.Document().AddLoadedFont(QStringLiteral("ARIAL"));
  CAttributeDefinitionList attributes;
  for (const char* name : {"ROOM", "Door", "TAG"}) {
    CAttribute record;
    record.SetName(QString::fromLatin1(name));
    record.AddField(QStringLiteral("NO"), QStringLiteral("1"));
    attributes.AddOrReplace(record);
  }
  // The attribute list reads the stored form in the drawing's tables, so the records count only
  // once they are written there.
  m_harness.Document().GetTables().attributeDefs = attributes.ToStored();
  // Registered in mixed case, but the variable list is expected to show the names in lower case.
  settings.RegisterSettingVariable(QStringLiteral("LineWidth"), &settings.LineWidth, CVAR_INT);
  settings.RegisterSettingVariable(QStringLiteral("HatchName"), &settings.HatchName, CVAR_TEXT);

  TypedTextCommand command;
  command.AttachToProcessor(m_harness.Processor());
  // Each kind brings its own check, because some lists can be compared whole while others may hold
  // rows from elsewhere.
  struct Case {
    int kind;
    std::function<void(const QStringList&)> expect;
  };
  // Sixteen rows, "0" to "15", in numeric order: "10" follows "9", not "1".
  QStringList widths;
  for (int width = 0; width <= 15; ++width)
    widths.append(QString::number(width));
  const Case cases[] = {
      {ListKind::kWidth, [&](const QStringList& shown) { EXPECT_EQ(shown, widths); }},
      {ListKind::kPrintSettings,
       [](const QStringList& shown) {
         // "Plot B.pra" is among the wanted names only so that it would turn up here if the list
         // showed it.
         EXPECT_EQ(Only(shown, {"a3 sheet", "Plot B", "Plot B.pra"}), (QStringList{"a3 sheet", "Plot B"}));
         EXPECT_TRUE(SortedNoCase(shown));
       }},
      {ListKind::kHatchSettings,
       [](const QStringList& shown) {
         EXPECT_EQ(Only(shown, {"brick", "Site"}), (QStringList{"brick", "Site"}));
         EXPECT_TRUE(SortedNoCase(shown));
       }},
      {ListKind::kMultiClipboard,
       [](const QStringList& shown) {
         // Newest first: the later time of 01 puts it ahead of 00.
         EXPECT_EQ(Only(shown, {"00_Clipboard", "01_Clipboard"}), (QStringList{"01_Clipboard", "00_Clipboard"}));
       }},
      {ListKind::kFont,
       [](const QStringList& shown) {
         // The browse row comes first, then the drawing's loaded fonts in brackets, then the
         // folder's .zqf files without their extension. The whole list can be compared because the
         // font folder belongs to this test; notes.txt must be missing.
         EXPECT_EQ(shown, (QStringList{"<Browse...>", "[ARIAL]", "[MAIN]", "arch", "Roman"}));
       }},
      {ListKind::kAttribute,
       [](const QStringList& shown) { EXPECT_EQ(shown, (QStringList{"Door", "ROOM", "TAG"})); }},
      {ListKind::kVariable,
       [](const QStringList& shown) {
         // Only presence is checked, as other variables may be registered too.
         EXPECT_TRUE(shown.contains(QStringLiteral("linewidth")));
         EXPECT_TRUE(shown.contains(QStringLiteral("hatchname")));
         EXPECT_TRUE(SortedNoCase(shown));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    CNameListDialog* list = Open(command, c.kind);
    ASSERT_NE(list, nullptr);
    c.expect(list->GetShownNames());
  }
}

TEST_F(PickListContentsTest, MissingFoldersLeaveOnlyTheFixedRows) {
  // This folder is never created, so the font list has no files to read.
  m_harness.Set(&CConfiguration::FontPath, m_dir.path() + QStringLiteral("/none/"));
  TypedTextCommand command;
  command.AttachToProcessor(m_harness.Processor());
  EXPECT_EQ(Open(command, ListKind::kFont)->GetShownNames(), QStringList{QStringLiteral("<Browse...>")});
  // A damaged stored attribute list lists nothing.
  m_harness.Document().GetTables().attributeDefs = QByteArray("\x05\x00\x00\x00", 4);
  // This list has no fixed row such as the browse row, so with no readable records it is quite
  // empty.
  EXPECT_TRUE(Open(command, ListKind::kAttribute)->GetShownNames().isEmpty());
}

TEST_F(PickListContentsTest, APickedRowIsTypedAndABracketedFontLosesItsBrackets) {
  TypedTextCommand command;
  CNameListDialog* fonts = Open(command, ListKind::kFont);
  // The brackets only mark a loaded font in the list; the command gets the bare name. "[x" has no
  // closing bracket and is typed unchanged. Pick takes the name as given, as none of these fonts
  // was set up by this test.
  fonts->Pick(QStringLiteral("[MAIN]"));
  fonts->Pick(QStringLiteral("Roman"));
  fonts->Pick(QStringLiteral("[x"));
  EXPECT_EQ(command.typed, (QStringList{"MAIN", "Roman", "[x"}));
}

TEST_F(PickListContentsTest, WidthPickSetsTheLineWidthOfLW) {
  // Starts from a width other than 5, so that the later check can only pass through the pick.
  m_harness.Set(&CConfiguration::LineWidth, 1);
  m_harness.TypeCommand(QStringLiteral("LW"));
  ASSERT_NE(Running(), nullptr);
  // Fetched without ShowListDialog, because the prompt of the command must have opened the list by
  // itself.
  CNameListDialog* list = Running()->ListDialogs().GetListDialog(ListKind::kWidth);
  ASSERT_NE(list, nullptr) << "the width list opens with the prompt";
  ASSERT_TRUE(list->GetShownNames().contains(QStringLiteral("5")));
  list->Pick(QStringLiteral("5"));
  m_harness.ProcessEvents();
  EXPECT_EQ(GetSettingValues()->LineWidth, 5);
  // The picked width is all the command needs, so it must have ended.
  EXPECT_EQ(Running(), nullptr);
}

TEST_F(PickListContentsTest, HatchBrowseTakesTheChosenPatternAndSaysWhenItIsNotInTheList) {
  const QString hatches = Folder(QStringLiteral("hatches"));
  // The library is global and may not have been created yet, depending on which tests ran before.
  if (!GetHatchPatterns())
    CreateConfigurationGlobals();
  CHatchPatternArray* library = GetHatchPatterns();
  ASSERT_NE(library, nullptr);
  const QString oldPath = GetConfiguration()->GetHatchPath();
  // Runs on a failed ASSERT too, so the changed hatch path does not leak into other tests. It
  // holds oldPath by reference, which works because oldPath is declared first and so outlives it.
  const auto restorePath = qScopeGuard([&oldPath] { GetConfiguration()->SetHatchPath(oldPath); });
  // A pattern the library can read, copied from the shipped folder. The
  // library may have been seeded into another test's data folder: the
  // folder of this one gets its files as the store seeds them.
  const auto shippedPatterns = [] {
    // Reads the folder anew at each call, which matters because it is asked before and after the
    // seeding. Sorting by name makes the first entry predictable.
    return QDir(GetConfiguration()->GetDataHatchFolder()).entryList({QStringLiteral("*.zqh")}, QDir::Files, QDir::Name);
  };
  if (shippedPatterns().isEmpty()) {
    ASSERT_TRUE(tv::FillDataFolderOnFirstRun().isEmpty());
    CHatchPatternArray seed;
    ASSERT_TRUE(seed.LoadListFile(GetConfiguration()->GetDataFolder() + QStringLiteral("HATCHES.LST"), true));
    seed.WriteMissingFiles(GetConfiguration()->GetDataHatchFolder());
  }
  const QStringList shipped = shippedPatterns();
  ASSERT_FALSE(shipped.isEmpty());
  ASSERT_TRUE(QFile::copy(GetConfiguration()->GetDataHatchFolder() + shipped.front(), hatches + shipped.front()));

  // Scripted services stand in for the real dialogs, so nothing waits for a user. Each scope is
  // declared after its service and so ends before the service is destroyed.
  ScriptedFileDialogService files;
  FileDialogServiceScope filesScope(files);
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxesScope(boxes);
  m_harness.Set(&CConfiguration::HatchName, QStringLiteral("LINES"));

  m_harness.TypeCommand(QStringLiteral("HN"));
  ASSERT_NE(Running(), nullptr);
  CNameListDialog* list = Running()->ListDialogs().GetListDialog(ListKind::kHatch);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetShownNames().front(), QStringLiteral("<Browse...>"));
  // The answer must be queued before the pick, since the pick is what leads to the file dialog.
  files.QueueAnswer(hatches + shipped.front());
  list->Pick(QStringLiteral("<Browse...>"));
  m_harness.ProcessEvents();
  ASSERT_EQ(files.Requests().size(), 1U);
  EXPECT_EQ(files.Requests().front().title, QStringLiteral("Hatch Name"));
  EXPECT_EQ(files.Requests().front().filter, QStringLiteral("Hatches (*.zqh)|*.zqh||"));
  // The setting holds the file name without its extension and in capitals, so "brick.zqh" would
  // become "BRICK".
  const QString chosen = QFileInfo(shipped.front()).completeBaseName().toUpper();
  EXPECT_EQ(GetSettingValues()->HatchName, chosen);
  EXPECT_EQ(GetConfiguration()->GetHatchPath(), hatches) << "the folder is remembered";
  EXPECT_TRUE(boxes.Shown().empty());

  // With the path locked a file of another folder is not in the list: the
  // name is still taken, said to be missing, and the folder stays.
  m_harness.Set(&CConfiguration::LockPath, 1);
  const QString elsewhere = Folder(QStringLiteral("elsewhere"));
  Touch(elsewhere + QStringLiteral("broken.zqh"), "not a pattern");
  m_harness.TypeCommand(QStringLiteral("HN"));
  files.QueueAnswer(elsewhere + QStringLiteral("broken.zqh"));
  Running()->ListDialogs().GetListDialog(ListKind::kHatch)->Pick(QStringLiteral("<Browse...>"));
  m_harness.ProcessEvents();
  ASSERT_EQ(boxes.Shown().size(), 1U);
  // The message keeps the spelling of the file name, while the setting ends up as "BROKEN", as the
  // last check shows.
  EXPECT_EQ(boxes.Shown().front().text, QStringLiteral("Hatch pattern < broken > not found"));
  EXPECT_EQ(GetConfiguration()->GetHatchPath(), hatches);

  // Cancel changes nothing.
  m_harness.TypeCommand(QStringLiteral("HN"));
  files.QueueCancel();
  Running()->ListDialogs().GetListDialog(ListKind::kHatch)->Pick(QStringLiteral("<Browse...>"));
  m_harness.ProcessEvents();
  // Still the name from the locked pick before, as the cancelled dialog must not touch it.
  EXPECT_EQ(GetSettingValues()->HatchName, QStringLiteral("BROKEN"));
}

TEST_F(PickListContentsTest, FontBrowseLoadsTheFontOrRefusesAFileThatIsNotOne) {
  const QString fonts = Folder(QStringLiteral("picked"));
  // A real font under a new name, so finding PICKED loaded later can only come from this browse.
  ASSERT_TRUE(QFile::copy(tv::ProgramFolder() + QStringLiteral("Fonts/MAIN.zqf"), fonts + QStringLiteral("Picked.zqf")));
  Touch(fonts + QStringLiteral("Damaged.zqf"), "not a font at all");
  ScriptedFileDialogService files;
  FileDialogServiceScope filesScope(files);
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxesScope(boxes);
  TypedTextCommand command;
  command.AttachToProcessor(m_harness.Processor());

  // The name is passed in and out: BrowseFont returns 0 and leaves it alone unless a font was
  // really taken.
  QString name = QStringLiteral("Roman");
  EXPECT_EQ(command.BrowseFont(name), 0) << "only for the browse row";
  EXPECT_TRUE(files.Requests().empty());

  name = QStringLiteral("<Browse...>");
  files.QueueAnswer(fonts + QStringLiteral("Damaged.zqf"));
  EXPECT_EQ(command.BrowseFont(name), 0);
  // After a refusal the caller still holds the browse row, and nothing has been typed to the
  // command.
  EXPECT_EQ(name, QStringLiteral("<Browse...>"));
  ASSERT_EQ(boxes.Shown().size(), 1U);
  EXPECT_TRUE(boxes.Shown().front().text.startsWith(QStringLiteral("Unable to load font ")));
  EXPECT_TRUE(command.typed.isEmpty());
  EXPECT_NE(GetSettingValues()->FontPath, fonts) << "a refused font leaves the folder";

  files.QueueAnswer(fonts + QStringLiteral("Picked.zqf"));
  // Success shows in several places at once: the result 1, the name replaced by the file's base
  // name, that name typed, the font loaded in the drawing and its folder remembered.
  EXPECT_EQ(command.BrowseFont(name), 1);
  EXPECT_EQ(files.Requests().back().title, QStringLiteral("Select Font"));
  EXPECT_EQ(files.Requests().back().filter, QStringLiteral("Fonts (*.zqf)|*.zqf||"));
  EXPECT_EQ(name, QStringLiteral("Picked"));
  EXPECT_EQ(command.typed, QStringList{QStringLiteral("Picked")});
  EXPECT_TRUE(m_harness.Document().IsFontLoaded(QStringLiteral("PICKED")));
  EXPECT_EQ(GetSettingValues()->FontPath, fonts);

  name = QStringLiteral("<Browse...>");
  files.QueueCancel();
  EXPECT_EQ(command.BrowseFont(name), 0);
  // The one entry is from the successful browse; the cancelled one added nothing.
  EXPECT_EQ(command.typed.size(), 1);
}

}  // namespace pick_list_contents_test
