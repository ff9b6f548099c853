// PointPaintIndex: the level of detail of a view's paint of many points. The
// plain points of a layout (no draw order, not erased) are filed once in a
// quadtree of their places; a paint then visits the points inside its clip
// only, and where the points of one look fill a pixel, only the first of
// them in drawing order, which is the one the full walk would draw there
// (the others share its pixel and draw nothing). Every other object is
// visited as before. The picture is the full walk's, pixel for pixel.
#pragma once

#include <QRect>
#include <QtGlobal>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CDrawObject;
class CDrawObjectArray;
class CDrawObjectPtrArray;
class CViewWorld;

class PointPaintIndex {
  class Walk;
  struct Builder;

public:
  // Below this many objects the full walk is quick enough.
  static constexpr qsizetype kMinimumObjects = 20000;

  // True while the index describes the array as it stands: the same array
  // and generation, and no point's label look changed since it was filed.
  [[nodiscard]] bool IsCurrentFor(const CDrawObjectArray& objects) const;
  // Files the objects of the array; setIds: each object's id set to its position.
  void Build(const CDrawObjectArray& objects, bool setIds);
  // Builds the index a piece of a pass at a time, so that input is handled
  // between pieces; it is taken whole (Take), never asked half built. The
  // index taken is the one Build makes.
  class SlicedBuild {
  public:
    // Objects or entries a piece: some milliseconds.
    static constexpr qsizetype kPiece = 65536;
    SlicedBuild(const PointPaintIndex& index, const CDrawObjectArray& objects, bool setIds,
                qsizetype piece = kPiece);
    ~SlicedBuild();
    SlicedBuild(const SlicedBuild&) = delete;
    SlicedBuild& operator=(const SlicedBuild&) = delete;
    // One piece; true when the index is whole.
    bool Step();
    // The array stands as it did when the build began, the points' label
    // looks too, and the index was not built, appended to or invalidated
    // since: the pieces left may follow.
    [[nodiscard]] bool Holds(const CDrawObjectArray& objects) const;
    [[nodiscard]] bool SetsIds() const;

  private:
    friend class PointPaintIndex;
    const PointPaintIndex& m_index;
    std::uint64_t m_revision;
    std::unique_ptr<Builder> m_builder;
  };
  // Becomes the index of a whole build that holds.
  void Take(SlicedBuild& build);
  // True while the index describes the array as it stood before `appended`
  // joined its end, the label looks at labelRevision before they came.
  [[nodiscard]] bool IsCurrentBefore(const CDrawObjectArray& objects, const CDrawObjectPtrArray& appended,
                                     std::uint64_t labelRevision) const;
  // Takes in the objects appended since the index was current: a few are
  // visited by every paint as the objects not filed are; more, and the whole
  // array is filed again, so the next paint finds the index ready.
  void Append(const CDrawObjectArray& objects, bool setIds);
  // The next paint builds it again (the drawing changed).
  void Invalidate() {
    m_array = nullptr;
    ++m_revision;
  }
  // Invalidated, its storage given back: a stale index is never read again,
  // and kept beside the build of the next one it held ten million points'
  // index twice at the peak.
  void Release();
  // The object ids were set to the positions at the last build.
  [[nodiscard]] bool IdsSet() const { return m_idsSet; }
  void SetIdsSet() { m_idsSet = true; }

  struct Paint {
    const CViewWorld* view = nullptr;
    // The picture's pixels, where a point drawn marks its pixel.
    QRect device;
    // One point may stand for the others of its look on its pixel; false:
    // only the clip culls (highlighted points, layer maps, points not shown).
    bool pixelDetail = true;
    // Whether objects on the layer are drawn at all.
    std::function<bool(int)> layerShown;
  };
  // The positions, ascending, of the objects the paint visits: every object
  // not filed, and the filed points the picture needs.
  void Collect(const Paint& paint, std::vector<qsizetype>& positions) const;

  // Collect a piece at a time, so that input is handled between pieces. It
  // keeps its own copy of the view and of the layers shown.
  class Collection {
  public:
    Collection(const PointPaintIndex& index, const Paint& paint);
    ~Collection();
    Collection(const Collection&) = delete;
    Collection& operator=(const Collection&) = delete;
    // Goes on until done, asking stop() between pieces (after the first);
    // true when done, the positions then whole.
    bool Resume(const std::function<bool()>& stop);
    [[nodiscard]] std::vector<qsizetype>& Positions() { return m_positions; }
    // The index was not built again, appended to or invalidated since it
    // began, and describes the array: the pieces left may follow.
    [[nodiscard]] bool Holds(const CDrawObjectArray& objects) const;

  private:
    const PointPaintIndex& m_index;
    std::uint64_t m_revision;
    std::unique_ptr<CViewWorld> m_view;
    std::unique_ptr<Walk> m_walk;
    std::vector<qsizetype> m_positions;
    bool m_done = false;
  };

  // Files the same points in the same cells, looks and order, and the same
  // objects besides, for the same array as other (the revision aside).
  [[nodiscard]] bool SameAs(const PointPaintIndex& other) const;

  // The highest layer of any object at the last build.
  [[nodiscard]] int HighestLayer() const { return m_highestLayer; }
  // How many points were filed.
  [[nodiscard]] qsizetype FiledCount() const { return qsizetype(m_entries.size()); }

private:
  struct Node {
    std::uint32_t prefix = 0;       // the cell's place code at its level
    std::uint32_t begin = 0;        // first child in the level below (entries below level 1)
    std::uint32_t first = 0;        // least position of the points inside
    std::uint32_t group = 0;        // their look, or kMixed
    friend bool operator==(const Node&, const Node&) = default;
  };
  static constexpr std::uint32_t kMixed = 0xFFFFFFFFu;

  friend class Walk;
  friend class Collection;
  friend struct Builder;

  // The look of the entry's point (all share one when only one was seen).
  [[nodiscard]] std::uint32_t GroupAt(size_t entry) const;

  const CDrawObjectArray* m_array = nullptr;
  std::uint64_t m_generation = 0;
  // Counts the builds, appends and invalidations, for a collection under way.
  std::uint64_t m_revision = 0;
  // The array's size and last object when it was last taken in.
  qsizetype m_count = 0;
  const CDrawObject* m_lastObject = nullptr;
  // Objects appended since the build, visited as the objects not filed.
  qsizetype m_appended = 0;
  std::uint64_t m_labelRevision = 0;
  bool m_idsSet = false;
  int m_highestLayer = 0;
  // Points by place code (high half) and position (low half), ascending.
  std::vector<std::uint64_t> m_entries;
  // Each place's offset in its finest cell (x low, y high), by entry.
  std::vector<std::uint32_t> m_offsets;
  // Their looks, by entry; empty while every point has the same one.
  std::vector<std::uint32_t> m_groups;
  std::vector<int> m_groupLayers;
  // m_levels[L - 1] holds the cells of level L, 2^L finest cells a side; the
  // last level is the root.
  std::vector<std::vector<Node>> m_levels;
  // Objects not filed, by position.
  std::vector<qsizetype> m_others;
  // Those of them that are points and mark pixels of their own.
  std::vector<qsizetype> m_otherPoints;
  int m_bits = 0;  // finest cells per side: 2^m_bits
  double m_left = 0.0;
  double m_bottom = 0.0;
  double m_cell = 0.0;  // the finest cell's side
  double m_slack = 0.0;  // rounding of a place into its cell
};
