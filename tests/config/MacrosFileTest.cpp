// Button and key macro lookups over the key tables, and the key-assignment
// file "Macros.fil": what is written reads back the same, and a damaged,
// unreadable or unwritable file is told of and changes nothing.
#include "config/CConfiguration.h"
#include "config/ConfigServices.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Assigns macros by key name and looks them up again, directly with GetButtonMacro or after a trip
// through WriteMacrosFile and ReadMacrosFile. The fixture points the data folder at a temporary
// one and installs a service that collects messages, so a test can count what a failure reports.
// State passes from a read to a later write: once the configuration's own file could not be read,
// writing is refused until a good read. The tests with several cases therefore reset tables, flags
// or messages for each one.
class RecordingServices : public ConfigServices {
public:
  void ShowSettingsMessage(const QString& text) override { messages << text; }
  QStringList messages;
};

class MacrosFileTest : public ::testing::Test {
protected:
  // SetConfigServices hands back the services installed before, which the destructor restores. The
  // slash is added because the folder serves as a plain prefix of file names.
  MacrosFileTest() {
    m_config.SetDefaultKeyMacros();
    m_config.DataFolder = m_dir.path() + QLatin1Char('/');
    m_previous = SetConfigServices(&m_services);
  }
  ~MacrosFileTest() override { SetConfigServices(m_previous); }

  // ASSERT_TRUE returns only from this helper, so after a failed open the calling test goes on.
  // WriteOnly drops the old contents, and the QFile destructor closes the file before the caller
  // reads it.
  void WriteFile(const QByteArray& bytes) {
    QFile file(m_config.MacrosFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QByteArray FileBytes() {
    QFile file(m_config.MacrosFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir m_dir;
  CConfiguration m_config;
  RecordingServices m_services;

private:
  ConfigServices* m_previous = nullptr;
};

// Virtual-key numbers: F5 lies four after F1, 112 + 4 = 116.
constexpr int kF1 = 112;
constexpr int kF5 = 116;

TEST_F(MacrosFileTest, KeysAndButtonsFindTheirMacroInTheTableOfTheirModifiers) {
  struct Case {
    const char* assigned;  // the key name the macro is assigned to
    bool shift, ctrl, alt;
    int number;
    bool keyboard;
    bool found;
  };
  // Names are taken in any letter case, with or without spaces and plus signs. The number alone
  // does not decide: button 5 and key 116 are different entries.
  const Case cases[] = {
      {"F5", false, false, false, kF5, true, true},
      {"Shift + F5", true, false, false, kF5, true, true},
      {"ctrl shift f5", true, true, false, kF5, true, true},
      {"shiftaltf5", true, false, true, kF5, true, true},
      {"CTRL+F5", false, true, false, kF5, true, true},
      {"alt f5", false, false, true, kF5, true, true},
      {"ctrlq", false, true, false, 'Q', true, true},
      {"altq", false, false, true, 'Q', true, true},
      {"b1", false, false, false, 1, false, true},
      {"ctrlb3", false, true, false, 3, false, true},
      {"shiftaltb16", true, false, true, 16, false, true},
      {"b19", false, false, false, 19, false, true},
      // The same key in another table, and combinations without a table.
      {"ctrlf5", true, false, false, kF5, true, false},
      {"f5", false, false, false, 5, false, false},
      {"b5", false, false, false, kF5, true, false},
      {"ctrlq", false, true, true, 'Q', true, false},
      {"altq", true, false, true, 'Q', true, false},
      {"f5", true, true, true, kF5, true, false},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.assigned);
    m_config.SetDefaultKeyMacros();
    // Shipped defaults could answer a lookup that should find nothing: F5 ships with ZP, which
    // would be found for key 116 after "b5" is assigned.
    for (QStringList* table : {&m_config.FunctionKeyMacros, &m_config.ModifierKeyMacros[0], &m_config.ModifierKeyMacros[1]})
      table->fill(QString());
    ASSERT_TRUE(m_config.AssignMacroKey(QString::fromLatin1(item.assigned), QStringLiteral("LI,0,0")));
    EXPECT_EQ(m_config.GetButtonMacro(item.shift, item.ctrl, item.alt, item.number, item.keyboard),
              item.found ? QStringLiteral("LI,0,0") : QString());
  }
  // Buttons outside the tables have no macro.
  EXPECT_TRUE(m_config.GetButtonMacro(false, false, false, 0, false).isEmpty());
  EXPECT_TRUE(m_config.GetButtonMacro(false, false, false, 20, false).isEmpty());
}

TEST_F(MacrosFileTest, ShippedButtonDefaultsAndTheHelpKeyAndSwappedButtons) {
  // Entry 14 of the plain table is button 3, entry 12 of Shift+Ctrl button 1.
  EXPECT_EQ(m_config.GetButtonMacro(false, false, false, 3, false), QStringLiteral("NP"));
  // In both tables the entry is the button number plus 11: 3 + 11 = 14 and 1 + 11 = 12.
  EXPECT_EQ(m_config.GetButtonMacro(true, true, false, 1, false), QStringLiteral("NP"));
  EXPECT_TRUE(m_config.GetButtonMacro(false, false, false, 2, false).isEmpty());

  // F1 kept for help gives its built-in text whatever is assigned.
  m_config.FunctionKeyMacros[0] = QStringLiteral("ZA");
  // The stored ZA is only hidden: it stays in the table and shows again once ReserveF1Help is off.
  EXPECT_EQ(m_config.GetButtonMacro(false, false, false, kF1, true), QStringLiteral("HE"));
  EXPECT_EQ(m_config.GetButtonMacro(false, false, false, kF1, true, true), QStringLiteral("; /* Reserved for Help */"));
  m_config.ReserveF1Help = false;
  EXPECT_EQ(m_config.GetButtonMacro(false, false, false, kF1, true), QStringLiteral("ZA"));

  struct Swap {
    bool on;
    int middle, right;
  };
  for (const Swap& s : {Swap{false, 2, 3}, Swap{true, 3, 2}}) {
    m_config.SwapB2B3 = s.on;
    EXPECT_EQ(m_config.MouseButtonMacroNumber(1), 1);
    EXPECT_EQ(m_config.MouseButtonMacroNumber(2), s.middle);
    EXPECT_EQ(m_config.MouseButtonMacroNumber(3), s.right);
    EXPECT_EQ(m_config.MouseButtonMacroNumber(4), 4);
  }
  // The swap changes the number looked up, not the tables: button 3 becomes 2 and finds the ZW
  // just assigned to b2, while button 2 becomes 3 and finds the shipped NP. A lookup without
  // MouseButtonMacroNumber ignores the swap.
  m_config.SwapB2B3 = true;
  m_config.AssignMacroKey(QStringLiteral("b2"), QStringLiteral("ZW"));
  EXPECT_EQ(m_config.GetButtonMacro(false, false, false, m_config.MouseButtonMacroNumber(3), false), QStringLiteral("ZW"));
  EXPECT_EQ(m_config.GetButtonMacro(false, false, false, m_config.MouseButtonMacroNumber(2), false), QStringLiteral("NP"));
}

TEST_F(MacrosFileTest, AssigningKnowsTheFilesNamesOnly) {
  EXPECT_TRUE(m_config.AssignMacroKey(QStringLiteral("wina"), QStringLiteral("ZA")));
  EXPECT_EQ(m_config.WinKeyMacros[0], QStringLiteral("ZA"));
  // A slot the desktop keeps for itself is not assigned.
  EXPECT_FALSE(m_config.AssignMacroKey(QStringLiteral("wine"), QStringLiteral("ZA")));
  EXPECT_TRUE(m_config.WinKeyMacros[4].startsWith(QStringLiteral("; /* Reserved")));
  EXPECT_TRUE(m_config.AssignMacroKey(QStringLiteral("custom3"), QStringLiteral("<Door>CP,door.zqc")));
  EXPECT_EQ(m_config.CustomCommandName(3), QStringLiteral("Door"));
  // Grave-key names are stored but report false.
  EXPECT_FALSE(m_config.AssignMacroKey(QStringLiteral("GraveKeyMacro_ZZ"), QStringLiteral("Zoom,ZW")));
  // A false result therefore does not prove that nothing was stored.
  EXPECT_EQ(m_config.GraveKeyMacroZZ, QStringLiteral("Zoom,ZW"));
  // Most of these lie just outside a range or name a combination without a table: function keys
  // end at 12, buttons run from 1 to 19, and neither Shift nor Ctrl+Alt has letters. The last one
  // is an option, not a key.
  for (const char* unknown : {"f13", "b0", "b20", "shiftq", "ctrlaltq", "custom200", "win", "", "reservef1help"})
    EXPECT_FALSE(m_config.AssignMacroKey(QString::fromLatin1(unknown), QStringLiteral("ZA"))) << unknown;
}

TEST_F(MacrosFileTest, WrittenAssignmentsReadBackIntoFreshDefaults) {
  m_config.AssignMacroKey(QStringLiteral("Shift + F5"), QStringLiteral("LI,0,0,1,1"));
  m_config.AssignMacroKey(QStringLiteral("f2"), QString());  // a default emptied
  // The value itself holds an equals sign and an escaped semicolon. Both must survive, so a line
  // may be split at its first equals sign only.
  m_config.AssignMacroKey(QStringLiteral("ctrl b16"), QStringLiteral("TX,a=b\\;c"));
  // A line break cannot stand inside a one-line assignment. It is written as a semicolon and does
  // not come back as a line break.
  m_config.AssignMacroKey(QStringLiteral("altz"), QStringLiteral("ZA\nZW"));
  m_config.AssignMacroKey(QStringLiteral("win7"), QStringLiteral("CI"));
  m_config.AssignMacroKey(QStringLiteral("custom199"), QStringLiteral("<Door>CP,door.zqc;Place a door"));
  m_config.AssignMacroKey(QStringLiteral("gravekeymacro"), QStringLiteral("Lines,LI"));
  // Unlike the other names here, gravekey adds to a list: the second assignment does not replace
  // the first, and their order is kept.
  m_config.AssignMacroKey(QStringLiteral("gravekey"), QStringLiteral("One,ZA"));
  m_config.AssignMacroKey(QStringLiteral("gravekey"), QStringLiteral("Two,ZW"));
  m_config.SwapB2B3 = true;
  m_config.ReserveF1Help = false;
  ASSERT_TRUE(m_config.WriteMacrosFile());
  EXPECT_FALSE(m_config.MacrosFileError);

  const QString text = QString::fromUtf8(FileBytes());
  // Only what differs from the defaults is written, so an emptied default needs its own line:
  // without "f2=" a read would bring SG back.
  EXPECT_TRUE(text.contains(QStringLiteral("\nf2=\n")));
  EXPECT_FALSE(text.contains(QStringLiteral("\nf3="))) << "a default was written";
  EXPECT_TRUE(text.contains(QStringLiteral("\naltz=ZA;ZW\n")));

  CConfiguration read;
  read.SetDefaultKeyMacros();
  // Reading starts again from the defaults, so this entry must be gone afterwards; the table
  // comparison below would show it.
  read.FunctionKeyMacros[8] = QStringLiteral("left from before");
  ASSERT_TRUE(read.ReadMacrosFile(m_config.MacrosFilePath())) << m_services.messages.join(QLatin1Char('\n')).toStdString();
  // Entry 25 is z, counted from a = 0. The writer's copy still holds the line break, so it is
  // changed to the form the file gives.
  m_config.ModifierKeyMacros[6][25] = QStringLiteral("ZA;ZW");
  EXPECT_EQ(read.FunctionKeyMacros, m_config.FunctionKeyMacros);
  for (size_t t = 0; t < m_config.ModifierKeyMacros.size(); ++t)
    EXPECT_EQ(read.ModifierKeyMacros[t], m_config.ModifierKeyMacros[t]) << "table " << t;
  EXPECT_EQ(read.WinKeyMacros, m_config.WinKeyMacros);
  EXPECT_EQ(read.CustomCommands, m_config.CustomCommands);
  EXPECT_EQ(read.GraveKeyMacro, QStringLiteral("Lines,LI"));
  EXPECT_EQ(read.GraveKeyList, (QStringList{QStringLiteral("One,ZA"), QStringLiteral("Two,ZW")}));
  EXPECT_TRUE(read.SwapB2B3);
  EXPECT_FALSE(read.ReserveF1Help);
  EXPECT_TRUE(m_services.messages.isEmpty());

  // The options alone.
  CConfiguration options;
  options.SetDefaultKeyMacros();
  options.DataFolder = m_config.DataFolder;
  options.LoadMacroOptions();
  EXPECT_TRUE(options.SwapB2B3);
  EXPECT_TRUE(options.ModifierKeyMacros[0][4].isEmpty()) << "the options read took an assignment";

  // No file: the shipped defaults, no message.
  QFile::remove(m_config.MacrosFilePath());
  // A missing file counts as success, and what the earlier read took gives way to the defaults: f2
  // is SG again and the grave list is empty.
  ASSERT_TRUE(read.ReadMacrosFile(m_config.MacrosFilePath()));
  EXPECT_EQ(read.FunctionKeyMacros[1], QStringLiteral("SG"));
  EXPECT_TRUE(read.GraveKeyList.isEmpty());
  EXPECT_TRUE(m_services.messages.isEmpty());
}

TEST_F(MacrosFileTest, ADamagedFileIsToldOfKeepsTheMacrosAndIsNotWrittenOver) {
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* told;
  };
  QByteArray manyGrave;
  // The loop includes kGraveKeyCount itself, so it makes 101 lines, one over the limit of 100.
  for (int i = 0; i <= CConfiguration::kGraveKeyCount; ++i)
    manyGrave += "gravekey=G" + QByteArray::number(i) + ",ZA\n";
  // A good f5 line before the bad part shows that a file is taken whole or not at all. The length
  // 9 is given because the bytes include a zero, where the constructor would otherwise stop.
  const Case cases[] = {
      {"no equals sign", "f5=LI\nthis is no assignment\n", "Line 2 of"},
      {"unknown key", "f5=LI\nf13=ZA\n", "names no key: f13=ZA"},
      {"option not 0 or 1", "swapb2b3=yes\n", "must be 0 or 1"},
      {"not text", QByteArray("f5=LI\n\0\xff\xfe", 9), "is not a text file"},
      {"too many grave keys", manyGrave, "more than 100 grave-key macros"},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    m_services.messages.clear();
    m_config.SetDefaultKeyMacros();
    // The flags outlast a failed read and would carry one case into the next.
    m_config.MacrosFileError = false;
    m_config.MacrosFileUnread = false;
    m_config.AssignMacroKey(QStringLiteral("f6"), QStringLiteral("kept"));
    WriteFile(item.bytes);
    EXPECT_FALSE(m_config.ReadMacrosFile(m_config.MacrosFilePath()));
    EXPECT_TRUE(m_config.MacrosFileError);
    ASSERT_EQ(m_services.messages.size(), 1);
    EXPECT_TRUE(m_services.messages[0].contains(QString::fromLatin1(item.told))) << m_services.messages[0].toStdString();
    EXPECT_EQ(m_config.FunctionKeyMacros[4], QStringLiteral("ZP")) << "the file's f5 was taken";
    EXPECT_EQ(m_config.FunctionKeyMacros[5], QStringLiteral("kept"));
    EXPECT_FALSE(m_config.SwapB2B3);
    EXPECT_TRUE(m_config.GraveKeyList.isEmpty());

    // The user's file stays as it is, even when a key is assigned now.
    m_config.AssignMacroKey(QStringLiteral("f7"), QStringLiteral("ZW"));
    // Writing now would replace a file whose contents were never taken over, so WriteMacrosFile
    // refuses and tells of it, which makes the second message.
    EXPECT_FALSE(m_config.WriteMacrosFile());
    EXPECT_EQ(FileBytes(), item.bytes);
    EXPECT_EQ(m_services.messages.size(), 2);
  }
  // Another file that cannot be read does not keep the own one from being written.
  WriteFile("f5=LI\n");
  ASSERT_TRUE(m_config.ReadMacrosFile(m_config.MacrosFilePath()));
  const QString other = m_dir.filePath(QStringLiteral("Other.fil"));
  QFile otherFile(other);
  ASSERT_TRUE(otherFile.open(QIODevice::WriteOnly));
  otherFile.write("swapb2b3=2\n");
  otherFile.close();
  // Both reads fail because 2 is neither 0 nor 1, but only a failed read of the configuration's
  // own file may block writing.
  EXPECT_FALSE(m_config.ReadMacroOptions(other));
  EXPECT_FALSE(m_config.ReadMacrosFile(other));
  EXPECT_TRUE(m_config.WriteMacrosFile());

  // Once mended, it reads and writes again.
  WriteFile("f5=LI\n");
  EXPECT_TRUE(m_config.ReadMacrosFile(m_config.MacrosFilePath()));
  EXPECT_FALSE(m_config.MacrosFileError);
  EXPECT_EQ(m_config.FunctionKeyMacros[4], QStringLiteral("LI"));
  EXPECT_TRUE(m_config.WriteMacrosFile());
}

TEST_F(MacrosFileTest, AFileThatCannotBeReadOrWrittenSetsTheErrorFlag) {
  // A folder where the file should be can be neither read nor replaced.
  ASSERT_TRUE(QDir().mkpath(m_config.MacrosFilePath()));
  m_config.AssignMacroKey(QStringLiteral("f6"), QStringLiteral("kept"));
  // The folder counts as an unreadable file, not as a missing one, which would have given true.
  EXPECT_FALSE(m_config.ReadMacrosFile(m_config.MacrosFilePath()));
  EXPECT_TRUE(m_config.MacrosFileError);
  EXPECT_EQ(m_config.FunctionKeyMacros[5], QStringLiteral("kept"));
  ASSERT_EQ(m_services.messages.size(), 1);

  // Writing into a folder that does not exist fails and says so.
  m_config.MacrosFileUnread = false;
  // Both flags are put back first, so that the failed read above cannot be what stops the write or
  // sets the error.
  m_config.MacrosFileError = false;
  m_config.DataFolder = m_dir.path() + QStringLiteral("/missing/");
  EXPECT_FALSE(m_config.WriteMacrosFile());
  EXPECT_TRUE(m_config.MacrosFileError);
  ASSERT_EQ(m_services.messages.size(), 2);
  EXPECT_TRUE(m_services.messages[1].startsWith(QStringLiteral("The key macros could not be saved to")));
  EXPECT_FALSE(QFile::exists(m_config.MacrosFilePath()));
}

}  // namespace
