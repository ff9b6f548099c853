// The conversion of line work to contours.
#include "survey/ui/ToContourCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "config/Settings.h"
#include "config/Palette.h"
#include "entities/CComplexCurve.h"
#include "entities/ContourAttributes.h"
#include "entities/ContourCapable.h"
#include "platform/RuntimeClass.h"
#include "survey/terrain/contours/ContourGeneration.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <QLabel>

IMPLEMENT_SERIAL(CSelectionToContourCommand, CCommand, 1, ClassCategory::plain);

namespace {


}  // namespace

CToContourDlg::CToContourDlg(QWidget* parent) : CContourSettingsDlg(0.0, 0.0, CFRect(), parent) {
  setWindowTitle(QStringLiteral("To Contour"));
}

// The base class runs first so that its own update cannot restore the label or the controls
// changed here.
void CToContourDlg::UpdateControls() {
  CContourSettingsDlg::UpdateControls();
  SetItemText(1283, QStringLiteral("  Elev:"));
  for (const int id : {1284, 1224, 1522, 1523, 1202, 1459, 1291, 1532, 1533})
    HideItem(id);
}

void CToContourDlg::UpdateStatus() {
  CContourSettingsDlg::UpdateStatus();
  // No interval here, so no warning about one.
  if (auto* status = qobject_cast<QLabel*>(Item(1330))) {
    QString text = status->text();
    // Cuts the base class's text from the warning onwards: "abc  WARNING: x" becomes "abc", and
    // text without a warning is kept whole. The style sheet is cleared as well, so no styling set
    // for the warning remains.
    const qsizetype warning = text.indexOf(QStringLiteral("  WARNING"));
    if (warning >= 0)
      text.truncate(warning);
    status->setText(text);
    status->setStyleSheet(QString());
  }
}

bool CSelectionToContourCommand::Start() {
  // m_objects is public and may be filled beforehand; in that case the selection is not asked for.
  if (m_objects.IsEmpty() && !GetSelectedObjects(m_objects))
    return true;
  if (!m_objects.IsEmpty())
    ConvertToContours();
  return true;
}

// Collects new contours and the objects they replace first, and changes the drawing only at the
// end. A result of 0 means either that the dialog was cancelled or that nothing could be
// converted.
int CSelectionToContourCommand::ConvertToContours() {
  CToContourDlg dialog;
  if (DrawingDocument* document = GetDocument()) {
    QStringList fonts;
    document->GetAvailableFontNames(fonts);
    dialog.SetFontNames(fonts);
  }
  dialog.SetLayerTable(GetLayerTable());
  if (!dialog.Ask())
    return 0;
  const Settings& c = *GetSettingValues();
  const double level = c.IndexContourLevel;
  const ContourAttributes labels;

  std::vector<CDrawObject*> converted;
  CDrawObjectArray contours;
  std::vector<ContourSegment> segments;
  std::vector<CDrawObject*> lines;
  for (CDrawObject* object : m_objects.Objects()) {
    if (object == nullptr || object->IsErased())
      continue;
    // A complex curve that gives no contour interface is left alone, as are objects of other
    // types. The conversion works on a clone, and the original is only noted for erasing.
    if (object->GetTypeCode() == EntityType::kComplexCurve && object->AsContour()) {
      std::unique_ptr<CDrawObject> copy = object->Clone();
      copy->AsContour()->SetCurveFit(1, level, c.IndexContourIsCurve != 0, c.ContourTension, &labels);
      contours.Add(std::move(copy));
      converted.push_back(object);
    } else if (object->GetTypeCode() == EntityType::kLine) {
      Point3D a;
      Point3D b;
      object->Get3DVertex(a, 0);
      object->Get3DVertex(b, 1);
      // segments and lines grow together, so the same index means the same line in both; the
      // matching below relies on that.
      segments.push_back({a, b});
      lines.push_back(object);
    }
  }
  // Lines joined end to end become one polyline each; a line joined to no
  // other stays as it is.
  std::vector<std::vector<Point3D>> chains = ChainContourSegments(segments);
  std::vector<bool> used(lines.size(), false);
  for (std::vector<Point3D>& chain : chains) {
    // Two lines (0,0)-(5,0) and (5,0)-(5,5) chain into three points and are converted; a lone line
    // yields only two and is skipped.
    if (chain.size() < 3)
      continue;
    // The contour lies flat at the chosen level, whatever elevations the lines had.
    for (Point3D& p : chain)
      p.z = level;
    auto curve = std::make_unique<CComplexCurve>(chain, 0, 0, 0, 0);
    curve->SetCurveType(CComplexCurve::kBulgePolyline);
    curve->SetCurveFit(1, level, false, c.ContourTension, &labels);
    contours.Add(std::move(curve));
    // The lines whose both ends lie on this chain went into it.
    for (size_t i = 0; i < lines.size(); ++i) {
      // A line already matched must be skipped, because the assignment at the end of this loop
      // would set it back to false when a later chain does not contain it.
      if (used[i])
        continue;
      // The chains hold only points, so each line is matched back by position. Each end counts
      // once if some chain point lies within 0.0001 in x and y, giving 0, 1 or 2. Elevation is not
      // compared, since the chain's z has just been overwritten.
      int ends = 0;
      for (const Point3D& end : {segments[i].a, segments[i].b}) {
        for (const Point3D& p : chain) {
          if (std::fabs(p.x - end.x) < 0.0001 && std::fabs(p.y - end.y) < 0.0001) {
            ++ends;
            break;
          }
        }
      }
      used[i] = ends == 2;
    }
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    if (used[i])
      converted.push_back(lines[i]);
  }
  if (contours.IsEmpty())
    return 0;
  for (const auto& contour : contours) {
    // One style is applied to all results, replacing both the look copied from cloned curves and
    // the zeros passed for new polylines. The setting holds a palette index, hence the conversion
    // to RGB.
    contour->SetColor(ColorIndexToRGB(c.IndexContourColor));
    contour->SetLayer(c.IndexContourLayer);
    contour->SetWidth(c.IndexContourLineWidth);
    contour->SetLineType(0);
  }
  // Counted before the array is handed to the transaction, which may take the objects out of it.
  const int made = int(contours.GetSize());
  DrawingTransaction change = BeginChange(kUndoChange);
  for (CDrawObject* object : converted)
    change.Erase(object);
  change.Add(contours);
  change.Commit();
  return made;
}

constexpr CommandRow kToContourCommandsRows[] = {
    {".S6", CommandIds::kDotS6, RUNTIME_CLASS(CSelectionToContourCommand)},
};
COMMAND_FAMILY(ToContourCommands, CommandSet::kSurvey, kToContourCommandsRows)
