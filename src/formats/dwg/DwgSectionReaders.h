// The sections every DWG container hands over alike: the header variables,
// the classes and the object map, each checked against its sentinel and CRC.
#pragma once

#include "formats/database/DxfCodePage.h"
#include "formats/dwg/DwgSections.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

namespace dwg {

struct ClassRecord {
  int number = 0;
  QString dxfName;
  QString cppName;
  bool isEntity = false;
  bool wasProxy = false;  // its objects are proxies: the application that made them was absent
};

// The header variables the conversion needs and the handles of the tables.
struct HeaderValues {
  dxf::Header header;
  std::uint64_t currentLayer = 0;
  std::uint64_t dimTextStyle = 0;
  std::uint64_t dimArrows[3] = {};  // DIMBLK, DIMBLK1, DIMBLK2
  std::uint64_t dimLeaderArrow = 0;
  std::uint64_t blockControl = 0;
  std::uint64_t layerControl = 0;
  std::uint64_t styleControl = 0;
  std::uint64_t linetypeControl = 0;
  std::uint64_t dimStyleControl = 0;
  std::uint64_t layoutDictionary = 0;
  std::uint64_t namedObjects = 0;
};

// One object's place: its handle and its byte offset into the objects section.
struct ObjectPlace {
  std::uint64_t handle = 0;
  qint64 offset = 0;
};

// texts: the drawing's decoder, for the texts before R2007; null: one made from the sections.
HeaderValues ReadHeaderVariables(const Sections& sections, dxf::CodePageTexts* texts = nullptr);
std::vector<ClassRecord> ReadClasses(const Sections& sections, dxf::CodePageTexts* texts = nullptr);
// The object map in its stored order; a handle given twice keeps its last place.
std::vector<ObjectPlace> ReadObjectMap(const Sections& sections);

// The name of a DWG code page number, as the DXF header names it; a number
// no page has is named as such ("DWG code page 77"), which no decoder knows.
QString CodePageName(int number);
// The decoder of the drawing's texts, by the code page its file header names.
dxf::CodePageTexts TextsOf(const Sections& sections);

}  // namespace dwg
