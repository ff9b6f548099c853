// The old-version leader check of the native writer: a save in a version
// before 6 asks about the leaders that follow a polyline or a curve, No
// cancels the save and hands those leaders on, Yes and later versions save.
#include "app/CVantroDoc.h"
#include "app/DocumentQuestions.h"
#include "app/DrawingTransaction.h"
#include "app/OldVersionLeaders.h"
#include "config/CConfiguration.h"
#include "entities/CLeader.h"
#include "support/SettingsSnapshot.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Answers the leader question as told and records what it was asked.
class AskingDocument : public CVantroDoc, public DocumentQuestions {
public:
  // The document is its own answering party, so the question raised during a save comes straight
  // back to this object.
  AskingDocument() { SetQuestions(this); }
  bool AskSaveLosingLeaders(const QString& question, const CDrawObjectPtrArray& leaders) override {
    questions << question;
    // Copies the pointers out of the array passed in, so they can be compared after the save has
    // returned. The leaders still belong to the document.
    handed.assign(leaders.Objects().begin(), leaders.Objects().end());
    return answer;
  }
  bool answer = false;
  QStringList questions;
  std::vector<CDrawObject*> handed;
};

// Adds a four-point leader with a text through committed transactions, as an edit would, and
// optionally erases it again in a second one. The path kind is set by changing a copy of the
// dimension settings and handing it back.
CDrawObject* AddLeader(CVantroDoc& doc, int pathKind, bool erased = false) {
  auto leader = std::make_unique<CLeader>();
  DimSettings settings = leader->GetDimSettings();
  settings.LeaderEntityOption = pathKind;
  leader->SetDimSettings(settings);
  for (const CFPoint& p : {CFPoint(0, 0), CFPoint(2, 1), CFPoint(4, 1), CFPoint(5, 1)})
    leader->AddVertex(p);
  leader->SetText(QStringLiteral("NOTE"));
  // Taken before the move below, which leaves the unique pointer empty.
  CDrawObject* added = leader.get();
  DrawingTransaction add = doc.BeginTransaction(kUndoAdd);
  add.Add(std::move(leader));
  add.Commit();
  if (erased) {
    DrawingTransaction erase = doc.BeginTransaction(kUndoErase);
    erase.Erase(added);
    erase.Commit();
  }
  return added;
}

class OldVersionLeadersTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so no test saves into a folder that
    // does not exist.
    ASSERT_TRUE(m_folder.isValid());
    GetConfiguration()->IncSave = 0;
    GetConfiguration()->FileLocking = 0;
  }
  [[nodiscard]] QString Path(const QString& name) const { return m_folder.filePath(name); }

  // Constructed before SetUp runs, so before IncSave and FileLocking are changed there.
  SettingsSnapshot m_settings;
  QTemporaryDir m_folder;
};

}  // namespace

// Of three leaders only the curved one counts: the first is straight and the polyline one is
// erased. The question must therefore name 1 and hand on exactly that pointer.
TEST_F(OldVersionLeadersTest, AVersionFiveSaveAsksAboutCurvedLeadersAndNoCancelsIt) {
  AskingDocument doc;
  AddLeader(doc, LeaderPath::kLine);
  CDrawObject* curve = AddLeader(doc, LeaderPath::kCurve);
  AddLeader(doc, LeaderPath::kPolyline, true);  // erased: not written, not counted

  doc.answer = false;
  EXPECT_FALSE(doc.SaveDrawingFile(Path(QStringLiteral("old.zqd")), false, 5));
  ASSERT_EQ(doc.questions.size(), 1);
  EXPECT_EQ(doc.questions[0], OldVersionLeadersQuestion(1));
  EXPECT_TRUE(
      doc.questions[0].startsWith(QStringLiteral("1 Leaders containing Polylines or Curves will not Load")));
  EXPECT_EQ(doc.handed, std::vector<CDrawObject*>{curve});
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("old.zqd")))) << "No cancels the save";
  // A cancelled save must not mark the drawing as saved, or the changes could be lost unnoticed.
  EXPECT_TRUE(doc.IsModified());

  doc.answer = true;
  EXPECT_TRUE(doc.SaveDrawingFile(Path(QStringLiteral("old.zqd")), false, 5));
  // Two in total: the first answer is not remembered, and the second save asks again.
  EXPECT_EQ(doc.questions.size(), 2);
  EXPECT_TRUE(QFileInfo(Path(QStringLiteral("old.zqd"))).size() > 0);
}

TEST_F(OldVersionLeadersTest, NoQuestionForStraightLeadersOrFromVersionSixOn) {
  struct Case {
    int version;
    int pathKind;
    bool asked;
  };
  // Both sides of the limit: versions 4 and 5 ask about a curve or a polyline, 6 and the program's
  // own version do not, and a straight path is not asked about even in version 5.
  const Case cases[] = {
      {5, LeaderPath::kLine, false},     {5, LeaderPath::kPolyline, true},
      {4, LeaderPath::kCurve, true},     {6, LeaderPath::kCurve, false},
      {6, LeaderPath::kPolyline, false}, {CVantroDoc::kOwnVersion, LeaderPath::kCurve, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version << " path " << c.pathKind);
    // A new document for each case, so its list of questions starts empty.
    AskingDocument doc;
    AddLeader(doc, c.pathKind);
    // With Yes the cases that ask are saved too, so the file is expected every time.
    doc.answer = true;
    // Version and path kind are both in the name, so a file left by another pair cannot satisfy
    // the check below.
    const QString path = Path(QStringLiteral("v%1_%2.zqd").arg(c.version).arg(c.pathKind));
    EXPECT_TRUE(doc.SaveDrawingFile(path, false, c.version));
    EXPECT_EQ(doc.questions.size(), c.asked ? 1 : 0);
    EXPECT_TRUE(QFileInfo::exists(path));
  }
}
