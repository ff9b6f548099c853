// What the DXF reader takes from the OBJECTS section (the dictionaries, the
// layouts and the spatial filters of clipped block references) and from the
// VIEWPORT entity, and how it files paper-space entities under their layouts.
#pragma once

#include "formats/database/DxfDatabase.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>
#include <string_view>
#include <vector>

namespace dxf {

class TagReader;
struct Tag;

// Handles are kept upper-cased.
struct ObjectsSection {
  struct Layout {
    QString name;
    int order = 0;
    QByteArray blockRecord;
  };
  std::vector<Layout> layouts;
  // Dictionary handle to its entries, each name (upper-cased) to a handle.
  QHash<QByteArray, QHash<QString, QByteArray>> dictionaries;
  QHash<QByteArray, BlockClip> filters;
  // Closed paper-space polylines by handle: the outlines viewports may be clipped by.
  QHash<QByteArray, std::vector<PolylineVertex>> paperOutlines;
  // Image definitions by handle: the file each names (never opened here).
  QHash<QByteArray, QString> imageFiles;
  int records = 0;
};

using TextDecoder = std::function<QString(std::string_view)>;

// The section's records after its name, up to its ENDSEC.
void ReadObjectsSection(TagReader& reader, const TextDecoder& decode, ObjectsSection& objects);
// The codes of a VIEWPORT entity its group-code rows leave to it: the clip
// outline (340) and the frozen layers (331), named by handle.
void ReadViewportTag(const Tag& tag, ViewportData& viewport, const QHash<QByteArray, QString>& layerHandles);
// Where the extended data of an R12 viewport has come: its view is kept in
// the "ACAD" application's "MVIEW" list, by position.
struct MViewState {
  bool acad = false;
  bool mview = false;
  int depth = 0;  // of the "{" "}" lists
  int points = 0;  // 1010 points met: the view target, then its direction
  int reals = 0;   // 1040 values met: twist, view height, view centre x and y, ...
};
// One extended-data tag of a VIEWPORT entity; a file of R13 or later keeps
// the same view in codes of its own, which stand before the extended data.
void ReadMViewTag(const TagReader& reader, const Tag& tag, ViewportData& viewport, MViewState& state,
                  const TextDecoder& decode);
// Moves the paper-space entities into the database's layouts (the entities
// of the ENTITIES section marked as paper space into the layout of
// "*Paper_Space", the others' from their blocks) and gives clipped
// references their spatial filters.
void AssemblePaperSpace(Database& db, const ObjectsSection& objects,
                        const QHash<QByteArray, QString>& blockRecordHandles);

}  // namespace dxf
