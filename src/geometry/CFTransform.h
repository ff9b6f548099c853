// CFTransform, the affine transform of every placement, copy, mirror, scale and view
// mapping, with its builders, algebra and decomposition into rotation and scale.
#pragma once

#include "geometry/CFPoint.h"

class CFSize;

// A three-dimensional affine transform applied to row vectors:
//   (x', y', z', 1) = (x, y, z, 1) * | m11 m12 m13 0 |
//                                    | m21 m22 m23 0 |
//                                    | m31 m32 m33 0 |
//                                    | dx  dy  dz  1 |
// Rows 0..2 are the images of the x, y and z axes, row 3 the translation.
// Composition order: every builder post-multiplies, so T.Rotate(a) means "T, then rotate
// by a"; MultiplyTransforms(first, second) applies first, then second.
// PreMultiplyPlacement is the one exception: its placement acts before T.
// The identity flag lets untransformed points pass without arithmetic; only the
// constructor and SetIdentity set it, every other change clears it.
class CFTransform {
public:
  constexpr CFTransform() = default;

  void SetIdentity();
  // Row 3 is the translation row; other indices are ignored.
  void SetRow(int row, double a, double b, double c);

  // Multiplies the first column by sx and the second by sy in all four rows; z is kept.
  void Scale(double sx, double sy);
  void Translate(const CFPoint& offset);
  void TranslateXY(double dx, double dy);
  void Translate3D(double dx, double dy, double dz);
  // Counter-clockwise about the z axis.
  void Rotate(double angle);
  // x' gains tan(angle) y'; the angle is clamped to [-pi/4, pi/4].
  void Slant(double angle);

  // Appends the placement p -> R(S(p - base)) + insertion. A zero scale factor is
  // reported through the geometry message handler and the placement goes on.
  void SetPlacement(const CFPoint& insertion, const CFSize& scale, double angle, const CFPoint& base);
  // The same placement put in front of this transform (it acts first).
  void PreMultiplyPlacement(const CFPoint& insertion, const CFSize& scale, double angle, const CFPoint& base);
  // Replaces the transform by the mapping from world coordinates into the frame of the plane
  // through p with normal n: p goes to the origin, z' is the signed distance from the plane.
  void SetPlaneFrame(double nx, double ny, double nz, double px, double py, double pz);

  // Of the 3 by 3 part; the translation does not enter.
  [[nodiscard]] double Determinant() const;
  // Adjugate of the 4 by 4 homogeneous matrix (its fourth column is dropped).
  [[nodiscard]] CFTransform Adjugate() const;

  // |m11| and |m22| differ by kOnCurveTolerance or more; never for the flagged identity.
  [[nodiscard]] bool IsNonUniformScale() const;
  // True with the offset when the 2 by 2 part is exactly the unit matrix.
  bool GetTranslationOnly(CFPoint& out) const;
  // Direction of the x axis image, turned by pi when the transform mirrors; in [0, 2 pi).
  [[nodiscard]] double GetRotation() const;
  // (x scale, y scale) that goes with GetRotation; a mirror gives a negative x scale.
  [[nodiscard]] CFPoint GetScale() const;

  [[nodiscard]] bool IsIdentity() const { return m_identity != 0; }
  // row 0..3 (3 is the translation), column 0..2.
  [[nodiscard]] constexpr double Element(int row, int column) const { return m_rows[row][column]; }

private:
  friend CFTransform DivideTransform(const CFTransform& t, double divisor);
  friend CFTransform MultiplyTransforms(const CFTransform& first, const CFTransform& second);

  int m_identity = 1;
  double m_rows[4][3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}, {0.0, 0.0, 0.0}};
};

// All twelve elements divided by divisor.
CFTransform DivideTransform(const CFTransform& t, double divisor);
// The identity when |determinant| <= kSingularTolerance, else the adjugate over the determinant.
CFTransform InverseTransform(const CFTransform& t);
// first, then second; the operands' identity flags are ignored.
CFTransform MultiplyTransforms(const CFTransform& first, const CFTransform& second);

// 2D: (m11 x + m21 y + dx, m12 x + m22 y + dy); a copy of the point under the identity flag.
void TransformPoint(CFPoint& out, const CFPoint& point, const CFTransform& t);
// As TransformPoint, and point is overwritten with the result too.
void TransformPointInPlace(CFPoint& out, CFPoint& point, const CFTransform& t);

// The one program-wide identity; pass it where a transform is wanted and none applies.
const CFTransform& GetIdentityMatrix();

// The geometry kernel's one user message ("Warning : scale is zero") goes through this
// handler; the application installs one that shows an OK message box. Without one the
// message is dropped.
using GeometryMessageHandler = void (*)(const char* text);
void SetGeometryMessageHandler(GeometryMessageHandler handler);
