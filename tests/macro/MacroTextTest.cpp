// Macro texts run by typing their parameters into the command processor:
// the split into parameters, a line drawn from macro text, the parameters a
// command looks at or takes, a macro text handed in while one runs, and the
// image placement's "~" after a file name that makes the name a folder.
#include "macro/MacroText.h"

#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "controls/FileDialogService.h"
#include "entities/CLine.h"
#include "images/CBitmapObject.h"
#include "images/ImageTestFiles.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "support/ProgramHarness.h"
#include "util/UtilServices.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace macro_text_test {

// Exercises macro text from splitting to its effect on the drawing. The first tests use the
// splitter and a processor of their own, with no program around them; the fixtures then run whole
// texts through the harness and the shared macro processor. There RunMacroText only starts a
// macro, and the event loop has to turn before its parameters are typed, so the tests pump events
// before they look at the drawn objects.
TEST(MacroTextSplit, StatementsAndParametersInTypingOrder) {
  struct Case {
    const char* text;
    QStringList parameters;
  };
  // A closing semicolon adds no parameter, but a comma just before it does: "ZA,5;" gives two,
  // "SH,/bin/tool,;" gives three. Blanks around a parameter are dropped, and statements with
  // nothing in them vanish.
  const Case cases[] = {
      {"LI,0,0,10,10;", {"LI", "0", "0", "10", "10"}},
      {"LI;\r\nCI, 1 ,2,3;", {"LI", "CI", "1", "2", "3"}},
      {"YA,S,~", {"YA", "S", "~"}},
      // A trailing comma gives an empty parameter (Enter).
      {"SH,/bin/tool,;", {"SH", "/bin/tool", ""}},
      {"ZA,5;", {"ZA", "5"}},
      {"", {}},
      {";;\n\r\n ; ", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SplitMacroParameters(QString::fromLatin1(c.text)), c.parameters) << c.text;
}

// The second argument of both getters is 0 to look and 1 to take. GetStatementParam refuses at a
// statement's end, while GetParam crosses it, so a command can read optional arguments without
// swallowing the next command's name.
TEST(MacroParameters, ACommandReadsItsArgumentsOnlyWithinItsStatement) {
  CMacroProcessor macro;
  macro.PushStatements(SplitMacroStatements(QStringLiteral("DQ,TZ,1;LI,0\nZA")));
  QString parameter;
  EXPECT_FALSE(macro.GetStatementParam(parameter, 0)) << "nothing taken yet";
  ASSERT_TRUE(macro.GetParam(parameter, 1));
  EXPECT_EQ(parameter, QStringLiteral("DQ"));
  QStringList arguments;
  // Ends after "TZ" and "1", although "LI" is still waiting in the next statement.
  while (macro.GetStatementParam(parameter, 1))
    arguments << parameter;
  EXPECT_EQ(arguments, (QStringList{QStringLiteral("TZ"), QStringLiteral("1")}));
  ASSERT_TRUE(macro.GetParam(parameter, 1));
  EXPECT_EQ(parameter, QStringLiteral("LI"));
  ASSERT_TRUE(macro.GetStatementParam(parameter, 1));
  EXPECT_EQ(parameter, QStringLiteral("0"));
  EXPECT_FALSE(macro.GetStatementParam(parameter, 0)) << "ZA is the next statement";
  ASSERT_TRUE(macro.GetParam(parameter, 1));
  EXPECT_EQ(parameter, QStringLiteral("ZA"));
  EXPECT_FALSE(macro.GetStatementParam(parameter, 0));
}

TEST(MacroParameters, LookingLeavesTheParameterAndTakingMovesOn) {
  CMacroProcessor macro;
  QString parameter;
  EXPECT_FALSE(macro.GetParam(parameter, 0));
  macro.PushParameters({QStringLiteral("B"), QStringLiteral("C")});
  // Pushed later but taken first: a new batch goes in front of what is waiting, giving A, B, C.
  macro.PushParameters({QStringLiteral("A")});
  ASSERT_TRUE(macro.GetParam(parameter, 0));
  EXPECT_EQ(parameter, QStringLiteral("A"));
  ASSERT_TRUE(macro.GetParam(parameter, 1));
  EXPECT_EQ(parameter, QStringLiteral("A"));
  EXPECT_EQ(macro.GetCurrentToken(), QStringLiteral("A"));
  ASSERT_TRUE(macro.GetParam(parameter, 1));
  EXPECT_EQ(parameter, QStringLiteral("B"));
  // Drops the waiting "C" but not the current token, which stays the last parameter taken.
  macro.ClearParameters();
  EXPECT_FALSE(macro.GetParam(parameter, 1));
  EXPECT_EQ(macro.GetCurrentToken(), QStringLiteral("B"));
}

class MacroTextTest : public ::testing::Test {
protected:
  // Typed points absolute, not from the last point.
  MacroTextTest() { m_harness.Set(&CConfiguration::ManualEntryMode, 1); }

  // Each parameter is typed on its own turn of the event loop.
  void RunUntilTheMacroEnds() {
    // A failed ASSERT leaves only this helper, so the calling test carries on with its own checks.
    ASSERT_TRUE(m_harness.RunMacroToEnd()) << "the macro did not end";
  }

  // The pointers are borrowed from the harness's objects, and erased lines are skipped because
  // they can remain in that list.
  std::vector<CLine*> Lines() {
    std::vector<CLine*> lines;
    for (const auto& object : m_harness.Objects())
      if (auto* line = dynamic_cast<CLine*>(object.get()); line && !line->IsErased())
        lines.push_back(line);
    return lines;
  }

  ProgramHarness m_harness;
};

TEST_F(MacroTextTest, MacroTextDrawsItsLineAndTheMacroEndsInactive) {
  RunMacroText(QStringLiteral("LI,0,0,10,10;"));
  EXPECT_TRUE(GetMacroProcessor().IsActive());
  RunUntilTheMacroEnds();
  const std::vector<CLine*> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->Vertex(0), CFPoint(0, 0));
  EXPECT_EQ(lines[0]->Vertex(1), CFPoint(10, 10));
  EXPECT_FALSE(GetMacroProcessor().IsActive());
  QString left;
  EXPECT_FALSE(GetMacroProcessor().GetParam(left, 0));
  // The end of the macro is not taken as the end of the command it typed, so Escape comes before
  // the check that no command is current.
  m_harness.PressEscape();
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);

  // Nothing to type: nothing runs, nothing is left running.
  for (const char* empty : {"", ";", " ;\r\n"}) {
    RunMacroText(QString::fromLatin1(empty));
    EXPECT_FALSE(GetMacroProcessor().IsActive()) << empty;
  }
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(MacroTextTest, PostedTextRunsOnceTheEventLoopIsReached) {
  PostMacroText(QStringLiteral("LI,1,1,2,2;"));
  EXPECT_TRUE(Lines().empty()) << "posted, not run at once";
  m_harness.ProcessEvents(1);
  RunUntilTheMacroEnds();
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0]->Vertex(1), CFPoint(2, 2));
  m_harness.PressEscape();
}

TEST_F(MacroTextTest, EscapeStopsTheMacroAndNothingMoreIsTyped) {
  RunMacroText(QStringLiteral("LI,0,0,10,10;LI,20,20,30,30;"));
  // One short turn of the loop, so that Escape arrives while parameters are still waiting.
  m_harness.ProcessEvents(1);
  ASSERT_TRUE(GetMacroProcessor().IsActive());
  m_harness.PressEscape();
  EXPECT_FALSE(GetMacroProcessor().IsActive());
  QString left;
  EXPECT_FALSE(GetMacroProcessor().GetParam(left, 0));
  m_harness.ProcessEvents();
  EXPECT_TRUE(Lines().empty());
  m_harness.PressEscape();
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
}

TEST_F(MacroTextTest, ATextHandedInWhileOneRunsGoesBeforeWhatIsLeft) {
  // A runner that records each parameter as it is taken, with one nested run
  // started while the first parameter is handled.
  CMacroProcessor& macro = GetMacroProcessor();
  QStringList taken;
  bool nested = false;
  // Marked active by hand, since this loop takes the place of the usual runner and the nested text
  // must find a macro running.
  macro.SetActive(true);
  macro.PushParameters({QStringLiteral("A"), QStringLiteral("D")});
  QString parameter;
  while (macro.GetParam(parameter, 1)) {
    taken.append(parameter);
    // Without this guard every parameter taken would push B and C again and the loop would never
    // end. With it, A is taken, B and C go in front of D, and the order is A, B, C, D.
    if (!nested) {
      nested = true;
      TypeMacroText(m_harness.Processor(), QStringLiteral("B,C"));
    }
  }
  macro.SetActive(false);
  EXPECT_EQ(taken, (QStringList{"A", "B", "C", "D"}));
}

class ImageFolderMacroTest : public MacroTextTest {
protected:
  ImageFolderMacroTest() : m_boxScope(m_boxes), m_dialogScope(m_files) {
    m_harness.Set(&CConfiguration::ImageLayer, 0);
    m_harness.Set(&CConfiguration::UseCurrentLayerForImages, 0);
    m_harness.ShowWorld(CFRect(-20.0, -20.0, 40.0, 30.0));
  }
  // Done here and not in the constructor because ASSERT macros need a function they can return
  // from.
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("maps")));
    m_harness.Set(&CConfiguration::ImagePath, m_folder.path() + QLatin1Char('/'));
    ASSERT_TRUE(image_test_files::WriteFile(m_folder.filePath(QStringLiteral("plan.png")),
                                            image_test_files::Encoded(image_test_files::Pattern(200, 100), "png")));
  }
  std::vector<CBitmapObject*> Images() {
    std::vector<CBitmapObject*> images;
    for (const auto& object : m_harness.Objects())
      if (auto* image = dynamic_cast<CBitmapObject*>(object.get()); image && !image->IsErased())
        images.push_back(image);
    return images;
  }

  QTemporaryDir m_folder;
  tv::ScriptedMessageBoxService m_boxes;
  // Declared after m_boxes, as m_dialogScope is after m_files, so each service is built before its
  // scope and outlives it.
  tv::MessageBoxServiceScope m_boxScope;
  ScriptedFileDialogService m_files;
  FileDialogServiceScope m_dialogScope;
};

TEST_F(ImageFolderMacroTest, ANameFollowedByATildeIsTheFolderTheDialogOpensIn) {
  // The name alone places the picture without a dialog.
  RunMacroText(QStringLiteral("IG,0,0,10,10,plan.png;"));
  RunUntilTheMacroEnds();
  ASSERT_EQ(Images().size(), 1u);
  EXPECT_EQ(Images()[0]->GetFileName(), m_folder.filePath(QStringLiteral("plan.png")));
  EXPECT_TRUE(m_files.Requests().empty());

  // With "~" after it the name becomes the image folder and the dialog asks there.
  const QString maps = m_folder.filePath(QStringLiteral("maps"));
  // Queued before the macro starts, because the dialog is asked for while the event loop is typing
  // the parameters.
  m_files.QueueAnswer(m_folder.filePath(QStringLiteral("plan.png")), 4);
  RunMacroText(QStringLiteral("IG,20,0,30,10,%1,~;").arg(maps));
  RunUntilTheMacroEnds();
  ASSERT_EQ(m_files.Requests().size(), 1u);
  // Both paths are cleaned so that a trailing slash makes no difference.
  EXPECT_EQ(QDir::cleanPath(m_files.Requests()[0].initialFolder), QDir::cleanPath(maps));
  EXPECT_EQ(Images().size(), 2u);
  EXPECT_FALSE(GetMacroProcessor().IsActive());
  EXPECT_TRUE(m_boxes.Shown().empty());
}

}  // namespace macro_text_test
