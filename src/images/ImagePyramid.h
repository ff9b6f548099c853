// Reduced copies of a picture for zoomed-out views: each level halves the
// one before, built on first use, so a redraw resamples no more pixels than
// the view shows.
#pragma once

#include <QImage>

#include <vector>

class ImagePyramid {
public:
  void Clear() { m_levels.clear(); }
  // The smallest level of the picture that is still at least the device
  // size (so it is only ever reduced further when drawn), in 32-bit form.
  // The source's level 0 shares its pixels when it is 32-bit already.
  const QImage& LevelFor(const QImage& source, double deviceWidth, double deviceHeight);
  [[nodiscard]] int BuiltLevels() const { return int(m_levels.size()); }

private:
  qint64 m_sourceKey = 0;
  std::vector<QImage> m_levels;
};
