// Windows metafiles (WMF, placeable or plain, and EMF) read by our own record
// parser into a flat list of primitives: lines, arcs by three points,
// ellipses by their box and cubic Béziers, each with its pen colour, in the
// metafile's own logical units. Every record is checked against the bytes
// that remain; no system metafile service is used.
#pragma once

#include "entities/DrawObjectArray.h"
#include "platform/ColorRef.h"
#include "util/FileResult.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <memory>
#include <vector>

struct MetafilePrimitive {
  enum Kind : int { kLine = 1, kArc = 3, kEllipse = 4, kBezier = 5 };
  int valueCount = 0;
  COLORREF color = 0;
  int kind = 0;
  std::array<double, 8> values{};
};

struct MetafileData {
  enum Type : int { kPlaceableWmf = 1, kPlainWmf = 2, kEmf = 3 };
  int kind = 0;
  int minX = 0, minY = 0, maxX = 0, maxY = 0;
  std::vector<MetafilePrimitive> primitives;
  // 1 unless a WMF window extent had a negative height (the y axis points up).
  int needsYFlip = 1;
};

// 3 for a name ending in "emf", 2 for "wmf" (any case), 1 otherwise.
int MetafileTypeFromExtension(const QString& fileName);
// Reads the file; null (with the reason in error when given) when it cannot
// be read, is of neither kind, or is damaged.
std::unique_ptr<MetafileData> MetafileOpen(const QString& fileName, QString* error = nullptr);
// The same over bytes already read; `type` as MetafileTypeFromExtension gives.
std::unique_ptr<MetafileData> ReadMetafileBytes(const QByteArray& bytes, int type, QString* error = nullptr);

// What every imported object gets besides its colour.
struct MetafileObjectProperties {
  int layer = 0;
  int width = 0;
  int lineType = 0;
};

// The primitives as drawing objects: x / 250 and (bottom - y) / 250 (the
// logical units as the document takes them; y turned up unless the file's
// own axis already points up); white becomes colour 0.
void BuildMetafileObjects(const MetafileData& metafile, const MetafileObjectProperties& properties,
                          CDrawObjectArray& objects);
// Reads the file and builds its objects; fails with the reason and appends nothing.
FileResult ImportMetafile(const QString& path, const MetafileObjectProperties& properties,
                          CDrawObjectArray& objects);
