// "/LLT" on the program harness: the dialog in the linetype folder, a chosen
// list loaded and remembered, refused paths reported and written nowhere.
#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "controls/FileDialogService.h"
#include "drawing/ui/LoadLinetypeCommand.h"
#include "platform/Folders.h"
#include "platform/MessageBoxService.h"
#include "util/RegistryValues.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace load_linetype_command_test {

class LoadLinetypeCommandTest : public testing::Test {
protected:
  LoadLinetypeCommandTest() : m_fileScope(m_files), m_boxScope(m_boxes) {
    m_folder = GetConfiguration()->GetLinetypesFolder();
    QDir().mkpath(m_folder);
    m_harness.Set(&CConfiguration::LinetypeFile, QStringLiteral("/nowhere/Old.lst"));
  }
  QString StoredPath() const {
    return ReadRegString(QStringLiteral("Startup"), QStringLiteral("LinetypeFile"), QStringLiteral("unset"));
  }
  // A copy of the shipped list under a name of its own.
  QString MakeList(const QString& name) const {
    const QString path = m_folder + name;
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(tv::ProgramFolder() + QStringLiteral("Linetypes/Linetypes.lst"), path));
    return path;
  }

  ProgramHarness m_harness;
  ScriptedFileDialogService m_files;
  tv::ScriptedMessageBoxService m_boxes;
  QString m_folder;

private:
  FileDialogServiceScope m_fileScope;
  tv::MessageBoxServiceScope m_boxScope;
};

TEST_F(LoadLinetypeCommandTest, DialogOpensInTheLinetypeFolderAndCancelChangesNothing) {
  const QString stored = StoredPath();
  m_files.QueueCancel();
  m_harness.TypeCommand(QStringLiteral("/LLT"));
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  ASSERT_EQ(m_files.Requests().size(), 1u);
  EXPECT_EQ(m_files.Requests().front().initialFolder, m_folder);
  EXPECT_EQ(m_files.Requests().front().defaultExtension, QStringLiteral("lst"));
  EXPECT_EQ(GetConfiguration()->LinetypeFile, QStringLiteral("/nowhere/Old.lst"));
  EXPECT_EQ(StoredPath(), stored);
  EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(LoadLinetypeCommandTest, ChosenListIsLoadedAndRemembered) {
  const QString list = MakeList(QStringLiteral("Mine.lst"));
  m_files.QueueAnswer(list);
  m_harness.TypeCommand(QStringLiteral("/LLT"));
  EXPECT_EQ(GetConfiguration()->LinetypeFile, list);
  EXPECT_EQ(StoredPath(), list);
  // A bare name, as a macro gives it, lives in the linetype folder.
  const QString other = MakeList(QStringLiteral("Other.lst"));
  EXPECT_TRUE(CLoadLineTypeCommand::LoadLinetypeList(QStringLiteral("Other.lst")));
  EXPECT_EQ(GetConfiguration()->LinetypeFile, other);
}

// A missing file or the hatch list: reported, and neither the setting nor the
// registry value changes, so the next start loads what it loaded before.
TEST_F(LoadLinetypeCommandTest, RefusedPathsAreReportedAndWrittenNowhere) {
  const QString stored = StoredPath();
  const QString hatches = m_folder + QStringLiteral("hatches.lst");
  QFile hatchFile(hatches);
  ASSERT_TRUE(hatchFile.open(QIODevice::WriteOnly));
  hatchFile.close();
  for (const QString& path : {m_folder + QStringLiteral("Missing.lst"), hatches}) {
    SCOPED_TRACE(path.toStdString());
    m_boxes.ClearShown();
    m_files.QueueAnswer(path);
    m_harness.TypeCommand(QStringLiteral("/LLT"));
    EXPECT_EQ(GetConfiguration()->LinetypeFile, QStringLiteral("/nowhere/Old.lst"));
    EXPECT_EQ(StoredPath(), stored);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown().front().text, QStringLiteral("Cannot find linetype file: %1").arg(path));
  }
}

}  // namespace load_linetype_command_test
