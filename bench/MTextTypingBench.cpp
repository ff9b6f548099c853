// One keystroke in a multi-line text of 5,000 characters (70 lines in a box
// 60 characters wide): a whole edit step of the engine, from the clones of
// the visible pieces through the layout and the row comparison to the undo
// level, at the end of the text and in its middle. Redrawing the changed
// rows is the view's and is not timed here.
#include "entities/CFontChar.h"
#include "config/Settings.h"
#include "entities/CFontsList.h"
#include "entities/CLine.h"
#include "entities/CMTextGen.h"
#include "entities/CNativeFont.h"
#include "entities/FontServices.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kMTextBenchCharacters = 5000;

class MTextBenchText {
public:
  MTextBenchText() {
    auto font = std::make_unique<CNativeFont>(QStringLiteral("MAIN"));
    for (int code = 'a'; code <= 'z'; ++code) {
      auto definition = std::make_unique<CFontChar>();
      definition->AddObject(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(0.6, 1), 0, 0, 0, 0), true);
      font->SetChar(code, std::move(definition));
    }
    font->WriteFile(m_folder.path() + QStringLiteral("/MAIN.zqf"));
    m_fonts.GetFontsList().Load(m_folder.path() + QLatin1Char('/'));
    CTextSettings& current = GetSettingValues()->TextSettingsRecord;
    current.SetFontName(QStringLiteral("MAIN"));
    current.CharSize = CFSize(1.0, 1.0);
    gen.SetBox(CFRect(0, 0, 60, 200));
    gen.SetCursorWorld(CFPoint());
    QString text;
    for (int i = 0; i < kMTextBenchCharacters; ++i)
      text += i % 7 == 6 ? QLatin1Char(' ') : QChar(u'a' + i % 26);
    gen.PasteText(text);
  }

  QTemporaryDir m_folder;
  ScopedFontServices m_fonts;
  CMTextGen gen;
};

void BM_MTextKeystrokeAtTheEnd(benchmark::State& state) {
  MTextBenchText text;
  for (auto _ : state) {
    text.gen.TypeChar(QLatin1Char('x'));
    state.PauseTiming();
    text.gen.Undo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MTextKeystrokeAtTheEnd)->Unit(benchmark::kMillisecond);

void BM_MTextKeystrokeInTheMiddle(benchmark::State& state) {
  MTextBenchText text;
  for (int i = 0; i < 35; ++i)
    text.gen.MoveCursor(CMTextGen::kKeyUp);
  for (auto _ : state) {
    text.gen.TypeChar(QLatin1Char('x'));
    state.PauseTiming();
    text.gen.Undo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MTextKeystrokeInTheMiddle)->Unit(benchmark::kMillisecond);

}  // namespace
