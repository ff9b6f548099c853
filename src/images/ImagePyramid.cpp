// The halving levels of a picture, made on demand.
#include "images/ImagePyramid.h"

#include <cmath>

// Picks a reduced copy of a picture for drawing and builds halved levels only as far as a view
// asks. A source with another cache key drops the whole chain. The reference returned points into
// m_levels, so it must not be kept across a later call or Clear.
const QImage& ImagePyramid::LevelFor(const QImage& source, double deviceWidth, double deviceHeight) {
  if (m_levels.empty() || m_sourceKey != source.cacheKey()) {
    m_levels.clear();
    m_sourceKey = source.cacheKey();
    m_levels.push_back(source.format() == QImage::Format_RGB32 ? source
                                                               : source.convertToFormat(QImage::Format_RGB32));
  }
  const double needWidth = std::max(1.0, std::abs(deviceWidth));
  const double needHeight = std::max(1.0, std::abs(deviceHeight));
  size_t level = 0;
  for (;;) {
    const QImage& current = m_levels[level];
    const int halfWidth = current.width() / 2;
    const int halfHeight = current.height() / 2;
    // For a 300 x 200 view, a 1000 x 800 source goes down to 500 x 400 and stops there, as 250
    // would be below 300.
    if (halfWidth < needWidth || halfHeight < needHeight || halfWidth < 1 || halfHeight < 1)
      return current;
    if (level + 1 == m_levels.size()) {
      QImage half = current.scaled(halfWidth, halfHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      if (half.isNull())
        return current;  // no memory for a smaller copy: the larger one draws
      m_levels.push_back(std::move(half));
    }
    ++level;
  }
}
