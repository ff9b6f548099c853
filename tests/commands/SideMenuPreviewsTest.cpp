// Side-menu previews: the cached bitmaps count only while they are not older
// than their source, can be read and fit; a failed drawing caches nothing;
// each kind's area, its switch and the preview menu's reset.
#include "support/ProgramHarness.h"

#include "app/CVantroDoc.h"
#include "commands/SideMenuPreviews.h"
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "config/CConfiguration.h"
#include "controls/CListBoxEx.h"
#include "controls/CPreview.h"
#include "controls/PreviewBitmapCache.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"
#include "support/QStringPrinter.h"
#include "util/FileHelpers.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace side_menu_previews_test {

const QRgb kRed = qRgb(255, 0, 0);

void Touch(const QString& path, const QByteArray& bytes, qint64 time) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
  file.write(bytes);
  file.close();
  ASSERT_TRUE(SetFileTimes(path, time));
}

void WriteRed(const QString& path, QSize size, qint64 time) {
  QImage red(size, QImage::Format_RGB32);
  red.fill(kRed);
  ASSERT_TRUE(PreviewBitmapCache::Store(red, path).isEmpty());
  ASSERT_TRUE(SetFileTimes(path, time));
}

// Whether the picture holds anything but its corner's colour.
bool HasDrawing(const QImage& picture) {
  const QRgb corner = picture.pixel(0, 0);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.pixel(x, y) != corner)
        return true;
    }
  }
  return false;
}

TEST(PreviewBitmapCacheTest, FreshOnlyWhileNotOlderReadableAndFitting) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString source = dir.filePath(QStringLiteral("DOOR.zqc"));
  const QString bitmap = dir.filePath(QStringLiteral("cache/DOOR.bmp"));
  constexpr qint64 kThen = 1700000000;
  const QSize area(100, 60);
  struct Case {
    const char* name;
    qint64 sourceTime;  // 0: no source
    qint64 bitmapTime;
    QSize bitmapSize;
    bool garbage;
    bool fresh;
  };
  const std::vector<Case> cases = {
      {"newer bitmap", kThen, kThen + 60, area, false, true},
      {"same time", kThen, kThen, area, false, true},
      {"source changed since", kThen + 60, kThen, area, false, false},
      {"ten pixels off still fits", kThen, kThen + 60, QSize(110, 50), false, true},
      {"eleven pixels off", kThen, kThen + 60, QSize(111, 60), false, false},
      {"unreadable bitmap", kThen, kThen + 60, area, true, false},
      {"no source", 0, kThen + 60, area, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(source);
    if (c.sourceTime != 0)
      Touch(source, "source", c.sourceTime);
    if (c.garbage) {
      QDir().mkpath(dir.filePath(QStringLiteral("cache")));
      Touch(bitmap, "BM not really a bitmap", c.bitmapTime);
    } else {
      WriteRed(bitmap, c.bitmapSize, c.bitmapTime);
    }
    const QImage cached = PreviewBitmapCache::LoadFresh(bitmap, source, area);
    EXPECT_EQ(!cached.isNull(), c.fresh);
    // What does not count is gone, so it is drawn anew.
    EXPECT_EQ(QFileInfo::exists(bitmap), c.fresh);
    if (c.fresh) {
      EXPECT_EQ(cached.pixel(5, 5), kRed);
    }
  }

  // The reset takes every bitmap of the folder and nothing else.
  WriteRed(bitmap, area, kThen);
  WriteRed(dir.filePath(QStringLiteral("cache/WINDOW.bmp")), area, kThen);
  Touch(dir.filePath(QStringLiteral("cache/notes.txt")), "keep", kThen);
  EXPECT_EQ(PreviewBitmapCache::ResetFolder(bitmap), 2);
  EXPECT_EQ(QDir(dir.filePath(QStringLiteral("cache"))).entryList(QDir::Files), QStringList{"notes.txt"});
}

class SideMenuPreviewsTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    m_components = m_dir.path() + QStringLiteral("/components/");
    QDir().mkpath(m_components);
    H().Set(&CConfiguration::ComponentPath, m_components);
    H().Set(&CConfiguration::ShowComponentPreview, 1);
    H().Set(&CConfiguration::ShowLTypePreview, 1);
    auto door = std::make_unique<CComponentDefinition>(QStringLiteral("DOOR"));
    door->AddObject(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(4, 3), 0, RGB(0, 0, 255), 0, 0), true);
    ASSERT_EQ(H().Document().AddComponentDefinition(door), 0);
  }
  ProgramHarness& H() { return m_harness; }
  template <class Dialog>
  std::unique_ptr<Dialog> OpenList() {
    auto dialog = std::make_unique<Dialog>(nullptr, CNameListDialog::kTemplateId);
    dialog->SetDocument(&H().Document());
    dialog->Open();
    dialog->show();
    QCoreApplication::processEvents();
    return dialog;
  }
  static void Hover(CPreviewListDialog& dialog, int row) {
    dialog.List()->setCurrentRow(row);
    dialog.UpdatePreview();
  }

  QString m_components;

private:
  QTemporaryDir m_dir;
  ProgramHarness m_harness;
};

TEST_F(SideMenuPreviewsTest, ComponentPreviewsAreCachedUntilTheirFileChanges) {
  auto dialog = OpenList<CCompListDialog>();
  ASSERT_EQ(dialog->GetShownNames(), (QStringList{QStringLiteral("<Browse...>"), QStringLiteral("DOOR")}));
  // A square above the list.
  EXPECT_EQ(dialog->GetPreviewHeight(), dialog->width() - 2);
  ASSERT_TRUE(dialog->PreviewArea()->isVisible());
  const QString source = m_components + QStringLiteral("DOOR.zqc");
  const QString bitmap = dialog->CachedBitmapPath(QStringLiteral("DOOR"));
  EXPECT_TRUE(bitmap.endsWith(QStringLiteral("PreviewBitmaps/ZQC/DOOR.bmp"))) << qPrintable(bitmap);
  QFile::remove(bitmap);
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  Touch(source, "definition file", now - 600);

  // Drawn and cached.
  Hover(*dialog, 1);
  EXPECT_EQ(dialog->PreviewedRow(), 1);
  EXPECT_TRUE(HasDrawing(dialog->PreviewArea()->Picture()));
  ASSERT_TRUE(QFileInfo::exists(bitmap));

  // A fresh cached picture is copied, not drawn.
  const QSize area = dialog->PreviewArea()->Picture().size();
  WriteRed(bitmap, area, now - 300);
  Hover(*dialog, 0);  // "<Browse...>" clears the area
  EXPECT_FALSE(HasDrawing(dialog->PreviewArea()->Picture()));
  Hover(*dialog, 1);
  EXPECT_EQ(dialog->PreviewArea()->Picture().pixel(area.width() / 2, area.height() / 2), kRed);

  // The component file changed since: drawn anew and cached again.
  Touch(source, "definition file, changed", now - 100);
  Hover(*dialog, 0);
  Hover(*dialog, 1);
  EXPECT_NE(dialog->PreviewArea()->Picture().pixel(area.width() / 2, area.height() / 2), kRed);
  const QImage recached(bitmap);
  ASSERT_FALSE(recached.isNull());
  EXPECT_NE(recached.pixel(area.width() / 2, area.height() / 2), kRed);

  // A row whose drawing fails caches nothing, and the next hover tries again.
  H().Document().DeleteComponentDefinition(QStringLiteral("DOOR"));
  QFile::remove(bitmap);
  Hover(*dialog, 0);
  Hover(*dialog, 1);
  EXPECT_EQ(dialog->PreviewedRow(), -1);
  EXPECT_FALSE(QFileInfo::exists(bitmap));
}

TEST_F(SideMenuPreviewsTest, PreviewMenuSwitchesTheAreaAndResetsTheCache) {
  auto dialog = OpenList<CCompListDialog>();
  std::unique_ptr<QMenu> menu = dialog->BuildPreviewMenu();
  QStringList texts;
  for (const QAction* action : menu->actions())
    texts << action->text();
  EXPECT_EQ(texts, (QStringList{QStringLiteral("Show Component Preview"), QStringLiteral("Reset Preview Images"),
                                QString()}));
  EXPECT_TRUE(menu->actions().front()->isChecked());

  Hover(*dialog, 1);
  const QString bitmap = dialog->CachedBitmapPath(QStringLiteral("DOOR"));
  WriteRed(dialog->CachedBitmapPath(QStringLiteral("OTHER")), QSize(20, 20), 1700000000);
  ASSERT_TRUE(QFileInfo::exists(bitmap));
  dialog->RunPreviewCommand(CPreviewListDialog::kResetImages, bitmap);
  EXPECT_TRUE(QDir(QFileInfo(bitmap).path()).entryList({QStringLiteral("*.bmp")}, QDir::Files).isEmpty());

  // Switched off: no room above the list and nothing drawn.
  dialog->RunPreviewCommand(CPreviewListDialog::kToggleSetting, bitmap);
  EXPECT_EQ(GetConfiguration()->ShowComponentPreview, 0);
  EXPECT_EQ(dialog->GetPreviewHeight(), 0);
  EXPECT_FALSE(dialog->PreviewArea()->isVisible());
  Hover(*dialog, 0);
  Hover(*dialog, 1);
  EXPECT_FALSE(QFileInfo::exists(bitmap));
}

// A numbered clipboard drawing is previewed as the objects it holds, read
// apart from the drawing (which keeps its objects), and cached; its menu
// deletes the drawing and its row instead of resetting the images.
TEST_F(SideMenuPreviewsTest, ClipboardDrawingsArePreviewedAndDeletedFromTheirMenu) {
  const QString folder = GetConfiguration()->GetClipboardFolder();
  QDir().mkpath(folder);
  for (const QString& old : QDir(folder).entryList({QStringLiteral("*.zqd")}, QDir::Files))
    QFile::remove(folder + old);
  CDrawObjectArray copied;
  copied.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(6, 2), 0, RGB(255, 0, 0), 0, 0));
  copied.Add(std::make_unique<CLine>(CFPoint(0, 2), CFPoint(6, 0), 0, RGB(255, 0, 0), 0, 0));
  CDrawObjectPtrArray objects;
  for (const auto& object : copied)
    objects.Add(object.get());
  const QString drawing = folder + QStringLiteral("00_Clipboard.zqd");
  ASSERT_TRUE(H().Document().WriteClipboardDrawing(drawing, objects).ok);
  const qsizetype before = H().Document().GetObjects().GetSize();

  auto dialog = OpenList<CMultiClipboardDialog>();
  ASSERT_EQ(dialog->GetShownNames().first(1), QStringList{QStringLiteral("00_Clipboard")});
  EXPECT_EQ(dialog->GetPreviewHeight(), dialog->width() - 2) << "a square, as components";
  const QString bitmap = dialog->CachedBitmapPath(QStringLiteral("00_Clipboard"));
  EXPECT_TRUE(bitmap.endsWith(QStringLiteral("PreviewBitmaps/Clipboard/00_Clipboard.bmp"))) << qPrintable(bitmap);
  QFile::remove(bitmap);
  Hover(*dialog, 0);
  EXPECT_EQ(dialog->PreviewedRow(), 0);
  EXPECT_TRUE(HasDrawing(dialog->PreviewArea()->Picture()));
  EXPECT_TRUE(QFileInfo::exists(bitmap));
  EXPECT_EQ(H().Document().GetObjects().GetSize(), before) << "the drawing took nothing in";

  std::unique_ptr<QMenu> menu = dialog->BuildPreviewMenu(bitmap);
  QStringList texts;
  for (const QAction* action : menu->actions())
    texts << action->text();
  EXPECT_EQ(texts, (QStringList{QStringLiteral("Show Clipboard Preview"), QString(),
                                QStringLiteral("Delete < 00_Clipboard >")}));
  dialog->RunPreviewCommand(CPreviewListDialog::kDeleteClipboard, bitmap);
  EXPECT_FALSE(QFileInfo::exists(drawing));
  EXPECT_FALSE(QFileInfo::exists(bitmap));
  EXPECT_FALSE(dialog->GetShownNames().contains(QStringLiteral("00_Clipboard")));

  // A damaged drawing draws nothing and caches nothing.
  Touch(drawing, "not a drawing", QDateTime::currentSecsSinceEpoch());
  dialog->Refresh();
  Hover(*dialog, 0);
  EXPECT_EQ(dialog->PreviewedRow(), -1);
  EXPECT_FALSE(QFileInfo::exists(bitmap));
  QFile::remove(drawing);
}

// Two linetype rows as the list shows them, without the run's linetype table.
class TwoLinetypes : public CLTypeListDialog {
public:
  using CLTypeListDialog::CLTypeListDialog;

protected:
  void FillList(QStringList& names) const override {
    names << QStringLiteral("0    CONTINUOUS") << QStringLiteral("3    DASHED");
  }
};

TEST_F(SideMenuPreviewsTest, LinetypePreviewsAreDrawnAnewEachTime) {
  auto dialog = OpenList<TwoLinetypes>();
  ASSERT_EQ(dialog->GetShownNames().size(), 2);
  EXPECT_EQ(dialog->GetPreviewHeight(), 64);
  const QString row = dialog->List()->item(0)->text();
  const QString bitmap = dialog->CachedBitmapPath(row);
  EXPECT_TRUE(bitmap.contains(QStringLiteral("PreviewBitmaps/LT/"))) << qPrintable(bitmap);
  const QSize area = dialog->PreviewArea()->size();
  WriteRed(bitmap, area, QDateTime::currentSecsSinceEpoch() + 3600);
  // The pointer left by an earlier test may have previewed row 0 already at
  // the opening: another row first, so row 0 is hovered anew.
  Hover(*dialog, 1);
  Hover(*dialog, 0);
  EXPECT_EQ(dialog->PreviewedRow(), 0);
  const QImage& picture = dialog->PreviewArea()->Picture();
  EXPECT_NE(picture.pixel(picture.width() / 2, 0), kRed);
  EXPECT_TRUE(HasDrawing(picture));
  // The bitmap is written again: it holds the drawing, not the plain red of before.
  const QImage written(bitmap);
  ASSERT_FALSE(written.isNull());
  EXPECT_TRUE(HasDrawing(written));

  // A pick is the row's linetype number, which the command takes.
  QStringList picked;
  dialog->SetPickReceiver([&picked](const QString& text) { picked << text; });
  dialog->OnTimer(CNameListDialog::kReadyPickTimer);
  dialog->List()->setCurrentRow(1);
  dialog->OnPick();
  EXPECT_EQ(picked, QStringList{QStringLiteral("3")});

  // The linetype menu carries the file's items.
  std::unique_ptr<QMenu> menu = dialog->BuildPreviewMenu();
  QStringList texts;
  for (const QAction* action : menu->actions())
    texts << action->text();
  EXPECT_EQ(texts, (QStringList{QStringLiteral("Show Linetype Preview"), QStringLiteral("Reset Preview Images"),
                                QString(), QStringLiteral("Edit Linetype File..."),
                                QStringLiteral("Reload Linetype File"), QString(),
                                QStringLiteral("Load New Linetype File...\tLO,L")}));
}

}  // namespace side_menu_previews_test
