// The geometry value types stored through the real archive: exact bytes and
// a round trip, since drawings hold millions of them.
#include "geometry/CFPoint.h"
#include "geometry/CFRect.h"
#include "geometry/CFSize.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <QBuffer>

namespace {

template <class T>
QByteArray StoreValue(T value) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  CArchive ar(&buffer, CArchive::store);
  value.Serialize(ar);
  ar.Close();
  return bytes;
}

template <class T>
T LoadValue(const QByteArray& bytes, T value = T()) {
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  CArchive ar(&buffer, CArchive::load);
  value.Serialize(ar);
  return value;
}

QByteArray Doubles(std::initializer_list<double> values) {
  QByteArray out;
  for (double v : values) {
    unsigned char b[8];
    std::memcpy(b, &v, 8);  // the test machine is little-endian, as the stored form
    out.append(reinterpret_cast<const char*>(b), 8);
  }
  return out;
}

}  // namespace

TEST(StoredGeometry, PointSizeAndRectHaveTheirExactBytes) {
  EXPECT_EQ(StoreValue(CFPoint(1.5, -2.25)), Doubles({1.5, -2.25}));
  EXPECT_EQ(StoreValue(CFSize(3.0, 4.0)), Doubles({3.0, 4.0}));
  // Minimum x, minimum y, maximum x, maximum y; the has-points flag is not stored.
  CFRect rect(-1.0, -2.0, 10.0, 20.0);
  EXPECT_EQ(StoreValue(rect), Doubles({-1.0, -2.0, 10.0, 20.0}));
  EXPECT_EQ(StoreValue(rect).size(), 32);
}

TEST(StoredGeometry, RoundTripKeepsEveryBit) {
  const CFPoint p(0.1, -1e308);
  EXPECT_EQ(LoadValue<CFPoint>(StoreValue(p)), p);
  const CFRect r(-0.3, 1e-300, 7.7, 2e300);
  EXPECT_EQ(LoadValue<CFRect>(StoreValue(r)), r);
  const CFSize s(1.0 / 3.0, 2.0 / 3.0);
  const CFSize back = LoadValue<CFSize>(StoreValue(s));
  EXPECT_EQ(back.cx, s.cx);
  EXPECT_EQ(back.cy, s.cy);
}

TEST(StoredGeometry, TruncatedRectRaisesEndOfFileAndKeepsTheValue) {
  const QByteArray bytes = StoreValue(CFRect(1, 2, 3, 4)).left(24);
  CFRect target(9, 9, 9, 9);
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  CArchive ar(&buffer, CArchive::load);
  try {
    target.Serialize(ar);
    FAIL() << "a truncated rectangle loaded";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
  }
  EXPECT_EQ(target, CFRect(9, 9, 9, 9));
}
