// The utility commands: ".REMAPP" starts its program or says it is missing,
// "LF" posts the font commands, "/FEO"
// reports placements without definitions, "/CLOUD" reads the test point
// file in one undo level.
#include "settings/commands/UtilityCommands.h"

#include "support/ProgramHarness.h"
#include "support/QStringPrinter.h"

#include "commands/CCommandProcessor.h"
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "controls/TextReport.h"
#include "drawing/CUndoManager.h"
#include "entities/CPointObject.h"
#include "entities/CLine.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "util/CommandIds.h"
#include "util/ShellPrograms.h"
#include "util/UtilServices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace utility_commands_test {

// Tests the utility commands by replacing what they reach outside the program: a launcher that
// records program starts and a message box service that collects texts. The fixture installs both
// before each test and offers a temporary folder for the files that the settings point to.
// Commands are started by menu id, and their effect is read from boxes, delayed commands, the text
// report or the document. The parser for the point file is also tested alone, without a fixture.
class StartRecorder : public CShellLauncher {
public:
  bool OpenUrl(const QUrl&) override { return false; }
  bool StartProgram(const QString& program, const QStringList& arguments) override {
    started.append(program);
    startedArguments.append(arguments);
    return starts;
  }
  QStringList started;
  QList<QStringList> startedArguments;
  bool starts = true;
};

class UtilityCommandsTest : public testing::Test {
protected:
  UtilityCommandsTest() : m_boxScope(m_boxes), m_launcherScope(m_launcher) {}

  // Returns the full path for use as a setting. The open is checked with EXPECT because ASSERT
  // cannot be used in a function that returns a value.
  QString WriteFile(const QString& name, const QByteArray& bytes) {
    const QString path = m_dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  QStringList BoxTexts() const {
    QStringList texts;
    for (const auto& shown : m_boxes.Shown())
      texts.append(shown.text);
    return texts;
  }

  QTemporaryDir m_dir;
  tv::ScriptedMessageBoxService m_boxes;
  // Each scope follows the object it refers to, since members are built in this order and
  // destroyed in reverse.
  tv::MessageBoxServiceScope m_boxScope;
  StartRecorder m_launcher;
  ShellLauncherScope m_launcherScope;
  ProgramHarness m_h;
};

TEST_F(UtilityCommandsTest, RemoteUtilityStartsItsProgramOrSaysItIsMissing) {
  // The spaces and the semicolon would break the name apart if it ever went through a shell or
  // were split into arguments.
  const QString program = WriteFile(QStringLiteral("remote tool;rm -rf"), "#!/bin/sh\n");
  const QString missing = m_dir.filePath(QStringLiteral("gone"));
  // With an empty setting the command looks for this file in the data folder, and its path then
  // appears in the message.
  const QString fallback = GetConfiguration()->GetDataFolder() + QStringLiteral("Utilities/ZNW-Remote.exe");
  struct Case {
    const char* name;
    QString setting;
    bool starts;
    QString started;  // empty: nothing started
    QString message;  // empty: no message
  };
  // A missing file is reported without a start being tried. A file that exists is started, and a
  // refused start gets a different message from a missing file.
  const Case cases[] = {
      {"empty setting, no program in the data folder", QString(), true, QString(),
       fallback + QStringLiteral(" not found.")},
      {"missing program", missing, true, QString(), missing + QStringLiteral(" not found.")},
      {"program found", program, true, program, QString()},
      {"program that does not start", program, false, program, program + QStringLiteral(" could not be started.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_h.Set(&Settings::RemoteUtilityFile, c.setting);
    m_launcher.started.clear();
    m_launcher.starts = c.starts;
    m_boxes.ClearShown();
    m_h.SendMenuId(CommandIds::kDotREMAPP);
    EXPECT_EQ(m_launcher.started, c.started.isEmpty() ? QStringList() : QStringList{c.started});
    if (!c.started.isEmpty()) {
      // The argument lists are not cleared between cases, so the last one is read, and only when
      // this case started something.
      EXPECT_EQ(m_launcher.startedArguments.last(), QStringList()) << "the path is no command line";
    }
    EXPECT_EQ(BoxTexts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    EXPECT_EQ(m_h.Processor().GetCurrentCommand(), nullptr);
  }
}

TEST_F(UtilityCommandsTest, FontCommandsPostTheirCommandOnTheirLetter) {
  struct Case {
    const char* typed;
    int id;
    int delay;
  };
  // The lower-case "s" shows that the letter's case does not matter. The delays differ by command,
  // so each is compared together with its id.
  const Case cases[] = {
      {"L", int(CommandIds::kDotLOADFONT), 150},
      {"s", int(CommandIds::kDotSAVEFONT), 150},
      {"W", int(CommandIds::kWT), 50},
  };
  size_t posted = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    m_h.SendMenuId(CommandIds::kLF);
    ASSERT_EQ(m_h.Processor().GetCurrentCommandId(), CommandIds::kLF);
    m_h.Type(QString::fromLatin1(c.typed));
    EXPECT_EQ(m_h.Processor().GetCurrentCommand(), nullptr) << "the font command ends first";
    // The harness keeps all posted commands, so the list must grow by exactly one per case.
    ASSERT_EQ(m_h.DelayedCommands().size(), ++posted);
    EXPECT_EQ(m_h.DelayedCommands().back(), std::make_pair(c.id, c.delay));
  }
  // Another letter goes to the command line; the command waits on.
  m_h.SendMenuId(CommandIds::kLF);
  m_h.Type(QStringLiteral("X"));
  EXPECT_EQ(m_h.Processor().GetCurrentCommandId(), CommandIds::kLF);
  EXPECT_EQ(m_h.DelayedCommands().size(), posted);
  // The unknown letter left the command running, and Escape ends it without posting anything.
  m_h.PressEscape();
  EXPECT_EQ(m_h.Processor().GetCurrentCommand(), nullptr);
}

TEST_F(UtilityCommandsTest, MissingDefinitionsAreListedOnceAndCountedByPlacement) {
  // Starts switched off, so the command turning it on can be seen.
  m_h.Set(&Settings::ReferencePoints, 0);
  auto defined = std::make_unique<CComponentDefinition>(QStringLiteral("TREE"));
  defined->AddObject(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 1)), true);
  ASSERT_EQ(m_h.Document().AddComponentDefinition(defined), 0);
  // Gives back a plain pointer, taken before the move because the placement is empty afterwards.
  // The document's list owns the object, so the pointer is only borrowed.
  auto place = [this](const char* name, double x) {
    auto placement =
        std::make_unique<CComponentPlace>(QString::fromLatin1(name), 0, CFSize(1, 1), 0.0, CFPoint(x, 1));
    CDrawObject* object = placement.get();
    m_h.Objects().Add(std::move(placement));
    return object;
  };
  place("TREE", 1);
  m_h.SendMenuId(CommandIds::kSlashFEO);
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("No missing Component Definitions detected.")});
  EXPECT_EQ(GetSettingValues()->ReferencePoints, 0) << "nothing found, nothing switched";
  // Without missing definitions there is just the box, and no report window opens.
  EXPECT_EQ(OpenTextReport(), nullptr);

  // DOOR and door count as one name but as two placements. With WINDOW that makes two names listed
  // and three placements found; the erased GONE is in neither.
  place("DOOR", 2);
  place("door", 3);
  place("WINDOW", 4);
  place("GONE", 5)->SetEraseLevel(kEraseErased);
  m_boxes.ClearShown();
  m_h.SendMenuId(CommandIds::kSlashFEO);
  EXPECT_TRUE(BoxTexts().isEmpty());
  EXPECT_EQ(GetSettingValues()->ReferencePoints, 1);
  // The list holds the placements themselves, so it has three entries although the report names
  // only two definitions.
  EXPECT_EQ(GetMacroProcessor().GetEntityList().size(), 3u);
  ASSERT_NE(OpenTextReport(), nullptr);
  EXPECT_EQ(OpenTextReport()->m_title, QStringLiteral("Missing Component Definitions"));
  EXPECT_EQ(OpenTextReport()->m_text,
            QStringLiteral("\r\nComponent Placements with missing definitions will be\r\nstored in the Last "
                           "selection list.\r\n\r\n\r\nThe following Definition Names are referenced but NOT "
                           "found in the drawing:\r\nDOOR\r\nWINDOW\r\n\r\n  *** Warning, DK will removed CPs "
                           "(3 found) with missing definitions."));
  // The report and the entity lists are shared by the process and would otherwise still be there
  // for the next test.
  CloseTextReport();
  GetMacroProcessor().ClearEntityLists();
}

TEST(CloudLineTest, SevenPiecesMakeAPointFewerOrBadNumbersNone) {
  struct Case {
    const char* line;
    bool point;
    double x, y, z;
    unsigned color;
  };
  // A line needs three coordinates, one ignored piece and three colour numbers; pieces after the
  // seventh are ignored. Coordinates are multiplied by 12, so 1.5, -2 and 0.25 give 18, -24 and 3.
  // Colours keep their low 8 bits: 300 becomes 44, 256 becomes 0 and -1 becomes 255. The 1e999 is
  // refused because it does not fit a double.
  const Case cases[] = {
      {"1 2 3 x 255 0 0", true, 12, 24, 36, RGB(255, 0, 0)},
      {"  1.5\t-2   0.25  note 1 2 3 extra", true, 18, -24, 3, RGB(1, 2, 3)},
      {"1 2 3 x 300 256 -1", true, 12, 24, 36, RGB(44, 0, 255)},  // the low 8 bits
      {"1 2 3 x 255 0", false, 0, 0, 0, 0},                       // six pieces
      {"", false, 0, 0, 0, 0},
      {"a 2 3 x 1 2 3", false, 0, 0, 0, 0},
      {"1 2 3 x red 2 3", false, 0, 0, 0, 0},
      {"1e999 2 3 x 1 2 3", false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    CloudPoint point;
    ASSERT_EQ(ParseCloudLine(QString::fromLatin1(c.line), point), c.point);
    // A refused line gives no promise about the point's contents, so they are not compared.
    if (!c.point)
      continue;
    EXPECT_EQ(point.x, c.x);
    EXPECT_EQ(point.y, c.y);
    EXPECT_EQ(point.z, c.z);
    EXPECT_EQ(point.color, c.color);
  }
}

TEST_F(UtilityCommandsTest, CloudAddsThePointsInOneUndoLevelAndMarksTheDrawing) {
  // Mixes both kinds of line ending. The second and third lines have six pieces each and are
  // skipped without a message, which leaves two points.
  const QString path = WriteFile(QStringLiteral("cloud.txt"),
                                 "1 2 3 a 255 0 0\r\n4 5 6 b 0 255\r\nnot a point at all here\n7 8 9 c 0 0 255\n");
  m_h.Set(&Settings::TestPointFile, path);
  // With this on, new objects would normally take their layer's colour, so the command has to turn
  // it off while adding and restore it afterwards.
  m_h.Set(&Settings::ByLayerColor, 1);
  ASSERT_FALSE(m_h.IsModified());
  m_h.SendMenuId(CommandIds::kSlashCLOUD);
  EXPECT_TRUE(BoxTexts().isEmpty());
  ASSERT_EQ(m_h.ObjectCount(), 2);
  auto* first = dynamic_cast<CPointObject*>(m_h.Objects()[0]);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetLayer(), 10);
  EXPECT_EQ(first->GetColor(), RGB(255, 0, 0));
  EXPECT_FALSE(first->IsColorByLayer()) << "the file's colour stands";
  EXPECT_EQ(GetSettingValues()->ByLayerColor, 1) << "the switch is put back";
  EXPECT_TRUE(m_h.IsModified());
  ASSERT_TRUE(m_h.Document().UndoLastLevel(false));
  // Undone objects stay in the list marked as erased, so the live ones are counted instead of
  // using the list's size.
  int live = 0;
  for (int i = 0; i < m_h.ObjectCount(); ++i)
    live += m_h.Objects()[i]->IsErased() ? 0 : 1;
  EXPECT_EQ(live, 0) << "one undo takes every point back";
}

TEST_F(UtilityCommandsTest, CloudWithoutItsFileSaysSoAndAddsNothing) {
  const QString missing = m_dir.filePath(QStringLiteral("none.txt"));
  // An empty setting has no path to show, so the message names the setting instead.
  for (const QString& setting : {missing, QString()}) {
    SCOPED_TRACE(setting.toStdString());
    m_h.Set(&Settings::TestPointFile, setting);
    m_boxes.ClearShown();
    m_h.SendMenuId(CommandIds::kSlashCLOUD);
    EXPECT_EQ(BoxTexts(), QStringList{(setting.isEmpty() ? QStringLiteral("TestPointFile") : setting) +
                                      QStringLiteral(" not found.")});
    EXPECT_EQ(m_h.ObjectCount(), 0);
    // A failed read must not mark the drawing as changed, or the user would be asked to save for
    // nothing.
    EXPECT_FALSE(m_h.IsModified());
  }
}

}  // namespace utility_commands_test
