// The frame's document answers the document's file seams with boxes: the open
// and save entries' results shown as ShowFileResult shows them, the
// question before a load onto locked layers with Yes and No, and a foreign
// drawing's TrueType faces converted by the dialog's batch.
#include "app/ui/CMainFrame.h"
#include "app/DocumentQuestions.h"
#include "components/ui/ComponentNames.h"
#include "util/ui/ShowFileResult.h"
#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "config/Settings.h"
#include "entities/CLayerTable.h"
#include "entities/CFontsList.h"
#include "entities/CLine.h"
#include "entities/FontServices.h"
#include "entities/ui/CTTConvertDialog.h"
#include "formats/database/DxfWriter.h"
#include "platform/FrameTimers.h"
#include "platform/MessageBoxService.h"
#include "support/DocumentTestAccess.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace frame_document_test {

// Collects the texts in the order shown. The type is compared whole, so a box with an icon flag or
// a second button fails too. EXPECT is used because ASSERT cannot return from a function that has
// a result.
QStringList ShownTexts(const tv::ScriptedMessageBoxService& boxes) {
  QStringList texts;
  for (const auto& box : boxes.Shown()) {
    EXPECT_EQ(box.type, unsigned(MB_OK)) << box.text.toStdString();
    texts.append(box.text);
  }
  return texts;
}

TEST(FrameDocument, FileResultsAreShownOneBoxPerTextToTell) {
  tv::ScriptedMessageBoxService boxes;
  const tv::MessageBoxServiceScope scope(boxes);
  const auto result = [](bool ok, QStringList warnings, QStringList errors, QStringList notes) {
    FileResult made;
    for (const QString& text : warnings)
      made.Warn(text);
    for (const QString& text : errors)
      made.Fail(text);
    // Set after the calls to Fail, so this line alone decides the final value. An error makes the
    // result a failure whatever was passed; the argument counts only when there are no errors.
    made.ok = ok && errors.isEmpty();
    for (const QString& text : notes)
      made.notes.push_back({text});
    return made;
  };
  // Expected texts drop empty warnings, so "first", "", "second" gives two boxes. Of the errors
  // only the first counts: "failed" hides "detail", and an empty first error shows nothing, not
  // even the detail after it. Notes appear only when the job is ok.
  const struct Case {
    const char* name;
    FileResult result;
    QStringList shown;
  } cases[] = {
      {"nothing to say", result(true, {}, {}, {}), {}},
      {"warnings, then the notes of a job that went well",
       result(true, {"first", "", "second"}, {}, {"saved"}),
       {"first", "second", "saved"}},
      {"warnings, then only the first error; no notes of a failed job",
       result(false, {"warned"}, {"failed", "detail"}, {"saved"}),
       {"warned", "failed"}},
      {"an error without text was told already", result(false, {}, {"", "detail"}, {}), {}},
      {"a job refused without an error tells no notes", result(false, {}, {}, {"saved"}), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list is checked by itself and then again as boxes, which separates a wrong choice of
    // texts from a wrong way of showing them.
    EXPECT_EQ(c.result.TextsToTell(), c.shown);
    boxes.ClearShown();
    ShowFileResult(c.result);
    EXPECT_EQ(ShownTexts(boxes), c.shown);
  }
}

class FrameDocumentSeams : public ::testing::Test {
protected:
  void TearDown() override {
    GetConfiguration()->SetDefaults();
    GetCommandProcessor().EndCommands();
  }

  // Declared before its scope, so that it is destroyed after the scope has ended.
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_scope{m_boxes};
  ManualTimerClock m_clock;
};

TEST_F(FrameDocumentSeams, OpenAndSaveEntriesShowTheirResult) {
  CMainFrame frame(nullptr, &m_clock);
  CVantroDoc& document = CVantroDoc::Whole(frame.Document());
  QTemporaryDir folder;
  const QString missing = folder.filePath(QStringLiteral("missing.zqd"));
  EXPECT_FALSE(document.OpenDrawingFile(missing));
  // Exactly one box: the failure must not be told a second time by another layer of the open.
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].type, unsigned(MB_OK));
  EXPECT_TRUE(m_boxes.Shown()[0].text.contains(missing)) << m_boxes.Shown()[0].text.toStdString();

  m_boxes.ClearShown();
  // The parent folders do not exist, so the file cannot be created and the save has to fail.
  const QString unreachable = folder.filePath(QStringLiteral("no/such/folder/plan.zqd"));
  EXPECT_FALSE(document.SaveDrawingFile(unreachable, false, CVantroDoc::kOwnVersion));
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_FALSE(m_boxes.Shown()[0].text.isEmpty());
}

TEST_F(FrameDocumentSeams, TheMergeOntoLockedLayersIsAYesNoQuestion) {
  CMainFrame frame(nullptr, &m_clock);
  CVantroDoc& document = CVantroDoc::Whole(frame.Document());
  // Only a drawing with content asks.
  DocumentTestAccess::Objects(document).Add(std::make_unique<CLine>(CFPoint(5, 5), CFPoint(6, 6)));
  // With this setting at 0 the merge is put to the user as a question.
  GetSettingValues()->AddToLockedLayer = 0;
  CLayerTable layers;
  // The locked layer and the layer of the incoming line must be the same number, 4, which is also
  // the one named in the message.
  layers.SetLocked(4, true);
  CDrawObjectArray incoming(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 1), 4, COLORREF(0), 1, 0));
  const struct {
    int answer;
    LoadedMergePolicy policy;
  } cases[] = {{IDNO, LoadedMergePolicy::kRefuseIfLocked}, {IDYES, LoadedMergePolicy::kMergeAll}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    m_boxes.ClearShown();
    // Queued before the question, because the scripted box takes its answer at the moment it is
    // shown.
    m_boxes.QueueAnswer(c.answer);
    EXPECT_EQ(document.AskLoadedMergePolicy(incoming, layers), c.policy);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].type, unsigned(MB_YESNO));
    // The whole text is compared, including the line breaks around the layer number and the legend
    // for the two buttons.
    EXPECT_EQ(
        m_boxes.Shown()[0].text,
        QStringLiteral("Attempting to merge data to the following locked layers:\n4\n\n\nAllow the merge?\n\n"
                       "Yes = Merge all data\nNo = Merge no data"));
  }
}

TEST_F(FrameDocumentSeams, ADxfNamingAnInstalledFaceOpensWithTheConversionDialogClosingItself) {
  QTemporaryDir folder;
  ScopedFontServices fonts;
  CConfiguration& configuration = *GetConfiguration();
  configuration.FontPath = folder.filePath(QStringLiteral("fonts"));
  // The temporary folder is new and has no fonts folder in it yet; the converted font is expected
  // there.
  ASSERT_TRUE(QDir().mkpath(configuration.FontPath));
  configuration.WarningShowDWGReport = 0;
  dxf::Database db;
  // The first face must be installed on the machine that runs the test, the second must not be.
  // One open thus covers a face that is converted and one that is passed over.
  db.textStyles = {{QStringLiteral("MONO"), QString(), QStringLiteral("DejaVu Sans Mono")},
                   {QStringLiteral("GONE"), QString(), QStringLiteral("Nonesuch Grotesk")}};
  // A face is converted for the texts that take it.
  for (const QString& style : {QStringLiteral("MONO"), QStringLiteral("GONE")}) {
    dxf::Entity text;
    text.kind = dxf::EntityKind::kText;
    text.type = QStringLiteral("TEXT");
    text.text = QStringLiteral("Lot 12");
    text.height = 2.5;
    text.style = style;
    db.entities.push_back(text);
  }
  const QString path = folder.filePath(QStringLiteral("styles.dxf"));
  {
    // The inner block closes the file, so its contents are on disk before the document opens it.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(dxf::WriteDxfData(db, {}));
  }
  CMainFrame frame(nullptr, &m_clock);
  // The batch dialog is modal and ends its own loop: the open returns.
  ASSERT_TRUE(CVantroDoc::Whole(frame.Document()).OpenDrawingFile(path));
  // The file name is the face name in capitals, while the font list is asked for the face's usual
  // spelling.
  EXPECT_TRUE(QFileInfo::exists(QDir(configuration.FontPath).filePath(QStringLiteral("DEJAVU SANS MONO.zqf"))));
  EXPECT_TRUE(::GetFontsList().Contains(QStringLiteral("DejaVu Sans Mono")));
  EXPECT_TRUE(m_boxes.Shown().empty()) << "a face not installed here holds up nothing";
  // A dialog object may still exist after its loop has ended, so only a visible one counts as left
  // open.
  for (QWidget* widget : QApplication::topLevelWidgets())
    EXPECT_FALSE(qobject_cast<CTTConvertDialog*>(widget) && widget->isVisible());
}

// A question whose Yes removes definitions answers No to Enter: the orphaned
// reference records of an open, and an existing component definition.
TEST_F(FrameDocumentSeams, QuestionsThatRemoveDefinitionsHaveNoAsTheirDefault) {
  CMainFrame frame(nullptr, &m_clock);
  CVantroDoc& document = CVantroDoc::Whole(frame.Document());
  // No answer is queued, so the scripted service falls back on the box's default button, and that
  // has to mean "do not remove".
  EXPECT_FALSE(document.Questions().AskRemoveOrphanXRefs(QStringLiteral("Orphaned XRefs definitions (1) were found.")));
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  // The mask leaves only the set of buttons; the flags for the icon and the default button lie
  // outside it.
  EXPECT_EQ(m_boxes.Shown()[0].type & MB_TYPEMASK, unsigned(MB_YESNO));
  EXPECT_EQ(tv::DefaultMessageBoxAnswer(m_boxes.Shown()[0].type), IDNO);
  // A real Yes must still get through, otherwise a function that always refused would pass.
  m_boxes.QueueAnswer(IDYES);
  EXPECT_TRUE(document.Questions().AskRemoveOrphanXRefs(QStringLiteral("Orphaned XRefs definitions (1) were found.")));
  m_boxes.ClearShown();
  // The queued Yes was used up by the question before, so this one gets its default again: No, and
  // not Cancel, although the box offers all three.
  EXPECT_EQ(AskOverwriteDefinition(QStringLiteral("DOOR")), IDNO);
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].type & MB_TYPEMASK, unsigned(MB_YESNOCANCEL));
}
}  // namespace frame_document_test
