#include "util/LargeBlocks.h"

#include "support/MappingFlags.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

namespace {

// Large arrays sit on 2 MB boundaries, small ones on the usual heap; both
// keep their contents through growth and free cleanly (the sanitizers check
// that each block goes back the way it came).
TEST(LargeBlocks, ArraysOfEverySizeKeepTheirContents) {
  std::vector<std::uint64_t, LargeBlockAllocator<std::uint64_t>> values;
  for (std::uint64_t i = 0; i < 2'000'000; ++i)
    values.push_back(i * 3);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(values.data()) % (std::uintptr_t(2) << 20), 0u);
  std::uint64_t sum = 0;
  for (const std::uint64_t v : values)
    sum += v;
  EXPECT_EQ(sum, 3 * (std::uint64_t(1'999'999) * 2'000'000 / 2));
  values.resize(10);
  values.shrink_to_fit();
  EXPECT_EQ(values.back(), 27u);
}

// Aligned room starts on its boundary and is whole to its last byte, for a
// room of a page and for one nearly the alignment itself; several at once do
// not overlap (a face finds its block by rounding its address down).
TEST(LargeBlocks, AlignedRoomStartsOnItsBoundaryAndIsWhole) {
  constexpr std::size_t kAlign = std::size_t(16) << 20;
  struct Room {
    std::byte* data;
    std::size_t bytes;
  };
  std::vector<Room> rooms;
  for (const std::size_t bytes : {std::size_t(1), std::size_t(4096), std::size_t(5000), kAlign - 64, kAlign}) {
    auto* data = static_cast<std::byte*>(AllocateAlignedRoom(bytes, kAlign));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(data) % kAlign, 0u) << bytes;
    data[bytes - 1] = std::byte{2};
    data[0] = std::byte{1};
    rooms.push_back({data, bytes});
  }
  for (size_t i = 0; i < rooms.size(); ++i) {
    EXPECT_EQ(rooms[i].data[0], std::byte{1});
    if (rooms[i].bytes > 1) {
      EXPECT_EQ(rooms[i].data[rooms[i].bytes - 1], std::byte{2});
    }
    for (size_t j = 0; j < rooms.size(); ++j) {
      if (i != j) {
        EXPECT_TRUE(rooms[i].data + rooms[i].bytes <= rooms[j].data || rooms[j].data + rooms[j].bytes <= rooms[i].data);
      }
    }
  }
  for (const Room& room : rooms)
    FreeAlignedRoom(room.data, room.bytes, kAlign);
  EXPECT_THROW(AllocateAlignedRoom(0, kAlign), std::bad_alloc);
}

// A surface's faces fill their room once: its fresh 2 MB pages faulted in
// several times slower than 4 KB ones, so the room is not advised, while a
// large array still is.
TEST(LargeBlocks, AlignedRoomIsLeftOnTheUsualPages) {
  constexpr std::size_t kAlign = std::size_t(16) << 20;
  void* room = AllocateAlignedRoom(kAlign, kAlign);
  std::vector<std::uint64_t, LargeBlockAllocator<std::uint64_t>> values(kAlign / sizeof(std::uint64_t));
  const std::string roomFlags = MappingFlags(room);
  const std::string arrayFlags = MappingFlags(values.data() + values.size() / 2);
  FreeAlignedRoom(room, kAlign, kAlign);
  if (arrayFlags.empty())
    GTEST_SKIP() << "no readable map of the process";
  EXPECT_NE(arrayFlags.find(" hg"), std::string::npos) << arrayFlags;
  EXPECT_EQ(roomFlags.find(" hg"), std::string::npos) << roomFlags;
}

}  // namespace
