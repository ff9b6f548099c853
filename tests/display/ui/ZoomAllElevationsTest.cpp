// The elevation range "ZA" reports for a large survey drawing: counted from
// the event loop, so a key typed meanwhile is answered before the count ends;
// the message is the one a count at once gives, counted again after a change
// of the drawing, and dropped when a command starts meanwhile.
#include "support/ProgramHarness.h"

#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "app/ui/CVantroView.h"
#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "display/ui/ZoomAllElevations.h"
#include "display/ui/ZoomCommands.h"
#include "entities/CPointObject.h"
#include "support/DocumentTestAccess.h"
#include "support/SurveyCommandsShown.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>

#include <functional>
#include <optional>

namespace {

constexpr int kPoints = 3 * int(ZoomAllElevations::kCountAtOnceBelow);
constexpr double kHighest = 99.0;  // the second point's alone
constexpr double kHighestOfTheOthers = 59.0;

// One stride of objects a slice: the count takes many passes of the event
// loop however fast the machine.
class ShortSlices {
public:
  ShortSlices() : m_was(ZoomAllElevations::SliceBudgetNs()) { ZoomAllElevations::SetSliceBudgetNs(0); }
  ~ShortSlices() { ZoomAllElevations::SetSliceBudgetNs(m_was); }
  ShortSlices(const ShortSlices&) = delete;
  ShortSlices& operator=(const ShortSlices&) = delete;

private:
  std::int64_t m_was;
};

// Points on a grid, elevations 10 to 59 in turn but the second one's.
void AddPoints(ProgramHarness& harness, int count) {
  for (int i = 0; i < count; ++i) {
    const double z = i == 1 ? kHighest : 10.0 + double((i * 7) % 50);
    DocumentTestAccess::Objects(harness.Document())
        .Add(std::make_unique<CPointObject>(double(i % 300), double(i / 300), z, 0, RGB(0, 0, 0), 0));
  }
  harness.Document().InvalidateExtents();
}

// "ZA" and Enter with nothing run after: the count is left where Start left it.
void StartZoomAll(ProgramHarness& harness) {
  QTest::keyClicks(&harness.View(), QStringLiteral("ZA"));
  QTest::keyClick(&harness.View(), Qt::Key_Return);
}

QString ExpectedMessage(ProgramHarness& harness, double high) {
  const CConfiguration& c = *GetConfiguration();
  return CZoomAllCommand::ExtentsText(harness.View().GetZoomAllRect()) +
         QStringLiteral(" x %1").arg(c.FormatDistance(high, c.DecimalValue, false, false));
}

bool ShowsExtents(const QStringList& prompts) {
  for (const QString& prompt : prompts)
    if (prompt.startsWith(QStringLiteral("Drawing Extents: ")))
      return true;
  return false;
}

TEST(ZoomAllElevationsTest, AKeyTypedWhileTheRangeIsCountedIsAnsweredAndTheMessageIsTheWholeCount) {
  const SurveyCommandsShown survey;
  const ShortSlices slices;
  ProgramHarness harness;
  AddPoints(harness, kPoints);
  CCommandProcessor& processor = harness.Processor();

  StartZoomAll(harness);
  // The window is shown at once; the range is still being counted.
  ASSERT_NE(ZoomAllElevations::Running(processor), nullptr);
  EXPECT_FALSE(ShowsExtents(harness.Prompts()));
  EXPECT_GE(harness.View().GetVisibleWorldRect().Width(), 299.0);

  struct KeyWatch : QObject {
    CCommandProcessor* processor = nullptr;
    int keys = 0;
    int whileCounting = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::KeyPress) {
        ++keys;
        whileCounting += ZoomAllElevations::Running(*processor) != nullptr ? 1 : 0;
      }
      return false;
    }
  } watch;
  watch.processor = &processor;
  harness.View().installEventFilter(&watch);
  QCoreApplication::postEvent(&harness.View(), new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"));
  ASSERT_TRUE(harness.ProcessEventsUntil([&] { return ZoomAllElevations::Running(processor) == nullptr; }));
  harness.View().removeEventFilter(&watch);

  EXPECT_EQ(watch.keys, 1);
  EXPECT_EQ(watch.whileCounting, 1);
  EXPECT_EQ(processor.GetInputText().toUpper(), QStringLiteral("X"));
  ASSERT_FALSE(harness.Prompts().isEmpty());
  EXPECT_EQ(harness.Prompts().last(), ExpectedMessage(harness, kHighest));
}

TEST(ZoomAllElevationsTest, AChangeMeanwhileCountsAgainAndACommandStartedMeanwhileDropsTheMessage) {
  const SurveyCommandsShown survey;
  const ShortSlices slices;
  struct Case {
    const char* name;
    std::function<void(ProgramHarness&)> meanwhile;
    std::optional<double> high;  // none: no message
  };
  const Case cases[] = {
      {"the highest point, counted already, removed",
       [](ProgramHarness& harness) {
         DrawingTransaction change = harness.Document().BeginTransaction(kUndoChange);
         change.Remove(harness.Objects().GetAt(1));
         change.Commit();
       },
       kHighestOfTheOthers},
      {"a command started",
       [](ProgramHarness& harness) {
         QTest::keyClicks(&harness.View(), QStringLiteral("ZW"));
         QTest::keyClick(&harness.View(), Qt::Key_Return);
       },
       std::nullopt},
      {"nothing", [](ProgramHarness&) {}, kHighest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramHarness harness;
    AddPoints(harness, kPoints);
    CCommandProcessor& processor = harness.Processor();
    StartZoomAll(harness);
    ASSERT_NE(ZoomAllElevations::Running(processor), nullptr);
    c.meanwhile(harness);
    ASSERT_TRUE(harness.ProcessEventsUntil([&] { return ZoomAllElevations::Running(processor) == nullptr; }));
    if (c.high) {
      ASSERT_FALSE(harness.Prompts().isEmpty());
      EXPECT_EQ(harness.Prompts().last(), ExpectedMessage(harness, *c.high));
    } else {
      EXPECT_FALSE(ShowsExtents(harness.Prompts()));
    }
    harness.PressEscape();
  }
}

}  // namespace
