// The three-dimensional scene of a layout: its plan extents, box and base
// elevation, the compilation of its objects, faces and face edges into a
// recorder, and the snapshot that tells when the layout changed.
#pragma once

#include "display/ThreeDRecorder.h"
#include "geometry/Point3D.h"

#include <QImage>

#include <cstdint>
#include <optional>
#include <vector>

class CBitmapObject;
class CDrawObject;
class CDrawObjectArray;
class LayerTableAccess;

// What the scene is made of: the layout's objects and the layers that show.
struct ThreeDSceneSource {
  const CDrawObjectArray* layout = nullptr;
  const LayerTableAccess* layers = nullptr;
  // Raise unassigned elevations to the base elevation.
  bool adjustUnassignedZ = false;
  // The drawing view's zoom (inches of screen per drawing unit): linetype
  // lengths given in device units are sized with it.
  double zoomScale = 1.0;
};

// A raster image that has no texture yet, with its picture as 24-bit RGB
// (row 0 first; it lies at texture coordinate t = 0). The renderer makes the
// texture and, when that succeeded, stores its name on the image
// (CBitmapObject::SetTextureId); a failed one is offered again next time.
struct ThreeDImageTexture {
  CBitmapObject* image = nullptr;
  QImage pixels;
};

// Plan extents in world units; empty until an object with extents is seen.
struct ThreeDPlanExtents {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool valid = false;
};

enum class ThreeDEdgeMode { color = 0, black = 1 };

// Every list is compiled in the local frame whose origin is the plan extents'
// minimum corner, so survey-sized coordinates keep their precision.
class ThreeDScene {
public:
  [[nodiscard]] ThreeDPlanExtents GetPlanExtents(const ThreeDSceneSource& source);
  // The scene box in the local frame; also sets the base elevation.
  [[nodiscard]] Box3D Get3DExtents(const ThreeDSceneSource& source);
  [[nodiscard]] double GetBaseElevation() const { return m_baseElevation; }

  // Objects by their type (lines, curves, points, exploded texts and placements);
  // records the snapshot of what was compiled.
  void BuildObjectList(const ThreeDSceneSource& source, ThreeDRecorder& out);
  // Surface faces as shaded triangles.
  void BuildFaceList(const ThreeDSceneSource& source, ThreeDRecorder& out);
  // The faces' edges, in each face's colour or in black.
  void BuildEdgeList(const ThreeDSceneSource& source, ThreeDRecorder& out, ThreeDEdgeMode mode);
  // The displayed raster images of the layout that need a texture: none yet,
  // not placed as a snapshot, and a picture that decodes to pixels.
  [[nodiscard]] static std::vector<ThreeDImageTexture> CollectImageTextures(const ThreeDSceneSource& source);

  // Releases the scene when the displayed objects differ from those compiled
  // (by object id and creation level, never through the compiled objects
  // themselves, which may be gone); true when released.
  bool CheckSceneChanged(const ThreeDSceneSource& source);
  void ReleaseScene();
  [[nodiscard]] bool HasSnapshot() const { return m_snapshotTaken; }

  // An object's identity in the snapshot.
  struct ObjectKey {
    int objectId = 0;
    int createLevel = 0;
    friend bool operator==(const ObjectKey&, const ObjectKey&) = default;
  };

private:
  class Emitter;
  [[nodiscard]] std::vector<ObjectKey> DisplayedKeys(const ThreeDSceneSource& source) const;

  std::optional<ThreeDPlanExtents> m_planExtents;
  std::optional<Box3D> m_box;
  double m_baseElevation = 0.0;
  std::vector<ObjectKey> m_snapshot;
  bool m_snapshotTaken = false;
};

// The displayed objects of a layout: not erased, on a displayed layer.
[[nodiscard]] bool IsDisplayedIn3D(const CDrawObject& object, const LayerTableAccess& layers);
