// The fixed drawing the pen plot tests plot (lines, an arc, a circle and a
// text in three pens), the plot view in inches and the recorded prompts.
#pragma once

#include "config/Palette.h"
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "entities/CFontChar.h"
#include "entities/CFontsList.h"
#include "entities/CLine.h"
#include "entities/CNativeFont.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectContext.h"
#include "entities/FontServices.h"
#include "print/CHPGLDC.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <numbers>

namespace hpgl_plot_fixture {

inline constexpr double kUnitsPerInch = 1016.0;

// A view whose world units are inches on a plot area of width x height inches.
inline CViewWorld PlotView(double width, double height) {
  CViewWorld view;
  view.resolution = kUnitsPerInch;
  view.SetMargin(0);
  view.SetDeviceRect(
      {0, 0, static_cast<int>(width * kUnitsPerInch), static_cast<int>(height * kUnitsPerInch)});
  view.SetWorldRect(CFRect(0.0, height, width, 0.0));
  return view;
}

inline QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Recorded {
  QStringList errors;
  QStringList questions;
  bool overwrite = true;
  HPGLPlotPrompts Prompts() {
    return {[this](const QString& q) {
              questions << q;
              return overwrite;
            },
            [this](const QString& e) { errors << e; }};
  }
};

inline HPGLPlotterSettings Dialect(int type, int pens = 8) {
  HPGLPlotterSettings settings;
  settings.type = type;
  settings.pens = pens;
  return settings;
}

// Pens of the palette's first colours, made when a test asks: the palette is
// the run's configuration, which must not be made before the run's folders are.
inline const CPen& PalettePen(int index) {
  static const CPen kPens[] = {CPen(PS_SOLID, 1, ColorIndexToRGB(1)), CPen(PS_SOLID, 1, ColorIndexToRGB(2)),
                               CPen(PS_SOLID, 1, ColorIndexToRGB(3))};
  return kPens[index - 1];
}

// A font of one stroke per letter, across its cell, for the plotted text.
class TextFont {
public:
  TextFont() : m_scope(m_context) {
    const QString folder = m_folder.path() + QLatin1Char('/');
    auto font = std::make_unique<CNativeFont>(QStringLiteral("PLOT"));
    for (const int code : {'H', 'P'}) {
      auto definition = std::make_unique<CFontChar>();
      definition->AddObject(std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(0.6, 1.0), 0, 0, 0, 0), true);
      font->SetChar(code, std::move(definition));
    }
    font->WriteFile(folder + QStringLiteral("PLOT.zqf"));
    m_fonts.GetFontsList().Load(folder);
  }

private:
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
  QTemporaryDir m_folder;
  ScopedFontServices m_fonts;
  CTemp::Saver<int> m_byLayer{&GetSettingValues()->GlobalByLayer};
};

// Lines, an arc, a circle and a text in three pens on an 11 x 8.5 inch sheet.
inline void DrawFixedDrawing(CWorldDC& dc) {
  const TextFont font;
  // The font's strokes must not ask the layers of a document.
  GetSettingValues()->GlobalByLayer = 1;
  CTextLine text(QStringLiteral("HP"), QStringLiteral("PLOT"), 0, 3, CFSize(0.5, 0.5), 0.0,
                 CFPoint(7.0, 6.0));
  text.DrawUnclipped(&dc, CFTransform(), 0, 0);
  dc.SelectPen(&PalettePen(1));
  const CFPoint frame[] = {{0.5, 0.5}, {10.5, 0.5}, {10.5, 8.0}, {0.5, 8.0}, {0.5, 0.5}};
  dc.DrawPolyline(frame);
  dc.DrawLine({1.0, 1.0}, {4.25, 3.5}, 0);
  dc.SelectPen(&PalettePen(2));
  dc.DrawArc({6.0, 4.0}, 1.5, 0.0, std::numbers::pi / 2.0);
  dc.SelectPen(&PalettePen(3));
  dc.DrawArc({3.0, 6.0}, 1.0, 0.0, 2.0 * std::numbers::pi);
  dc.SelectPen(&PalettePen(1));
  dc.DrawLine({8.0, 2.0}, {9.0, 2.0}, 0);
}

inline QString PlotFixedDrawing(const QString& path, int type, Recorded& recorded) {
  CViewWorld view = PlotView(11.0, 8.5);
  CHPGLDC dc(view, path, Dialect(type), recorded.Prompts());
  DrawFixedDrawing(dc);
  EXPECT_TRUE(dc.Finish()) << dc.ErrorText().toStdString();
  return path;
}

}  // namespace hpgl_plot_fixture
