// ".SAVEFONT" on the program harness: the current font saved under its own
// name, or copied under a new one first; a font without characters refused.
#include "settings/commands/SaveFontCommand.h"

#include "support/ProgramHarness.h"

#include "app/CVantroDoc.h"
#include "commands/CCommandProcessor.h"
#include "components/CComponentDefinition.h"
#include "config/CConfiguration.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "util/CommandIds.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstring>

namespace save_font_command_test {

// Runs ".SAVEFONT" against a document holding a few small definitions and checks the written file,
// the definition names and the message box. The font name in the shared text settings decides
// which definitions belong to the font, and files go to a temporary folder set as the font path.
// Each run starts the command by its menu id, types a name or nothing, and expects Enter to end
// it. The fixture puts the shared font name back afterwards, while the message boxes are answered
// by a scripted service.
class SaveFontCommandTest : public testing::Test {
protected:
  SaveFontCommandTest() : m_boxScope(m_boxes) {
    m_h.Set(&CConfiguration::FontPath, m_dir.path() + QLatin1Char('/'));
    char* font = GetConfiguration()->TextSettingsRecord.FontName;
    // The whole buffer is saved, not just the text up to its terminator, so the destructor can
    // restore it byte for byte.
    std::memcpy(m_savedFont, font, sizeof m_savedFont);
    std::strcpy(font, "ROMANS");
    // Two names are the font plus a three-digit code, one of them in lower case. ROMANSX shares
    // only the prefix, and PART is unrelated and must never be copied.
    for (const char* name : {"ROMANS065", "romans066", "ROMANSX", "PART"}) {
      auto definition = std::make_unique<CComponentDefinition>(QString::fromLatin1(name));
      auto line = CreateDrawObject(2);
      line->AddVertex(CFPoint(0, 0));
      line->AddVertex(CFPoint(1, 1));
      // The definition takes over the line, and the document takes over the definition below, so
      // neither local pointer may be used after its move.
      definition->AddObject(std::move(line), true);
      m_h.Document().GetDefinitions().Add(std::move(definition));
    }
  }
  ~SaveFontCommandTest() override {
    std::memcpy(GetConfiguration()->TextSettingsRecord.FontName, m_savedFont, sizeof m_savedFont);
  }
  SaveFontCommandTest(const SaveFontCommandTest&) = delete;
  SaveFontCommandTest& operator=(const SaveFontCommandTest&) = delete;

  QStringList Names() {
    QStringList names;
    for (const auto& definition : m_h.Document().GetDefinitions())
      names.append(definition->GetName());
    return names;
  }
  // An empty text sends Enter alone, which accepts the current font name. A failed ASSERT leaves
  // only this helper, not the test that called it.
  void Run(const QString& typed) {
    m_h.SendMenuId(CommandIds::kDotSAVEFONT);
    ASSERT_NE(m_h.Processor().GetCurrentCommand(), nullptr);
    m_h.Type(typed + QLatin1Char('\r'));
    EXPECT_EQ(m_h.Processor().GetCurrentCommand(), nullptr);
  }

  QTemporaryDir m_dir;
  tv::ScriptedMessageBoxService m_boxes;
  ProgramHarness m_h;

private:
  // Declared after the box service it refers to, so it is set up later and torn down earlier than
  // that service.
  tv::MessageBoxServiceScope m_boxScope;
  char m_savedFont[sizeof(CTextSettings::FontName)] = {};
};

TEST_F(SaveFontCommandTest, EnterSavesTheCurrentFontAndANewNameCopiesItFirst) {
  Run(QString());
  EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("ROMANS.zqf"))));
  EXPECT_EQ(Names().size(), 4) << "nothing copied";
  // Checked as fatal because back() on an empty list is undefined.
  ASSERT_FALSE(m_boxes.Shown().empty());
  EXPECT_TRUE(m_boxes.Shown().back().text.startsWith(QStringLiteral("Font saved to: ")));

  // Typed in lower case; the file, the copied definitions and the macro string all come out in
  // upper case.
  Run(QStringLiteral("myfont"));
  EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("MYFONT.zqf"))));
  const QStringList names = Names();
  for (const char* name : {"ROMANS065", "romans066", "ROMANSX", "PART", "MYFONT065", "MYFONT066", "MYFONTX"})
    EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
  // The four definitions from the fixture stay and three copies join them: 4 + 3 = 7. PART has no
  // copy.
  EXPECT_EQ(names.size(), 7);
  EXPECT_EQ(GetMacroProcessor().LastString(), QStringLiteral("MYFONT"));
  // MYFONTX was copied with the others but is not counted as a character; only the 065 and 066
  // definitions are.
  EXPECT_TRUE(m_boxes.Shown().back().text.contains(QStringLiteral("2 character definitions")));
}

TEST_F(SaveFontCommandTest, AFontWithoutCharactersIsNotWritten) {
  // No definition in the document starts with SCRIPT, so the command finds nothing to write and
  // has to say so.
  std::strcpy(GetConfiguration()->TextSettingsRecord.FontName, "SCRIPT");
  Run(QString());
  EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("SCRIPT.zqf"))));
  ASSERT_FALSE(m_boxes.Shown().empty());
  EXPECT_TRUE(m_boxes.Shown().back().text.startsWith(QStringLiteral("Font SCRIPT not saved")));
}

}  // namespace save_font_command_test
