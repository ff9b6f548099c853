// A font of plain strokes for dimension texts, settings that give every
// character a square cell, and pieces written as short texts so that tables
// of expected pieces read like the drawing.
#pragma once

#include "entities/CFontChar.h"
#include "config/CConfiguration.h"
#include "config/DimSettings.h"
#include "config/TempSaver.h"
#include "entities/CCircle.h"
#include "entities/CFontsList.h"
#include "entities/CLine.h"
#include "entities/CNativeFont.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/FontServices.h"
#include "geometry/GeomConstants.h"
#include "entities/DrawObjectTestSupport.h"
#include "support/QStringPrinter.h"
#include "util/EntityTypeCodes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

// "L x,y x,y", "C x,y r", "A x,y x,y x,y" or "T 'text' x,y angle", 3 decimals.
inline QString DescribePiece(const CDrawObject& piece) {
  auto pt = [](const CFPoint& p) {
    auto n = [](double v) { return QString::number(std::abs(v) < 0.0005 ? 0.0 : v, 'f', 3); };
    return n(p.x) + QLatin1Char(',') + n(p.y);
  };
  switch (piece.GetTypeCode()) {
    case EntityType::kLine:
      return QStringLiteral("L %1 %2").arg(pt(piece.Vertex(0)), pt(piece.Vertex(1)));
    case EntityType::kCircle:
      return QStringLiteral("C %1 %2")
          .arg(pt(piece.Vertex(0)))
          .arg(static_cast<const CCircle&>(piece).GetRadius(), 0, 'f', 3);
    case EntityType::kArc:
      return QStringLiteral("A %1 %2 %3").arg(pt(piece.Vertex(0)), pt(piece.Vertex(1)), pt(piece.Vertex(2)));
    case EntityType::kTextLine: {
      const auto& text = static_cast<const CTextLine&>(piece);
      return QStringLiteral("T '%1' %2 %3")
          .arg(text.GetText(), pt(text.Vertex(0)))
          .arg(text.GetAngle() * 180.0 / kPi, 0, 'f', 1);
    }
    default:
      return QStringLiteral("type %1").arg(piece.GetTypeCode());
  }
}

inline QStringList DescribePieces(const CDrawObjectArray& pieces) {
  QStringList out;
  for (const auto& piece : pieces)
    out << DescribePiece(*piece);
  return out;
}

// Writes "DIMF": every character a stroke one cell high; texts load it on demand.
class DimensionFontFixture : public ::testing::Test {
protected:
  DimensionFontFixture() : m_scope(m_context) {
    const QString folder = m_folder.path() + QLatin1Char('/');
    auto font = std::make_unique<CNativeFont>(QStringLiteral("DIMF"));
    const QByteArray codes = QByteArray("0123456789.+-()'\"ABmi ") + char(0xB1);
    for (char code : codes) {
      auto stroke = std::make_unique<CFontChar>();
      stroke->AddObject(std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(0.6, 1.0), 0, 0, 0, 0), true);
      font->SetChar(int(static_cast<unsigned char>(code)), std::move(stroke));
    }
    font->WriteFile(folder + QStringLiteral("DIMF.zqf"));
    m_fonts.GetFontsList().Load(folder);
    m_config.DimAngleRule = 5.0 * kPi / 180.0;
  }

  // Text 0.5 high in square cells, decimal inches with two places and no marks.
  static DimSettings Settings() {
    DimSettings s;
    s.SetFontNameString(QStringLiteral("DIMF"));
    s.DimTextProportional = 0;
    s.DimTextSize = 0.5;
    s.DimUnit = 1;
    s.DimDecimalMode = 1;
    s.DimDecimalValue = 2;
    s.DimShowUnits = 0;
    return s;
  }

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
  QTemporaryDir m_folder;
  ScopedFontServices m_fonts;
  CConfiguration& m_config = *GetConfiguration();
  CTemp::Saver<double> m_angleRule{&m_config.DimAngleRule};
  CTemp::Saver<double> m_unitScale{&m_config.UnitScale};
};

// Batch output of a dimension: its settings as their arrow type, the raw
// lines as they are.
struct DimBatchWriter : RecordingBatchWriter {
  void WriteDimensionSettings(const DimSettings& s) override {
    calls << QStringLiteral("settings %1").arg(s.ArrowType);
  }
  void WriteText(const QString& text) override { calls << text; }
};
