// Text lines as multi-line texts, fitted so that their width and height
// match the program's layout: the tracking of the characters and the line
// spacing are searched in small steps.
#include "formats/DWGExport.h"

#include "entities/CFontsList.h"
#include "entities/CTextLine.h"
#include "entities/FontServices.h"
#include "geometry/CFRect.h"
#include "geometry/CFSize.h"
#include "geometry/AnglesOrientation.h"
#include "geometry/GeomConstants.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

constexpr double kMTextUsualSpacing = 0.18;
constexpr double kMTextFirstTracking = 0.75;
constexpr double kMTextLastTracking = 4.0;
constexpr double kMTextFirstLineSpacing = 0.2;
constexpr double kMTextLastLineSpacing = 2.0;
constexpr double kMTextFitStep = 0.025;
// Baseline to baseline of a multi-line text, in text heights at line spacing 1.
constexpr double kMTextBaselineStep = 5.0 / 3.0;
constexpr double kMTextWidthMargin = 1.05;

// The best value of a search from first in steps while at most last: it
// stops at the first step that measures no better than the one before.
template <typename Measure>
double FitMTextValue(double target, double first, double last, const Measure& measure) {
  double best = FLT_MAX;
  double bestValue = first;
  for (double value = first; value <= last + 1e-12; value += kMTextFitStep) {
    const double difference = std::fabs(target - measure(value));
    if (!(difference < best))
      break;
    best = difference;
    bestValue = value;
  }
  return bestValue;
}

// Multi-line text contents: the program's line breaks as paragraph codes,
// and the characters that start a code escaped so they stay text.
QString EscapedMTextContents(const QString& text) {
  QString contents;
  contents.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
        ++i;
      contents += QLatin1String("\\P");
    } else if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
      contents += QLatin1Char('\\');
      contents += c;
    } else {
      contents += c;
    }
  }
  return ConvertDWGExportText(contents);
}

}  // namespace

bool DWGExportContext::ExportDWGMText(const CTextLine& text, dxf::Entity& mtext, bool anyFont) {
  // Only a font the program can lay out is measured; others go out as single-line texts.
  const QString font = text.GetFontName();
  if (font.isEmpty() || (!anyFont && !GetFontsList().Contains(font)))
    return false;
  const CTextSettings& settings = text.GetSettings();
  const CFSize size = text.GetTextSize();
  if (!(size.cy > 0.0))
    return false;
  CFPoint corners[4];
  text.GetBoxCorners(corners, false);
  const CFPoint upperLeft = corners[3];
  const CFPoint upperRight = corners[2];

  // Measured flat, on copies: the text itself is const.
  const std::unique_ptr<CDrawObject> flatObject = text.Clone();
  auto& flat = static_cast<CTextLine&>(*flatObject);
  flat.SetAngle(0.0);
  flat.InvalidateExtents();
  const double targetHeight = std::fabs(flat.Extents().Height());
  // Each line's width without spacing between characters and the spacing's
  // share at the usual spacing: tracking scales that share.
  QStringList lines;
  std::vector<CFPoint> anchors;
  flat.GetLinesInWorld(lines, anchors);
  // The widest line at the text's own spacing is the width to meet: each
  // line measured alone, as the fit measures it.
  std::vector<std::pair<double, double>> widths;
  double targetWidth = 0.0;
  const std::unique_ptr<CDrawObject> oneObject = text.Clone();
  auto& one = static_cast<CTextLine&>(*oneObject);
  one.SetAngle(0.0);
  for (const QString& line : lines) {
    const auto width = [&](double spacing) {
      CTextSettings s = settings;
      s.CharSpacing = spacing;
      one.SetSettings(s);
      one.SetText(line);
      one.InvalidateExtents();
      return line.isEmpty() ? 0.0 : one.Extents().Width();
    };
    targetWidth = std::max(targetWidth, width(settings.CharSpacing));
    const double bare = width(0.0);
    widths.emplace_back(bare, width(kMTextUsualSpacing) - bare);
  }
  const double tracking = FitMTextValue(targetWidth, kMTextFirstTracking, kMTextLastTracking, [&](double t) {
    double widest = 0.0;
    for (const auto& [bare, spacing] : widths)
      widest = std::max(widest, bare + t * spacing);
    return widest;
  });

  mtext.kind = dxf::EntityKind::kMText;
  mtext.type = QStringLiteral("MTEXT");
  SetEntityProperties(mtext, text);
  mtext.style = ExportDWGTextStyles(text);
  mtext.height = ToDWGLength(size.cy);
  const double h = size.cy;
  if (lines.size() > 1) {
    const double rows = double(lines.size() - 1);
    mtext.lineSpacing = FitMTextValue(targetHeight, kMTextFirstLineSpacing, kMTextLastLineSpacing,
                            [&](double spacing) { return h + rows * spacing * kMTextBaselineStep * h; });
  }
  CFPoint location = upperLeft;
  mtext.attachment = 1;
  if (settings.Justification == 'C') {
    location = CFPoint((upperLeft.x + upperRight.x) / 2.0, (upperLeft.y + upperRight.y) / 2.0);
    mtext.attachment = 2;
  } else if (settings.Justification == 'R') {
    location = upperRight;
    mtext.attachment = 3;
  }
  mtext.p0 = ToDWGPointFlat(location.x, location.y);
  const double widthFactor = size.cy != 0.0 ? size.cx / size.cy : std::fabs(settings.Aspect);
  // Each code ends with its ";", so that other programs read the next one as a code too.
  mtext.text = QStringLiteral("\\T%1;\\W%2;").arg(tracking, 0, 'f', 5).arg(widthFactor, 0, 'f', 5) +
               EscapedMTextContents(text.GetText());
  mtext.boxWidth = ToDWGLength(targetWidth * kMTextWidthMargin);
  mtext.rotation = ReducedRadToDeg(text.GetAngle());
  return true;
}
