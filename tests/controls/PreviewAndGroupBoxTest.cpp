// The preview pane (a component and a small drawing fitted into a picture,
// image files, the 8-bit cached bitmap) and the self-painted group box.
#include "controls/CPreview.h"
#include "controls/CXPGroupBox.h"
#include "controls/PreviewComponents.h"

#include "app/CVantroDoc.h"
#include "app/DrawParams.h"
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "config/CConfiguration.h"
#include "config/TempSaver.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "entities/CCircle.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "geometry/CFTransform.h"
#include "geometry/GeomConstants.h"
#include "platform/DeviceContext.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace preview_and_group_box_test {

// Unites a one-pixel rectangle for every pixel that differs from the background, which gives the
// tight bounds of what was drawn. A picture in one colour leaves the QRect null, so isEmpty()
// reads as "nothing drawn". The comparison takes in the alpha byte, so the background has to come
// as an opaque QRgb, from pixel() or QColor::rgb().
QRect DrawnBounds(const QImage& image, QRgb background) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != background)
        bounds |= QRect(x, y, 1, 1);
  return bounds;
}

class PreviewPaneTest : public testing::Test {
protected:
  // Puts the component BOX into the document that the tests share. It is a 4 x 3 yellow rectangle
  // with one diagonal from (0, 0) to (4, 3), so a test can tell it by colour from the red and
  // green objects beside it.
  PreviewPaneTest() {
    m_context.SetCurrentDocument(&m_doc);
    auto box = std::make_unique<CComponentDefinition>(QStringLiteral("BOX"));
    const CFPoint corners[] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
    // The modulo closes the outline: for i = 3 the line runs from corners[3] back to corners[0].
    for (int i = 0; i < 4; ++i)
      box->AddObject(std::make_unique<CLine>(corners[i], corners[(i + 1) % 4], 0, RGB(255, 255, 0), 0, 0),
                     true);
    box->AddObject(std::make_unique<CLine>(corners[0], corners[2], 0, RGB(255, 255, 0), 0, 0), true);
    EXPECT_EQ(m_doc.AddComponentDefinition(box), 0);
    // Other numbers below rest on this size: the fitting image sizes, the sampled centre pixel
    // (80, 60) and the limits on the drawn width.
    m_window.resize(160, 120);
  }
  // The configuration is reached through a global pointer and outlives the test, so a changed
  // setting would carry over into the next one. This body runs before the members are destroyed,
  // so m_saved can still be read.
  ~PreviewPaneTest() override {
    m_settings.DisableLT = m_saved.disableLT;
    m_settings.DisplayXOR = m_saved.displayXOR;
  }
  PreviewPaneTest(const PreviewPaneTest&) = delete;
  PreviewPaneTest& operator=(const PreviewPaneTest&) = delete;

  // What the world device context draws into a picture of its own, with the
  // view set up here from the known extents (grown by 1.05 about their centre).
  QImage DrawnDirectly(const CDrawObjectPtrArray& objects, const CFRect& extents, COLORREF background) {
    QImage image(m_window.size(), QImage::Format_RGB32);
    // A COLORREF keeps red in its low byte and a QRgb keeps blue there, so the channels are taken
    // out one by one. Handing the number over as it is would swap red and blue.
    image.fill(QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
    const double cx = (extents.left + extents.right) / 2;
    const double cy = (extents.bottom + extents.top) / 2;
    // For extents of (0, 0) to (30, 20) the centre is (15, 10) and the half sizes are 15.75 and
    // 10.5, so the world rectangle set below runs from (-0.75, -0.5) to (30.75, 20.5).
    const double hw = extents.Width() * 1.05 / 2;
    const double hh = extents.Height() * 1.05 / 2;
    CViewWorld view;
    view.SetDeviceRect(RECT{0, 0, image.width(), image.height()});
    view.SetMargin(1);
    view.SetWorldRect(CFRect(cx - hw, cy - hh, cx + hw, cy + hh));
    // This comes after the device rectangle, margin and world rectangle because it converts
    // through the view they define. It takes the whole picture, margin included, so that clipping
    // does not cut what lies near the edge.
    view.SetClipRect(view.DeviceRectToWorld(RECT{0, 0, image.width(), image.height()}));
    PainterDeviceContext output(image);
    CWorldDC dc(output, view);
    // The saver is made before the assignment so that it takes the caller's value, 1 in the first
    // test, and not the 0 that the drawing needs.
    const CTemp::Saver<int> linetypes(&m_settings.DisableLT);
    m_settings.DisableLT = 0;
    m_doc.DrawObjects(objects, dc, &GetIdentityMatrix(), DrawParams(m_doc));
    return image;
  }

  // Declaration order matters from here on. m_saved is initialised from m_settings and has to
  // follow it. The context and its scope stand before m_doc, so they exist while the document is
  // built and are still there when it is destroyed.
  CConfiguration& m_settings = *GetConfiguration();
  struct Saved {
    int disableLT;
    int displayXOR;
  } const m_saved{m_settings.DisableLT, m_settings.DisplayXOR};
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_contextScope{m_context};
  CVantroDoc m_doc;
  CPreviewWindow m_window;
};

TEST_F(PreviewPaneTest, AComponentAndASmallDrawingLookAsTheWorldDCDrawsThem) {
  // The red line alone spans (0, 0) to (30, 20), the extents handed to DrawnDirectly below. The
  // box, doubled to 8 x 6 from (10, 5), and the circle lie inside that range. The array takes the
  // addresses of these locals, so they are declared before it and outlive it.
  CComponentPlace place(QStringLiteral("BOX"), 0, CFSize(2, 2), 0.0, CFPoint(10, 5));
  CLine line(CFPoint(0, 0), CFPoint(30, 20), 0, RGB(255, 0, 0), 0, 0);
  CCircle circle(CFPoint(24, 6), CFPoint(27, 6), 0, RGB(0, 255, 0), 0, 0);
  CDrawObjectPtrArray objects;
  objects.Add(&place);
  objects.Add(&line);
  objects.Add(&circle);
  // Set to 1 so that the borrowing can be seen: the picture has to match one drawn with DisableLT
  // at 0, and yet the setting has to read 1 again afterwards.
  m_settings.DisableLT = 1;
  CPreview preview(m_doc);
  ASSERT_TRUE(preview.DrawObjectsPreview(m_window, objects, 0));
  EXPECT_EQ(m_settings.DisableLT, 1);  // borrowed for the drawing only
  EXPECT_FALSE(preview.IsBusy());
  const QImage& picture = m_window.Picture();
  ASSERT_EQ(picture.size(), QSize(160, 120));

  const QImage direct = DrawnDirectly(objects, CFRect(0, 0, 30, 20), preview.GetBackgroundColor());
  // QImage counts pictures of different formats as unequal, so the preview's picture is converted
  // first. After that the match is pixel for pixel.
  EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32), direct);
  // The drawing fills the window but for the margin.
  const QRect drawn = DrawnBounds(picture, picture.pixel(0, 0));
  // The extents are grown by 1.05, so the line spans about 160 / 1.05, or 152, of the 160 columns,
  // less the margin. The lower limit catches a drawing that is scaled too small, the upper one a
  // missing margin.
  EXPECT_GT(drawn.width(), 130);
  EXPECT_LT(drawn.width(), 160);
  // The component's members are drawn in their own colour.
  int yellow = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      yellow += picture.pixel(x, y) == qRgb(255, 255, 0) ? 1 : 0;
  // At about 5 pixels to the unit the placed box is some 40 x 30 pixels, so its outline alone
  // gives well over 100 yellow pixels. The limit of 40 leaves ample room, yet fails if the members
  // take another colour.
  EXPECT_GT(yellow, 40);

  // A click into the preview finds the world point under it.
  const CFPoint origin =
      preview.WorldPointOf(m_window.size(), objects, QPoint(drawn.left(), drawn.bottom()), 0);
  // Device y grows downwards, so the left end of the bottom row of the drawn bounds is where the
  // line starts at (0, 0). A pixel covers about 0.2 units here, so 0.5 allows for roughly two
  // pixels of rounding.
  EXPECT_NEAR(origin.x, 0.0, 0.5);
  EXPECT_NEAR(origin.y, 0.0, 0.5);
}

TEST_F(PreviewPaneTest, AnEmptyListFillsTheBackgroundAndGreyFlagsGrowTheExtents) {
  CPreview preview(m_doc);
  const CDrawObjectPtrArray none;
  ASSERT_TRUE(preview.DrawObjectsPreview(m_window, none, 0));
  const QImage& picture = m_window.Picture();
  const QColor background(GetRValue(preview.GetBackgroundColor()), GetGValue(preview.GetBackgroundColor()),
                          GetBValue(preview.GetBackgroundColor()));
  EXPECT_TRUE(DrawnBounds(picture, background.rgb()).isEmpty());

  CLine line(CFPoint(0, 0), CFPoint(30, 20), 0, RGB(255, 0, 0), 0, 0);
  CDrawObjectPtrArray objects(&line);
  int widths[3] = {};
  const int flags[3] = {0, kPreviewGrey, kPreviewGrey | kPreviewWide};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(preview.DrawObjectsPreview(m_window, objects, flags[i]));
    // The background is read from the top left corner because the grey flag changes it. The line
    // rises from lower left to upper right, so it does not touch that corner.
    widths[i] = DrawnBounds(m_window.Picture(), m_window.Picture().pixel(0, 0)).width();
    if (flags[i] & kPreviewGrey) {
      EXPECT_EQ(m_window.Picture().pixel(0, 0), qRgb(0xC0, 0xC0, 0xC0));
    }
  }
  // Larger extents make the same line smaller in the window, so the widths have to fall strictly:
  // plain, then grey, then grey and wide.
  EXPECT_GT(widths[0], widths[1]);
  EXPECT_GT(widths[1], widths[2]);
}

TEST_F(PreviewPaneTest, TheCachedBitmapIsAn8BitPaletteBmp) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  CLine line(CFPoint(0, 0), CFPoint(30, 20), 0, RGB(255, 0, 0), 0, 0);
  CDrawObjectPtrArray objects(&line);
  CPreview preview(m_doc);
  // Neither of the two folders exists yet and the name ends in .png. The call has to make the
  // folders and write a .bmp in place of the extension asked for.
  const QString asked = folder.filePath(QStringLiteral("cache/deeper/BOX_0_1_1.png"));
  ASSERT_TRUE(preview.DrawFilePreview(m_window, objects, asked, 0));
  const QString written = folder.filePath(QStringLiteral("cache/deeper/BOX_0_1_1.bmp"));
  QImageReader reader(written);
  EXPECT_EQ(reader.format(), "bmp");
  const QImage read = reader.read();
  ASSERT_FALSE(read.isNull()) << written.toStdString();
  EXPECT_EQ(read.format(), QImage::Format_Indexed8);
  EXPECT_LE(read.colorCount(), 256);
  // Two colours come back exactly.
  EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32),
            m_window.Picture().convertToFormat(QImage::Format_RGB32));

  // A folder that cannot be made is an error, and nothing is written.
  QFile blocker(folder.filePath(QStringLiteral("file")));
  // An ordinary file now bears the name that "file/x.bmp" needs for its folder, so the folder
  // cannot be created. SaveWindowBitmap reports a failure as a text that is not empty.
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_FALSE(CPreview::SaveWindowBitmap(m_window.Picture(), folder.filePath(QStringLiteral("file/x.bmp")))
                   .isEmpty());
  EXPECT_FALSE(CPreview::SaveWindowBitmap(QImage(), folder.filePath(QStringLiteral("y.bmp"))).isEmpty());
  EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("y.bmp"))));
}

TEST_F(PreviewPaneTest, ImageFilesFitWithinTenPixels) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // The cases fix the limit against the 160 x 120 window. 151 x 111 is 9 pixels short both ways
  // and fits, while a difference of exactly 10 does not, whether the image is too narrow (150) or
  // too high (130).
  const struct {
    QSize size;
    bool fits;
  } cases[] = {{{160, 120}, true}, {{151, 111}, true}, {{150, 120}, false}, {{160, 130}, false}};
  CPreview preview(m_doc);
  for (const auto& c : cases) {
    QImage image(c.size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString path = folder.filePath(QStringLiteral("picture.png"));
    ASSERT_TRUE(image.save(path));
    EXPECT_EQ(preview.DrawImageFile(m_window, path), c.fits) << c.size.width() << "x" << c.size.height();
    // Checked for the sizes that do not fit as well: the answer false speaks of the size, and the
    // image is drawn all the same.
    EXPECT_EQ(m_window.Picture().pixel(80, 60), qRgb(0, 0, 255));
  }
  EXPECT_FALSE(preview.DrawImageFile(m_window, folder.filePath(QStringLiteral("missing.png"))));
  QFile damaged(folder.filePath(QStringLiteral("damaged.png")));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  damaged.write("\x89PNG\r\n\x1a\nnot really");
  damaged.close();
  EXPECT_FALSE(preview.DrawImageFile(m_window, damaged.fileName()));

  QFile text(folder.filePath(QStringLiteral("lines.txt")));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  // Mixed line ends and one line more than the limit: the result must hold no carriage return and
  // stop after "three". The "stale" entry shows that the list is replaced and not added to, and
  // the missing file further down shows that a failure empties it.
  text.write("one\r\ntwo\nthree\nfour\n");
  text.close();
  QStringList lines{"stale"};
  EXPECT_TRUE(CPreview::ReadFirstLines(text.fileName(), lines, 3));
  EXPECT_EQ(lines, (QStringList{"one", "two", "three"}));
  EXPECT_FALSE(CPreview::ReadFirstLines(folder.filePath(QStringLiteral("none.txt")), lines, 3));
  EXPECT_TRUE(lines.isEmpty());
}

TEST_F(PreviewPaneTest, MenuMacrosNameTheComponentTheyPlace) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QFile batch(folder.filePath(QStringLiteral("placer.zqm")));
  ASSERT_TRUE(batch.open(QIODevice::WriteOnly));
  batch.write("; places the box\r\nfp,c,elsewhere,cp,BOX,cz,3,0\r\n");
  batch.close();
  const QString batchBase = folder.filePath(QStringLiteral("placer"));
  // The key is the name, angle and two scales, the numbers times 10000: 45 degrees at scale 1 by 2
  // gives BOX_450000_10000_20000, and an angle of 0 is written 00000. A scale of 0 leaves that
  // axis at 1, as in "cz,0,2". Token names may be in capitals with blanks around them. With
  // noBatch set, the batch file is not used and the key stays empty.
  const struct {
    QString macro;
    bool noBatch;
    QString key;
    double angle;
    CFSize scale;
  } cases[] = {
      {QStringLiteral("cr,45,cz,0,2,cp,BOX"), false, QStringLiteral("BOX_450000_10000_20000"), 45, {1, 2}},
      {QStringLiteral("CR,90, CP ,BOX"), false, QStringLiteral("BOX_900000_10000_10000"), 90, {1, 1}},
      {QStringLiteral("cp,BOX,cr,45"),
       false,
       QStringLiteral("BOX_00000_10000_10000"),
       0,
       {1, 1}},  // later tokens place later ones
      {QStringLiteral("lo,x,cp,BOX"), false, QStringLiteral("BOX_00000_10000_10000"), 0, {1, 1}},
      {QStringLiteral("lo,b,") + batchBase, false, QStringLiteral("BOX_00000_30000_10000"), 0, {3, 1}},
      {QStringLiteral("lo,b,") + batchBase, true, QString(), 0, {1, 1}},
      {QStringLiteral("cp,NOSUCH"), false, QString(), 0, {1, 1}},
      {QString(), false, QString(), 0, {1, 1}},
  };
  for (const auto& c : cases) {
    std::unique_ptr<CComponentPlace> placement;
    EXPECT_EQ(ComponentFromMacro(m_doc, c.macro, placement, c.noBatch), c.key) << c.macro.toStdString();
    // The key and the placement go together: an empty key means that no placement was made, so the
    // checks on it are skipped.
    ASSERT_EQ(placement != nullptr, !c.key.isEmpty()) << c.macro.toStdString();
    if (!placement)
      continue;
    EXPECT_EQ(placement->GetName(), "BOX");
    EXPECT_NEAR(placement->GetAngle() * kDegPerRad, c.angle, 1e-9) << c.macro.toStdString();
    EXPECT_EQ(placement->GetScale(), c.scale) << c.macro.toStdString();
  }

  // A macro that is a component file's path previews that component.
  const QString file = folder.filePath(QStringLiteral("BOX.zqc"));
  ASSERT_TRUE(m_doc.SaveComponentFile(file));
  CVantroDoc fresh;
  // The fresh document has no BOX, so the component has to come from the file, and reading it adds
  // the definition to the document passed in.
  m_context.SetCurrentDocument(&fresh);
  std::unique_ptr<CComponentPlace> placement;
  EXPECT_EQ(ComponentFromMacro(fresh, file, placement, false), "BOX_00000_10000_10000");
  ASSERT_NE(placement, nullptr);
  EXPECT_TRUE(fresh.HasComponentDefinition(QStringLiteral("BOX")));
  CPreview preview(fresh);
  CDrawObjectPtrArray objects(placement.get());
  ASSERT_TRUE(preview.DrawObjectsPreview(m_window, objects, 0));
  EXPECT_FALSE(DrawnBounds(m_window.Picture(), m_window.Picture().pixel(0, 0)).isEmpty());
  // fresh ends with this test body while the fixture's context lives on, so the context is pointed
  // back at the fixture's document.
  m_context.SetCurrentDocument(&m_doc);
}

TEST(XPGroupBox, CaptionAlignmentFontAndCollapse) {
  QWidget dialog;
  // The box is a child of the dialog and a local too. Declared second, it is destroyed first and
  // leaves its parent in time; the other way round the dialog would delete an object on the stack.
  CXPGroupBox box(QStringLiteral("Options"), &dialog);
  box.setGeometry(10, 10, 220, 120);
  auto* shown = new QLabel(QStringLiteral("shown"), &box);
  shown->move(20, 40);
  auto* hiddenBefore = new QCheckBox(QStringLiteral("hidden"), &box);
  hiddenBefore->move(20, 70);
  hiddenBefore->hide();
  dialog.resize(260, 160);
  dialog.show();
  // grab() paints the box, and the caption is taken over from the title by then, with a blank on
  // both sides. A later setTitle leaves it alone, so a new caption has to go through SetCaption.
  box.grab();
  EXPECT_EQ(box.GetCaption(), " Options ");
  box.setTitle(QStringLiteral("Other"));
  box.grab();
  EXPECT_EQ(box.GetCaption(), " Options ");  // the caption is kept
  box.SetCaption(QStringLiteral("Layers"));
  EXPECT_EQ(box.GetCaption(), " Layers ");

  // An alignment of 7 is out of range and reads back as 0, while 2 is accepted below.
  EXPECT_EQ(&box.SetAlignment(7).SetStyle(0), &box);  // setters chain
  EXPECT_EQ(box.GetCaptionAlignment(), 0);
  box.SetAlignment(2);
  EXPECT_EQ(box.GetCaptionAlignment(), 2);
  box.SetAlignment(0);
  box.SetFontName(QString(40, 'F'));
  // A Windows LOGFONT holds a face name of 31 characters and a closing null, so the 40 letters are
  // cut to 31.
  EXPECT_EQ(box.GetCaptionFont().family().size(), 31);
  EXPECT_TRUE(box.GetCaptionFont().bold());
  box.SetFontBold(false).SetFontItalic(true);
  EXPECT_FALSE(box.GetCaptionFont().bold());
  EXPECT_TRUE(box.GetCaptionFont().italic());

  box.grab();
  const QRect without = box.CaptionRect();
  // The point lies 4 right and 8 down from the caption's corner. The collapse box, 11 x 11 at an
  // offset of (2, 5), would cover it, so the miss is due to the box being switched off.
  EXPECT_FALSE(box.HitCollapseBox(box.mapToGlobal(QPoint(without.left() + 4, without.top() + 8))));
  box.SetShowCollapseBox(true);
  box.grab();
  const QRect collapse = box.CollapseBoxRect();
  EXPECT_EQ(collapse.size(), QSize(11, 11));
  EXPECT_EQ(collapse.topLeft(), without.topLeft() + QPoint(2, 5));

  QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, collapse.center());
  EXPECT_TRUE(box.IsCollapsed());
  EXPECT_TRUE(shown->isHidden());
  box.grab();
  EXPECT_LE(box.BodyRect().bottom(), without.bottom() + 2);  // only the caption's part of the frame
  // HitCollapseBox takes a global position and does more than test it: on a hit it toggles the
  // box, so this call expands the group again.
  EXPECT_TRUE(box.HitCollapseBox(box.mapToGlobal(collapse.center())));
  EXPECT_FALSE(box.IsCollapsed());
  EXPECT_FALSE(shown->isHidden());
  EXPECT_TRUE(hiddenBefore->isHidden());  // what was hidden before stays hidden

  box.SetStyle(1)
      .SetBackgroundColors(RGB(0, 0, 128), RGB(255, 255, 255))
      .SetCaptionTextColor(RGB(255, 255, 255));
  const QImage band = box.grab().toImage();
  // Style 1 paints a caption band in the first colour over a body in the second. The samples keep
  // clear of the text: one is near the bottom edge, the other 6 pixels from the right end, while
  // the caption is aligned with 0.
  EXPECT_EQ(band.pixel(box.width() / 2, box.height() - 10), qRgb(255, 255, 255));
  EXPECT_EQ(band.pixel(box.width() - 6, box.CaptionRect().center().y()), qRgb(0, 0, 128));
}

}  // namespace preview_and_group_box_test
