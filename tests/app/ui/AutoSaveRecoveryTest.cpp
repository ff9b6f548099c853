// The start after a run that did not end cleanly: each drawing it left is
// named with its copy's time, and Yes opens it, No throws it away, Cancel
// keeps it until the next clean end.
#include "app/ui/AutoSaveRecovery.h"

#include "app/AutoSave.h"
#include "app/AutoSaveSession.h"
#include "app/CDrawingTabs.h"
#include "drawing/NativeDrawingSupport.h"
#include "entities/CLine.h"

#include <QFileInfo>

namespace {

class AutoSaveRecoveryFixture : public NativeFileFixture {
protected:
  void SetUp() override {
    NativeFileFixture::SetUp();
    m_config.AutoSavePath.clear();
    m_config.AutoSaveIncremental = 0;
    m_config.DrawingPath = m_folder.path() + QLatin1Char('/');
    m_config.SaveToOriginalFolder = 1;
  }

  [[nodiscard]] QString Root() const { return Path(QStringLiteral("Sessions")); }

  void AddLines(TestDoc& doc, int count) {
    for (int i = 0; i < count; ++i) {
      DrawingTransaction add = doc.BeginTransaction(kUndoAdd);
      add.Add(std::make_unique<CLine>(CFPoint(0, i), CFPoint(1, i), 0, 0, 0, 0));
      add.Commit();
    }
  }

  static void Stamp(const QString& file, const QDateTime& time) {
    QFile stamped(file);
    ASSERT_TRUE(stamped.open(QIODevice::ReadWrite));
    ASSERT_TRUE(stamped.setFileTime(time, QFileDevice::FileModificationTime));
  }

  // A run that ends without its clean end, leaving an untitled drawing of two
  // lines and plan.zqd (saved with one line) changed to three lines.
  void LeaveCopies() {
    const QDateTime now = QDateTime::currentDateTime();
    TestDoc work;
    m_context.SetCurrentDocument(&work);
    AutoSaveSession killed(Root());
    ASSERT_TRUE(killed.IsStarted());
    AddLines(work, 2);
    work.SetModifiedFlag(true);
    const AutoSaveOutcome untitled = AutoSaveDrawing(work, m_config, &killed);
    ASSERT_TRUE(untitled.saved);
    m_untitledCopy = untitled.target;
    Stamp(m_untitledCopy, now.addSecs(-120));

    work.AddTab(m_plan, true);
    AddLines(work, 1);
    ASSERT_TRUE(work.SaveDrawingFile(m_plan, false, CVantroDoc::kOwnVersion));
    work.ReleaseSessionLock(m_plan);
    Stamp(m_plan, now.addSecs(-300));
    AddLines(work, 2);
    work.SetModifiedFlag(true);
    const AutoSaveOutcome plan = AutoSaveDrawing(work, m_config, &killed);
    ASSERT_TRUE(plan.saved);
    m_planCopy = plan.target;
    Stamp(m_planCopy, now.addSecs(-60));
    m_context.SetCurrentDocument(&m_doc);
  }

  CTemp::Saver<QString> m_autoSavePath{&m_config.AutoSavePath};
  CTemp::Saver<QString> m_drawingPath{&m_config.DrawingPath};
  CTemp::Saver<int> m_incremental{&m_config.AutoSaveIncremental};
  CTemp::Saver<int> m_original{&m_config.SaveToOriginalFolder};
  const QString m_plan = Path(QStringLiteral("plan.zqd"));
  QString m_untitledCopy;
  QString m_planCopy;
};

OpenLeftCopy OpenInto(CVantroDoc& document) {
  return [&document](const AutoSaveSession::LeftCopy& left) {
    return document.OpenAutoSaveCopy(left.drawing, left.copy);
  };
}

QString Time(const QString& file) {
  return QFileInfo(file).lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace

TEST_F(AutoSaveRecoveryFixture, EachLeftDrawingIsNamedWithItsTimeAndOpensAsItself) {
  LeaveCopies();
  const QString planTime = Time(m_planCopy);
  const QString untitledTime = Time(m_untitledCopy);
  AutoSaveSession next(Root());
  m_boxes.QueueAnswers({IDYES, IDYES});
  TestDoc target;
  m_context.SetCurrentDocument(&target);
  EXPECT_EQ(OfferLeftAutoSaveCopies(next, OpenInto(target)), 2);

  const auto& shown = m_boxes.Shown();
  ASSERT_EQ(shown.size(), 2u);
  // The newest first: the saved drawing's.
  EXPECT_EQ(shown[0].text, LeftAutoSaveCopyQuestion(m_plan, planTime, false, 1, 2));
  EXPECT_EQ(shown[1].text, LeftAutoSaveCopyQuestion(QStringLiteral("Untitled"), untitledTime, true, 2, 2));
  for (const auto& box : shown)
    EXPECT_EQ(box.type, MB_YESNOCANCEL | MB_ICONWARNING);
  EXPECT_TRUE(shown[0].text.startsWith(
      QStringLiteral(
          "Trelvar did not end normally, and it left an auto-save copy (1 of 2) of\n\n%1\n\nauto-saved %2.")
          .arg(m_plan, planTime)))
      << shown[0].text.toStdString();

  // The untitled drawing in a tab of its own, still untitled and unsaved.
  ASSERT_EQ(target.GetDrawingTabs().CountDrawingTabs(), 2);
  EXPECT_EQ(target.GetPathName(), QString());
  EXPECT_EQ(target.GetObjects().GetSize(), 2);
  EXPECT_TRUE(target.IsModified());
  // The saved one in the empty first tab, under its own name, with the copy's work.
  target.SwitchDrawingTab(target.GetDrawingTabs().GetCurrentIndex(), 0);
  EXPECT_EQ(target.GetPathName(), m_plan);
  EXPECT_EQ(target.GetObjects().GetSize(), 3);
  EXPECT_TRUE(target.IsModified());
  EXPECT_TRUE(target.IsLockedBySession());
  target.ReleaseSessionLock(m_plan);
  m_context.SetCurrentDocument(&m_doc);

  // Opened copies stay until the clean end; the untitled one goes then.
  EXPECT_TRUE(QFileInfo::exists(m_untitledCopy));
  next.EndCleanly();
  EXPECT_FALSE(QFileInfo::exists(m_untitledCopy));
  EXPECT_TRUE(QFileInfo::exists(m_planCopy));
}

TEST_F(AutoSaveRecoveryFixture, NoDiscardsTheCopyAndCancelKeepsItUntilTheNextCleanEnd) {
  const struct {
    const char* name;
    int answer;
    bool kept;
  } cases[] = {{"No", IDNO, false}, {"Cancel", IDCANCEL, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LeaveCopies();
    m_boxes.ClearShown();
    m_boxes.QueueAnswers({c.answer, c.answer});
    TestDoc target;
    m_context.SetCurrentDocument(&target);
    {
      AutoSaveSession next(Root());
      EXPECT_EQ(OfferLeftAutoSaveCopies(next, OpenInto(target)), 0);
      EXPECT_EQ(m_boxes.Shown().size(), 2u);
      EXPECT_TRUE(target.GetObjects().IsEmpty());
      EXPECT_EQ(target.GetDrawingTabs().CountDrawingTabs(), 1);
      EXPECT_EQ(QFileInfo::exists(m_untitledCopy), c.kept);
      EXPECT_EQ(QFileInfo::exists(m_planCopy), c.kept);
      // This run dies as well: what was kept is offered again.
    }
    m_boxes.ClearShown();
    m_boxes.QueueAnswers({IDCANCEL, IDCANCEL});
    AutoSaveSession after(Root());
    EXPECT_EQ(OfferLeftAutoSaveCopies(after, OpenInto(target)), 0);
    EXPECT_EQ(m_boxes.Shown().size(), c.kept ? 2u : 0u);
    after.EndCleanly();
    EXPECT_FALSE(QFileInfo::exists(m_untitledCopy));
    m_context.SetCurrentDocument(&m_doc);
    AutoSaveSession clean(Root());
    EXPECT_TRUE(clean.ClaimLeftCopies().empty());
    clean.EndCleanly();
  }
}
