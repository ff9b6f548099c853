// The blocks points live in: room aligned and apart, and every block given
// back with the last of its points, whichever thread made or deleted them
// and in whatever order; the sanitizer build sees a freed point's room as
// freed (the rest of the suite erases, undoes and deletes points there).
#include "entities/CPointObjectBlocks.h"

#include "entities/CPointObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <random>
#include <set>
#include <thread>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TV_TEST_ASAN 1
#include <sanitizer/asan_interface.h>
#endif
#endif

namespace {

// The blocks rooms live in: checked by their own serials, as threads of a
// pool may let go of blocks other tests left them at any time.
template <class Rooms, class Address>
std::set<std::uint64_t> BlocksOf(const Rooms& rooms, Address address) {
  std::set<std::uint64_t> blocks;
  for (const auto& room : rooms)
    blocks.insert(CPointObjectBlocks::BlockOf(address(room)));
  return blocks;
}

bool AnyHeld(const std::set<std::uint64_t>& blocks) {
  return std::any_of(blocks.begin(), blocks.end(), CPointObjectBlocks::IsHeld);
}

bool AllHeld(const std::set<std::uint64_t>& blocks) {
  return std::all_of(blocks.begin(), blocks.end(), CPointObjectBlocks::IsHeld);
}

const void* AddressOf(const std::unique_ptr<CPointObject>& point) {
  return point.get();
}

// Made on a thread of its own, which has let go of its block when this returns.
std::vector<std::unique_ptr<CPointObject>> PointsMadeApart(int count) {
  std::vector<std::unique_ptr<CPointObject>> points;
  std::thread maker([&] {
    points.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
      points.push_back(std::make_unique<CPointObject>(double(i), double(-i), double(i) / 2, 1, 0, 0));
  });
  maker.join();
  return points;
}

TEST(CPointObjectBlocksTest, RoomIsAlignedApartAndGivenBack) {
  std::set<std::uint64_t> blocks;
  std::thread user([&blocks] {
    const std::size_t sizes[] = {1, 17, sizeof(CPointObject), 4096, CPointObjectBlocks::MaxBytes()};
    std::vector<std::pair<unsigned char*, std::size_t>> rooms;
    for (int round = 0; round < 200; ++round) {
      for (const std::size_t bytes : sizes) {
        auto* room = static_cast<unsigned char*>(CPointObjectBlocks::Allocate(bytes));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(room) % CPointObjectBlocks::kAlignment, 0u);
        std::memset(room, int(rooms.size() % 251), bytes);
        rooms.emplace_back(room, bytes);
      }
    }
    // Every room still holds its own bytes: none overlaps another.
    for (size_t i = 0; i < rooms.size(); ++i) {
      const auto [room, bytes] = rooms[i];
      EXPECT_TRUE(std::all_of(room, room + bytes, [i](unsigned char c) { return c == i % 251; })) << i;
    }
    blocks = BlocksOf(rooms, [](const auto& room) { return room.first; });
    for (const auto& [room, bytes] : rooms)
      CPointObjectBlocks::Free(room, bytes);
    EXPECT_THROW((void)CPointObjectBlocks::Allocate(CPointObjectBlocks::MaxBytes() + 1), std::bad_alloc);
  });
  user.join();
  EXPECT_GE(blocks.size(), 2u);
  EXPECT_FALSE(AnyHeld(blocks));
}

// Enough points to fill blocks of every size, deleted on another thread
// than made, in shuffled order: a block stays while any of its points
// does, and goes with the last.
TEST(CPointObjectBlocksTest, BlocksGoWithTheirLastPointInAnyOrder) {
  std::vector<std::unique_ptr<CPointObject>> points = PointsMadeApart(60000);
  const std::set<std::uint64_t> blocks = BlocksOf(points, AddressOf);
  // Blocks of 64 KB doubling to 4 MB: seven, then the 4 MB ones.
  EXPECT_GE(blocks.size(), 8u);
  EXPECT_TRUE(AllHeld(blocks));
  EXPECT_EQ(points[123]->Vertex(0), CFPoint(123, -123));

  std::shuffle(points.begin(), points.end(), std::mt19937(7));
  // Every other one: each block keeps some.
  for (size_t i = 0; i < points.size(); i += 2)
    points[i].reset();
  EXPECT_TRUE(AllHeld(blocks));
  for (size_t i = 1; i < points.size(); i += 2) {
    Point3D p;
    points[i]->Get3DVertex(p, 0);
    EXPECT_EQ(p.z, p.x / 2);
  }
  std::thread deleter([&] { points.clear(); });
  deleter.join();
  EXPECT_FALSE(AnyHeld(blocks));
}

// A thread that made a few points and deleted them leaves nothing held when it ends;
// one whose points outlive it leaves their block until they go.
TEST(CPointObjectBlocksTest, AThreadsBlockGoesWhenItAndItsPointsHaveGone) {
  std::uint64_t briefBlock = 0;
  std::thread brief([&briefBlock] {
    auto point = std::make_unique<CPointObject>(CFPoint(1, 2), 0, 0, 0);
    auto clone = point->Clone();
    EXPECT_EQ(clone->Vertex(0), CFPoint(1, 2));
    briefBlock = CPointObjectBlocks::BlockOf(clone.get());
    EXPECT_EQ(CPointObjectBlocks::BlockOf(point.get()), briefBlock);
  });
  brief.join();
  EXPECT_FALSE(CPointObjectBlocks::IsHeld(briefBlock));

  std::vector<std::unique_ptr<CPointObject>> kept = PointsMadeApart(3);
  const std::set<std::uint64_t> blocks = BlocksOf(kept, AddressOf);
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_TRUE(AllHeld(blocks));
  kept.erase(kept.begin());
  EXPECT_TRUE(AllHeld(blocks));
  kept.clear();
  EXPECT_FALSE(AnyHeld(blocks));
}

// A deleted point's room reads as freed to the sanitizer until it is handed out again.
TEST(CPointObjectBlocksTest, ADeletedPointsRoomIsPoisoned) {
#ifdef TV_TEST_ASAN
  std::thread user([] {
    auto* point = new CPointObject(CFPoint(3, 4), 0, 0, 0);
    auto* next = new CPointObject(CFPoint(5, 6), 0, 0, 0);
    const auto* room = reinterpret_cast<const char*>(point);
    EXPECT_FALSE(__asan_region_is_poisoned(const_cast<char*>(room), sizeof(CPointObject)));
    // Beyond the last point handed out the block is not yet anyone's.
    EXPECT_TRUE(__asan_address_is_poisoned(reinterpret_cast<const char*>(next) + sizeof(CPointObject) + 64));
    delete point;
    EXPECT_TRUE(__asan_address_is_poisoned(room));
    EXPECT_TRUE(__asan_address_is_poisoned(room + sizeof(CPointObject) - 1));
    EXPECT_EQ(next->Vertex(0), CFPoint(5, 6));
    delete next;
  });
  user.join();
#else
  GTEST_SKIP() << "only the sanitizer build poisons";
#endif
}

}  // namespace
