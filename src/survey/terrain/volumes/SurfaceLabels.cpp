/*
 * Walks the grid of a volume calculation and turns the cells sampled on both surfaces into
 * three-row text objects tagged with their kind. PlaceSurfaceLabels drives the work:
 * MakeSurfaceLabel builds the text and its row colours, and SurfaceLabelKindOf decides level, fill
 * or cut both for the difference row and for the stored blob, so the two agree. The finished label
 * is then shifted onto its sample point. Labels go straight into the caller's array, and a stopped
 * run cuts that array back to its former length.
 */
#include "survey/terrain/volumes/SurfaceLabels.h"

#include "config/Settings.h"
#include "entities/CMText.h"
#include "entities/CTextLine.h"
#include "entities/TextLineToMText.h"
#include "geometry/CFRect.h"
#include "geometry/CFTransform.h"
#include "survey/CogoTexts.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/terrain/volumes/CutFillVolumes.h"

#include <QByteArray>

#include <cmath>

namespace {
namespace surface_labels_detail {

const QString kLabelKey = QStringLiteral("SURFLABEL3D");
constexpr COLORREF kLevelColor = 65280;
constexpr COLORREF kFillColor = 16711680;
constexpr COLORREF kCutColor = 255;
constexpr int kLabelColorIndex = 4;
constexpr int kDecimals = 2;

// Writing the value by shifts keeps the stored bytes independent of the machine's byte order: kind
// 2 becomes 02 00 00 00 followed by 196 zeros.
QByteArray KindBlob(int kind) {
  QByteArray blob(kSurfaceLabelBlobSize, '\0');
  const qint32 value = kind;
  // Little-endian, as every stored int32.
  for (int i = 0; i < 4; ++i)
    blob[i] = char((quint32(value) >> (8 * i)) & 0xFF);
  return blob;
}

}  // namespace surface_labels_detail
}  // namespace

int SurfaceLabelKindOf(double baseZ, double proposedZ) {
  if (std::fabs(proposedZ - baseZ) < kSurfaceLabelEqual)
    return kSurfaceLabelLevel;
  return baseZ < proposedZ ? kSurfaceLabelFill : kSurfaceLabelCut;
}

std::unique_ptr<CMText> MakeSurfaceLabel(const Point3D& base, const Point3D& proposed, const CFPoint& at,
                                         COLORREF baseColor, COLORREF proposedColor) {
  using namespace surface_labels_detail;
  // Only the magnitude is formatted, and the sign is put in front by kind: base 100 and proposed
  // 98.75 give the rows 98.75, 100.00 and -1.25.
  const double d = std::fabs(proposed.z - base.z);
  QString difference;
  COLORREF signColor = kLevelColor;
  switch (SurfaceLabelKindOf(base.z, proposed.z)) {
  case kSurfaceLabelLevel:
    difference = FormatElevationText(0.0, false, kDecimals);
    break;
  case kSurfaceLabelFill:
    difference = QLatin1Char('+') + FormatElevationText(d, false, kDecimals);
    signColor = kFillColor;
    break;
  default:
    difference = QLatin1Char('-') + FormatElevationText(d, false, kDecimals);
    signColor = kCutColor;
    break;
  }
  const QString text = FormatElevationText(proposed.z, false, kDecimals) + QStringLiteral("\r\n") +
                       FormatElevationText(base.z, false, kDecimals) + QStringLiteral("\r\n") + difference;
  const Settings& settings = *GetSettingValues();
  const double size = settings.VolumeSurfaceLabelTextSize;
  CTextLine line(text, GetFieldToFinishSettings().Font, settings.VolumeSurfaceLabelLayer, kLabelColorIndex,
                 CFSize(size, size), 0.0, at);
  line.SetJustification('C');
  std::unique_ptr<CMText> label = TextLineToMText(line);
  if (label == nullptr)
    return nullptr;
  // The row indices follow the order in which the text was joined above, so a change to one needs
  // the same change to the other.
  label->SetRowColor(0, proposedColor);
  label->SetRowColor(1, baseColor);
  label->SetRowColor(2, signColor);
  return label;
}

bool PlaceSurfaceLabels(const VolumeCalculator& calculator, CDrawObjectArray& labels,
                        const SurfaceLabelProgress& progress) {
  if (calculator.grid == nullptr)
    return false;
  const VolumeGrid& grid = *calculator.grid;
  int total = 0;
  for (const auto& column : grid.columns)
    total += int(column.size());
  // Labels already in the array belong to the caller; this index marks where the ones from this
  // run begin.
  const qsizetype first = labels.GetSize();
  bool made = false;
  int done = 0;
  for (const auto& column : grid.columns) {
    for (const VGridCell& cell : column) {
      if (cell.hasBase != 0 && cell.hasProposed != 0) {
        const CFPoint at{cell.baseSample.x, cell.baseSample.y};
        std::unique_ptr<CMText> label =
            MakeSurfaceLabel(cell.baseSample, cell.proposedSample, at, calculator.baseColor, calculator.proposedColor);
        if (label != nullptr) {
          const QByteArray blob =
              surface_labels_detail::KindBlob(SurfaceLabelKindOf(cell.baseSample.z, cell.proposedSample.z));
          label->SetXDataBlob(surface_labels_detail::kLabelKey, 0, blob.constData(), int(blob.size()));
          // The box is known only once the text exists, so centring is a second step: a sample at
          // (100, 50) with a box centre at (103, 48) moves the label by (-3, 2).
          CFRect box;
          label->GetExtents(box);
          const CFPoint centre = box.CenterPoint();
          CFTransform move;
          move.Translate(CFPoint(at.x - centre.x, at.y - centre.y));
          label->Transform(move);
          labels.Add(std::move(label));
          made = true;
        }
      }
      // Cells without a label count too, so the progress reaches the total.
      ++done;
      if (progress && !progress(done, total)) {
        while (labels.GetSize() > first)
          labels.DeleteAt(labels.GetSize() - 1);
        return false;
      }
    }
  }
  return made;
}
