// A drawing of many kinds for copy and paste tests: lines, arcs, circles,
// beziers, complex curves and texts on a few layers and colours, and the
// stored record of each object to compare drawings by.
#pragma once

#include "config/Settings.h"
#include "entities/CArc.h"
#include "entities/CBezier.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CLine.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "platform/Archive.h"
#include "platform/ColorRef.h"

#include <QBuffer>
#include <QByteArray>

#include <memory>
#include <vector>

namespace mixed_drawing {

// count objects of six kinds in turn, on a grid of 10 by 10 cells.
inline CDrawObjectArray MakeMixedObjects(int count) {
  CDrawObjectArray objects;
  const QString font = GetSettingValues()->TextSettingsRecord.GetFontName();
  for (int i = 0; i < count; ++i) {
    const double x = (i % 40) * 10.0;
    const double y = (i / 40) * 10.0;
    const int layer = i % 4;
    constexpr COLORREF kColours[] = {RGB(255, 255, 255), RGB(255, 64, 64), RGB(64, 255, 64), RGB(96, 160, 255),
                                     RGB(255, 255, 0), RGB(0, 255, 255), RGB(255, 0, 255)};
    const COLORREF color = kColours[i % 7];
    switch (i % 6) {
      case 0:
        objects.Add(std::make_unique<CLine>(CFPoint(x, y), CFPoint(x + 8, y + 3), layer, color, i % 3, 0));
        break;
      case 1:
        objects.Add(std::make_unique<CArc>(CFPoint(x, y), CFPoint(x + 4, y + 4), CFPoint(x + 8, y), layer, color, 0, 0));
        break;
      case 2:
        objects.Add(std::make_unique<CCircle>(CFPoint(x + 4, y + 4), CFPoint(x + 7, y + 4), layer, color, 1, 0));
        break;
      case 3:
        objects.Add(std::make_unique<CBezier>(CFPoint(x, y), CFPoint(x + 2, y + 6), CFPoint(x + 6, y - 2),
                                              CFPoint(x + 8, y + 4), layer, color, 0, 0));
        break;
      case 4:
        objects.Add(std::make_unique<CComplexCurve>(
            std::vector<CFPoint>{{x, y}, {x + 3, y + 5}, {x + 6, y + 1}, {x + 8, y + 6}}, layer, color, 0, 0));
        break;
      default:
        objects.Add(std::make_unique<CTextLine>(QStringLiteral("Text %1").arg(i), font, layer, int(i % 7 + 1),
                                                CFSize(1.5, 1.5), 0.0, CFPoint(x, y)));
        break;
    }
  }
  return objects;
}

// The stored record of one object.
inline QByteArray StoredRecord(CDrawObject& object) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  CArchive ar(&buffer, CArchive::store);
  object.Serialize(ar);
  ar.Close();
  return bytes;
}

// The records of the live objects, in order.
inline std::vector<QByteArray> LiveRecords(const CDrawObjectArray& objects) {
  std::vector<QByteArray> records;
  for (const auto& object : objects) {
    if (!object->IsErased())
      records.push_back(StoredRecord(*object));
  }
  return records;
}

}  // namespace mixed_drawing
