/*
 * Turns typed text into point locations by stripping its letter markers, reading the rest as
 * numbers and asking the caller's lookup for each.
 */
#include "survey/PointNumberList.h"

#include "util/DelimitedFields.h"

bool ParsePointNumberList(const QString& text, std::vector<Point3D>& points, const PointNumberLookupFn& find) {
  points.clear();
  QString rest = text.toLower();
  if (!rest.contains(u'p'))
    return false;
  rest.remove(u'p');
  const bool closed = rest.contains(u'c');
  rest.remove(u'c');
  std::vector<uint32_t> numbers;
  if (!ParseNumberList(numbers, rest))
    return false;
  for (const uint32_t number : numbers) {
    Point3D location;
    if (find(QString::number(number), location))
      points.push_back(location);
  }
  // front() needs at least one location, so an empty run stays empty.
  if (closed && !points.empty())
    points.push_back(points.front());
  return true;
}
