// The complex curve's drawing (plain spans, fast chords, linetyped polyline,
// vertex marks) and its text outputs: information line and batch commands.
#include "entities/CComplexCurve.h"

#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "display/CWorldDC.h"
#include "display/DisplayContext.h"
#include "entities/BatchCommandWriter.h"
#include "entities/ContourCurves.h"
#include "entities/TerrainFaces.h"
#include "platform/DeviceContext.h"
#include "util/CommandIds.h"
#include "util/UtilServices.h"

#include <algorithm>
#include <span>

namespace {

// Puts a setting back when the scope ends, however it ends.
template <class T>
class ValueRestorer {
public:
  // Holds a reference to the live value beside the saved copy, so the value must outlive the
  // restorer.
  explicit ValueRestorer(T& value) : m_value(value), m_saved(value) {}
  ~ValueRestorer() { m_value = m_saved; }
  // Copying is deleted because two restorers over one value would each write it back at their own
  // time.
  ValueRestorer(const ValueRestorer&) = delete;
  ValueRestorer& operator=(const ValueRestorer&) = delete;

private:
  T& m_value;
  T m_saved;
};

QString LengthText(double length) {
  return DistanceToText(length, true);
}

}  // namespace

void CComplexCurve::DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) {
  if (dc == nullptr || !IsVisibleInDC(dc))
    return;
  // A face drawn as a fill ends the call here, before spans are built, so neither vertex marks nor
  // the highlight pass below run for it.
  if (DrawFaceAsFill(*this, dc, t, drawOption, markOption))
    return;
  BuildSegments();
  Settings& configuration = *GetSettingValues();
  // Saved before the drag case below may change it. The setting is shared by all drawing, so
  // without this a single drag image would leave linetypes switched off.
  const ValueRestorer<int> restoreDisableLT(configuration.DisableLT);

  bool plain = !UsesLineTypePattern(dc) || configuration.DisableLT != 0;
  if (dc->GetOutput().GetROP2() == R2_NOTXORPEN) {
    // A drag image: the spans draw without patterns for the rest of this call.
    plain = true;
    configuration.DisableLT = 1;
  }
  // A contour goes its own way whatever plain says, and keeps its density and polyline in the side
  // data between calls.
  if (IsContour())
    DrawContour(*this, dc, t, Side().cachedDensity, Side().cachedPolyline);
  else if (plain)
    DrawPlain(dc, t);
  else
    DrawLineTyped(dc, t);

  // The marks go to the stored vertices without applying t, so they are left out whenever t would
  // move the curve away from them.
  if (markOption != 0 && t.IsIdentity()) {
    for (const CFPoint& v : m_vertices)
      dc->DrawCrossMark(v, GetDrawErase());
  }
  // The highlight pass is one-shot: both flags are cleared after it, and the next draw skips it
  // unless they are set again.
  if (IsDrawHighlightA()) {
    DrawSimple(dc, drawOption);
    SetDrawHighlightA(false);
    SetDrawHighlightB(false);
  }
}

void CComplexCurve::DrawPlain(CWorldDC* dc, const CFTransform& t) {
  const Settings& configuration = *GetSettingValues();
  if (configuration.FastCurve == 0 || !dc->IsScreenOutput()) {
    BuildSegments();
    // The spans draw as the curve does: highlighted or erased with it.
    const CPen* pen = dc->GetSelectedPen();
    for (const auto& span : Spans()) {
      span->SetHighlighted(IsHighlighted());
      span->SetDrawErase(GetDrawErase());
      span->DrawIt(dc, t, 0, 0);
    }
    // Puts back the pen that was selected on entry, so what the spans select while drawing does
    // not reach the caller.
    if (pen != nullptr)
      dc->SelectPen(pen);
    return;
  }
  if (GetVertexCount() <= configuration.FastCurveThreshold)
    return;
  // The fast form joins neighbouring vertices with straight chords and needs no spans. Bulges and
  // handles therefore do not show.
  for (size_t i = 1; i < m_vertices.size(); ++i) {
    CFPoint a;
    CFPoint b;
    TransformPoint(a, m_vertices[i - 1], t);
    TransformPoint(b, m_vertices[i], t);
    dc->DrawLine(a, b, 0);
  }
}

// Returns 1 when something was handed to the display, and 0 without a dc or when the curve yields
// no polyline.
int CComplexCurve::DrawLineTyped(CWorldDC* dc, const CFTransform& t) {
  if (dc == nullptr)
    return 0;
  std::vector<CFPoint> polyline;
  if (GetPolylineXf(polyline, t, GetPolylineSegments()) == 0)
    return 0;
  QString name;
  GetEffectiveLineTypeName(name);
  int number = GetEffectiveLineType();
  DisplayContext& display = GetDisplayContext();
  const qsizetype size = qsizetype(polyline.size());
  if (size < kStrokePieceSize) {
    // A linetype index of 0 or more on the dc takes precedence over the curve's own linetype, name
    // and number together.
    if (dc->GetLinetypeIndex() >= 0) {
      number = dc->GetLinetypeIndex();
      name = dc->GetLinetypeName();
    }
    display.DrawLinetypePolyline(*dc, polyline, name, number, *this);
    return 1;
  }
  // Each piece starts at the last point of the one before, so no chord is lost at a cut.
  const std::span<const CFPoint> all(polyline);
  // With a piece size of 4 and 10 points the pieces start at 0, 3 and 6 and hold 4 points each;
  // start 9 fails the test, so no piece of a single point is drawn.
  for (qsizetype start = 0; start + 1 < size; start += kStrokePieceSize - 1) {
    const qsizetype count = std::min<qsizetype>(kStrokePieceSize, size - start);
    display.DrawLinetypePolyline(*dc, all.subspan(size_t(start), size_t(count)), name, number, *this);
  }
  return 1;
}

int CComplexCurve::WriteBatchCommands(BatchCommandWriter& writer) const {
  WriteBatchProperties(writer);
  writer.WriteCommand(CommandIds::kCV);
  for (size_t i = 0; i < m_vertices.size(); ++i) {
    // The last vertex is written pen up, which ends the run of points. A single vertex is written
    // pen up at once, and an empty curve writes the command alone.
    if (i + 1 == m_vertices.size())
      writer.WritePointPenUp(m_vertices[i]);
    else
      writer.WritePoint(m_vertices[i]);
  }
  return 1;
}

void CComplexCurve::GetInfoText(QString& text) const {
  QString properties;
  GetPropertyText(properties);
  // The area appears just for a closed bulge polyline; other curve types show their length even
  // when their ends meet.
  if (m_curveType == kBulgePolyline && IsClosed())
    text = QStringLiteral(" Polyline ** Len: %1  Area: %2  ** ")
               .arg(LengthText(GetLength()), LengthText(GetArea()));
  else if (m_curveType == kBulgePolyline)
    text = QStringLiteral(" Polyline ** Len: %1  ** ").arg(LengthText(GetLength()));
  else
    text = QStringLiteral(" Curve ** Len: %1  ** ").arg(LengthText(GetLength()));
  text += properties;
}
