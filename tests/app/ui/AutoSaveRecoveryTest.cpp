// The start after a run that did not end cleanly: each drawing it left is
// named with its copy's time, and Open opens it, Keep for later keeps it past
// the clean end, Discard throws it away once confirmed, and Escape or the
// close box keep it until the next clean end.
#include "app/ui/AutoSaveRecovery.h"

#include "app/AutoSave.h"
#include "app/AutoSaveSession.h"
#include "app/CDrawingTabs.h"
#include "drawing/NativeDrawingSupport.h"
#include "entities/CLine.h"
#include "platform/ui/QtMessageBoxService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <functional>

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

// A button's label without the mark of its keyboard letter.
QString LabelOf(const QAbstractButton* button) {
  QString text = button->text();
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  return text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
}

// What a shown message box offered: its text, the texts of its visible
// buttons from left to right, and the one Enter presses.
struct SeenBox {
  QString text;
  QStringList buttons;
  QString defaultButton;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Answers the on-screen message boxes one after the other, each with the
// next act of the script, as soon as it is up; a box beyond the script fails
// the test and is closed.
class BoxScript {
public:
  using Act = std::function<void(QMessageBox&)>;

  explicit BoxScript(std::deque<Act> acts) : m_acts(std::move(acts)) {
    QObject::connect(&m_poll, &QTimer::timeout, [this] { ActOnShownBox(); });
    m_poll.start(0);
  }

  [[nodiscard]] const std::vector<SeenBox>& Seen() const { return m_seen; }
  [[nodiscard]] std::size_t Left() const { return m_acts.size(); }

private:
  void ActOnShownBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
      return;
    SeenBox seen{box->text(), {}, box->defaultButton() ? LabelOf(box->defaultButton()) : QString(), box->icon()};
    QList<QAbstractButton*> buttons = box->buttons();
    buttons.removeIf([](const QAbstractButton* button) { return !button->isVisible(); });
    std::sort(buttons.begin(), buttons.end(),
              [](const QAbstractButton* a, const QAbstractButton* b) { return a->x() < b->x(); });
    for (const QAbstractButton* button : buttons)
      seen.buttons << LabelOf(button);
    m_seen.push_back(seen);
    if (m_acts.empty()) {
      ADD_FAILURE() << "a box beyond the script: " << seen.text.toStdString();
      box->close();
      return;
    }
    const Act act = std::move(m_acts.front());
    m_acts.pop_front();
    act(*box);
  }

  QTimer m_poll;
  std::deque<Act> m_acts;
  std::vector<SeenBox> m_seen;
};

BoxScript::Act Click(const QString& label) {
  return [label](QMessageBox& box) {
    for (QAbstractButton* button : box.buttons())
      if (button->isVisible() && LabelOf(button) == label)
        return button->click();
    ADD_FAILURE() << "no button " << label.toStdString();
    box.close();
  };
}

BoxScript::Act Press(Qt::Key key) {
  return [key](QMessageBox& box) { QTest::keyClick(&box, key); };
}

// The close box of the window's frame.
BoxScript::Act CloseBox() {
  return [](QMessageBox& box) { box.close(); };
}

const QStringList kOfferButtons{QStringLiteral("Open"), QStringLiteral("Keep for later"), QStringLiteral("Discard")};
const QStringList kConfirmButtons{QStringLiteral("Discard"), QStringLiteral("Back")};

}  // namespace

TEST_F(AutoSaveRecoveryFixture, EachLeftDrawingIsNamedWithItsTimeAndOpensAsItself) {
  LeaveCopies();
  const QString planTime = Time(m_planCopy);
  const QString untitledTime = Time(m_untitledCopy);
  AutoSaveSession next(Root());
  m_boxes.QueueAnswers({kOpenLeftCopy, kOpenLeftCopy});
  TestDoc target;
  m_context.SetCurrentDocument(&target);
  EXPECT_EQ(OfferLeftAutoSaveCopies(next, OpenInto(target)), 2);

  const auto& shown = m_boxes.Shown();
  ASSERT_EQ(shown.size(), 2u);
  // The newest first: the saved drawing's.
  EXPECT_EQ(shown[0].text, LeftAutoSaveCopyQuestion(m_plan, planTime, false, 1, 2));
  EXPECT_EQ(shown[1].text, LeftAutoSaveCopyQuestion(QStringLiteral("Untitled"), untitledTime, true, 2, 2));
  for (const auto& box : shown) {
    EXPECT_EQ(box.type, MB_ICONWARNING);
    EXPECT_EQ(box.buttons, kOfferButtons);
  }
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

// Each answer's fate of both kinds of copy, when the run ends cleanly and
// when it dies too: gone at once, kept until the clean end, or kept past it
// and offered at the start after.
TEST_F(AutoSaveRecoveryFixture, DiscardConfirmedDeletesKeepForLaterOutlivesTheCleanEndEscapeKeepsUntilIt) {
  enum Fate { kGone, kUntilCleanEnd, kPastCleanEnd };
  const struct {
    const char* name;
    std::initializer_list<int> answers;  // for one drawing
    bool endsCleanly;
    Fate fate;
  } cases[] = {
      {"Discard, then Discard", {kDiscardLeftCopy, kDiscardLeftCopy}, true, kGone},
      {"Discard, then Back, then Escape", {kDiscardLeftCopy, IDCANCEL, IDCANCEL}, true, kUntilCleanEnd},
      {"Escape", {IDCANCEL}, true, kUntilCleanEnd},
      {"Escape, and the run dies", {IDCANCEL}, false, kUntilCleanEnd},
      {"Keep for later", {kKeepLeftCopyForLater}, true, kPastCleanEnd},
      {"Keep for later, and the run dies", {kKeepLeftCopyForLater}, false, kPastCleanEnd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LeaveCopies();
    m_boxes.ClearShown();
    m_boxes.QueueAnswers(c.answers);
    m_boxes.QueueAnswers(c.answers);
    TestDoc target;
    m_context.SetCurrentDocument(&target);
    {
      AutoSaveSession next(Root());
      EXPECT_EQ(OfferLeftAutoSaveCopies(next, OpenInto(target)), 0);
      EXPECT_EQ(m_boxes.Shown().size(), 2 * c.answers.size());
      EXPECT_EQ(m_boxes.PendingAnswers(), 0u);
      EXPECT_TRUE(target.GetObjects().IsEmpty());
      EXPECT_EQ(target.GetDrawingTabs().CountDrawingTabs(), 1);
      EXPECT_EQ(QFileInfo::exists(m_untitledCopy), c.fate != kGone);
      EXPECT_EQ(QFileInfo::exists(m_planCopy), c.fate != kGone);
      if (c.endsCleanly)
        next.EndCleanly();
    }
    const bool offeredAgain = c.fate == kPastCleanEnd || (c.fate != kGone && !c.endsCleanly);
    EXPECT_EQ(QFileInfo::exists(m_untitledCopy), offeredAgain);
    // A saved drawing's copy stays beside it in any case but a discard.
    EXPECT_EQ(QFileInfo::exists(m_planCopy), c.fate != kGone);
    m_boxes.ClearShown();
    if (offeredAgain)
      m_boxes.QueueAnswers({kDiscardLeftCopy, kDiscardLeftCopy, kDiscardLeftCopy, kDiscardLeftCopy});
    {
      AutoSaveSession after(Root());
      EXPECT_EQ(OfferLeftAutoSaveCopies(after, OpenInto(target)), 0);
      ASSERT_EQ(m_boxes.Shown().size(), offeredAgain ? 4u : 0u);
      if (offeredAgain) {
        EXPECT_EQ(m_boxes.Shown()[0].text.section(QLatin1Char('\n'), 2, 2), m_plan);
        EXPECT_EQ(m_boxes.Shown()[1].buttons, kConfirmButtons);
        EXPECT_EQ(m_boxes.Shown()[2].text.section(QLatin1Char('\n'), 2, 2), QStringLiteral("Untitled"));
      }
      EXPECT_EQ(m_boxes.PendingAnswers(), 0u);
      after.EndCleanly();
    }
    EXPECT_FALSE(QFileInfo::exists(m_untitledCopy));
    AutoSaveSession clean(Root());
    EXPECT_TRUE(clean.ClaimLeftCopies().empty());
    clean.EndCleanly();
    m_context.SetCurrentDocument(&m_doc);
  }
}

// A copy kept for later is offered at the next start as kept, not as left by
// a run that did not end normally, until a run that does not end normally
// lists it again (a drawing's copy is written under the same name).
TEST_F(AutoSaveRecoveryFixture, ACopyKeptForLaterIsOfferedAsKeptUntilACrashListsItAgain) {
  LeaveCopies();
  TestDoc target;
  m_context.SetCurrentDocument(&target);
  const QString crash = QStringLiteral("Trelvar did not end normally");
  const QString kept = QStringLiteral("Kept for later at an earlier start: an auto-save copy (%1 of 2) of\n\n%2\n\n");
  m_boxes.QueueAnswers({kKeepLeftCopyForLater, kKeepLeftCopyForLater});
  {
    AutoSaveSession next(Root());
    EXPECT_EQ(OfferLeftAutoSaveCopies(next, OpenInto(target)), 0);
    ASSERT_EQ(m_boxes.Shown().size(), 2u);
    EXPECT_TRUE(m_boxes.Shown()[0].text.startsWith(crash));
    next.EndCleanly();
  }
  // Offered as kept, still so after a start that dies, and kept again.
  for (const bool dies : {true, false}) {
    SCOPED_TRACE(dies ? "the run dies" : "ends cleanly");
    m_boxes.ClearShown();
    if (dies)
      m_boxes.QueueAnswers({IDCANCEL, IDCANCEL});
    else
      m_boxes.QueueAnswers({kKeepLeftCopyForLater, kKeepLeftCopyForLater});
    AutoSaveSession after(Root());
    EXPECT_EQ(OfferLeftAutoSaveCopies(after, OpenInto(target)), 0);
    const auto& shown = m_boxes.Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0].text.startsWith(kept.arg(1).arg(m_plan))) << shown[0].text.toStdString();
    EXPECT_TRUE(shown[1].text.startsWith(kept.arg(2).arg(QStringLiteral("Untitled")))) << shown[1].text.toStdString();
    for (const auto& box : shown) {
      EXPECT_FALSE(box.text.contains(crash));
      EXPECT_EQ(box.buttons, kOfferButtons);
    }
    if (!dies)
      after.EndCleanly();
  }
  // A run that lists the plan's copy again, newer, and dies: that copy is a crash's.
  {
    AutoSaveSession killed(Root());
    ASSERT_TRUE(killed.NoteCopy(m_planCopy, m_plan));
    Stamp(m_planCopy, QDateTime::currentDateTime().addSecs(-30));
  }
  m_boxes.ClearShown();
  m_boxes.QueueAnswers({IDCANCEL, IDCANCEL});
  AutoSaveSession last(Root());
  EXPECT_EQ(OfferLeftAutoSaveCopies(last, OpenInto(target)), 0);
  const auto& shown = m_boxes.Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, LeftAutoSaveCopyQuestion(m_plan, Time(m_planCopy), false, 1, 2));
  EXPECT_TRUE(shown[1].text.startsWith(kept.arg(2).arg(QStringLiteral("Untitled")))) << shown[1].text.toStdString();
  last.EndCleanly();
  m_context.SetCurrentDocument(&m_doc);
}

// The boxes on screen: the offer's three named buttons with Open the
// default; a Discard asks once more with Back the default (Enter goes back
// to the offer); a confirmed Discard deletes; Escape and the close box keep.
TEST_F(AutoSaveRecoveryFixture, TheOfferOnScreenNamesItsChoicesAndADiscardIsConfirmedWithBackTheDefault) {
  LeaveCopies();
  const QString planTime = Time(m_planCopy);
  const QString untitledTime = Time(m_untitledCopy);
  tv::QtMessageBoxService screen;
  const tv::MessageBoxServiceScope shown(screen);
  TestDoc target;
  m_context.SetCurrentDocument(&target);
  {
    // The plan: Discard, Enter goes back; Discard, Escape goes back; Discard,
    // Discard deletes. The untitled drawing: Discard, the close box goes
    // back; Escape keeps it.
    BoxScript script({Click(QStringLiteral("Discard")), Press(Qt::Key_Return), Click(QStringLiteral("Discard")),
                      Press(Qt::Key_Escape), Click(QStringLiteral("Discard")), Click(QStringLiteral("Discard")),
                      Click(QStringLiteral("Discard")), CloseBox(), Press(Qt::Key_Escape)});
    AutoSaveSession next(Root());
    EXPECT_EQ(OfferLeftAutoSaveCopies(next, OpenInto(target)), 0);
    EXPECT_EQ(script.Left(), 0u);
    const std::vector<SeenBox>& seen = script.Seen();
    ASSERT_EQ(seen.size(), 9u);
    const QString planOffer = LeftAutoSaveCopyQuestion(m_plan, planTime, false, 1, 2);
    const QString confirmPlan = DiscardLeftCopyQuestion(m_plan, false);
    const QString untitledOffer = LeftAutoSaveCopyQuestion(QStringLiteral("Untitled"), untitledTime, true, 2, 2);
    const QString confirmUntitled = DiscardLeftCopyQuestion(QStringLiteral("Untitled"), true);
    const QStringList texts{planOffer,     confirmPlan,     planOffer,    confirmPlan, planOffer,
                            confirmPlan,   untitledOffer,   confirmUntitled, untitledOffer};
    for (std::size_t i = 0; i < seen.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(seen[i].text, texts[qsizetype(i)]);
      const bool offer = seen[i].text == planOffer || seen[i].text == untitledOffer;
      EXPECT_EQ(seen[i].buttons, offer ? kOfferButtons : kConfirmButtons);
      EXPECT_EQ(seen[i].defaultButton, offer ? QStringLiteral("Open") : QStringLiteral("Back"));
      EXPECT_EQ(seen[i].icon, QMessageBox::Warning);
    }
    EXPECT_TRUE(untitledOffer.contains(QStringLiteral("Keep for later: keep the copy and offer it again")));
    // The plan's copy was discarded in the end, the untitled one's kept by Escape.
    EXPECT_FALSE(QFileInfo::exists(m_planCopy));
    EXPECT_TRUE(QFileInfo::exists(m_untitledCopy));
    // This run dies too.
  }
  {
    BoxScript script({CloseBox()});
    AutoSaveSession after(Root());
    EXPECT_EQ(OfferLeftAutoSaveCopies(after, OpenInto(target)), 0);
    ASSERT_EQ(script.Seen().size(), 1u);
    EXPECT_EQ(script.Seen()[0].text.section(QLatin1Char('\n'), 2, 2), QStringLiteral("Untitled"));
    EXPECT_TRUE(QFileInfo::exists(m_untitledCopy));
    after.EndCleanly();
  }
  EXPECT_FALSE(QFileInfo::exists(m_untitledCopy));
  // Open on screen opens the copy.
  LeaveCopies();
  {
    BoxScript script({Click(QStringLiteral("Keep for later")), Press(Qt::Key_Return)});
    AutoSaveSession again(Root());
    EXPECT_EQ(OfferLeftAutoSaveCopies(again, OpenInto(target)), 1);
    EXPECT_EQ(script.Seen().size(), 2u);
    EXPECT_EQ(target.GetObjects().GetSize(), 2);
    EXPECT_EQ(target.GetPathName(), QString());
    again.EndCleanly();
  }
  // The plan's copy kept for later is offered after that clean end.
  EXPECT_TRUE(QFileInfo::exists(m_planCopy));
  {
    AutoSaveSession later(Root());
    const std::vector<AutoSaveSession::LeftCopy> left = later.ClaimLeftCopies();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].drawing, m_plan);
    AutoSaveSession::Discard(left[0]);
    later.EndCleanly();
  }
  m_context.SetCurrentDocument(&m_doc);
}
