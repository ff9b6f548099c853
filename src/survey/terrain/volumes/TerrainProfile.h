// A cross-section of the terrain along a line: the elevations of the surface faces
// and 3D curves under it, and the small graph (axes, curve, labels, summary) that
// shows them, built relative to the graph origin (0, 0).
#pragma once

#include "entities/DrawObjectArray.h"
#include "geometry/CFPoint.h"
#include "platform/ColorRef.h"

#include <QString>

#include <vector>

class CLayerTable;

struct ProfileData {
  double distance = 0.0;  // from the section's start point
  double elevation = 0.0;
};

// What the graph is drawn with: lines, points and the curve take the layer and
// colour, texts the font and colour index.
struct ProfileStyle {
  int layer = 0;
  COLORREF color = 0;
  QString fontName;
  int textColorIndex = 0;
  double textAspect = 1.0;
};

class TerrainProfile {
public:
  // The start value of every elevation range (no elevation seen yet).
  static constexpr double kNoElevation = 3.4028234663852886e38;
  static constexpr int kLineWidth = 2;

  // Complex curves of the layout a command may read: live, on a layer neither
  // locked nor protected for the command, and editable by it.
  static void CollectCandidates(CDrawObjectPtrArray& candidates, const CDrawObjectArray& objects,
                                const CLayerTable* layers, unsigned commandId);

  // The samples every "ProfileHorzDist" (at least 1) along the section and both
  // elevation ranges; none without candidates or for a section under 0.001 long.
  void CollectProfileData(const CDrawObjectPtrArray& candidates);
  // The graph of the samples into m_objects (the previous graph deleted) and
  // the "distance,elevation" lines into m_sampleText; false without samples.
  bool BuildProfileObjects(const CDrawObjectPtrArray& candidates, const ProfileStyle& style);
  // The distance labels' height for the proposed one: smaller when the last
  // label would fill more than half the gap before it.
  [[nodiscard]] double ProfileTextHeight(double proposed, const ProfileStyle& style) const;

  [[nodiscard]] double SectionLength() const;
  [[nodiscard]] bool HasSampleRange() const { return m_sampleHigh >= m_sampleLow; }

  CFPoint m_start;
  CFPoint m_end;
  std::vector<ProfileData> m_samples;
  double m_sampleLow = kNoElevation;
  double m_sampleHigh = -kNoElevation;
  double m_surfaceLow = kNoElevation;
  double m_surfaceHigh = -kNoElevation;
  CDrawObjectArray m_objects;
  QString m_sampleText;
};

// The dialog's Apply on its two fields (both at least 1): a section shorter
// than the horizontal interval takes a twentieth of its length, a sample range
// smaller than the vertical interval a tenth of it, each truncated to a whole
// number and never below 1.
void AdjustProfileIntervals(double& horizontal, double& vertical, double sectionLength, bool rangeValid,
                            double low, double high);
