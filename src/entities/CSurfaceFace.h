// CSurfaceFace, a built terrain face held compactly: three indices into its
// surface's shared mesh instead of the seventeen extended values of a curve
// face. It is a closed straight polyline of four vertices, the last repeating
// the first, and answers, draws, picks, snaps and writes exactly as the curve
// face a build used to make; an edit of its vertices turns it into that curve.
// Faces are made in blocks (CSurfaceFace::Block): one allocation holds many
// faces with their plan vertices and keeps the mesh, and it is freed with the
// last of its faces, so a million faces cost no million heap blocks.
#pragma once

#include "entities/CComplexCurve.h"
#include "entities/SurfaceMesh.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>

class CSurfaceFace : public CComplexCurve {
public:
  class Block;
  // A block's handle for its maker: the block lives on while a handle or one
  // of its faces does.
  struct BlockRelease {
    void operator()(Block* block) const;
  };
  using BlockHandle = std::unique_ptr<Block, BlockRelease>;
  // Room for capacity faces of the mesh, at most MaxBlockFaces; a block of no room is none.
  static BlockHandle MakeBlock(std::shared_ptr<const SurfaceMesh> mesh, std::size_t capacity);
  [[nodiscard]] static std::size_t MaxBlockFaces();
  // The face in the block's next free place; the corners are mesh indices in
  // the face's vertex order. Null when the block is full. Faces of one block
  // may be made on different threads, one maker a block at a time.
  static std::unique_ptr<CSurfaceFace> Make(Block& block, const std::array<SurfaceMeshIndex, 3>& corners,
                                            int layer, COLORREF color, int width, int lineType);
  // As Make, in the style (layer, colour, width, linetype) of a face made
  // before, whose look-ups are not repeated; like may be of another block.
  static std::unique_ptr<CSurfaceFace> MakeLike(Block& block, const std::array<SurfaceMeshIndex, 3>& corners,
                                                const CSurfaceFace& like);
  ~CSurfaceFace() override;
  // Faces live only in blocks: made by Make, given back to their block.
  static void* operator new(std::size_t) = delete;
  static void operator delete(void* face);

  // Still held through the mesh (no edit of its vertices yet).
  [[nodiscard]] bool IsCompact() const { return m_compact; }
  [[nodiscard]] const SurfaceMesh* Mesh() const;
  // The mesh indices of the three corners, in vertex order (a scene can draw
  // the mesh indexed).
  [[nodiscard]] const std::array<SurfaceMeshIndex, 3>& CornerIndices() const { return m_corners; }
  // Gives the face its curve face's extended values and lets go of the mesh:
  // from then on it answers as that curve in every respect.
  void Detach();

  // --- The face's reading side, from the mesh while compact
  bool HoldsSurfaceFace() const override;
  SurfaceFaceView AsSurfaceFace() const override;
  Point3D StoredFaceNormal(int index) const override;
  bool Has3DVertex(int index) const override;
  void Get3DVertex(Point3D& p, int index) const override;
  void GetExtentsXf(CFRect& r, const CFTransform& t) const override;

  // --- Written as the curve face's record; a copy is that curve
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CDrawObject> Clone() const override;

  // --- Edits of the vertices detach first; an explode gives the curve's pieces
  void SetVertex(int index, const CFPoint& p) override;
  void Reverse() override;
  void StretchInRect(const CFTransform& t, const CFRect& r) override;
  void Mirror(const CFPoint& a, const CFPoint& b, const CFTransform& t) override;
  void ExplodeXf(CDefinitionPtrArray* definitions, CDrawObjectArray& result, const CFTransform& t) override;

private:
  CSurfaceFace(CFPoint* vertexRoom, const SurfaceMesh& mesh, const std::array<SurfaceMeshIndex, 3>& corners,
               int layer, COLORREF color, int width, int lineType);
  CSurfaceFace(CFPoint* vertexRoom, const SurfaceMesh& mesh, const std::array<SurfaceMeshIndex, 3>& corners,
               const CSurfaceFace& like);
  // The closed plan polyline of the corners, in the block's room.
  void PlaceVertices(CFPoint* vertexRoom, const SurfaceMesh& mesh);
  // The block of the face, found from the face's address.
  [[nodiscard]] Block& OwnBlock() const;
  [[nodiscard]] const SurfaceMesh& CompactMesh() const;

  // The corner with its elevation and its normal; i is 0 to 3 (3 repeats 0).
  [[nodiscard]] Point3D MeshPoint(int index) const;
  [[nodiscard]] Point3D MeshNormal(int index) const;
  // The curve face's extended values, then those the face was given itself.
  [[nodiscard]] std::unique_ptr<XDataMgr> CurveFaceXData() const;

  std::array<SurfaceMeshIndex, 3> m_corners{};
  bool m_compact = true;
};
