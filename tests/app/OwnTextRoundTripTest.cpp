// The program's own texts, written to DXF and DWG of each version and to
// the native file and read back: each keeps its font, its width factor, its
// spacing and so its measured width, and the load names no missing font
// (the standard style the export writes for other programs is used by no
// text of ours).
#include "app/CVantroDoc.h"
#include "app/DocumentQuestions.h"
#include "config/CConfiguration.h"
#include "entities/CFontChar.h"
#include "entities/CFontsList.h"
#include "entities/CLine.h"
#include "entities/CNativeFont.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"
#include "entities/FontServices.h"
#include "platform/MessageBoxService.h"
#include "support/DocumentTestAccess.h"
#include "support/SettingsSnapshot.h"
#include "util/EntityTypeCodes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace own_text_round_trip_test {

// What a load tells the user, recorded; fonts from the test's folder.
class TellingDoc : public CVantroDoc, public DocumentQuestions {
public:
  explicit TellingDoc(QString fonts) : m_fonts(std::move(fonts)) { SetQuestions(this); }
  void TellFileResult(const FileResult& result) override {
    for (const QString& text : result.TextsToTell())
      told.append(text);
  }
  QStringList told;

protected:
  QString GetFontPath() override { return m_fonts; }

private:
  QString m_fonts;
};

// The letters, digits and blank of a stroke font, each a stroke of its own width.
std::unique_ptr<CNativeFont> StrokeFont(const QString& name) {
  auto font = std::make_unique<CNativeFont>(name);
  for (int code = 0; code < 128; ++code) {
    const bool letter = QChar(code).isLetterOrNumber() || code < 3;
    if (!letter)
      continue;
    auto definition = std::make_unique<CFontChar>();
    const double width = 0.4 + 0.01 * (code % 30);
    definition->AddObject(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(width, 1), 0, 0, 0, 0), true);
    font->SetChar(code, std::move(definition));
  }
  return font;
}

struct Written {
  double widthFactor = 0.0;
  double spacing = 0.0;
  double blank = 0.0;
  double width = 0.0;  // measured along the text
  QString font;
};

Written Measure(const CTextLine& text) {
  const std::unique_ptr<CDrawObject> flat = text.Clone();
  flat->SetAngle(0.0);
  flat->InvalidateExtents();
  const CTextSettings& s = text.GetSettings();
  return {s.CharSize.cx / s.CharSize.cy, s.CharSpacing, s.SpaceWidth, flat->Extents().Width(),
          text.GetFontName()};
}

class OwnTextRoundTrip : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    m_fontFolder = m_folder.filePath(QStringLiteral("fonts")) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(m_fontFolder));
    StrokeFont(QStringLiteral("MAIN"))->WriteFile(m_fontFolder + QStringLiteral("MAIN.zqf"));
    m_fonts.GetFontsList().Load(m_fontFolder);
    ASSERT_TRUE(m_fonts.GetFontsList().Contains(QStringLiteral("MAIN")));
  }
  void TearDown() override { m_context.SetCurrentDocument(nullptr); }

  QTemporaryDir m_folder;
  QString m_fontFolder;
  ScopedFontServices m_fonts;
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope{m_context};
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
};

// The README's first drawing: a line and texts in a new drawing's own text
// style (MAIN, spacing 0.2, blanks 0.5), and one text whose width and spacing
// were changed; each comes back from every version as it went.
TEST_F(OwnTextRoundTrip, ATextKeepsItsWidthAndFontAndTheLoadNamesNoMissingFont) {
  const SettingsSnapshot settings;
  CConfiguration& configuration = *GetConfiguration();
  configuration.WarningShowDWGReport = 1;
  configuration.IncSave = 0;
  // A new drawing's text style: the factory settings'.
  CConfiguration factory;
  factory.SetDefaults();
  const CTextSettings ownStyle = factory.TextSettingsRecord;
  ASSERT_EQ(ownStyle.GetFontName(), QStringLiteral("MAIN"));
  CTextSettings changed = ownStyle;
  changed.CharSize = CFSize(0.8, 1.0);
  changed.CharSpacing = 0.45;
  changed.SpaceWidth = 0.3;

  TellingDoc drawing(m_fontFolder);
  m_context.SetCurrentDocument(&drawing);
  CDrawObjectArray& objects = DocumentTestAccess::Objects(drawing);
  objects.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(40, 10), 0, COLORREF(0), 0, 0));
  std::vector<Written> before;
  for (const auto& [record, words, y] :
       {std::tuple{ownStyle, "Trelvar drew this 25", 0.0}, std::tuple{ownStyle, "second line", 3.0},
        std::tuple{changed, "wider spaced text", 6.0}}) {
    auto text = std::make_unique<CTextLine>();
    text->SetSettings(record);
    text->SetVertex(0, CFPoint(1.0, y));
    text->SetText(QLatin1String(words));
    before.push_back(Measure(*text));
    ASSERT_GT(before.back().width, 5.0);
    objects.Add(std::move(text));
  }

  const struct {
    const char* file;
    const char* version;
    bool toMText;  // written as multi-line texts
  } cases[] = {{"r12.dxf", "R12", false},     {"r2000.dxf", "R2000", false}, {"r2007.dxf", "R2007", false},
               {"r2018.dxf", "R2018", false}, {"r2000.dwg", "R2000", false}, {"r2018.dwg", "R2018", false},
               {"mtext.dxf", "R2018", true},  {"mtext.dwg", "R2000", true},  {"own.zqd", "", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const QString path = m_folder.filePath(QLatin1String(c.file));
    configuration.ACADVersion = QLatin1String(c.version);
    configuration.DWGSAVE_ToMTEXT = c.toMText ? 1 : 0;
    m_context.SetCurrentDocument(&drawing);
    ASSERT_TRUE(drawing.SaveDrawingFile(path, false, CVantroDoc::kOwnVersion))
        << drawing.told.join('|').toStdString();
    drawing.ReleaseSessionLock(path);
    drawing.told.clear();

    TellingDoc back(m_fontFolder);
    m_context.SetCurrentDocument(&back);
    ASSERT_TRUE(back.OpenDrawingFile(path)) << back.told.join('|').toStdString();
    for (const QString& told : back.told)
      EXPECT_FALSE(told.contains(QLatin1String("not found"), Qt::CaseInsensitive) ||
                   told.contains(QLatin1String("not installed"), Qt::CaseInsensitive))
          << told.toStdString();
    std::vector<Written> after;
    for (const auto& object : back.GetObjects())
      if (object->GetTypeCode() == EntityType::kTextLine)
        after.push_back(Measure(static_cast<CTextLine&>(*object)));
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(after[i].font, before[i].font);
      EXPECT_NEAR(after[i].widthFactor, before[i].widthFactor, 1e-9);
      EXPECT_NEAR(after[i].spacing, before[i].spacing, 1e-9);
      EXPECT_NEAR(after[i].blank, before[i].blank, 1e-9);
      EXPECT_NEAR(after[i].width, before[i].width, 1e-6 * before[i].width);
    }
    back.ReleaseSessionLock(path);
    m_context.SetCurrentDocument(nullptr);
  }
}

}  // namespace own_text_round_trip_test
