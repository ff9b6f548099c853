// Layouts, viewports and block clips of a DXF file: the OBJECTS records that
// name them and the filing of paper-space entities under their layouts.
#include "formats/database/DxfPaperSpace.h"

#include "formats/database/DxfTagReader.h"

#include <algorithm>
#include <utility>

namespace dxf {

namespace {

// Both transforms of a spatial filter: 3 x 4 each.
constexpr size_t kClipMatrixValues = 12;

// Trims and upper-cases so that " 1f" and "1F" give the same key, whichever record wrote the
// handle. The result is a copy and does not hang on the tag's bytes.
QByteArray HandleOf(const Tag& tag) {
  return QByteArray(tag.text.data(), qsizetype(tag.text.size())).trimmed().toUpper();
}

// An entry is two tags: its name under 3, then the handle under 350 or 360. Entries are gathered
// first and filed at the end, because the dictionary's own handle is the key they go under.
void ReadDictionary(TagReader& reader, ObjectsSection& objects) {
  QByteArray handle;
  QHash<QString, QByteArray> entries;
  QString pending;
  Tag tag;
  while (reader.Next(tag)) {
    if (tag.code == 0) {
      // The 0 tag begins the next record, so it goes back for ReadObjectsSection, which expects to
      // read it itself.
      reader.PutBack();
      break;
    }
    if (tag.code == 5) {
      handle = HandleOf(tag);
    } else if (tag.code == 3) {
      pending = QString::fromUtf8(tag.text.data(), qsizetype(tag.text.size())).toUpper();
    } else if ((tag.code == 350 || tag.code == 360) && !pending.isEmpty()) {
      entries.insert(pending, HandleOf(tag));
      // Forgetting the name keeps a second handle that follows without a name of its own from
      // replacing the entry just made.
      pending.clear();
    }
  }
  if (!handle.isEmpty())
    objects.dictionaries.insert(handle, std::move(entries));
}

// A layout with no name after its "AcDbLayout" marker is dropped at the end.
void ReadLayout(TagReader& reader, const TextDecoder& decode, ObjectsSection& objects) {
  ObjectsSection::Layout layout;
  // The plot settings come first and use some of the same codes.
  bool inLayout = false;
  Tag tag;
  while (reader.Next(tag)) {
    if (tag.code == 0) {
      reader.PutBack();
      break;
    }
    if (tag.code == 100) {
      // Each subclass marker sets this anew, so codes 1, 71 and 330 count just within the layout's
      // own part. A 330 that stands before the first marker is passed over too.
      inLayout = tag.text == "AcDbLayout";
      continue;
    }
    if (!inLayout)
      continue;
    if (tag.code == 1)
      layout.name = decode(tag.text);
    else if (tag.code == 71)
      layout.order = reader.Int(tag);
    else if (tag.code == 330)
      layout.blockRecord = HandleOf(tag);
  }
  if (!layout.name.isEmpty())
    objects.layouts.push_back(std::move(layout));
}

// Gathers the outline and the two matrices, then files them under the filter's handle, by which
// FilterOf finds them.
void ReadSpatialFilter(TagReader& reader, ObjectsSection& objects) {
  QByteArray handle;
  BlockClip clip;
  // -1 stands for a count the record did not state; the check below then does not apply.
  std::int64_t declared = -1;
  bool frontDistanceNext = false;
  std::vector<double> matrices;
  Tag tag;
  while (reader.Next(tag)) {
    if (tag.code == 0) {
      reader.PutBack();
      break;
    }
    switch (tag.code) {
    case 5: handle = HandleOf(tag); break;
    case 70: declared = reader.Integer(tag); break;
    case 10: clip.boundary.emplace_back().x = reader.Real(tag); break;
    case 20:
      if (clip.boundary.empty())
        reader.Fail(QStringLiteral("Group code 20 comes before the point it belongs to."));
      // Relies on Fail throwing: back() on an empty boundary would be undefined.
      clip.boundary.back().y = reader.Real(tag);
      break;
    case 71: clip.enabled = reader.Int(tag) != 0; break;
    case 72: frontDistanceNext = reader.Int(tag) != 0; break;
    case 40:
      // A non-zero 72 says that the next 40 is the front distance and not a matrix value. With 72
      // set and 25 values under 40, the first is set aside and the other 24 fill the matrices.
      if (frontDistanceNext) {
        frontDistanceNext = false;
        (void)reader.Real(tag);
      } else if (matrices.size() < 2 * kClipMatrixValues) {
        matrices.push_back(reader.Real(tag));
      }
      break;
    default: break;
    }
  }
  if (declared >= 0 && std::uint64_t(declared) != clip.boundary.size())
    reader.Fail(QStringLiteral("A SPATIAL_FILTER says it has %1 boundary points and holds %2.")
                    .arg(declared)
                    .arg(clip.boundary.size()));
  // Matrices are taken just when both are whole: values 0 to 11 become inverseBlock and 12 to 23
  // toClip. With 23 values neither is set.
  if (matrices.size() == 2 * kClipMatrixValues) {
    clip.inverseBlock.assign(matrices.begin(), matrices.begin() + kClipMatrixValues);
    clip.toClip.assign(matrices.begin() + kClipMatrixValues, matrices.end());
  }
  if (!handle.isEmpty())
    objects.filters.insert(handle, std::move(clip));
}

// Compares the whole name without regard to case: "*Paper_Space" matches "*PAPER_SPACE", while
// "*Paper_Space0" does not.
bool IsNamed(const QString& name, const char* what) {
  return name.compare(QLatin1String(what), Qt::CaseInsensitive) == 0;
}

// The reference's filter through its extension dictionary, or null.
const BlockClip* FilterOf(const ObjectsSection& objects, const QByteArray& dictionary) {
  // Follows three links: the extension dictionary, its ACAD_FILTER dictionary, then that one's
  // SPATIAL entry. A missing entry gives an empty handle, under which nothing is filed, so the
  // next lookup fails and the result is null. The pointer returned points into objects.filters and
  // holds while that table is unchanged.
  const auto extension = objects.dictionaries.constFind(dictionary);
  if (extension == objects.dictionaries.constEnd())
    return nullptr;
  const auto filterDictionary = objects.dictionaries.constFind(extension->value(QStringLiteral("ACAD_FILTER")));
  if (filterDictionary == objects.dictionaries.constEnd())
    return nullptr;
  const auto filter = objects.filters.constFind(filterDictionary->value(QStringLiteral("SPATIAL")));
  return filter == objects.filters.constEnd() ? nullptr : &filter.value();
}

// Until here a clip holds just the handle of the reference's extension dictionary. It is replaced
// by a copy of the filter, or removed when the handle leads to none. An entity must pass through
// once: the copy carries no dictionary handle, so a second pass would remove the clip again.
void ResolveClips(std::vector<Entity>& entities, const ObjectsSection& objects) {
  for (Entity& entity : entities) {
    if (!entity.clip)
      continue;
    const BlockClip* filter = FilterOf(objects, entity.clip->dictionary);
    if (filter)
      entity.clip = std::make_shared<BlockClip>(*filter);
    else
      entity.clip.reset();
  }
}

// A viewport clipped by an outline of its own takes the outline's vertices.
void ResolveOutlines(std::vector<Entity>& entities, const ObjectsSection& objects) {
  // The viewport must both name an outline and have this bit (65536) set in its flags; otherwise
  // it keeps its rectangle.
  constexpr int kNonRectangularClip = 0x10000;
  for (Entity& entity : entities) {
    if (entity.kind != EntityKind::kViewport || !entity.viewport || entity.viewport->clipEntity.isEmpty() ||
        (entity.viewport->flags & kNonRectangularClip) == 0)
      continue;
    const auto outline = objects.paperOutlines.constFind(entity.viewport->clipEntity);
    if (outline == objects.paperOutlines.constEnd())
      continue;
    // The viewport data is held by a shared pointer, so a copy is changed and put in its place,
    // and another holder of the old data sees no change.
    auto clipped = std::make_shared<ViewportData>(*entity.viewport);
    clipped->clipOutline = outline.value();
    entity.viewport = std::move(clipped);
  }
}

// Appends in order and marks each entity as paper space, which one coming from a block may not be
// yet. The source is left empty, so moving it again adds nothing.
void MoveInto(std::vector<Entity>& from, std::vector<Entity>& to) {
  to.reserve(to.size() + from.size());
  for (Entity& entity : from) {
    entity.props.paperSpace = true;
    to.push_back(std::move(entity));
  }
  from.clear();
}

}  // namespace

// Each branch reads its record up to the next 0 tag and puts that back, so every turn of the loop
// must begin at a 0 tag or a 999 comment.
void ReadObjectsSection(TagReader& reader, const TextDecoder& decode, ObjectsSection& objects) {
  Tag tag;
  for (;;) {
    if (!reader.Next(tag))
      reader.Fail(QStringLiteral("The file ends inside the OBJECTS section."));
    if (tag.code == 999)
      continue;
    if (tag.code != 0)
      reader.Fail(
          QStringLiteral("Group code %1 stands where a record of the OBJECTS section should begin.").arg(tag.code));
    if (tag.text == "ENDSEC")
      return;
    if (tag.text == "EOF")
      reader.Fail(QStringLiteral("The OBJECTS section has no end."));
    // Counts every record, those passed over among them; ENDSEC has already returned by now.
    ++objects.records;
    if (tag.text == "DICTIONARY") {
      ReadDictionary(reader, objects);
    } else if (tag.text == "LAYOUT") {
      ReadLayout(reader, decode, objects);
    } else if (tag.text == "SPATIAL_FILTER") {
      ReadSpatialFilter(reader, objects);
    } else if (tag.text == "IMAGEDEF") {
      QByteArray handle;
      QString file;
      while (reader.Next(tag)) {
        if (tag.code == 0) {
          reader.PutBack();
          break;
        }
        if (tag.code == 5)
          handle = QByteArray(tag.text.data(), qsizetype(tag.text.size())).toUpper();
        else if (tag.code == 1)
          file = decode(tag.text);
      }
      if (!handle.isEmpty())
        objects.imageFiles.insert(handle, file);
    } else {
      while (reader.Next(tag)) {
        if (tag.code == 0) {
          reader.PutBack();
          break;
        }
      }
    }
  }
}

// A frozen layer is looked up at once, so the LAYER table must have been read by then: a handle
// not yet known gives an empty name and is passed over.
void ReadViewportTag(const Tag& tag, ViewportData& viewport, const QHash<QByteArray, QString>& layerHandles) {
  switch (tag.code) {
  case 340: viewport.clipEntity = HandleOf(tag); break;
  case 331: {
    const QString layer = layerHandles.value(HandleOf(tag));
    if (!layer.isEmpty() && !viewport.frozenLayers.contains(layer, Qt::CaseInsensitive))
      viewport.frozenLayers.append(layer);
    break;
  }
  default: break;
  }
}

// Follows the nesting by state alone: "MVIEW" at depth 0, "{" to depth 1 where the view's values
// stand, a further "{" to depth 2 for the layer names, and back. The "}" that returns to depth 0
// ends the list.
void ReadMViewTag(const TagReader& reader, const Tag& tag, ViewportData& viewport, MViewState& state,
                  const TextDecoder& decode) {
  if (tag.code == 1001) {
    // A new application name starts everything over, so lists left open by the one before have no
    // effect.
    state = MViewState();
    state.acad = tag.text == "ACAD";
    return;
  }
  if (!state.acad)
    return;
  if (tag.code == 1002) {
    state.depth += tag.text == "{" ? 1 : -1;
    if (state.depth <= 0)
      state.mview = false;
    return;
  }
  if (state.depth == 0) {
    if (tag.code == 1000)
      state.mview = tag.text == "MVIEW";
    return;
  }
  if (!state.mview)
    return;
  // The frozen layers' names, in the inner list.
  if (state.depth == 2) {
    if (tag.code == 1003) {
      const QString layer = decode(tag.text);
      if (!layer.isEmpty() && !viewport.frozenLayers.contains(layer, Qt::CaseInsensitive))
        viewport.frozenLayers.append(layer);
    }
    return;
  }
  if (state.depth != 1)
    return;
  // Just the x counts a point, so the 1020 and 1030 after it go to the same one. A third point has
  // no target and is passed over.
  if (tag.code == 1010)
    ++state.points;
  Point3D* point = state.points == 1 ? &viewport.viewTarget : state.points == 2 ? &viewport.viewDirection : nullptr;
  switch (tag.code) {
  case 1010:
    if (point)
      point->x = reader.Real(tag);
    break;
  case 1020:
    if (point)
      point->y = reader.Real(tag);
    break;
  case 1030:
    if (point)
      point->z = reader.Real(tag);
    break;
  case 1040:
    // The values carry no names, so their position tells them apart; the fifth and later ones are
    // left out.
    switch (++state.reals) {
    case 1: viewport.twist = reader.Real(tag); break;
    case 2: viewport.viewHeight = reader.Real(tag); break;
    case 3: viewport.viewCenter.x = reader.Real(tag); break;
    case 4: viewport.viewCenter.y = reader.Real(tag); break;
    default: break;
    }
    break;
  default:
    break;
  }
}

// Works in a fixed order: choose and sort the layouts, take the paper-space entities out of the
// model list, file them, and resolve clips and outlines last, when each entity stands in its final
// list.
void AssemblePaperSpace(Database& db, const ObjectsSection& objects,
                        const QHash<QByteArray, QString>& blockRecordHandles) {
  std::vector<ObjectsSection::Layout> layouts;
  for (const ObjectsSection::Layout& layout : objects.layouts) {
    const QString block = blockRecordHandles.value(layout.blockRecord);
    if (!IsNamed(layout.name, "MODEL") && !IsNamed(block, "*MODEL_SPACE"))
      layouts.push_back(layout);
  }
  // Layouts with the same order number keep the order they had in the file.
  std::stable_sort(layouts.begin(), layouts.end(),
                   [](const ObjectsSection::Layout& a, const ObjectsSection::Layout& b) { return a.order < b.order; });
  // The paper-space entities of the ENTITIES section belong to the active layout.
  std::vector<Entity> activePaper;
  // Stable on both sides: the model-space entities that stay must keep their order, because the
  // marks in the packed list stand for them by position.
  const auto paper = std::stable_partition(db.entities.begin(), db.entities.end(),
                                           [](const Entity& entity) { return !entity.props.paperSpace; });
  activePaper.assign(std::make_move_iterator(paper), std::make_move_iterator(db.entities.end()));
  db.entities.erase(paper, db.entities.end());
  bool activeFiled = false;
  for (const ObjectsSection::Layout& layout : layouts) {
    LayoutRecord& record = db.layouts.emplace_back();
    record.name = layout.name;
    record.order = layout.order;
    const QString blockName = blockRecordHandles.value(layout.blockRecord);
    const bool active = IsNamed(blockName, "*PAPER_SPACE");
    // The loose paper-space entities go to the first layout whose block is "*Paper_Space"; a later
    // layout naming the same block gets none of them.
    if (active && !activeFiled) {
      activeFiled = true;
      MoveInto(activePaper, record.entities);
    }
    for (BlockRecord& block : db.blocks)
      if (!blockName.isEmpty() && block.name.compare(blockName, Qt::CaseInsensitive) == 0)
        MoveInto(block.entities, record.entities);
  }
  // A file without layouts (R12) has one paper space.
  if (!activePaper.empty()) {
    // Also reached when there are layouts but none of them names "*Paper_Space"; the entities then
    // get a layout of their own after the others.
    LayoutRecord& record = db.layouts.emplace_back();
    record.name = QStringLiteral("Layout1");
    MoveInto(activePaper, record.entities);
  }
  ResolveClips(db.entities, objects);
  for (BlockRecord& block : db.blocks)
    ResolveClips(block.entities, objects);
  for (LayoutRecord& layout : db.layouts) {
    ResolveClips(layout.entities, objects);
    ResolveOutlines(layout.entities, objects);
  }
}

}  // namespace dxf
