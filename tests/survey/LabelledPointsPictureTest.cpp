// The picture of labelled survey points at a readable size, compared with its
// reviewed reference: number, description, coordinate and elevation labels in
// four colours, a slanted one and the elevation's 45-degree turn, beside a
// plain text that is slanted and turned.
#include "config/CConfiguration.h"
#include "config/Settings.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/GoldenImage.h"
#include "platform/DeviceContext.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/PointLabels.h"
#include "support/SettingsSnapshot.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace labelled_points_picture_test {

constexpr int kWidth = 480;
constexpr int kHeight = 300;

// Labels one unit high; the view below shows about 13 pixels per unit.
F2FVars ReadableVars() {
  F2FVars vars;
  vars.TextScaleFactor = 1.0;
  vars.LabelSize = {1.0, 1.0, 0.8, 1.0};
  vars.LabelColor = {1, 2, 3, 4};
  vars.LabelSlant = {0.0, 0.0, 0.0, 0.0};
  vars.DecimalValue = 2;
  return vars;
}

std::unique_ptr<CPointObject> LabelledPoint(double x, double y, double z, int number,
                                            const QString& description, const F2FVars& vars) {
  auto point = std::make_unique<CPointObject>(x, y, z, 4, RGB(255, 255, 0), 0);
  point->SetPointNumber(QString::number(number));
  point->SetDescription(description);
  point->StoreLabelSettings(true, vars.ToRecord(), QStringLiteral("Main"), QString());
  return point;
}

class LabelledPointsPictureTest : public testing::Test {
protected:
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope{m_context};
  ScopedPointLabelServices m_labels{GetSurveyLabelServices()};
  SettingsSnapshot m_settings;
};

TEST_F(LabelledPointsPictureTest, ReadableLabelsKeepTheirPicture) {
  GetSettingValues()->DisplayPoints = 1;
  GetSettingValues()->PointSize = 8;
  F2FVars vars = ReadableVars();
  CDrawObjectArray objects;
  objects.Add(LabelledPoint(4.0, 16.0, 101.25, 1, QStringLiteral("IP FOUND"), vars));
  objects.Add(LabelledPoint(16.0, 17.5, 98.5, 22, QStringLiteral("TREE 12"), vars));
  vars.LabelSlant = {0.35, 0.0, 0.0, 0.0};
  vars.LabelQuadrant = {1, 0, 3, 2};
  objects.Add(LabelledPoint(27.0, 15.0, 100.0, 333, QStringLiteral("MH RIM"), vars));
  vars.RotateElev = 0;
  vars.LabelDisplay = {1, 1, 0, 1};
  objects.Add(LabelledPoint(6.0, 5.0, 87.75, 4040, QStringLiteral("EP"), vars));
  auto text = std::make_unique<CTextLine>(QStringLiteral("Slanted 45 ft"), QStringLiteral("Main"), 0, 5,
                                          CFSize(1.2, 1.5), 0.2, CFPoint(18.0, 4.0));
  CTextSettings textSettings = text->GetSettings();
  textSettings.Slant = 0.3;
  text->SetSettings(textSettings);
  objects.Add(std::move(text));
  // As a drawing's extents leave them: the labels summarized, none built.
  CPointObject::SummarizeLabels(objects);

  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::black);
  {
    PainterDeviceContext output(image);
    CViewWorld view;
    view.SetMargin(0);
    view.SetDeviceRect(RECT{0, 0, kWidth, kHeight});
    view.SetWorldRect(CFRect(0.0, 0.0, 36.0, 22.5));
    CWorldDC dc(output, view);
    for (const auto& object : objects)
      object->Draw(&dc, GetIdentityMatrix(), CFRect(), 0, 0);
  }
  // Exact: the strokes are the same segments through the same transforms.
  ExpectGoldenImage(image, QStringLiteral("labelled_points.png"));
}

}  // namespace labelled_points_picture_test
