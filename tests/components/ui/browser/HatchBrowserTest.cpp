// The thumbnail browser's hatch form: a folder's hatch pattern files listed
// by pattern name, each picture drawn from the library's pattern and cached,
// a file without a pattern left without one, and the hatch-name command
// taking the pattern chosen in the dialog.
#include "components/ui/browser/BrowserListModel.h"
#include "components/ui/browser/CThumbnailFileDialog.h"
#include "components/ui/browser/ThumbnailFileDialogService.h"
#include "components/ui/browser/Thumbnails.h"

#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/NameListDialogs.h"
#include "commands/PickListDialogs.h"
#include "config/CConfiguration.h"
#include "config/CHatchPattern.h"
#include "config/Settings.h"
#include "controls/FileDialogService.h"
#include "drawing/NativeDrawingSupport.h"
#include "platform/MessageBoxService.h"
#include "support/ProgramHarness.h"

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

namespace hatch_browser_test {

// CountDrawn relies on this being black: a pixel that is not black then belongs to a drawn line.
constexpr COLORREF kBackground = RGB(0, 0, 0);

// Two patterns of the library, each with its file in the folder.
struct LibraryPatterns {
  // Builds both patterns, puts them in the global library and writes each to the folder. The
  // library is created first if it does not exist yet.
  explicit LibraryPatterns(const QString& folder) {
    if (!GetHatchPatterns())
      CreateConfigurationGlobals();
    CHatchPattern brick(QStringLiteral("HBBRICK"));
    ParsePatLine(brick, QStringLiteral("0, 0,0, 0,0.25"));
    ParsePatLine(brick, QStringLiteral("90, 0,0, 0.25,0.25, 0.25,-0.25"));
    CHatchPattern slant(QStringLiteral("HBSLANT"));
    ParsePatLine(slant, QStringLiteral("45, 0,0, 0,0.125"));
    for (const CHatchPattern& pattern : {brick, slant}) {
      // Removing by name before adding keeps a pattern left from earlier from standing beside the
      // new one.
      GetHatchPatterns()->RemoveByName(pattern.GetName());
      GetHatchPatterns()->Add(pattern);
      EXPECT_TRUE(pattern.WriteFile(folder + QLatin1Char('/')));
    }
  }
  // The library is global and outlives this object, so the names are taken out again. The files
  // are left to the owner of the folder.
  ~LibraryPatterns() {
    for (const char* name : {"HBBRICK", "HBSLANT"})
      GetHatchPatterns()->RemoveByName(QLatin1String(name));
  }
  // A copy would remove the patterns from the library when it died, while the original still needs
  // them.
  LibraryPatterns(const LibraryPatterns&) = delete;
  LibraryPatterns& operator=(const LibraryPatterns&) = delete;
};

// Counts the pixels that are not black. The mask drops the alpha byte, so an opaque black pixel,
// 0xFF000000, counts as 0.
int CountDrawn(const QImage& image) {
  int drawn = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      drawn += (image.pixel(x, y) & 0xFFFFFF) != 0 ? 1 : 0;
  return drawn;
}

class HatchBrowserTest : public NativeFileFixture {
protected:
  void SetUp() override {
    // The base class goes first because m_folder is read on the next line.
    NativeFileFixture::SetUp();
    m_dir = m_folder.path();
    m_patterns = std::make_unique<LibraryPatterns>(m_dir);
    // A pattern file the library has no pattern for, and a drawing.
    PutFile(m_dir + QStringLiteral("/HBGONE.zqh"), "*HBGONE\n0, 0,0, 0,1\n");
    PutFile(m_dir + QStringLiteral("/Plan.zqd"), "not listed in hatch mode");
  }
  void TearDown() override {
    // The patterns leave the library before the base class tears down, the reverse of the order in
    // SetUp.
    m_patterns.reset();
    NativeFileFixture::TearDown();
  }
  [[nodiscard]] QString PatternFile(const char* name) const {
    return m_dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".zqh");
  }
  static void PutFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // ASSERT_TRUE returns from this helper only, so the calling test runs on after a failure here.
    // The file is closed when the local QFile goes out of scope.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // Sets background and hatch mode before the folder, then steps until MakeThumbnails reports
  // nothing above zero, so the callers' counts are taken after the last step.
  static void Browse(BrowserListModel& model, const QString& in) {
    model.SetBackground(kBackground);
    model.SetHatchMode(true);
    model.SetFolder(in);
    while (model.MakeThumbnails(BrowserListModel::kThumbnailsPerStep) > 0) {
    }
  }

  QString m_dir;
  std::unique_ptr<LibraryPatterns> m_patterns;
};

TEST_F(HatchBrowserTest, PatternFilesAreListedAndDrawnFromTheirPatterns) {
  BrowserListModel first;
  Browse(first, m_dir);
  // The folder holds four files. Plan.zqd is filtered out, while HBGONE is listed although it has
  // no picture.
  ASSERT_EQ(first.rowCount(), 3);
  QStringList shown;
  for (int row = 0; row < first.rowCount(); ++row) {
    shown << first.data(first.index(row, BrowserListModel::kNameColumn), Qt::DisplayRole).toString();
    EXPECT_TRUE(first.data(first.index(row, BrowserListModel::kDateColumn), Qt::DisplayRole).toString().isEmpty());
  }
  EXPECT_EQ(shown, QStringList({"HBBRICK", "HBGONE", "HBSLANT"}));
  // HBGONE counts neither as drawn nor as cached, so three rows give 2 and 0.
  EXPECT_EQ(first.DrawnCount(), 2);
  EXPECT_EQ(first.CachedCount(), 0);

  const QImage brick = first.ThumbnailOf(PatternFile("HBBRICK"));
  const QImage slant = first.ThumbnailOf(PatternFile("HBSLANT"));
  // Lines of the pattern cover part of the picture, not all of it.
  for (const QImage& image : {brick, slant}) {
    ASSERT_FALSE(image.isNull());
    const int drawn = CountDrawn(image);
    EXPECT_GT(drawn, 200);
    EXPECT_LT(drawn, kThumbnailWidth * kThumbnailHeight / 2);
  }
  // QImage treats images of different formats as unequal, so both are converted first. Otherwise
  // this check could pass on the format alone.
  EXPECT_NE(brick.convertToFormat(QImage::Format_RGB32), slant.convertToFormat(QImage::Format_RGB32));
  // No pattern of that name: listed, no picture, nothing cached, and said why.
  EXPECT_TRUE(first.ThumbnailOf(PatternFile("HBGONE")).isNull());
  EXPECT_FALSE(QFileInfo::exists(ThumbnailCachePath(PatternFile("HBGONE"))));
  EXPECT_EQ(DrawThumbnail(PatternFile("HBGONE"), kBackground).message,
            QStringLiteral("Error reading: ") + QDir::toNativeSeparators(PatternFile("HBGONE")) + QLatin1Char('\n'));

  // A new model on the same folder has no pictures in memory from the first, so the two it reports
  // as cached come from what the first pass stored.
  BrowserListModel second;
  Browse(second, m_dir);
  EXPECT_EQ(second.DrawnCount(), 0);
  EXPECT_EQ(second.CachedCount(), 2);
  EXPECT_EQ(second.ThumbnailOf(PatternFile("HBBRICK")).convertToFormat(QImage::Format_RGB32),
            brick.convertToFormat(QImage::Format_RGB32));
  EXPECT_EQ(second.ThumbnailOf(PatternFile("HBSLANT")).convertToFormat(QImage::Format_RGB32),
            slant.convertToFormat(QImage::Format_RGB32));

  // A pattern file written again with other lines is drawn again, alone.
  CHatchPattern changed(QStringLiteral("HBSLANT"));
  ParsePatLine(changed, QStringLiteral("135, 0,0, 0,0.5"));
  // The library entry is replaced as well as the file, since the picture is drawn from the
  // library's pattern and the file's time only shows that the cached one is stale.
  GetHatchPatterns()->RemoveByName(changed.GetName());
  GetHatchPatterns()->Add(changed);
  ASSERT_TRUE(changed.WriteFile(m_dir + QLatin1Char('/')));
  QFile stamp(PatternFile("HBSLANT"));
  ASSERT_TRUE(stamp.open(QIODevice::ReadWrite));
  // The passes follow each other so quickly that the rewritten file might not look newer than its
  // cached picture. Ten seconds ahead settles it. Qt needs the file open to set its time.
  ASSERT_TRUE(stamp.setFileTime(QDateTime::currentDateTime().addSecs(10), QFileDevice::FileModificationTime));
  stamp.close();
  BrowserListModel third;
  Browse(third, m_dir);
  EXPECT_EQ(third.DrawnCount(), 1);
  EXPECT_EQ(third.CachedCount(), 1);
  EXPECT_NE(third.ThumbnailOf(PatternFile("HBSLANT")).convertToFormat(QImage::Format_RGB32),
            slant.convertToFormat(QImage::Format_RGB32));
}

TEST_F(HatchBrowserTest, HatchFormAnswersThePatternName) {
  CThumbnailFileDialog dialog;
  dialog.SetHatchForm(true);
  dialog.SetFolder(m_dir);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Hatch Name"));
  // The dialog is never shown, so isVisible would be false for every child. isHidden is true only
  // for a widget hidden explicitly.
  EXPECT_TRUE(dialog.findChild<QTreeView*>(QStringLiteral("FolderTree"))->isHidden());
  auto* list = dialog.findChild<QListView*>(QStringLiteral("ThumbnailList"));
  auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("FileNameField"));
  ASSERT_NE(list, nullptr);
  ASSERT_NE(name, nullptr);
  const int row = dialog.Model().RowOfPath(PatternFile("HBSLANT"));
  ASSERT_GE(row, 0);
  list->selectionModel()->setCurrentIndex(dialog.Model().index(row, 0), QItemSelectionModel::ClearAndSelect);
  EXPECT_EQ(name->text(), QStringLiteral("HBSLANT"));
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // In this form SelectedPath holds the bare pattern name, with neither folder nor extension.
  EXPECT_EQ(dialog.SelectedPath(), QStringLiteral("HBSLANT"));

  // Any typed name is taken unchanged; an empty one keeps the dialog open.
  CThumbnailFileDialog typed;
  typed.SetHatchForm(true);
  typed.SetFolder(m_dir);
  auto* field = typed.findChild<QLineEdit*>(QStringLiteral("FileNameField"));
  field->clear();
  typed.accept();
  // The result is still the initial Rejected, so the same dialog can be accepted again below.
  EXPECT_NE(typed.result(), QDialog::Accepted);
  field->setText(QStringLiteral("NO SUCH"));
  typed.accept();
  EXPECT_EQ(typed.result(), QDialog::Accepted);
  EXPECT_EQ(typed.SelectedPath(), QStringLiteral("NO SUCH"));
}

TEST(HatchBrowserCommand, HatchNameBrowseTakesThePatternChosenInTheThumbnailDialog) {
  ProgramHarness harness;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Declared after dir, so the patterns are removed before the temporary folder is deleted.
  const LibraryPatterns patterns(dir.path());
  const QString oldPath = GetConfiguration()->GetHatchPath();
  const auto restorePath = qScopeGuard([&oldPath] { GetConfiguration()->SetHatchPath(oldPath); });
  GetConfiguration()->SetHatchPath(dir.path() + QLatin1Char('/'));
  harness.Set(&CConfiguration::LockPath, 0);
  harness.Set(&Settings::ShowHatchThumbnail, 1);
  // Starts from a name other than HBBRICK, so the last check on HatchName proves that the command
  // changed it.
  harness.Set(&CConfiguration::HatchName, QStringLiteral("LINES"));
  ScriptedFileDialogService standard;
  // Wraps the standard service, which must outlive it. Its request list shows whether a call was
  // passed on.
  ThumbnailFileDialogService thumbnails(standard);
  FileDialogServiceScope scope(thumbnails);
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxesScope(boxes);

  // Picks the pattern in the dialog once it is up (events, not time).
  QStringList seen;
  QTimer picker;
  // A zero interval fires on each pass of the event loop, including the loop a modal dialog runs
  // while the test's own code is blocked.
  picker.setInterval(0);
  QObject::connect(&picker, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<CThumbnailFileDialog*>(QApplication::activeModalWidget());
    if (!dialog)
      return;
    // Stopped before the dialog is worked on, so the choice is made and recorded once.
    picker.stop();
    seen << dialog->windowTitle();
    for (int row = 0; row < dialog->Model().rowCount(); ++row)
      seen << dialog->Model().data(dialog->Model().index(row, 0), Qt::DisplayRole).toString();
    auto* list = dialog->findChild<QListView*>(QStringLiteral("ThumbnailList"));
    list->selectionModel()->setCurrentIndex(
        dialog->Model().index(dialog->Model().RowOfPath(dir.filePath(QStringLiteral("HBBRICK.zqh"))), 0),
        QItemSelectionModel::ClearAndSelect);
    dialog->accept();
  });
  picker.start();

  harness.TypeCommand(QStringLiteral("HN"));
  CCommand* running = harness.Processor().GetCurrentCommand();
  ASSERT_NE(running, nullptr);
  running->ListDialogs().GetListDialog(CommandListDialogs::Kind::kHatch)->Pick(QStringLiteral("<Browse...>"));
  harness.ProcessEvents();
  // Ends the polling if no dialog ever came up. The seen list would then be empty and the next
  // check fails.
  picker.stop();
  // The title comes first, then the rows. HBGONE is absent because this folder holds only the two
  // library patterns.
  EXPECT_EQ(seen, QStringList({"Hatch Name", "HBBRICK", "HBSLANT"}));
  EXPECT_TRUE(standard.Requests().empty());
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_EQ(GetSettingValues()->HatchName, QStringLiteral("HBBRICK"));

  // With the setting off the standard dialog answers, as before.
  FileDialogRequest request;
  request.open = true;
  request.filter = QStringLiteral("Hatches (*.zqh)|*.zqh||");
  // The kind is the extension taken from the filter while the setting is on. With it off the kind
  // is empty and Run goes to the standard service.
  EXPECT_EQ(ThumbnailFileDialogService::ThumbnailKind(request), QStringLiteral("zqh"));
  harness.Set(&Settings::ShowHatchThumbnail, 0);
  EXPECT_TRUE(ThumbnailFileDialogService::ThumbnailKind(request).isEmpty());
  standard.QueueAnswer(dir.filePath(QStringLiteral("HBSLANT.zqh")));
  EXPECT_EQ(thumbnails.Run(request).paths, QStringList({dir.filePath(QStringLiteral("HBSLANT.zqh"))}));
  // One request in total, since the browse above made none.
  EXPECT_EQ(standard.Requests().size(), 1U);
}

}  // namespace hatch_browser_test
