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

class RecordingServices : public ConfigServices {
public:
  void ShowSettingsMessage(const QString& text) override { messages << text; }
  QStringList messages;
};

class MacrosFileTest : public ::testing::Test {
protected:
  MacrosFileTest() {
    c.SetDefaultKeyMacros();
    c.DataFolder = dir.path() + QLatin1Char('/');
    m_previous = SetConfigServices(&services);
  }
  ~MacrosFileTest() override { SetConfigServices(m_previous); }

  void WriteFile(const QByteArray& bytes) {
    QFile file(c.MacrosFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QByteArray FileBytes() {
    QFile file(c.MacrosFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir dir;
  CConfiguration c;
  RecordingServices services;

private:
  ConfigServices* m_previous = nullptr;
};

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
    c.SetDefaultKeyMacros();
    for (QStringList* table : {&c.FunctionKeyMacros, &c.ModifierKeyMacros[0], &c.ModifierKeyMacros[1]})
      table->fill(QString());
    ASSERT_TRUE(c.AssignMacroKey(QString::fromLatin1(item.assigned), QStringLiteral("LI,0,0")));
    EXPECT_EQ(c.GetButtonMacro(item.shift, item.ctrl, item.alt, item.number, item.keyboard),
              item.found ? QStringLiteral("LI,0,0") : QString());
  }
  // Buttons outside the tables have no macro.
  EXPECT_TRUE(c.GetButtonMacro(false, false, false, 0, false).isEmpty());
  EXPECT_TRUE(c.GetButtonMacro(false, false, false, 20, false).isEmpty());
}

TEST_F(MacrosFileTest, ShippedButtonDefaultsAndTheHelpKeyAndSwappedButtons) {
  // Entry 14 of the plain table is button 3, entry 12 of Shift+Ctrl button 1.
  EXPECT_EQ(c.GetButtonMacro(false, false, false, 3, false), QStringLiteral("NP"));
  EXPECT_EQ(c.GetButtonMacro(true, true, false, 1, false), QStringLiteral("NP"));
  EXPECT_TRUE(c.GetButtonMacro(false, false, false, 2, false).isEmpty());

  // F1 kept for help gives its built-in text whatever is assigned.
  c.FunctionKeyMacros[0] = QStringLiteral("ZA");
  EXPECT_EQ(c.GetButtonMacro(false, false, false, kF1, true), QStringLiteral("HE"));
  EXPECT_EQ(c.GetButtonMacro(false, false, false, kF1, true, true), QStringLiteral("; /* Reserved for Help */"));
  c.ReserveF1Help = false;
  EXPECT_EQ(c.GetButtonMacro(false, false, false, kF1, true), QStringLiteral("ZA"));

  struct Swap {
    bool on;
    int middle, right;
  };
  for (const Swap& s : {Swap{false, 2, 3}, Swap{true, 3, 2}}) {
    c.SwapB2B3 = s.on;
    EXPECT_EQ(c.MouseButtonMacroNumber(1), 1);
    EXPECT_EQ(c.MouseButtonMacroNumber(2), s.middle);
    EXPECT_EQ(c.MouseButtonMacroNumber(3), s.right);
    EXPECT_EQ(c.MouseButtonMacroNumber(4), 4);
  }
  c.SwapB2B3 = true;
  c.AssignMacroKey(QStringLiteral("b2"), QStringLiteral("ZW"));
  EXPECT_EQ(c.GetButtonMacro(false, false, false, c.MouseButtonMacroNumber(3), false), QStringLiteral("ZW"));
  EXPECT_EQ(c.GetButtonMacro(false, false, false, c.MouseButtonMacroNumber(2), false), QStringLiteral("NP"));
}

TEST_F(MacrosFileTest, AssigningKnowsTheFilesNamesOnly) {
  EXPECT_TRUE(c.AssignMacroKey(QStringLiteral("wina"), QStringLiteral("ZA")));
  EXPECT_EQ(c.WinKeyMacros[0], QStringLiteral("ZA"));
  // A slot the desktop keeps for itself is not assigned.
  EXPECT_FALSE(c.AssignMacroKey(QStringLiteral("wine"), QStringLiteral("ZA")));
  EXPECT_TRUE(c.WinKeyMacros[4].startsWith(QStringLiteral("; /* Reserved")));
  EXPECT_TRUE(c.AssignMacroKey(QStringLiteral("custom3"), QStringLiteral("<Door>CP,door.zqc")));
  EXPECT_EQ(c.CustomCommandName(3), QStringLiteral("Door"));
  // Grave-key names are stored but report false.
  EXPECT_FALSE(c.AssignMacroKey(QStringLiteral("GraveKeyMacro_ZZ"), QStringLiteral("Zoom,ZW")));
  EXPECT_EQ(c.GraveKeyMacroZZ, QStringLiteral("Zoom,ZW"));
  for (const char* unknown : {"f13", "b0", "b20", "shiftq", "ctrlaltq", "custom200", "win", "", "reservef1help"})
    EXPECT_FALSE(c.AssignMacroKey(QString::fromLatin1(unknown), QStringLiteral("ZA"))) << unknown;
}

TEST_F(MacrosFileTest, WrittenAssignmentsReadBackIntoFreshDefaults) {
  c.AssignMacroKey(QStringLiteral("Shift + F5"), QStringLiteral("LI,0,0,1,1"));
  c.AssignMacroKey(QStringLiteral("f2"), QString());  // a default emptied
  c.AssignMacroKey(QStringLiteral("ctrl b16"), QStringLiteral("TX,a=b\\;c"));
  c.AssignMacroKey(QStringLiteral("altz"), QStringLiteral("ZA\nZW"));
  c.AssignMacroKey(QStringLiteral("win7"), QStringLiteral("CI"));
  c.AssignMacroKey(QStringLiteral("custom199"), QStringLiteral("<Door>CP,door.zqc;Place a door"));
  c.AssignMacroKey(QStringLiteral("gravekeymacro"), QStringLiteral("Lines,LI"));
  c.AssignMacroKey(QStringLiteral("gravekey"), QStringLiteral("One,ZA"));
  c.AssignMacroKey(QStringLiteral("gravekey"), QStringLiteral("Two,ZW"));
  c.SwapB2B3 = true;
  c.ReserveF1Help = false;
  ASSERT_TRUE(c.WriteMacrosFile());
  EXPECT_FALSE(c.MacrosFileError);

  const QString text = QString::fromUtf8(FileBytes());
  EXPECT_TRUE(text.contains(QStringLiteral("\nf2=\n")));
  EXPECT_FALSE(text.contains(QStringLiteral("\nf3="))) << "a default was written";
  EXPECT_TRUE(text.contains(QStringLiteral("\naltz=ZA;ZW\n")));

  CConfiguration read;
  read.SetDefaultKeyMacros();
  read.FunctionKeyMacros[8] = QStringLiteral("left from before");
  ASSERT_TRUE(read.ReadMacrosFile(c.MacrosFilePath())) << services.messages.join(QLatin1Char('\n')).toStdString();
  c.ModifierKeyMacros[6][25] = QStringLiteral("ZA;ZW");
  EXPECT_EQ(read.FunctionKeyMacros, c.FunctionKeyMacros);
  for (size_t t = 0; t < c.ModifierKeyMacros.size(); ++t)
    EXPECT_EQ(read.ModifierKeyMacros[t], c.ModifierKeyMacros[t]) << "table " << t;
  EXPECT_EQ(read.WinKeyMacros, c.WinKeyMacros);
  EXPECT_EQ(read.CustomCommands, c.CustomCommands);
  EXPECT_EQ(read.GraveKeyMacro, QStringLiteral("Lines,LI"));
  EXPECT_EQ(read.GraveKeyList, (QStringList{QStringLiteral("One,ZA"), QStringLiteral("Two,ZW")}));
  EXPECT_TRUE(read.SwapB2B3);
  EXPECT_FALSE(read.ReserveF1Help);
  EXPECT_TRUE(services.messages.isEmpty());

  // The options alone.
  CConfiguration options;
  options.SetDefaultKeyMacros();
  options.DataFolder = c.DataFolder;
  options.LoadMacroOptions();
  EXPECT_TRUE(options.SwapB2B3);
  EXPECT_TRUE(options.ModifierKeyMacros[0][4].isEmpty()) << "the options read took an assignment";

  // No file: the shipped defaults, no message.
  QFile::remove(c.MacrosFilePath());
  ASSERT_TRUE(read.ReadMacrosFile(c.MacrosFilePath()));
  EXPECT_EQ(read.FunctionKeyMacros[1], QStringLiteral("SG"));
  EXPECT_TRUE(read.GraveKeyList.isEmpty());
  EXPECT_TRUE(services.messages.isEmpty());
}

TEST_F(MacrosFileTest, ADamagedFileIsToldOfKeepsTheMacrosAndIsNotWrittenOver) {
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* told;
  };
  QByteArray manyGrave;
  for (int i = 0; i <= CConfiguration::kGraveKeyCount; ++i)
    manyGrave += "gravekey=G" + QByteArray::number(i) + ",ZA\n";
  const Case cases[] = {
      {"no equals sign", "f5=LI\nthis is no assignment\n", "Line 2 of"},
      {"unknown key", "f5=LI\nf13=ZA\n", "names no key: f13=ZA"},
      {"option not 0 or 1", "swapb2b3=yes\n", "must be 0 or 1"},
      {"not text", QByteArray("f5=LI\n\0\xff\xfe", 9), "is not a text file"},
      {"too many grave keys", manyGrave, "more than 100 grave-key macros"},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    services.messages.clear();
    c.SetDefaultKeyMacros();
    c.MacrosFileError = false;
    c.MacrosFileUnread = false;
    c.AssignMacroKey(QStringLiteral("f6"), QStringLiteral("kept"));
    WriteFile(item.bytes);
    EXPECT_FALSE(c.ReadMacrosFile(c.MacrosFilePath()));
    EXPECT_TRUE(c.MacrosFileError);
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_TRUE(services.messages[0].contains(QString::fromLatin1(item.told))) << services.messages[0].toStdString();
    EXPECT_EQ(c.FunctionKeyMacros[4], QStringLiteral("ZP")) << "the file's f5 was taken";
    EXPECT_EQ(c.FunctionKeyMacros[5], QStringLiteral("kept"));
    EXPECT_FALSE(c.SwapB2B3);
    EXPECT_TRUE(c.GraveKeyList.isEmpty());

    // The user's file stays as it is, even when a key is assigned now.
    c.AssignMacroKey(QStringLiteral("f7"), QStringLiteral("ZW"));
    EXPECT_FALSE(c.WriteMacrosFile());
    EXPECT_EQ(FileBytes(), item.bytes);
    EXPECT_EQ(services.messages.size(), 2);
  }
  // Once mended, it reads and writes again.
  WriteFile("f5=LI\n");
  EXPECT_TRUE(c.ReadMacrosFile(c.MacrosFilePath()));
  EXPECT_FALSE(c.MacrosFileError);
  EXPECT_EQ(c.FunctionKeyMacros[4], QStringLiteral("LI"));
  EXPECT_TRUE(c.WriteMacrosFile());
}

TEST_F(MacrosFileTest, AFileThatCannotBeReadOrWrittenSetsTheErrorFlag) {
  // A folder where the file should be can be neither read nor replaced.
  ASSERT_TRUE(QDir().mkpath(c.MacrosFilePath()));
  c.AssignMacroKey(QStringLiteral("f6"), QStringLiteral("kept"));
  EXPECT_FALSE(c.ReadMacrosFile(c.MacrosFilePath()));
  EXPECT_TRUE(c.MacrosFileError);
  EXPECT_EQ(c.FunctionKeyMacros[5], QStringLiteral("kept"));
  ASSERT_EQ(services.messages.size(), 1);

  // Writing into a folder that does not exist fails and says so.
  c.MacrosFileUnread = false;
  c.MacrosFileError = false;
  c.DataFolder = dir.path() + QStringLiteral("/missing/");
  EXPECT_FALSE(c.WriteMacrosFile());
  EXPECT_TRUE(c.MacrosFileError);
  ASSERT_EQ(services.messages.size(), 2);
  EXPECT_TRUE(services.messages[1].startsWith(QStringLiteral("The key macros could not be saved to")));
  EXPECT_FALSE(QFile::exists(c.MacrosFilePath()));
}

}  // namespace
