// The view's services on the drawing's files: the auto-save on the frame's
// timer, saves by kind and version, direct saves with their folder check, and
// the change of the drawing's name with the offer to release a lock.
#include "app/AutoSaveSession.h"
#include "app/CDrawingTabs.h"
#include "app/DrawingLockFile.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CVantroView.h"
#include "app/ui/ViewMessages.h"
#include "components/ui/CComponentNameDialog.h"
#include "config/CConfiguration.h"
#include "config/TempSaver.h"
#include "controls/FileDialogService.h"
#include "drawing/NativeDrawingFile.h"
#include "entities/CLine.h"
#include "platform/FrameTimers.h"
#include "platform/MessageBoxService.h"
#include "support/ProgramHarness.h"
#include "support/SettingsSnapshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstdlib>

namespace {

void AddServiceLine(CVantroDoc& document, double x) {
  DrawingTransaction add = document.BeginTransaction(kUndoAdd);
  add.Add(std::make_unique<CLine>(CFPoint(x, 0), CFPoint(x + 1, 1), 0, 0, 0, 0));
  add.Commit();
}

qsizetype ObjectsIn(const QString& path) {
  NativeFileContent content;
  return ReadNativeFile(path, content) ? content.objects.GetSize() : -1;
}

QByteArray BytesOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ViewDocumentServicesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    Settings& settings = *GetSettingValues();
    settings.DrawingPath = m_folder.path() + QLatin1Char('/');
    settings.FileLocking = 1;
    settings.AutoSave = 1;
    settings.AutoSaveMinutes = 1;
    settings.AutoSaveIncremental = 1;
    settings.AutoSaveIncrementalRange = 5;
    settings.AutoSaveIncrementalCount = 0;
    settings.AutoSavePath.clear();
  }

  QString PathOf(const QString& name) const { return m_folder.filePath(name); }

  QTemporaryDir m_folder;
  Settings& m_settings = *GetSettingValues();
  CTemp::Saver<QString> m_drawingPath{&m_settings.DrawingPath};
  CTemp::Saver<QString> m_autoSavePath{&m_settings.AutoSavePath};
  CTemp::Saver<int> m_locking{&m_settings.FileLocking};
  CTemp::Saver<int> m_autoSave{&m_settings.AutoSave};
  CTemp::Saver<int> m_minutes{&m_settings.AutoSaveMinutes};
  CTemp::Saver<int> m_incremental{&m_settings.AutoSaveIncremental};
  CTemp::Saver<int> m_range{&m_settings.AutoSaveIncrementalRange};
  CTemp::Saver<int> m_count{&m_settings.AutoSaveIncrementalCount};
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ScriptedFileDialogService m_dialogs;
  FileDialogServiceScope m_dialogScope{m_dialogs};
};

}  // namespace

TEST_F(ViewDocumentServicesTest, AutoSaveWritesACopyOnTheFramesTimer) {
  ManualTimerClock clock;
  CMainFrame frame(nullptr, &clock);
  CVantroDoc& document = CVantroDoc::Whole(frame.Document());
  AddServiceLine(document, 0);
  const QString plan = PathOf(QStringLiteral("plan.zqd"));
  ASSERT_TRUE(frame.View().SaveDrawingAs(0, plan, CVantroDoc::kOwnVersion));
  EXPECT_EQ(document.GetPathName(), plan);
  const QByteArray planBytes = BytesOf(plan);
  const QDateTime planTime = QFileInfo(plan).lastModified();

  // Unchanged, the drawing is never copied.
  clock.Advance(3 * 60 * 1000);
  const QString copy = PathOf(QStringLiteral("Backup/plan-001.zqd"));
  EXPECT_FALSE(QFile::exists(copy));

  AddServiceLine(document, 5);
  clock.Advance(50 * 1000);
  EXPECT_FALSE(QFile::exists(copy)) << "copied before its minute";
  clock.Advance(20 * 1000);
  ASSERT_TRUE(QFile::exists(copy));
  EXPECT_EQ(ObjectsIn(copy), 2);
  EXPECT_EQ(frame.View().GetPromptText(), QStringLiteral("[Auto Saved: %1]").arg(copy));
  // The drawing's own file and state are untouched.
  EXPECT_EQ(BytesOf(plan), planBytes);
  EXPECT_EQ(QFileInfo(plan).lastModified(), planTime);
  EXPECT_TRUE(document.IsModified());
  EXPECT_EQ(document.GetPathName(), plan);
  EXPECT_TRUE(m_boxes.Shown().empty());

  // Nothing changed since: no second copy.
  clock.Advance(3 * 60 * 1000);
  EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("Backup/plan-002.zqd"))));
}

// Every drawing changed since its copy is copied at each auto-save, the
// current one first, whichever tab is current: one drawing a pass of the
// frame's timer, with its own drawing settings, and the current tab, its
// settings and its title stay as they were. A run that dies then leaves a
// copy of each to offer.
TEST_F(ViewDocumentServicesTest, EveryChangedDrawingIsCopiedWhicheverTabIsCurrent) {
  // The tabs' settings files round the settings through their text.
  const SettingsSnapshot settingsAsFound;
  m_settings.AutoSaveIncremental = 0;
  QTemporaryDir sessions;
  ASSERT_TRUE(sessions.isValid());
  auto run = std::make_unique<AutoSaveSession>(sessions.path());
  ASSERT_TRUE(run->IsStarted());
  const AutoSaveRunScope scope(run.get());
  ManualTimerClock clock;
  CMainFrame frame(nullptr, &clock);
  CVantroDoc& document = CVantroDoc::Whole(frame.Document());
  CDrawingTabs& tabs = document.GetDrawingTabs();
  const QString t1 = PathOf(QStringLiteral("t1.zqd"));
  const QString t2 = PathOf(QStringLiteral("t2.zqd"));
  AddServiceLine(document, 0);
  ASSERT_TRUE(frame.View().SaveDrawingAs(0, t1, CVantroDoc::kOwnVersion));
  document.AddTab(t2, true);
  frame.OnDocumentTabSwitched();
  AddServiceLine(document, 0);
  ASSERT_TRUE(frame.View().SaveDrawingAs(0, t2, CVantroDoc::kOwnVersion));
  ASSERT_EQ(tabs.CountDrawingTabs(), 2);

  // t1 changed, then t2 changed while current; each has a layer of its own.
  document.SwitchDrawingTab(1, 0);
  m_settings.CurrentLayer = 5;
  AddServiceLine(document, 5);
  document.SwitchDrawingTab(0, 1);
  m_settings.CurrentLayer = 7;
  AddServiceLine(document, 5);
  AddServiceLine(document, 10);
  const QString title = frame.windowTitle();

  const QString copy1 = PathOf(QStringLiteral("Backup/t1.zqd"));
  const QString copy2 = PathOf(QStringLiteral("Backup/t2.zqd"));
  clock.Advance(65 * 1000);  // the sixth tick, then the attempt five seconds on
  EXPECT_TRUE(QFile::exists(copy2)) << "the current drawing first";
  EXPECT_FALSE(QFile::exists(copy1)) << "the next drawing waits for the next pass";
  clock.Advance(50);
  ASSERT_TRUE(QFile::exists(copy1));
  clock.Advance(85 * 1000);

  const auto expectCopy = [](const QString& copy, qsizetype objects, int layer) {
    NativeFileContent content;
    ASSERT_TRUE(ReadNativeFile(copy, content)) << copy.toStdString();
    EXPECT_EQ(content.objects.GetSize(), objects);
    EXPECT_TRUE(content.tablesResult.settingsText.contains(QStringLiteral("CurrentLayer = %1;").arg(layer).toUtf8()))
        << content.tablesResult.settingsText.toStdString();
  };
  expectCopy(copy1, 2, 5);
  expectCopy(copy2, 3, 7);
  // Nothing of t2's tab moved: current, its settings, its title; both stay changed.
  EXPECT_EQ(tabs.GetCurrentIndex(), 1);
  EXPECT_EQ(document.GetPathName(), t2);
  EXPECT_EQ(m_settings.CurrentLayer, 7);
  EXPECT_EQ(frame.windowTitle(), title);
  EXPECT_TRUE(document.IsTabModified(0));
  EXPECT_TRUE(document.IsTabModified(1));
  EXPECT_TRUE(m_boxes.Shown().empty());
  // Copied once each: nothing changed since.
  const QDateTime written = QFileInfo(copy1).lastModified();
  clock.Advance(3 * 60 * 1000);
  EXPECT_EQ(QFileInfo(copy1).lastModified(), written);

  // The run dies: the next start offers both drawings.
  run.reset();
  AutoSaveSession next(sessions.path());
  QStringList offered;
  for (const AutoSaveSession::LeftCopy& left : next.ClaimLeftCopies())
    offered << left.drawing;
  offered.sort();
  EXPECT_EQ(offered, (QStringList{t1, t2}));
  next.EndCleanly();
}

TEST_F(ViewDocumentServicesTest, AWholeSaveStartsTheAutoSaveCountAfresh) {
  ManualTimerClock clock;
  CMainFrame frame(nullptr, &clock);
  clock.Advance(250);
  AddServiceLine(CVantroDoc::Whole(frame.Document()), 0);
  for (const int kind : {1, 0}) {
    SCOPED_TRACE(kind);
    AddServiceLine(CVantroDoc::Whole(frame.Document()), 5);
    clock.Advance(30 * 1000);
    const int ticks = frame.AutoSaveTicks();
    ASSERT_GT(ticks, 0);
    ViewMessage::SaveRecord record;
    record.path = PathOf(QStringLiteral("whole%1.zqd").arg(kind));
    frame.View().OnViewMessage(ViewMessage::kSaveOwnVersion, kind, reinterpret_cast<std::intptr_t>(&record));
    ASSERT_TRUE(QFile::exists(record.path));
    EXPECT_EQ(frame.AutoSaveTicks(), kind == 1 ? ticks : 0) << "only the selection: the count goes on";
  }
}

TEST_F(ViewDocumentServicesTest, SavesByKindKeepOrTakeTheName) {
  ProgramHarness harness;
  CVantroDoc& document = harness.Document();
  CVantroView& view = harness.View();
  AddServiceLine(document, 0);
  AddServiceLine(document, 3);
  const QString plan = PathOf(QStringLiteral("plan.zqd"));
  ASSERT_TRUE(view.SaveDrawingAs(0, plan, CVantroDoc::kOwnVersion));
  ASSERT_TRUE(DrawingLockFile::Exists(plan));
  AddServiceLine(document, 6);

  // Kind 1: only the highlighted entity, and the drawing stays as it was.
  document.GetObjects().GetAt(2)->SetHighlighted(true);
  const QString part = PathOf(QStringLiteral("part.zqd"));
  ASSERT_TRUE(view.SaveDrawingAs(1, part, 7));
  EXPECT_EQ(ObjectsIn(part), 1);
  EXPECT_EQ(document.GetPathName(), plan);
  EXPECT_TRUE(document.IsModified());
  EXPECT_TRUE(document.IsChangedSinceAutoSave());
  EXPECT_FALSE(DrawingLockFile::Exists(part));
  document.GetObjects().GetAt(2)->SetHighlighted(false);

  // A save that fails leaves the name, the marks and the lock.
  QFile blocker(PathOf(QStringLiteral("blocker")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  m_boxes.ClearShown();
  EXPECT_FALSE(view.SaveDrawingAs(0, PathOf(QStringLiteral("blocker/new.zqd")), CVantroDoc::kOwnVersion));
  EXPECT_FALSE(m_boxes.Shown().empty());
  EXPECT_EQ(document.GetPathName(), plan);
  EXPECT_TRUE(document.IsModified());
  EXPECT_TRUE(document.IsChangedSinceAutoSave());
  EXPECT_TRUE(DrawingLockFile::Exists(plan));

  // A type without a writer is refused rather than written natively under its name.
  m_boxes.ClearShown();
  EXPECT_FALSE(view.SaveDrawingAs(0, PathOf(QStringLiteral("plan.zqj")), 12));
  EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("plan.zqj"))));
  EXPECT_EQ(m_boxes.Shown().size(), 1u);
  // A DWG target goes through the DWG writer: the file is a DWG drawing, not a native one.
  const QString dwgCopy = PathOf(QStringLiteral("copy.dwg"));
  view.SaveDrawingAs(1, dwgCopy, 12);
  QFile written(dwgCopy);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.read(6), QByteArray("AC1015"));
  written.close();
  QFile::remove(dwgCopy);

  // Saved whole under a new name: the drawing takes it, with its lock.
  const QString renamed = PathOf(QStringLiteral("renamed.zqd"));
  ASSERT_TRUE(view.OnSaveDrawing(0, renamed));
  EXPECT_EQ(ObjectsIn(renamed), 3);
  EXPECT_EQ(document.GetPathName(), renamed);
  EXPECT_FALSE(document.IsModified());
  EXPECT_FALSE(document.IsChangedSinceAutoSave());
  EXPECT_TRUE(DrawingLockFile::Exists(renamed));
  EXPECT_FALSE(DrawingLockFile::Exists(plan));
}

TEST_F(ViewDocumentServicesTest, SaveMessagesWriteTheirVersion) {
  ProgramHarness harness;
  AddServiceLine(harness.Document(), 0);
  const struct {
    int message;
    int version;
  } rows[] = {{0x8280, 2},  {0x8285, 7}, {0x8289, 11}, {0x8290, 12}, {0x8210, CVantroDoc::kOwnVersion},
              {0x8291, -1}, {0x827F, -1}};
  for (const auto& row : rows)
    EXPECT_EQ(CVantroView::SaveVersionForMessage(row.message), row.version) << std::hex << row.message;

  // Sent as messages with their save record, as the save commands do.
  for (const auto& row : {rows[0], rows[1], rows[4]}) {
    ViewMessage::SaveRecord record;
    record.path = PathOf(QStringLiteral("v%1.zqd").arg(row.version));
    EXPECT_EQ(
        harness.View().OnViewMessage(unsigned(row.message), 1, reinterpret_cast<std::intptr_t>(&record)), 1);
    NativeFileContent content;
    ASSERT_TRUE(ReadNativeFile(record.path, content));
    EXPECT_EQ(content.schema, row.version);
  }
  EXPECT_EQ(harness.Document().GetPathName(), QString()) << "kind 1 keeps the name";
}

TEST_F(ViewDocumentServicesTest, ClearingLeavesAnEmptyUntitledDrawingShownWhole) {
  for (const int closeAll : {0, 1}) {
    SCOPED_TRACE(closeAll);
    ProgramHarness harness;
    CVantroView& view = harness.View();
    AddServiceLine(harness.Document(), 40.0);
    const QString path = PathOf(QStringLiteral("clear%1.zqd").arg(closeAll));
    ASSERT_TRUE(view.SaveDrawingAs(0, path, CVantroDoc::kOwnVersion));
    AddServiceLine(harness.Document(), 80.0);
    view.SetWorldWindow(CFRect(40.0, 0.0, 42.0, 1.0));

    EXPECT_EQ(view.OnViewMessage(ViewMessage::kClearDrawing, 0, closeAll), 1);
    EXPECT_EQ(harness.ObjectCount(), 0);
    EXPECT_EQ(harness.Document().GetPathName(), QString());
    EXPECT_FALSE(harness.IsModified());
    EXPECT_EQ(view.OnViewMessage(ViewMessage::kCanUndo, 0, 0), 0) << "nothing left to undo";
    const CFRect all = view.GetZoomAllRect();
    const CFRect shown = view.GetVisibleWorldRect();
    EXPECT_LE(shown.left, all.left);
    EXPECT_GE(shown.right, all.right);
    EXPECT_TRUE(QFileInfo::exists(path)) << "the saved file stays";
  }
}

TEST_F(ViewDocumentServicesTest, TheDocumentKeepsTheShownWindowAHundredthWiderForNamedViews) {
  ProgramHarness harness;
  CVantroView& view = harness.View();
  for (const CFRect& window : {CFRect(0.0, 0.0, 100.0, 50.0), CFRect(-5.0, 10.0, 5.0, 90.0)}) {
    const CFRect requested = window;
    view.OnViewMessage(ViewMessage::kSetWindow, 0, reinterpret_cast<std::intptr_t>(&requested));
    const CFRect shown = view.GetVisibleWorldRect();
    const double grow = std::max(shown.Width(), shown.Height()) / 100.0;
    const CFRect stored = harness.Document().GetViewRect();
    EXPECT_DOUBLE_EQ(stored.left, shown.left - grow);
    EXPECT_DOUBLE_EQ(stored.right, shown.right + grow);
    EXPECT_DOUBLE_EQ(stored.bottom, shown.bottom - grow);
    EXPECT_DOUBLE_EQ(stored.top, shown.top + grow);
  }
  ASSERT_TRUE(harness.Document().AddNamedView(QStringLiteral("Here"), true));
  EXPECT_EQ(harness.Document().GetNamedViews(true).back().rect, harness.Document().GetViewRect());
}

TEST_F(ViewDocumentServicesTest, FittingTheExtentsIntoAPixelBoxCentresThem) {
  ProgramHarness harness;
  CVantroView& view = harness.View();
  AddServiceLine(harness.Document(), 0.0);
  AddServiceLine(harness.Document(), 9.0);  // extents (0, 0) to (10, 1)
  const int w = view.width();
  const int h = view.height();
  struct Case {
    int width;
    int height;
  };
  for (const Case c : {Case{w, h}, Case{w / 2, h / 2}, Case{w / 4, h}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    int x = -1;
    int y = -1;
    view.FitExtentsToPixelBox(x, y, c.width, c.height);
    const POINT bottomLeft = view.WorldToClient(CFPoint(0.0, 0.0));
    const POINT topRight = view.WorldToClient(CFPoint(10.0, 1.0));
    if (c.width == w && c.height == h) {
      EXPECT_EQ(x, 0);
      EXPECT_EQ(y, 0);
    }
    // The extents lie inside the box, as far from its left as from its right.
    EXPECT_GE(bottomLeft.x, x);
    EXPECT_LE(topRight.x, x + c.width);
    EXPECT_GE(topRight.y, y);
    EXPECT_LE(bottomLeft.y, y + c.height);
    EXPECT_LE(std::abs((bottomLeft.x - x) - (x + c.width - topRight.x)), 1);
    EXPECT_LE(std::abs((topRight.y - y) - (y + c.height - bottomLeft.y)), 1);
  }
}

TEST_F(ViewDocumentServicesTest, DirectSavesCheckTheFolder) {
  ProgramHarness harness;
  CVantroView& view = harness.View();
  AddServiceLine(harness.Document(), 0);
  EXPECT_EQ(view.GetDrawingSavePath(), PathOf(QStringLiteral("Untitled.zqd")));

  const QString missing = PathOf(QStringLiteral("nowhere/plan.zqd"));
  EXPECT_FALSE(view.SaveDrawingTo(missing));
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text,
            QStringLiteral("File Path not found: ") + PathOf(QStringLiteral("nowhere/")));

  // A bare name lands in the drawing folder with the native extension.
  EXPECT_TRUE(view.SaveDrawingTo(QStringLiteral("bare")));
  EXPECT_EQ(ObjectsIn(PathOf(QStringLiteral("bare.zqd"))), 1);
  EXPECT_EQ(view.SaveToDrawingsFolder(), PathOf(QStringLiteral("Untitled.zqd")));
  EXPECT_TRUE(QFile::exists(PathOf(QStringLiteral("Untitled.zqd"))));

  m_settings.DrawingPath = PathOf(QStringLiteral("gone/"));
  m_boxes.ClearShown();
  EXPECT_TRUE(view.SaveToDrawingsFolder().isEmpty());
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(m_boxes.Shown()[0].text.startsWith(QStringLiteral("File Path not found: ")));
}

TEST_F(ViewDocumentServicesTest, RenamingOffersToReleaseTheLockOfTheNewName) {
  ProgramHarness harness;
  CVantroDoc& document = harness.Document();
  CVantroView& view = harness.View();
  const QString question =
      QStringLiteral("The drawing name has changed. Would you like to release\nfile locking on");

  // An untitled drawing never asks.
  const QString first = PathOf(QStringLiteral("first.zqd"));
  ASSERT_TRUE(DrawingLockFile::Create(first, document.GetLockOwnerId(), QStringLiteral("me")));
  view.SetDrawingName(first, true);
  EXPECT_TRUE(m_boxes.Shown().empty());
  EXPECT_EQ(document.GetPathName(), first);

  AddServiceLine(document, 0);
  ASSERT_TRUE(document.SaveDrawingFile(first, false, CVantroDoc::kOwnVersion));
  ASSERT_TRUE(document.IsLockedBySession());

  // The same base name in another folder, in other letters: no question, the path still changes.
  ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("sub")));
  const QString moved = PathOf(QStringLiteral("sub/FIRST.zqd"));
  ASSERT_TRUE(DrawingLockFile::Create(moved, document.GetLockOwnerId(), QStringLiteral("me")));
  view.SetDrawingName(moved, true);
  EXPECT_TRUE(m_boxes.Shown().empty());
  EXPECT_EQ(document.GetPathName(), moved);
  ASSERT_TRUE(document.IsLockedBySession());

  // Another base name with a lock of ours: Yes releases it.
  const QString other = PathOf(QStringLiteral("other.zqd"));
  ASSERT_TRUE(DrawingLockFile::Create(other, document.GetLockOwnerId(), QStringLiteral("me")));
  m_boxes.QueueAnswer(IDYES);
  view.SetDrawingName(other, true);
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text, question + QStringLiteral(" < other.zqd > ?"));
  EXPECT_FALSE(DrawingLockFile::Exists(other));
  EXPECT_EQ(document.GetPathName(), other);
}

namespace {

// Types into the component name dialog shown, then answers with its button.
class NameDialogAnswers : public tv::ScriptedMessageBoxService {
public:
  int ShowCustom(const tv::CustomMessageBox& box, const std::function<int()>& showModal) override {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* dialog = dynamic_cast<CComponentNameDialog*>(widget)) {
        dialog->NameEdit().setText(typed);
        dialog->SaveCheck().setChecked(save);
      }
    }
    return tv::ScriptedMessageBoxService::ShowCustom(box, showModal);
  }
  QString typed;
  bool save = true;
};

}  // namespace

// Making a component from the view asks its name: the name and the save
// choice come back on OK; Cancel or a name no file could take answer 0.
TEST(ViewComponentName, AskedNameAndSaveChoiceComeBackOnOk) {
  ProgramHarness harness;
  NameDialogAnswers answers;
  tv::MessageBoxServiceScope scope{answers};
  ViewMessage::ComponentNameRecord record;
  const auto ask = [&](const QString& typed, bool save, int button) {
    answers.typed = typed;
    answers.save = save;
    answers.QueueAnswer(button);
    record = {};
    return harness.View().OnViewMessage(ViewMessage::kAskComponentName, reinterpret_cast<std::intptr_t>(&record), 0);
  };
  EXPECT_EQ(ask(QStringLiteral("PUMP"), false, 1), 1);
  EXPECT_EQ(record.name, QStringLiteral("PUMP"));
  EXPECT_EQ(record.saveToDisk, 0);
  EXPECT_EQ(ask(QStringLiteral("VALVE"), true, 1), 1);
  EXPECT_EQ(record.saveToDisk, 1);
  EXPECT_EQ(ask(QStringLiteral("VALVE"), true, 2), 0);
  EXPECT_TRUE(record.name.isEmpty());
  EXPECT_EQ(ask(QStringLiteral("a:b"), true, 1), 0);
  EXPECT_TRUE(record.name.isEmpty());
}
