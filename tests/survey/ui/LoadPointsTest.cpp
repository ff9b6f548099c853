// "L3": a point file read through the format check into the grid, bad lines
// named by their line, every row placed with its own coordinates, loaded
// labels found again, and the duplicate check against the drawing.
#include "support/ProgramHarness.h"

#include "app/ui/CVantroView.h"
#include "commands/CCommandProcessor.h"
#include "commands/PromptBarSink.h"
#include "controls/CMyMessageBox.h"
#include "controls/FileDialogService.h"
#include "controls/NearKeyboardSearch.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "platform/MessageBoxService.h"
#include "platform/TextFile.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/PointLabels.h"
#include "survey/ui/DuplicatePointDialogs.h"
#include "survey/ui/LoadPointsDialogs.h"
#include "support/QStringPrinter.h"
#include "util/RegistryValues.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>

namespace {

class LoadPointsTest : public testing::Test {
protected:
  LoadPointsTest() : m_savedF2F(GetFieldToFinishSettings()) {
    m_harness.Set(&CConfiguration::Unit, 1);
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::UseUnAssignedZValue, 0);
    m_harness.Set(&CConfiguration::ZeroZisUnAssigned, 0);
    // No earlier file to restore.
    WriteRegString(QStringLiteral("F2F"), QStringLiteral("LastFilename"), QString(), true);
    WriteRegInt(QStringLiteral("F2F"), QStringLiteral("FormatIndex"), 0);
  }
  ~LoadPointsTest() override { GetFieldToFinishSettings() = m_savedF2F; }

  QString WriteFile(const QString& name, const QStringList& lines) {
    const QString path = m_dir.filePath(name);
    EXPECT_TRUE(WriteTextLines(path, lines));
    return path;
  }
  // Opens the file in a dialog over the harness's drawing, taking the proposed format.
  std::unique_ptr<CLoadPointsDlg> Open(const QString& path) {
    auto dialog = std::make_unique<CLoadPointsDlg>(m_harness.Document());
    // Not the file opened before: no question to restore it.
    WriteRegString(QStringLiteral("F2F"), QStringLiteral("LastFilename"), QString(), true);
    m_files.QueueAnswer(path);
    dialog->OpenAsciiFile();
    return dialog;
  }
  std::vector<CPointObject*> Points() {
    std::vector<CPointObject*> points;
    for (const auto& object : m_harness.Objects()) {
      if (!object->IsErased() && object->GetTypeCode() == EntityType::kPoint)
        points.push_back(static_cast<CPointObject*>(object.get()));
    }
    return points;
  }

  FieldToFinishSettings m_savedF2F;
  QTemporaryDir m_dir;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ScriptedFileDialogService m_files;
  FileDialogServiceScope m_fileScope{m_files};
  ProgramHarness m_harness;
};

TEST_F(LoadPointsTest, EveryRowKeepsItsCoordinatesAndBadLinesAreNamed) {
  const QString path = WriteFile(
      QStringLiteral("job.txt"),
      {QStringLiteral("# job 12"), QStringLiteral("1,5000.00,2000.00,100.25,IP"), QStringLiteral(""),
       QStringLiteral("2,north?,2010,101,CP"), QStringLiteral("A12,5020,2020,102,FENCE POST"),
       QStringLiteral("5,5030,2030,103,A"), QStringLiteral("5,5040,2040,104,B")});
  auto dialog = Open(path);
  ASSERT_EQ(dialog->Records().size(), 4u);
  ASSERT_FALSE(m_boxes.Shown().empty());
  const QString report = m_boxes.Shown().back().text;
  EXPECT_TRUE(report.contains(QStringLiteral("Line 4:"))) << report.toStdString();
  EXPECT_EQ(dialog->Grid()->model()->rowCount(), 4);
  EXPECT_EQ(dialog->Grid()->model()->headerData(1, Qt::Horizontal).toString(),
            QStringLiteral("Northing (Y)"));

  ASSERT_TRUE(dialog->OnPlace());
  const auto points = Points();
  ASSERT_EQ(points.size(), 4u);
  const struct {
    const char* number;
    double x, y;
  } expected[] = {{"1", 24000, 60000}, {"A12", 24240, 60240}, {"5", 24360, 60360}, {"5", 24480, 60480}};
  for (size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(points[i]->PointNumberText(), QString::fromLatin1(expected[i].number));
    CFPoint at = points[i]->Vertex(0);
    EXPECT_NEAR(at.x, expected[i].x, 1e-6);
    EXPECT_NEAR(at.y, expected[i].y, 1e-6);
  }
  QString description;
  points[1]->GetDescription(description);
  EXPECT_EQ(description, QStringLiteral("FENCE POST"));
  // All of one placement is one undo level.
  EXPECT_TRUE(m_harness.Document().UndoLastLevel(false));
  EXPECT_TRUE(Points().empty());
}

TEST_F(LoadPointsTest, AFileWithoutNumbersIsNumberedAndPointsKeepTheirDescriptionField) {
  WriteRegInt(QStringLiteral("F2F"), QStringLiteral("FormatIndex"), 1);
  const QString path = WriteFile(QStringLiteral("bare.txt"), {QStringLiteral("10.5,20.5,3.5,TREE,24IN"),
                                                              QStringLiteral("11.5,21.5,4.5,OAK,CP"),
                                                              QStringLiteral("12.5,22.5,5.5,FENCE")});
  auto dialog = Open(path);
  ASSERT_EQ(dialog->Records().size(), 3u);
  // The grid shows the further fields after the description.
  QAbstractItemModel& grid = *dialog->Grid()->model();
  EXPECT_EQ(grid.data(grid.index(0, 0)).toString(), QStringLiteral("1"));
  EXPECT_EQ(grid.data(grid.index(0, 4)).toString(), QStringLiteral("TREE 24IN"));
  ASSERT_TRUE(dialog->OnPlace());
  const auto points = Points();
  ASSERT_EQ(points.size(), 3u);
  const struct {
    const char* number;
    double x, y;
    const char* description;
  } expected[] = {{"1", 10.5, 20.5, "TREE"}, {"2", 11.5, 21.5, "OAK"}, {"3", 12.5, 22.5, "FENCE"}};
  // The file is in feet: twelve inches a unit.
  for (size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(points[i]->PointNumberText(), QString::fromLatin1(expected[i].number));
    EXPECT_NEAR(points[i]->Vertex(0).x, 12 * expected[i].x, 1e-9);
    EXPECT_NEAR(points[i]->Vertex(0).y, 12 * expected[i].y, 1e-9);
    QString description;
    points[i]->GetDescription(description);
    EXPECT_EQ(description, QString::fromLatin1(expected[i].description));
  }
}

TEST_F(LoadPointsTest, StaticLabelsOfLoadedPointsAreFoundAgain) {
  GetFieldToFinishSettings().UseDynamicLabels = false;
  const QString path = WriteFile(QStringLiteral("labels.txt"), {QStringLiteral("7\t10\t20\t3.5\tTREE")});
  auto dialog = Open(path);
  ASSERT_EQ(dialog->Format().delimiterIndex, 1);
  ASSERT_TRUE(dialog->OnPlace());
  const auto points = Points();
  ASSERT_EQ(points.size(), 1u);
  CDrawObjectPtrArray labels;
  CollectPointLabels(m_harness.Objects(), *points[0], labels);
  ASSERT_EQ(labels.GetSize(), 4);
  EXPECT_EQ(static_cast<CTextLine*>(labels[0])->GetText(), QStringLiteral("7"));
  EXPECT_EQ(static_cast<CTextLine*>(labels[1])->GetText(), QStringLiteral("TREE"));
  EXPECT_EQ(labels[0]->GetXDataString(QStringLiteral("X_PTNUM"), 0), QStringLiteral("7"));
}

TEST_F(LoadPointsTest, DuplicatesAgainstTheDrawing) {
  const QString path = WriteFile(
      QStringLiteral("twice.txt"),
      {QStringLiteral("1,100,200,0"), QStringLiteral("2,110,210,0"), QStringLiteral("3,120,220,0")});
  auto first = Open(path);
  first->OnPlace();
  ASSERT_EQ(Points().size(), 3u);
  const QString other = WriteFile(
      QStringLiteral("more.txt"),
      {QStringLiteral("2,500,500,0"), QStringLiteral("9,600,600,0"), QStringLiteral("3,700,700,0")});

  // Cancel keeps the dialog open and places nothing.
  auto second = Open(other);
  m_boxes.ClearShown();
  m_boxes.QueueAnswers({IDYES, 4});
  EXPECT_FALSE(second->OnPlace());
  EXPECT_EQ(Points().size(), 3u);
  ASSERT_EQ(m_boxes.Shown().size(), 2u);
  EXPECT_EQ(
      m_boxes.Shown()[1].text,
      QStringLiteral("0 point(s) with identical coordinates.\r\n2 point(s) with identical point numbers.\r\n"
                     "(2,3)\r\n\r\nWhat would you like to do?"));
  EXPECT_EQ(m_boxes.Shown()[1].buttons, (QStringList{QStringLiteral("Only place Non-Duplicate points"),
                                                     QStringLiteral("&Cancel - do not place any points")}));
  EXPECT_EQ(second->result(), 0) << "the dialog stays open";

  // Only the new numbers.
  m_boxes.QueueAnswers({IDYES, 3});
  EXPECT_TRUE(second->OnPlace());
  const auto points = Points();
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points[3]->PointNumberText(), QStringLiteral("9"));
}

TEST_F(LoadPointsTest, SelectedRowsOnly) {
  const QString path =
      WriteFile(QStringLiteral("rows.txt"),
                {QStringLiteral("1,1,1,0"), QStringLiteral("2,2,2,0"), QStringLiteral("3,3,3,0")});
  auto dialog = Open(path);
  QTableView* grid = dialog->Grid();
  grid->selectionModel()->select(grid->model()->index(2, 0),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
  m_boxes.QueueAnswer(CMyMessageBox2::kButton1);
  ASSERT_TRUE(dialog->OnPlace());
  const auto points = Points();
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0]->PointNumberText(), QStringLiteral("3"));
}

// A large load must not hold four label objects a point, nor the file's
// records beside the points: the view draws the new points as they come
// (here off its window, where nothing is drawn at a legible size) and the
// dialog, about to close, keeps nothing of the file.
TEST_F(LoadPointsTest, PlacedPointsKeepLabelSummariesAndTheDialogDropsItsRecords) {
  GetFieldToFinishSettings().UseDynamicLabels = true;
  const QString path = WriteFile(
      QStringLiteral("far.txt"), {QStringLiteral("1,5000,2000,100.25,IP"), QStringLiteral("2,5010,2010,101.5,CP"),
                                  QStringLiteral("3,5020,2020,102,FENCE")});
  auto dialog = Open(path);
  ASSERT_EQ(dialog->Records().size(), 3u);
  ASSERT_TRUE(dialog->OnPlace());
  EXPECT_TRUE(dialog->Records().empty());
  EXPECT_EQ(dialog->Grid()->model()->rowCount(), 0);
  const auto points = Points();
  ASSERT_EQ(points.size(), 3u);
  for (const CPointObject* point : points) {
    SCOPED_TRACE(point->PointNumberText().toStdString());
    EXPECT_TRUE(point->HasLabelSummary());
    EXPECT_TRUE(point->Labels().IsEmpty());
  }
  // The whole load is still one undo level.
  EXPECT_TRUE(m_harness.Document().UndoLastLevel(false));
  EXPECT_TRUE(Points().empty());
}

// A large placement is made a slice at a time with the event loop running
// between slices: what is posted meanwhile is served while the points are
// made, the keys typed are held for after it (the progress line shows them),
// Escape leaves the drawing as it was, and the points join in one undo level.
class LargePlacementTest : public LoadPointsTest {
protected:
  LargePlacementTest() { GetFieldToFinishSettings().UseDynamicLabels = true; }

  std::unique_ptr<CLoadPointsDlg> OpenLarge() {
    QStringList lines;
    for (int i = 1; i <= kPoints; ++i)
      lines << QStringLiteral("%1,%2,%3,100.5,SHOT").arg(i).arg(5000 + i).arg(2000 + i);
    auto dialog = Open(WriteFile(QStringLiteral("large.txt"), lines));
    // Every placement of this file in slices, of 4, 8, 16... points: never fewer than three.
    dialog->SetSlicedPlacementFrom(1);
    dialog->SetFirstSlicePoints(4);
    dialog->SetProgressLine([this](const QString& line) { m_lines << line; });
    return dialog;
  }
  // As the window system delivers a key the user typed.
  static void UserKey(QObject& receiver, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QSpontaneKeyEvent::setSpontaneous(&press);
    QCoreApplication::instance()->notify(&receiver, &press);
  }
  // Runs once the placement hands control back to the event loop.
  void WhilePlacing(CLoadPointsDlg& dialog, std::function<void()> action) {
    QMetaObject::invokeMethod(
        &dialog,
        [this, &dialog, action = std::move(action)] {
          m_servedWhilePlacing = dialog.IsPlacing();
          m_pointsWhenServed = Points().size();
          action();
        },
        Qt::QueuedConnection);
  }

  // Runs at the first turn of the event loop once every point is made.
  void OnceMade(CLoadPointsDlg& dialog, std::function<void()> action) {
    QMetaObject::invokeMethod(
        &dialog,
        [this, &dialog, action = std::move(action)]() mutable {
          if (dialog.IsPlacing()) {
            OnceMade(dialog, std::move(action));
            return;
          }
          m_servedOnceMade = true;
          m_pointsWhenServed = Points().size();
          action();
        },
        Qt::QueuedConnection);
  }

  static constexpr int kPoints = 40;
  QStringList m_lines;
  bool m_servedOnceMade = false;
  bool m_servedWhilePlacing = false;
  size_t m_pointsWhenServed = 0;
};

TEST_F(LargePlacementTest, PostedEventsAreServedWhileItRunsAndTypedKeysWaitForIt) {
  auto dialog = OpenLarge();
  WhilePlacing(*dialog, [&dialog] {
    UserKey(*dialog, Qt::Key_Z, QStringLiteral("z"));
    UserKey(*dialog, Qt::Key_A, QStringLiteral("a"));
    UserKey(*dialog, Qt::Key_Return, QStringLiteral("\r"));
  });
  ASSERT_TRUE(dialog->OnPlace());
  EXPECT_TRUE(m_servedWhilePlacing);
  EXPECT_EQ(m_pointsWhenServed, 0u) << "the drawing takes the points only at the end";
  const auto points = Points();
  ASSERT_EQ(points.size(), size_t(kPoints));
  for (size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(points[i]->PointNumberText(), QString::number(i + 1));
    EXPECT_NEAR(points[i]->Vertex(0).y, 12.0 * (5001.0 + double(i)), 1e-9);
    // Measured as they were made, and kept through the commit.
    EXPECT_TRUE(points[i]->HasLabelSummary());
  }
  EXPECT_TRUE(std::any_of(m_lines.begin(), m_lines.end(), [](const QString& line) {
    return line.startsWith(QStringLiteral("Placing points: ")) &&
           line.endsWith(QStringLiteral("Typed ahead: za"));
  })) << m_lines.join(u'|').toStdString();
  const QList<HeldKeyPress> typed = dialog->TakeTypedKeys();
  ASSERT_EQ(typed.size(), 3);
  EXPECT_EQ(typed[0].text + typed[1].text + typed[2].text, QStringLiteral("za\r"));
  EXPECT_TRUE(dialog->TakeTypedKeys().isEmpty());
  // One undo level takes every point back.
  EXPECT_TRUE(m_harness.Document().UndoLastLevel(false));
  EXPECT_TRUE(Points().empty());
  EXPECT_FALSE(m_harness.Document().UndoLastLevel(false));
}

// Its commit lets the window answer between the pieces of its walk, before
// any point joins: a key typed then shows on the progress line at once.
TEST_F(LargePlacementTest, ItsCommitServesPostedEventsAndShowsTheKeysTypedMeanwhile) {
  auto dialog = OpenLarge();
  dialog->SetCommitPiecePoints(8);
  OnceMade(*dialog, [&dialog] { UserKey(*dialog, Qt::Key_C, QStringLiteral("c")); });
  ASSERT_TRUE(dialog->OnPlace());
  EXPECT_TRUE(m_servedOnceMade) << "nothing was served between the made points and the end";
  EXPECT_EQ(m_pointsWhenServed, 0u) << "the points join at the end of the commit";
  EXPECT_TRUE(m_lines.contains(QStringLiteral("Placing points: 40 of 40  Typed ahead: c")))
      << m_lines.join(u'|').toStdString();
  EXPECT_EQ(Points().size(), size_t(kPoints));
  const QList<HeldKeyPress> typed = dialog->TakeTypedKeys();
  ASSERT_EQ(typed.size(), 1);
  EXPECT_EQ(typed[0].key, int(Qt::Key_C));
  EXPECT_TRUE(m_harness.Document().UndoLastLevel(false));
  EXPECT_TRUE(Points().empty());
}

TEST_F(LargePlacementTest, EscapeLeavesTheDrawingAsItWasAndTheDialogReadyToPlaceAgain) {
  auto dialog = OpenLarge();
  WhilePlacing(*dialog, [&dialog] {
    UserKey(*dialog, Qt::Key_A, QStringLiteral("a"));
    UserKey(*dialog, Qt::Key_Escape, QString(QChar(27)));
  });
  EXPECT_FALSE(dialog->OnPlace());
  EXPECT_TRUE(m_servedWhilePlacing);
  EXPECT_TRUE(Points().empty());
  EXPECT_FALSE(m_harness.Document().UndoLastLevel(false)) << "no undo level";
  EXPECT_FALSE(m_harness.Document().IsModified());
  EXPECT_EQ(dialog->result(), 0) << "the dialog stays open";
  ASSERT_FALSE(m_lines.isEmpty());
  EXPECT_EQ(m_lines.back(), QStringLiteral("Point placement cancelled: the drawing is as it was."));
  // The key typed before Escape still reaches the view; Escape does not.
  const QList<HeldKeyPress> typed = dialog->TakeTypedKeys();
  ASSERT_EQ(typed.size(), 1);
  EXPECT_EQ(typed[0].key, int(Qt::Key_A));
  // The file is still there to be placed.
  ASSERT_EQ(dialog->Records().size(), size_t(kPoints));
  ASSERT_TRUE(dialog->OnPlace());
  EXPECT_EQ(Points().size(), size_t(kPoints));
}

// "L3" of a large file as the user runs it: "a" typed at the first turn of
// the event loop after "Yes", then keys typed at one moment of the
// placement, as the window system delivers them to the window that has the
// keyboard: every one reaches the view, in order, once the dialog has gone.
// At the zoom all the command asks for once the points are in, a key the
// window system had addressed to the closing dialog comes a turn of the
// event loop later, and a dialog's window that has gone by then takes it along.
enum class Moment { BeforeTheLastSlice, AsTheSlicesEnd, DuringTheZoomAllsExtents, AtTheClose };

struct KeysAtAMoment {
  const char* name;
  Moment moment;
  int keys;
};

void PrintTo(const KeysAtAMoment& c, std::ostream* out) { *out << c.name; }

class KeysDuringAPlacementTest : public LargePlacementTest, public testing::WithParamInterface<KeysAtAMoment> {};

TEST_P(KeysDuringAPlacementTest, ReachTheViewInOrder) {
  const KeysAtAMoment& c = GetParam();
  QStringList lines;
  for (int i = 1; i <= kPoints; ++i)
    lines << QStringLiteral("%1,%2,%3,100.5,SHOT").arg(i).arg(5000 + i).arg(2000 + i);
  m_files.QueueAnswer(WriteFile(QStringLiteral("large.txt"), lines));
  QPointer<QWindow> dialogWindow;
  const auto typeAtTheDialog = [&] {
    const int keys = c.keys;
    QMetaObject::invokeMethod(
        dialogWindow.data(),
        [window = dialogWindow, keys] {
          for (int i = 0; i < keys; ++i)
            UserKey(*window, Qt::Key_W, QStringLiteral("W"));
        },
        Qt::QueuedConnection);
  };
  // The zoom all shows its progress on the prompt bar as it starts.
  class AtTheZoomAll : public PromptBarSink {
  public:
    explicit AtTheZoomAll(std::function<void()> type) : m_type(std::move(type)) {}
    void SetPromptBarText(int kind, const QString& text) override {
      if (m_type && kind == CCommand::kPromptBar && text.startsWith(QStringLiteral("[Calculating extents")))
        std::exchange(m_type, nullptr)();
    }

  private:
    std::function<void()> m_type;
  } zoomAll(c.moment == Moment::DuringTheZoomAllsExtents ? std::function<void()>(typeAtTheDialog) : nullptr);
  PromptBarSink* const bars = m_harness.Processor().GetPromptBarSink();
  m_harness.Processor().SetPromptBarSink(&zoomAll);
  QTimer driver;
  bool placed = false;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<CLoadPointsDlg*>(QApplication::activeModalWidget());
    if (dialog == nullptr || dialog->Records().empty())
      return;
    driver.stop();
    dialogWindow = dialog->windowHandle();
    dialog->SetSlicedPlacementFrom(1);
    dialog->SetFirstSlicePoints(4);
    WhilePlacing(*dialog, [&, dialog] {
      UserKey(*dialog, Qt::Key_A, QStringLiteral("a"));
      if (c.moment == Moment::BeforeTheLastSlice)
        typeAtTheDialog();
    });
    if (c.moment == Moment::AsTheSlicesEnd)
      OnceMade(*dialog, typeAtTheDialog);
    if (c.moment == Moment::AtTheClose)
      QObject::connect(dialog, &QDialog::finished, dialog, typeAtTheDialog);
    placed = dialog->OnPlace();
  });
  driver.start(10);
  m_harness.TypeCommand(QStringLiteral("L3"));
  m_harness.ProcessEvents();
  m_harness.Processor().SetPromptBarSink(bars);
  ASSERT_TRUE(placed);
  EXPECT_TRUE(m_servedWhilePlacing);
  EXPECT_EQ(Points().size(), size_t(kPoints));
  EXPECT_EQ(m_harness.ReplayedKeys(), QStringLiteral("a") + QString(c.keys, u'W'));
}

INSTANTIATE_TEST_SUITE_P(
    Moments, KeysDuringAPlacementTest,
    testing::Values(KeysAtAMoment{"BeforeTheLastSlice", Moment::BeforeTheLastSlice, 1},
                    KeysAtAMoment{"AsTheSlicesEnd", Moment::AsTheSlicesEnd, 1},
                    KeysAtAMoment{"DuringTheZoomAllsExtents", Moment::DuringTheZoomAllsExtents, 1},
                    KeysAtAMoment{"AtTheClose", Moment::AtTheClose, 1},
                    // Twenty seconds of a key every 40 ms.
                    KeysAtAMoment{"ALongBurstBeforeTheLastSlice", Moment::BeforeTheLastSlice, 500}),
    [](const testing::TestParamInfo<KeysAtAMoment>& info) { return std::string(info.param.name); });

// The extents and screen-label counts a placement makes in its slices and
// hands to its commit are those a count from scratch of the drawing gives,
// with labels sized in the world or on the screen.
class LargePlacementExtentsTest : public LargePlacementTest, public testing::WithParamInterface<bool> {};

TEST_P(LargePlacementExtentsTest, AreThoseOfACountFromScratch) {
  GetFieldToFinishSettings().Vars.UseScreenSizeText = GetParam() ? 1 : 0;
  auto dialog = OpenLarge();
  ASSERT_TRUE(dialog->OnPlace());
  ASSERT_EQ(Points().size(), size_t(kPoints));
  DrawingDocument& doc = m_harness.Document();
  const auto answer = [&doc] {
    CFRect fixed;
    CFRect reach;
    const bool screen = doc.GetScreenLabelExtents(fixed, reach);
    const CFRect extents = doc.GetExtents();
    return std::tuple(extents.left, extents.bottom, extents.right, extents.top, screen, fixed.left, fixed.bottom,
                      fixed.right, fixed.top, reach.left, reach.bottom, reach.right, reach.top);
  };
  const auto handedOn = answer();
  EXPECT_LT(std::get<0>(handedOn), std::get<2>(handedOn)) << "the points span the extents";
  doc.InvalidateExtents();
  EXPECT_EQ(handedOn, answer());
}

INSTANTIATE_TEST_SUITE_P(LabelSizes, LargePlacementExtentsTest, testing::Bool());

// A file's rows as the grid reads them, counting the reads.
class CountedRows : public QAbstractTableModel {
public:
  explicit CountedRows(int rows) : m_rows(rows) {}
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_rows; }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 3; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DisplayRole)
      ++m_reads;
    return role == Qt::DisplayRole ? QVariant(QString::number(index.row() + 1)) : QVariant();
  }
  int m_rows;
  mutable qint64 m_reads = 0;
};

// A key typed into the grid of a long file finds its row near the current
// one and reads only the rows it passes, not all of them: on ten million
// rows every key held the window for most of a second.
TEST_F(LoadPointsTest, AKeyTypedIntoTheGridReadsOnlyTheRowsNearTheCurrentOne) {
  CLoadPointsDlg dialog(m_harness.Document());
  CountedRows rows(200000);
  QTableView& grid = *dialog.Grid();
  grid.setModel(&rows);
  const auto type = [&grid](int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&grid, &press);
  };
  type(Qt::Key_7, QStringLiteral("7"));
  EXPECT_EQ(grid.currentIndex().row(), 6) << "the first row whose text starts with the key";
  rows.m_reads = 0;
  // No row starts with "W": the search looks as far as it goes.
  type(Qt::Key_W, QStringLiteral("W"));
  EXPECT_EQ(grid.currentIndex().row(), 6);
  EXPECT_GT(rows.m_reads, 0);
  EXPECT_LE(rows.m_reads, NearKeyboardSearch::kRows) << "a key read " << rows.m_reads << " rows of " << rows.m_rows;
  grid.setModel(nullptr);
}

// Type-to-find in the grid ignores case, as Qt's own search did: a letter
// goes on from the current row to the next text that starts with it in
// either case, wrapping at the end.
TEST_F(LoadPointsTest, TypeToFindInTheGridIgnoresCase) {
  const QString path = WriteFile(QStringLiteral("descriptions.txt"),
                                 {QStringLiteral("1,10,20,0,stake"), QStringLiteral("2,11,21,0,Alpha"),
                                  QStringLiteral("3,12,22,0,beta"), QStringLiteral("4,13,23,0,ALPINE"),
                                  QStringLiteral("5,14,24,0,Bench")});
  struct Case {
    const char* typed;
    int from;
    int found;
  };
  const Case cases[] = {{"a", 0, 1}, {"A", 1, 3}, {"b", 3, 4}, {"B", 4, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // A fresh dialog: its search starts with nothing typed before.
    auto dialog = Open(path);
    QTableView& grid = *dialog->Grid();
    const QAbstractItemModel& rows = *grid.model();
    int description = -1;
    for (int column = 0; column < rows.columnCount(); ++column) {
      if (rows.headerData(column, Qt::Horizontal).toString() == QStringLiteral("Desc"))
        description = column;
    }
    ASSERT_GE(description, 0);
    ASSERT_EQ(rows.rowCount(), 5);
    grid.setCurrentIndex(rows.index(c.from, description));
    const QString text = QString::fromLatin1(c.typed);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (text[0].toUpper().unicode() - 'A'),
                    text[0].isUpper() ? Qt::ShiftModifier : Qt::NoModifier, text);
    QCoreApplication::sendEvent(&grid, &press);
    EXPECT_EQ(grid.currentIndex().row(), c.found);
    EXPECT_EQ(grid.currentIndex().column(), description);
  }
}

// The format check shows the file's lines, all of them, in their order.
TEST_F(LoadPointsTest, TheFormatCheckShowsEveryLine) {
  const QStringList lines{QStringLiteral("1,10,20,0,A"), QStringLiteral("2,11,21,0,B"),
                          QStringLiteral("3,12,22,0,C")};
  CFormatCheckDlg check;
  PointFileFormat format;
  ASSERT_TRUE(check.Ask(QStringLiteral("three.txt"), lines, format));
  auto* shown = qobject_cast<QAbstractItemView*>(check.Item(1221));
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(shown->model()->rowCount(), lines.size());
  for (int i = 0; i < lines.size(); ++i)
    EXPECT_EQ(shown->model()->index(i, 0).data().toString(), lines[i]);
}

TEST_F(LoadPointsTest, AnUnreadableFileIsReported) {
  auto dialog = Open(m_dir.filePath(QStringLiteral("missing.txt")));
  EXPECT_TRUE(dialog->Records().empty());
  ASSERT_FALSE(m_boxes.Shown().empty());
  EXPECT_TRUE(m_boxes.Shown().back().text.contains(QStringLiteral("missing.txt")));
}

TEST_F(LoadPointsTest, TheCommandAsksForTheFileAtOnceAndZoomsAfterPlacing) {
  const QString path =
      WriteFile(QStringLiteral("cmd.txt"), {QStringLiteral("1,10,20,0"), QStringLiteral("2,30,40,0")});
  m_files.QueueAnswer(path);
  QTimer driver;
  bool placed = false;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<CLoadPointsDlg*>(QApplication::activeModalWidget());
    if (dialog == nullptr || dialog->Records().empty())
      return;
    driver.stop();
    placed = dialog->OnPlace();
  });
  driver.start(10);
  m_harness.TypeCommand(QStringLiteral("L3"));
  m_harness.ProcessEvents();
  EXPECT_TRUE(placed);
  EXPECT_EQ(Points().size(), 2u);
  EXPECT_EQ(m_files.PendingAnswers(), 0u);
}

}  // namespace
