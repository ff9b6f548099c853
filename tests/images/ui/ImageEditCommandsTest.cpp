// The image context menu and its editing commands through the harness: the
// menu's items, fades by menu item (100 % stores 0.99), the draw order and
// the drawn-first mark, the page dialog of a two-page TIFF, the rescale by
// reference points, the replace from the clipboard, ".BING"'s fixed box,
// and each change (but ".DF") undone in one step.
#include "images/ui/ImageContextMenu.h"
#include "images/ui/ImageEditCommands.h"

#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandView.h"
#include "config/CConfiguration.h"
#include "entities/CLine.h"
#include "images/CBitmapObject.h"
#include "images/ImageTestFiles.h"
#include "images/PendingImage.h"
#include "images/ui/CSetImagePageDlg.h"
#include "platform/MessageBoxService.h"
#include "support/GeometryExpectations.h"
#include "support/ProgramHarness.h"
#include "util/CommandIds.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace image_edit_commands_test {

using namespace image_test_files;

// Chooses a line of the page dialog before answering it.
class PageDialogAnswers : public tv::ScriptedMessageBoxService {
public:
  // The page dialog already exists as a top-level widget when this is called, so its list can be
  // read and a row selected before the base class gives the queued answer. Boxes of other kinds
  // pass through unchanged.
  int ShowCustom(const tv::CustomMessageBox& box, const std::function<int()>& showModal) override {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* dialog = dynamic_cast<CSetImagePageDlg*>(widget)) {
        lines = dialog->PageList().count();
        if (row >= 0)
          dialog->PageList().setCurrentRow(row);
      }
    }
    return tv::ScriptedMessageBoxService::ShowCustom(box, showModal);
  }
  // Row to select in the page dialog; -1 leaves the dialog's own selection. It stays in force
  // until a test changes it.
  int row = -1;
  // Number of lines the last page dialog listed.
  int lines = 0;
};

// Fixture for the image menu and its commands. Tests put images into the harness drawing, start a
// command through the menu choice, a menu id or a right click, and then read the live objects
// again. Message boxes and the page dialog are answered from m_boxes, so answers have to be queued
// before the command starts.
class ImageEditCommandsTest : public ::testing::Test {
protected:
  ImageEditCommandsTest() : m_boxScope(m_boxes) {
    m_harness.Set(&CConfiguration::ImageLayer, 0);
    m_harness.Set(&CConfiguration::UseCurrentLayerForImages, 0);
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);
    m_harness.ShowWorld(CFRect(-20.0, -20.0, 40.0, 30.0));
  }
  void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

  QString PathOf(const char* name) const { return m_folder.filePath(QString::fromLatin1(name)); }

  // An image of the file added to the drawing, after a line so the order shows.
  CBitmapObject* AddImage(const QString& path, const CFPoint& at = CFPoint(0, 0)) {
    // The size of 10 by 5 units has the 2:1 shape of the 20 by 10 pixel pattern most tests use.
    auto image = std::make_unique<CBitmapObject>(at, CFPoint(10.0, 5.0), 0, path);
    // Taken before the move, since the transaction owns the object afterwards.
    CBitmapObject* added = image.get();
    DrawingTransaction change(m_harness.Document(), kUndoAdd);
    change.Add(std::move(image));
    change.Commit();
    return added;
  }

  // Returns the live images in drawing order. The tests mostly call it again after a command
  // instead of keeping a pointer, so they look at the object that is live now, whether the command
  // changed the old one or put another in its place.
  std::vector<CBitmapObject*> Images() {
    std::vector<CBitmapObject*> images;
    for (const auto& object : m_harness.Objects())
      if (auto* image = dynamic_cast<CBitmapObject*>(object.get()); image && !image->IsErased())
        images.push_back(image);
    return images;
  }

  // The live objects' positions: the image's index in the drawing order.
  int IndexOfImage() {
    // Erased objects do not advance the index, so leftovers of earlier edits cannot shift the
    // result. With one line before the image the answer is 1; with no image it is -1.
    int index = 0;
    for (const auto& object : m_harness.Objects()) {
      if (object->IsErased())
        continue;
      if (dynamic_cast<CBitmapObject*>(object.get()))
        return index;
      ++index;
    }
    return -1;
  }

  void Undo() {
    m_harness.TypeCommand(QStringLiteral("OO"));
    m_harness.ProcessEvents();
  }

  // Runs a menu item as if chosen for this image, then lets pending events finish so the caller
  // sees the end state. The result tells whether the choice was started, not whether it changed
  // anything.
  bool Choose(CBitmapObject* image, quint32 id) {
    const bool started = RunImageMenuChoice(m_harness.Processor(), *image, id);
    m_harness.ProcessEvents();
    return started;
  }

  QTemporaryDir m_folder;
  ProgramHarness m_harness;
  PageDialogAnswers m_boxes;
  tv::MessageBoxServiceScope m_boxScope;
};

TEST_F(ImageEditCommandsTest, TheMenuOffersTheImageCommandsAndThePageLineOnlyForSeveralPages) {
  const QString single = PathOf("single.png");
  const QString pages = PathOf("pages.tif");
  ASSERT_TRUE(WriteFile(single, Encoded(Pattern(20, 10), "png")));
  ASSERT_TRUE(WriteTiffPages(pages, {Pattern(20, 10), Pattern(20, 10, 60)}));
  CBitmapObject* image = AddImage(single);
  const std::unique_ptr<QMenu> menu = MakeImageContextMenu(*image);
  QStringList lines;
  // Flattens the menu to text: separators are dropped, and a submenu becomes one line with its
  // title followed by each item and its command id. An item without an id ends in a bare equals
  // sign, as the file name line does.
  for (QAction* action : menu->actions()) {
    if (action->isSeparator())
      continue;
    QString line = action->text();
    if (action->menu())
      for (QAction* inner : action->menu()->actions())
        line += QStringLiteral(" | ") + inner->text() + QStringLiteral("=") + inner->data().toString();
    else if (action->data().isValid())
      line += QStringLiteral("=") + action->data().toString();
    lines.append(line);
  }
  EXPECT_EQ(lines, (QStringList{
                       QStringLiteral("Image Menu"),
                       QStringLiteral("Draw First=34944"),
                       QStringLiteral("Fade Image | 0 % - darkest=33278 | 10%=33528 | 20%=33527 | 30%=33526 | "
                                      "40%=33525 | 50%=33280 | 60%=33281 | 70%=33282 | 80%=33283 | 90%=33284 | "
                                      "100% - lightest=33285"),
                       QStringLiteral("Crop Image=34797"),
                       QStringLiteral("Send To Back=34928"),
                       QStringLiteral("Edit | single.png= | Update=33155 | Replace with File...=33156 | "
                                      "Replace with Clipboard...=33157 | Extract Image=34899 | Rescale Image=34659"),
                   }));
  const std::unique_ptr<QMenu> paged = MakeImageContextMenu(*AddImage(pages, CFPoint(20, 0)));
  // The page line is the last item of the menu, and the page number is shown counting from 1 while
  // GetPage counts from 0.
  EXPECT_EQ(paged->actions().back()->text(), QStringLiteral("Showing page 1 of 2"));
  EXPECT_EQ(paged->actions().back()->data().toUInt(), CommandIds::kDotCONTEXTIMAGEPAGE);
}

// Picks the item of the popup menu (a submenu's through its title) once the
// menu shows, looking again on each later pass of the events; a menu that
// has not the item is closed, so no test waits on it.
void ChooseInOpenMenu(const QString& submenu, const QString& item, int passesLeft = 200) {
  // Must be called before the click that opens the menu. The open menu may hold up the calling
  // code, so the choice is left to a timer that fires from the event loop. The strings are
  // captured by value because this function has returned by then.
  QTimer::singleShot(0, [submenu, item, passesLeft] {
    QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) {
      // Fallback for when Qt reports no active popup: a visible menu without a parent is taken,
      // which leaves out submenus.
      for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<QMenu*>(widget); shown && shown->isVisible() && !shown->parentWidget())
          menu = shown;
    }
    if (!menu) {
      // Each miss queues a new look with one pass less, so after 200 further passes it gives up
      // quietly and the test's own checks fail instead.
      if (passesLeft > 0)
        ChooseInOpenMenu(submenu, item, passesLeft - 1);
      return;
    }
    // With a submenu title the item is searched for inside that submenu; with an empty title it is
    // searched for at the top level.
    for (QAction* action : menu->actions()) {
      QAction* chosen = nullptr;
      if (!submenu.isEmpty() && action->text() == submenu && action->menu()) {
        for (QAction* inner : action->menu()->actions())
          if (inner->text() == item)
            chosen = inner;
      } else if (submenu.isEmpty() && action->text() == item) {
        chosen = action;
      }
      if (chosen) {
        // As a click on the item: the menu reports it triggered.
        chosen->trigger();
        break;
      }
    }
    // Reached whether or not the item was found, so the menu's wait ends in both cases.
    menu->close();
  });
}

TEST_F(ImageEditCommandsTest, ARightClickOnAnImageBetweenCommandsRunsTheChosenItemOnIt) {
  const QString path = PathOf("menu.png");
  ASSERT_TRUE(WriteFile(path, Encoded(Pattern(20, 10), "png")));
  {
    DrawingTransaction change(m_harness.Document(), kUndoAdd);
    // The line is added before the image and lies away from it. The click cannot hit it, and the
    // image starts at index 1, so a later index of 0 proves that it was moved.
    change.Add(std::make_unique<CLine>(CFPoint(-10, -10), CFPoint(-5, -5), 0, 0, 0, 0));
    change.Commit();
  }
  AddImage(path);
  ChooseInOpenMenu(QStringLiteral("Fade Image"), QStringLiteral("30%"));
  // The middle of the image, which spans 0,0 to 10,5.
  m_harness.Click(CFPoint(5.0, 2.5), Qt::RightButton);
  m_harness.ProcessEvents();
  ASSERT_EQ(Images().size(), 1u);
  EXPECT_DOUBLE_EQ(Images()[0]->GetFade(), 0.3);
  ChooseInOpenMenu(QString(), QStringLiteral("Send To Back"));
  m_harness.Click(CFPoint(5.0, 2.5), Qt::RightButton);
  m_harness.ProcessEvents();
  EXPECT_EQ(IndexOfImage(), 0);
  // The menu makes the image the current object for its command; afterwards none may be left over.
  EXPECT_EQ(m_harness.Processor().GetCurrentObject(), nullptr);
}

TEST_F(ImageEditCommandsTest, FadeItemsStoreTheirLevelEachInOneUndoStep) {
  const QString path = PathOf("fade.png");
  ASSERT_TRUE(WriteFile(path, Encoded(Pattern(20, 10), "png")));
  AddImage(path);
  const struct {
    quint32 id;
    double fade;
  } cases[] = {{CommandIds::kFadeImage50, 0.5},
               {CommandIds::kFadeImage100, 0.99},
               {CommandIds::kFadeImage10, 0.1},
               {CommandIds::kFadeImage0, 0.0}};
  // The image is fetched anew in each round, and its count is checked on both sides of the
  // command, so a fade that left a second live image would be noticed.
  for (const auto& c : cases) {
    ASSERT_EQ(Images().size(), 1u);
    ASSERT_TRUE(Choose(Images()[0], c.id));
    ASSERT_EQ(Images().size(), 1u);
    EXPECT_DOUBLE_EQ(Images()[0]->GetFade(), c.fade) << c.id;
    EXPECT_EQ(m_harness.Processor().GetCurrentObject(), nullptr);
  }
  // An id that is not one of the fade items gives level 0.
  EXPECT_EQ(FadeLevelOfMenuId(CommandIds::kIG), 0);
  // Fading an image drawn first redraws the whole view, since it lies behind the rest.
  const auto redraws = [this] {
    // A redraw of the whole view is recognised by ".RD2" in the harness log, so counting those
    // lines before and after a command shows whether it caused one.
    return int(std::count_if(m_harness.Log().begin(), m_harness.Log().end(),
                             [](const QString& line) { return line.contains(QLatin1String(".RD2")); }));
  };
  const int before = redraws();
  EXPECT_EQ(before, 0) << "the fades of an image drawn in order redraw only it";
  // The mark is set directly on the object, outside any transaction, so it adds no undo step to
  // the ones counted below.
  Images()[0]->SetDrawnFirst(true);
  ASSERT_TRUE(Choose(Images()[0], CommandIds::kFadeImage10));
  EXPECT_GT(redraws(), before);
  EXPECT_TRUE(Images()[0]->IsDrawnFirst());
  // Each undo gives the fade before.
  Undo();
  // The fades were stored in the order 0.5, 0.99, 0.1, 0 and 0.1 again. Stepping back from the
  // last one therefore gives 0, then 0.1, then 0.99.
  EXPECT_DOUBLE_EQ(Images()[0]->GetFade(), 0.0);
  Undo();
  EXPECT_DOUBLE_EQ(Images()[0]->GetFade(), 0.1);
  Undo();
  EXPECT_DOUBLE_EQ(Images()[0]->GetFade(), 0.99);
  // Started without an image under the menu it does nothing.
  m_harness.Processor().SetCurrentObject(nullptr);
  // The id is sent straight to the program here, because Choose would need an image to pass along.
  m_harness.SendMenuId(CommandIds::kSlashFADEIMAGE);
  EXPECT_DOUBLE_EQ(Images()[0]->GetFade(), 0.99);
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
}

TEST_F(ImageEditCommandsTest, BackFrontAndDrawFirstChangeTheOrderAndTheMark) {
  const QString path = PathOf("order.png");
  ASSERT_TRUE(WriteFile(path, Encoded(Pattern(20, 10), "png")));
  {
    DrawingTransaction change(m_harness.Document(), kUndoAdd);
    // The line gives the image something to be in front of or behind: it starts at index 1 after
    // the line.
    change.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(5, 5), 0, 0, 0, 0));
    change.Commit();
  }
  AddImage(path);
  EXPECT_EQ(IndexOfImage(), 1);
  // To the back: first in the order and drawn first.
  ASSERT_TRUE(Choose(Images()[0], CommandIds::kDotTB));
  EXPECT_EQ(IndexOfImage(), 0);
  EXPECT_TRUE(Images()[0]->IsDrawnFirst());
  // To the front: last, the mark cleared.
  m_harness.Processor().SetCurrentObject(Images()[0]);
  m_harness.SendMenuId(CommandIds::kDotTF);
  EXPECT_EQ(IndexOfImage(), 1);
  EXPECT_FALSE(Images()[0]->IsDrawnFirst());
  Undo();
  EXPECT_EQ(IndexOfImage(), 0);
  // ".DF" toggles the mark in place; no undo level is recorded.
  const int levelsBefore = m_harness.Document().GetUndoManager().GetLevel();
  const bool before = Images()[0]->IsDrawnFirst();
  ASSERT_TRUE(Choose(Images()[0], CommandIds::kDrawFirst));
  EXPECT_EQ(Images()[0]->IsDrawnFirst(), !before);
  ASSERT_TRUE(Choose(Images()[0], CommandIds::kDrawFirst));
  EXPECT_EQ(Images()[0]->IsDrawnFirst(), before);
  EXPECT_EQ(m_harness.Document().GetUndoManager().GetLevel(), levelsBefore);
}

TEST_F(ImageEditCommandsTest, ThePageDialogListsThePagesAndTheChosenOneIsShownInOneUndoStep) {
  const QString path = PathOf("pages.tif");
  // The pages differ in width, 20 and 30 pixels, so the pixel width shows which page is really
  // loaded.
  ASSERT_TRUE(WriteTiffPages(path, {Pattern(20, 10), Pattern(30, 10, 60)}));
  AddImage(path);
  ASSERT_EQ(Images()[0]->GetPageCount(), 2);
  // Cancelled: nothing changes.
  m_boxes.row = 1;
  m_boxes.QueueAnswer(IDCANCEL);
  ASSERT_TRUE(Choose(Images()[0], CommandIds::kDotCONTEXTIMAGEPAGE));
  EXPECT_EQ(m_boxes.lines, 2);
  EXPECT_EQ(Images()[0]->GetPage(), 0);
  // OK on the second line shows page 2.
  m_boxes.QueueAnswer(IDOK);
  // The row is still 1 from the cancelled try, so OK takes the second line.
  ASSERT_TRUE(Choose(Images()[0], CommandIds::kDotCONTEXTIMAGEPAGE));
  ASSERT_EQ(Images().size(), 1u);
  EXPECT_EQ(Images()[0]->GetPage(), 1);
  EXPECT_EQ(Images()[0]->GetPixelWidth(), 30);
  Undo();
  EXPECT_EQ(Images()[0]->GetPage(), 0);
  EXPECT_EQ(Images()[0]->GetPixelWidth(), 20);

  // A single-page picture lists one line.
  const QString single = PathOf("single.png");
  ASSERT_TRUE(WriteFile(single, Encoded(Pattern(20, 10), "png")));
  CBitmapObject* one = AddImage(single, CFPoint(20, 0));
  // Back to no selection, because a list of one line has no row 1.
  m_boxes.row = -1;
  m_boxes.QueueAnswer(IDOK);
  ASSERT_TRUE(Choose(one, CommandIds::kDotCONTEXTIMAGEPAGE));
  EXPECT_EQ(m_boxes.lines, 1);
}

TEST_F(ImageEditCommandsTest, RescaleTakesTwoReferencePointsAndTheActualDistance) {
  const QString path = PathOf("scale.png");
  ASSERT_TRUE(WriteFile(path, Encoded(Pattern(20, 10), "png")));
  AddImage(path);
  ASSERT_TRUE(Choose(Images()[0], CommandIds::kSlashRESCALEIMAGE));
  ASSERT_NE(m_harness.Processor().GetCurrentCommand(), nullptr);
  // The reference points are 10 units apart and the distance entered below is 20, so the factor is
  // 2 and the image grows from 10 by 5 to 20 by 10.
  m_harness.Type(QStringLiteral("0,0\r"));
  m_harness.Type(QStringLiteral("10,0\r"));
  m_harness.ProcessEvents();
  // Letters for the distance are refused and the step stays.
  m_harness.Type(QStringLiteral("far\r"));
  m_harness.ProcessEvents();
  ASSERT_NE(m_harness.Processor().GetCurrentCommand(), nullptr);
  m_harness.Type(QStringLiteral("20\r"));
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  ASSERT_EQ(Images().size(), 1u);
  ExpectNearPoint(CFPoint(Images()[0]->GetSize().cx, Images()[0]->GetSize().cy), CFPoint(20.0, 10.0), 1e-9);
  Undo();
  ExpectNearPoint(CFPoint(Images()[0]->GetSize().cx, Images()[0]->GetSize().cy), CFPoint(10.0, 5.0), 1e-9);
}

TEST_F(ImageEditCommandsTest, ReplaceWithTheClipboardReadsThePictureItWroteBesideTheFile) {
  const QString path = PathOf("plan.jpg");
  ASSERT_TRUE(WriteFile(path, Encoded(Pattern(200, 100), "jpg")));
  CBitmapObject* image = AddImage(path);
  // The frame is made taller than the 10 by 5 image, so the size found after the replacement shows
  // that the new picture is fitted to the frame and not to the old image.
  image->SetFrameRect(CFRect(0, 0, 10, 10));
  // The clipboard is shared by the whole application, so it is emptied first to make the missing
  // picture certain, and again at the end to leave nothing for other tests.
  QGuiApplication::clipboard()->clear();
  ASSERT_TRUE(Choose(image, CommandIds::kDotCONRWC));
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text, QStringLiteral("No image found in clipboard."));
  EXPECT_EQ(Images()[0]->GetFileName(), path);

  QGuiApplication::clipboard()->setImage(Pattern(50, 100, 40));
  ASSERT_TRUE(Choose(Images()[0], CommandIds::kDotCONRWC));
  ASSERT_EQ(Images().size(), 1u);
  // The new file lies in the folder of the old one, under its base name with "-Clipboard" added,
  // so the original picture is kept and undo can go back to it.
  const QString written = PathOf("plan-Clipboard.jpg");
  EXPECT_TRUE(QFile::exists(written));
  EXPECT_EQ(Images()[0]->GetFileName(), written);
  EXPECT_EQ(Images()[0]->GetPixelWidth(), 50);
  // Fitted into the old frame, which it keeps.
  EXPECT_EQ(Images()[0]->GetFrameRect(), CFRect(0, 0, 10, 10));
  // 50 by 100 pixels in a frame of 10 by 10: the height is the limit at 0.1 units a pixel, which
  // gives 5 by 10.
  ExpectNearPoint(CFPoint(Images()[0]->GetSize().cx, Images()[0]->GetSize().cy), CFPoint(5.0, 10.0), 1e-9);
  Undo();
  EXPECT_EQ(Images()[0]->GetFileName(), path);

  // A folder that cannot be written: the failure is told and nothing changes.
  CBitmapObject* lost = AddImage(path, CFPoint(20, 0));
  // The image is loaded from a real file and then renamed into a folder that does not exist. The
  // clipboard still holds the picture, so the failure comes from writing and not from an empty
  // clipboard.
  lost->SetFileName(PathOf("missing/folder/lost.jpg"));
  ASSERT_TRUE(Choose(lost, CommandIds::kDotCONRWC));
  ASSERT_EQ(m_boxes.Shown().size(), 2u);
  EXPECT_EQ(m_boxes.Shown()[1].text, QStringLiteral("Error pasting image."));
  QGuiApplication::clipboard()->clear();
}

TEST_F(ImageEditCommandsTest, BingPlacesThePendingBoxByOneClickDrawnFirst) {
  const QString path = PathOf("map.png");
  ASSERT_TRUE(WriteFile(path, Encoded(Pattern(100, 50), "png")));
  // The pending image is shared state through which the picture and its box reach ".BING". It has
  // to be filled before the command is sent.
  PendingImage& pending = GetPendingImage();
  pending.fileName = path;
  pending.rect = CFRect(0, 0, 40, 20);
  pending.snapshot = true;
  m_harness.SendMenuId(CommandIds::kDotBING);
  ASSERT_NE(m_harness.Processor().GetCurrentCommand(), nullptr);
  // The view shows the box grown by a quarter (an eighth on each side).
  CFRect shown;
  ASSERT_TRUE(m_harness.ViewForCommands().GetVisibleWorldRect(shown));
  // The 40 by 20 box grown by a quarter is 50 by 25, so it reaches from -5 to 45 and from -2.5 to
  // 22.5. The view may show more than that to suit the window's shape, hence limits instead of
  // equal values.
  EXPECT_LE(shown.left, -5.0 + 1e-9);
  EXPECT_GE(shown.right, 45.0 - 1e-9);
  EXPECT_LE(shown.bottom, -2.5 + 1e-9);
  EXPECT_GE(shown.top, 22.5 - 1e-9);
  // One point is enough because the size comes from the pending box. The point becomes the lower
  // left corner, so the 40 by 20 image ends at 45,26.
  m_harness.Type(QStringLiteral("5,6\r"));
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  ASSERT_EQ(Images().size(), 1u);
  const CBitmapObject& image = *Images()[0];
  EXPECT_EQ(image.Vertex(0), CFPoint(5, 6));
  EXPECT_EQ(image.GetSize(), CFSize(40, 20));
  EXPECT_TRUE(image.IsDrawnFirst());
  // The snapshot flag of the pending image is kept on the object as extended data.
  EXPECT_EQ(image.GetXDataInt(QStringLiteral("SNAPSHOT"), 0, false), 1);
  EXPECT_EQ(image.GetFrameRect(), CFRect(5, 6, 45, 26));
  // The hand-over is cleared when the command goes.
  EXPECT_TRUE(GetPendingImage().fileName.isEmpty());
  EXPECT_TRUE(GetPendingImage().rect.IsEmpty());
}

}  // namespace image_edit_commands_test
