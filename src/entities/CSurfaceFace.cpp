// The compact surface face: its answers from the shared mesh, its record and
// copies in the curve face's form, and the detach before any vertex edit.
#include "entities/CSurfaceFace.h"

#include "entities/SurfaceFaceView.h"
#include "entities/TerrainFaces.h"
#include "entities/XDataMgr.h"
#include "platform/Archive.h"
#include "util/LargeBlocks.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

// One face's place in a block: the face, then its vertices.
struct SurfaceFaceSlot {
  alignas(CSurfaceFace) std::byte face[sizeof(CSurfaceFace)];
  // Raw room: a block's pages are first touched by the face made there.
  alignas(CFPoint) std::byte vertices[4 * sizeof(CFPoint)];
};

namespace {

// A block's room starts on a multiple of its largest size, with the block's
// address first, so that a face finds its block from its own address and
// holds no pointer to it.
constexpr std::size_t kBlockRoomAlign = std::size_t(16) << 20;
constexpr std::size_t kBlockRoomHeader = 64;
static_assert(kBlockRoomHeader >= sizeof(void*) && kBlockRoomHeader % alignof(SurfaceFaceSlot) == 0);

// The block whose room holds the address.
CSurfaceFace::Block* BlockOfAddress(const void* address) {
  const auto room = reinterpret_cast<std::uintptr_t>(address) & ~std::uintptr_t(kBlockRoomAlign - 1);
  return *reinterpret_cast<CSurfaceFace::Block* const*>(room);
}

}  // namespace

class CSurfaceFace::Block {
public:
  static constexpr std::size_t kMaxFaces = (kBlockRoomAlign - kBlockRoomHeader) / sizeof(SurfaceFaceSlot);

  // The room of many faces; past its header it is left untouched here.
  Block(std::shared_ptr<const SurfaceMesh> mesh, std::size_t capacity)
      : m_mesh(std::move(mesh)), m_capacity(capacity) {
    m_room = static_cast<std::byte*>(AllocateAlignedRoom(RoomBytes(), kBlockRoomAlign));
    *reinterpret_cast<Block**>(m_room) = this;
    m_slots = reinterpret_cast<SurfaceFaceSlot*>(m_room + kBlockRoomHeader);
  }
  ~Block() { FreeAlignedRoom(m_room, RoomBytes(), kBlockRoomAlign); }
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;

  [[nodiscard]] const SurfaceMesh& Mesh() const { return *m_mesh; }
  [[nodiscard]] const std::shared_ptr<const SurfaceMesh>& SharedMesh() const { return m_mesh; }
  // The next free place; null when full.
  [[nodiscard]] SurfaceFaceSlot* NextSlot() { return m_used < m_capacity ? &m_slots[m_used] : nullptr; }
  void TakeSlot() { ++m_used; }
  void Hold() { m_holders.fetch_add(1, std::memory_order_relaxed); }
  // The last holder frees the block with its faces' memory.
  void Release() {
    if (m_holders.fetch_sub(1, std::memory_order_acq_rel) == 1)
      delete this;
  }

private:
  [[nodiscard]] std::size_t RoomBytes() const { return kBlockRoomHeader + m_capacity * sizeof(SurfaceFaceSlot); }

  std::shared_ptr<const SurfaceMesh> m_mesh;
  std::byte* m_room = nullptr;
  SurfaceFaceSlot* m_slots = nullptr;
  std::size_t m_capacity;
  std::size_t m_used = 0;
  // The maker's handle and every face made and not yet deleted.
  std::atomic<std::size_t> m_holders{1};
};

void CSurfaceFace::BlockRelease::operator()(Block* block) const {
  block->Release();
}

CSurfaceFace::BlockHandle CSurfaceFace::MakeBlock(std::shared_ptr<const SurfaceMesh> mesh, std::size_t capacity) {
  if (!mesh || capacity == 0)
    return nullptr;
  return BlockHandle(new Block(std::move(mesh), std::min(capacity, Block::kMaxFaces)));
}

namespace {

// A face constructed in the block's next free place; null when the block is full.
template <class Construct>
std::unique_ptr<CSurfaceFace> PlaceSurfaceFace(CSurfaceFace::Block& block, SurfaceFaceSlot* slot,
                                               Construct construct) {
  if (slot == nullptr)
    return nullptr;
  block.Hold();
  CSurfaceFace* face = nullptr;
  try {
    face = construct(static_cast<void*>(slot->face), reinterpret_cast<CFPoint*>(slot->vertices));
  } catch (...) {
    block.Release();
    throw;
  }
  block.TakeSlot();
  return std::unique_ptr<CSurfaceFace>(face);
}

}  // namespace

std::unique_ptr<CSurfaceFace> CSurfaceFace::Make(Block& block, const std::array<SurfaceMeshIndex, 3>& corners,
                                                 int layer, COLORREF color, int width, int lineType) {
  return PlaceSurfaceFace(block, block.NextSlot(), [&](void* room, CFPoint* vertices) {
    return ::new (room) CSurfaceFace(vertices, block.Mesh(), corners, layer, color, width, lineType);
  });
}

std::unique_ptr<CSurfaceFace> CSurfaceFace::MakeLike(Block& block, const std::array<SurfaceMeshIndex, 3>& corners,
                                                     const CSurfaceFace& like) {
  return PlaceSurfaceFace(block, block.NextSlot(), [&](void* room, CFPoint* vertices) {
    return ::new (room) CSurfaceFace(vertices, block.Mesh(), corners, like);
  });
}

void CSurfaceFace::operator delete(void* face) {
  BlockOfAddress(face)->Release();
}

CSurfaceFace::CSurfaceFace(CFPoint* vertexRoom, const SurfaceMesh& mesh,
                           const std::array<SurfaceMeshIndex, 3>& corners, int layer, COLORREF color,
                           int width, int lineType)
    : CComplexCurve(layer, color, width, lineType), m_corners(corners) {
  PlaceVertices(vertexRoom, mesh);
}

CSurfaceFace::CSurfaceFace(CFPoint* vertexRoom, const SurfaceMesh& mesh,
                           const std::array<SurfaceMeshIndex, 3>& corners, const CSurfaceFace& like)
    : CComplexCurve(LikeObject{}, like), m_corners(corners) {
  PlaceVertices(vertexRoom, mesh);
}

void CSurfaceFace::PlaceVertices(CFPoint* vertexRoom, const SurfaceMesh& mesh) {
  SetCurveType(kBulgePolyline);
  m_vertices.UseBuffer(vertexRoom, 4);
  for (int i = 0; i < 4; ++i) {
    const Point3D& p = mesh.points[m_corners[size_t(i % 3)]];
    m_vertices.push_back({p.x, p.y});
  }
}

CSurfaceFace::~CSurfaceFace() = default;

CSurfaceFace::Block& CSurfaceFace::OwnBlock() const {
  return *BlockOfAddress(this);
}

std::size_t CSurfaceFace::MaxBlockFaces() {
  return Block::kMaxFaces;
}

const SurfaceMesh& CSurfaceFace::CompactMesh() const {
  return OwnBlock().Mesh();
}

const SurfaceMesh* CSurfaceFace::Mesh() const {
  return m_compact ? &CompactMesh() : nullptr;
}

Point3D CSurfaceFace::MeshPoint(int index) const {
  // The plan point is the vertex's own: a face moved in place keeps its elevations.
  const CFPoint plan = Vertex(index);
  return {plan.x, plan.y, CompactMesh().points[m_corners[size_t(index % 3)]].z};
}

Point3D CSurfaceFace::MeshNormal(int index) const {
  return CompactMesh().normals[m_corners[size_t(index % 3)]];
}

std::unique_ptr<XDataMgr> CSurfaceFace::CurveFaceXData() const {
  Point3D corners[4];
  Point3D normals[4];
  for (int i = 0; i < 4; ++i) {
    corners[i] = MeshPoint(i);
    normals[i] = MeshNormal(i);
  }
  auto xdata = std::make_unique<XDataMgr>();
  AppendSurfaceFaceItems(*xdata, corners, normals);
  if (const XDataMgr* own = FindXDataMgr())
    xdata->AppendCopies(*own);
  return xdata;
}

void CSurfaceFace::Detach() {
  if (!m_compact)
    return;
  std::unique_ptr<XDataMgr> xdata = CurveFaceXData();
  Extras().xData = std::move(xdata);
  m_compact = false;
}

bool CSurfaceFace::HoldsSurfaceFace() const {
  return m_compact ? true : CComplexCurve::HoldsSurfaceFace();
}

SurfaceFaceView CSurfaceFace::AsSurfaceFace() const {
  if (!m_compact)
    return CComplexCurve::AsSurfaceFace();
  SurfaceFaceView view;
  view.object = this;
  view.vertexCount = GetVertexCount();
  for (int i = 0; i < 3 && i < view.vertexCount; ++i)
    view.corners[size_t(i)] = MeshPoint(i);
  return view;
}

Point3D CSurfaceFace::StoredFaceNormal(int index) const {
  if (!m_compact || index < 0 || index >= 4)
    return CComplexCurve::StoredFaceNormal(index);
  return MeshNormal(index);
}

bool CSurfaceFace::Has3DVertex(int index) const {
  if (m_compact && index >= 0 && index < 4)
    return true;
  return CComplexCurve::Has3DVertex(index);
}

void CSurfaceFace::Get3DVertex(Point3D& p, int index) const {
  if (m_compact && index >= 0 && index < 4) {
    p = MeshPoint(index);
    return;
  }
  CComplexCurve::Get3DVertex(p, index);
}

void CSurfaceFace::GetExtentsXf(CFRect& r, const CFTransform& t) const {
  if (!m_compact) {
    CComplexCurve::GetExtentsXf(r, t);
    return;
  }
  // Straight sides: the box of the mapped corners, with no cache to hold.
  CFRect box;
  for (const CFPoint& v : m_vertices) {
    CFPoint mapped;
    TransformPoint(mapped, v, t);
    box.AddPoint(mapped);
  }
  r = box;
}

void CSurfaceFace::Serialize(CArchive& ar) {
  if (!m_compact || !ar.IsStoring()) {
    // A record read into the face replaces all it was.
    Detach();
    CComplexCurve::Serialize(ar);
    return;
  }
  // The curve face's record: its extended values for the write only.
  std::unique_ptr<XDataMgr> faceData = CurveFaceXData();
  const bool hadExtras = m_extras != nullptr;
  std::unique_ptr<XDataMgr> own = hadExtras ? std::move(m_extras->xData) : nullptr;
  Extras().xData = std::move(faceData);
  struct PutBack {
    CSurfaceFace& face;
    std::unique_ptr<XDataMgr>& own;
    bool hadExtras;
    ~PutBack() {
      DrawObjectExtras& extras = *face.m_extras;
      extras.xData = std::move(own);
      // The record version the write set is set again by every write.
      if (!hadExtras && extras.storedValue == 0.0 && extras.storedInt == 0 && !extras.xData &&
          !extras.entityCache)
        face.m_extras.reset();
    }
  };
  const PutBack putBack{*this, own, hadExtras};
  CComplexCurve::Serialize(ar);
}

std::unique_ptr<CDrawObject> CSurfaceFace::Clone() const {
  auto curve = std::make_unique<CComplexCurve>();
  curve->CopyFrom(*this);
  if (m_compact)
    curve->SetXData(CurveFaceXData());
  return curve;
}

void CSurfaceFace::SetVertex(int index, const CFPoint& p) {
  Detach();
  CComplexCurve::SetVertex(index, p);
}

void CSurfaceFace::Reverse() {
  Detach();
  CComplexCurve::Reverse();
}

void CSurfaceFace::StretchInRect(const CFTransform& t, const CFRect& r) {
  Detach();
  CComplexCurve::StretchInRect(t, r);
}

void CSurfaceFace::Mirror(const CFPoint& a, const CFPoint& b, const CFTransform& t) {
  Detach();
  CComplexCurve::Mirror(a, b, t);
}

void CSurfaceFace::ExplodeXf(CDefinitionPtrArray* definitions, CDrawObjectArray& result,
                             const CFTransform& t) {
  if (!m_compact) {
    CComplexCurve::ExplodeXf(definitions, result, t);
    return;
  }
  // The pieces of the curve it stands for; the face itself stays as it is.
  Clone()->ExplodeXf(definitions, result, t);
}
