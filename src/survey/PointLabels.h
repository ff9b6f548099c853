// Survey point labels: the description, number, coordinate and elevation
// texts placed around a point from the label settings, tagged with the
// point's number and their kind so they can be found again, and the label
// services that let a point draw its own labels.
#pragma once

#include "entities/CPointObject.h"
#include "geometry/Point3D.h"

#include <QString>

#include <memory>

class CDrawObjectArray;
class CDrawObjectPtrArray;
class CTextLine;
struct F2FVars;

// The number tag of labels: "PTNUM" from the point commands, "X_PTNUM" from
// the point loader.
enum class LabelTag { kPointNumber, kLoadedPointNumber };

// One label of a kind (PointLabelKind) at the point, placed by its quadrant,
// offset and the stacking of the later kinds that share its quadrant. The
// rotate flag turns it 45 degrees when the settings rotate elevations.
// minSize floors the label size before the text scale.
inline constexpr double kDefaultLabelMinSize = 0.01;
std::unique_ptr<CTextLine> PlaceCogoLabel(int kind, const Point3D& p, const QString& number,
                                          const QString& text, bool rotate, const F2FVars& vars,
                                          const QString& font, LabelTag tag = LabelTag::kPointNumber,
                                          double minSize = kDefaultLabelMinSize);
std::unique_ptr<CTextLine> PlaceDescriptionLabel(const Point3D& p, const QString& number,
                                                 const QString& description, const F2FVars& vars,
                                                 const QString& font);
std::unique_ptr<CTextLine> PlacePointNumberLabel(const Point3D& p, const QString& number, const F2FVars& vars,
                                                 const QString& font);
// Tagged with the point's x and y ("F2F_COORDX", "F2F_COORDY").
std::unique_ptr<CTextLine> PlaceCoordinateLabel(const Point3D& p, const QString& number, const QString& text,
                                                const F2FVars& vars, const QString& font);
// The elevation with the settings' decimals, rotated when they ask for it.
std::unique_ptr<CTextLine> PlaceElevationLabel(const Point3D& p, const QString& number, const F2FVars& vars,
                                               const QString& font);

// The labels of a point by kind, each null when missing. Labels of placed and
// of loaded points ("PTNUM" and "X_PTNUM") are both found.
struct PointLabelSet {
  CDrawObject* byKind[4] = {nullptr, nullptr, nullptr, nullptr};
};
PointLabelSet FindPointLabels(const CDrawObjectArray& objects, const CDrawObject& point);
// Appends the labels found: number, description, coordinates, elevation.
void CollectPointLabels(const CDrawObjectArray& objects, const CDrawObject& point, CDrawObjectPtrArray& out);

// Decimal places (at most 8) of the first value of a label text such as
// "(1234.567' , 89.1')"; footMark tells whether it ended in a foot mark.
int DecimalPlacesOfText(const QString& text, bool& footMark);

// The label services the survey subsystem installs: the current label record
// is the field-to-finish settings' and the builders are the placers above.
class SurveyLabelServices : public PointLabelServices {
public:
  F2FVarsRecord& CurrentLabelRecord() override;
  QString CurrentLabelFont() const override;
  void SetCurrentLabelFont(const QString& font) override;
  QString CurrentElevMarkerName() const override;
  void SetCurrentElevMarkerName(const QString& name) override;
  std::unique_ptr<CDrawObject> PlacePointNumberLabel(const Point3D& p, const QString& number,
                                                     const F2FVarsRecord& record,
                                                     const QString& font) override;
  std::unique_ptr<CDrawObject> PlaceDescriptionLabel(const Point3D& p, const QString& number,
                                                     const QString& description, const F2FVarsRecord& record,
                                                     const QString& font) override;
  std::unique_ptr<CDrawObject> PlaceCoordinateLabel(const Point3D& p, const QString& number,
                                                    const QString& text, const F2FVarsRecord& record,
                                                    const QString& font) override;
  std::unique_ptr<CDrawObject> PlaceElevationLabel(const Point3D& p, const QString& number,
                                                   const F2FVarsRecord& record, const QString& font) override;
  bool MeasurePointLabels(const Point3D& p, QStringView number, QStringView description,
                          QStringView coordinates, const F2FVarsRecord& record, const QString& font,
                          PointLabelMeasures& out, int& count) override;

private:
  // Written back to the settings when the font follows (a point made current).
  F2FVarsRecord m_record{};
};

// The program's one instance, which the main frame installs.
SurveyLabelServices& GetSurveyLabelServices();
