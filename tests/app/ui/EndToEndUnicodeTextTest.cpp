// Cyrillic in the real program under Xvfb: a layer named and a text typed in
// Cyrillic, saved as native, DXF and DWG through "DS"; each file holds them as
// typed, and opened again the text is drawn (not as question marks).
#include "support/ScreenShots.h"

#include "drawing/DrawingTables.h"
#include "drawing/NativeDrawingFile.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectContext.h"
#include "formats/DWGImport.h"
#include "util/EntityTypeCodes.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <QImage>
#include <QTemporaryDir>

namespace unicode_text_session {

const QString kLayer = QStringLiteral(u"Слой Ж");
const QString kText = QStringLiteral(u"Привет, мир");

bool Typed(const XSession& session, const QString& text) {
  return session.Type(text) && session.Key({QStringLiteral("Return")});
}

// Letters without a key of the keyboard map are typed by remapping a key for
// each: slowly, or the program receives some of them as the one before.
bool TypedSlowly(const XSession& session, const QString& text) {
  return session.XDo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("120"),
                      QStringLiteral("--"), text}) &&
         session.Key({QStringLiteral("Return")});
}

// The texts of a file as our readers find them, each with its layer's name.
QStringList TextsOf(const QString& path) {
  QStringList texts;
  const auto add = [&](const CDrawObjectArray& objects, const CLayerTable& layers) {
    for (const auto& object : objects)
      if (object->GetTypeCode() == EntityType::kTextLine) {
        QString layer;
        layers.GetLayerName(object->GetLayer(), layer);
        texts << static_cast<const CTextLine&>(*object).GetText() + QStringLiteral(" | ") + layer;
      }
  };
  if (path.endsWith(QLatin1String(".zqd"))) {
    NativeFileContent content;
    if (ReadNativeFile(path, content) && content.tables.layers)
      add(content.objects, *content.tables.layers);
    return texts;
  }
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  CLayerTable layers;
  ForeignDrawingContent content;
  if (ImportDWGDrawing(path, layers, context.Linetypes(), DWGImportOptions(), content))
    add(content.objects, layers);
  return texts;
}

// The white pixels of the view. Zoomed to the view's width, the outlined
// Cyrillic letters give over four per column, the question marks that stood
// for them under two.
int WhitePixels(const QImage& shot) {
  const QRect view = BlackViewArea(shot);
  int count = 0;
  for (int y = view.top() + 2; y <= view.bottom() - 2; ++y)
    for (int x = view.left() + 2; x <= view.right() - 2; ++x)
      count += shot.pixel(x, y) == qRgb(255, 255, 255);
  return count;
}

TEST(EndToEndUnicodeText, ACyrillicLayerAndTextSurviveNativeDxfAndDwgAndAreDrawn) {
  if (const QString tool = XSession::MissingTool(); !tool.isEmpty())
    GTEST_SKIP() << qPrintable(tool)
                 << " is not installed; scripts/setup-deps --test installs the virtual X display tools";
  QTemporaryDir files;
  ASSERT_TRUE(files.isValid());
  const QString output = ScreenshotFolder();
  XSession session;
  const BlackViewStart started = StartOnBlackView(
      session,
      "ManualEntryMode = 1;\r\nAutoSnapMode = FALSE;\r\nFont = MAIN;\r\nTextSize = 1.00000000;\r\n"
      "TextAngle = 0.00000000;\r\nWarningShowDWGReport = FALSE;\r\n");
  ASSERT_TRUE(started.error.isEmpty()) << started.error.toStdString();
  const QString& window = started.window;

  // Layer 5 named and made current, then a text typed on it.
  ASSERT_TRUE(Typed(session, QStringLiteral("YN")) && Typed(session, QStringLiteral("5")) &&
              TypedSlowly(session, kLayer));
  ASSERT_TRUE(session.Key({QStringLiteral("Escape")}));
  ASSERT_TRUE(Typed(session, QStringLiteral("YC")) && Typed(session, QStringLiteral("5")));
  ASSERT_TRUE(session.Key({QStringLiteral("Escape")}));
  ASSERT_TRUE(Typed(session, QStringLiteral("TL")) && Typed(session, QStringLiteral("0,0")) &&
              TypedSlowly(session, kText));
  ASSERT_TRUE(session.Key({QStringLiteral("Escape")}));
  ASSERT_TRUE(Typed(session, QStringLiteral("ZA")));
  const auto drawn = [](const QImage& shot) { return WhitePixels(shot) > 3 * BlackViewArea(shot).width(); };
  const QImage typed = session.WaitForScreenshot(window, drawn, 10 * kScreenSecond);
  ASSERT_TRUE(typed.save(output + QStringLiteral("/trelvar-unicode-typed.png")));
  ASSERT_TRUE(drawn(typed)) << "the Cyrillic text is not drawn: " << WhitePixels(typed) << " white pixels";

  // xdotool types a letter the keyboard map lacks by mapping a spare key for
  // it a moment: on a busy machine the program may read that key after the
  // map went back and miss the letter. So the files must agree with the
  // first one, which holds the Cyrillic letters the program was given (the
  // exact texts round trip in UnicodeTextsRoundTrip).
  QStringList first;
  for (const char* name : {"cyrillic.zqd", "cyrillic.dxf", "cyrillic.dwg"}) {
    SCOPED_TRACE(name);
    const QString path = files.filePath(QLatin1String(name));
    ASSERT_TRUE(SaveDrawingAs(session, window, path, QStringLiteral("Trelvar - ") + QLatin1String(name)));
    const QStringList texts = TextsOf(path);
    if (first.isEmpty()) {
      first = texts;
      ASSERT_EQ(first.size(), 1);
      const QString& text = first.first();
      EXPECT_GE(std::count_if(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x400 && c.unicode() < 0x500; }),
                12)
          << text.toStdString();
      EXPECT_FALSE(text.contains(QLatin1Char('?'))) << text.toStdString();
      if (text != kText + QStringLiteral(" | ") + kLayer)
        std::fprintf(stderr, "typed as %s\n", qPrintable(text));
    }
    EXPECT_EQ(texts, first);
  }
  // Each file opened again draws the text as typed.
  for (const char* name : {"cyrillic.zqd", "cyrillic.dxf", "cyrillic.dwg"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(session.Focus(window));
    ASSERT_TRUE(Typed(session, QStringLiteral("DX")));
    ASSERT_TRUE(Typed(session, QStringLiteral("Y")));
    ASSERT_TRUE(session.WaitForWindowName(window, QStringLiteral("Trelvar - Untitled"), 10 * kScreenSecond));
    ASSERT_TRUE(Typed(session, QStringLiteral("DL")));
    const QString dialog = session.WaitForWindow(QStringLiteral("^Drawing Load$"), 10 * kScreenSecond);
    ASSERT_FALSE(dialog.isEmpty()) << "the load dialog did not open";
    ASSERT_TRUE(session.Focus(dialog) && Typed(session, files.filePath(QLatin1String(name))));
    ASSERT_TRUE(session.WaitForWindowName(window, QStringLiteral("Trelvar - ") + QLatin1String(name),
                                          10 * kScreenSecond));
    ASSERT_TRUE(session.Focus(window) && Typed(session, QStringLiteral("ZA")));
    const QImage reopened = session.WaitForScreenshot(window, drawn, 10 * kScreenSecond);
    ASSERT_TRUE(reopened.save(output + QStringLiteral("/trelvar-unicode-reopened-") +
                              QFileInfo(QLatin1String(name)).suffix() + QStringLiteral(".png")));
    EXPECT_TRUE(drawn(reopened)) << WhitePixels(reopened) << " white pixels";
  }
}

}  // namespace unicode_text_session
