// The event stream of a tablet's event device turned into packets.
#include "settings/digitizer/TabletPackets.h"

#include <gtest/gtest.h>

#include <linux/input-event-codes.h>

TEST(TabletPackets, ReportsGiveAMoveThenTheButtonEventsAtThatPlace) {
  // X counts from the first argument and Y is flipped against the second: 1100 - 100 = 1000 and
  // 15000 - 5000 = 10000.
  TabletPacketDecoder decoder(100, 15000);
  std::vector<TabletPacket> out;
  auto feed = [&](unsigned type, unsigned code, int value) { decoder.Feed(type, code, value, out); };
  feed(EV_ABS, ABS_X, 1100);
  feed(EV_ABS, ABS_Y, 5000);
  feed(EV_SYN, SYN_REPORT, 0);
  // A report with only a key change gives no move packet; the press carries the position kept from
  // the report before.
  feed(EV_KEY, BTN_TOUCH, 1);
  feed(EV_SYN, SYN_REPORT, 0);
  // Position and buttons change within one report here, so the release and the stylus press must
  // already carry the new x, 2100 - 100 = 2000.
  feed(EV_ABS, ABS_X, 2100);
  feed(EV_KEY, BTN_TOUCH, 0);
  feed(EV_KEY, BTN_STYLUS, 1);
  feed(EV_KEY, BTN_STYLUS, 2);  // auto-repeat: no new event
  feed(EV_SYN, SYN_REPORT, 0);
  feed(EV_SYN, SYN_REPORT, 0);  // nothing new: no packet
  // Must stop the test on a mismatch, since the loop below indexes want by the size of out.
  ASSERT_EQ(out.size(), 5u);
  struct Want {
    int x, y, button;
    bool pressed;
  };
  const Want want[] = {{1000, 10000, -1, false},
                       {1000, 10000, 0, true},
                       {2000, 10000, -1, false},
                       {2000, 10000, 0, false},
                       {2000, 10000, 1, true}};
  for (size_t i = 0; i < out.size(); ++i) {
    EXPECT_EQ(out[i].x, want[i].x) << i;
    EXPECT_EQ(out[i].y, want[i].y) << i;
    EXPECT_EQ(out[i].button, want[i].button) << i;
    EXPECT_EQ(out[i].pressed, want[i].pressed) << i;
  }
}

TEST(TabletPackets, DroppedEventsAreForgottenUntilTheNextReport) {
  TabletPacketDecoder decoder(0, 100);
  std::vector<TabletPacket> out;
  // Still pending when the drop arrives, so the report that follows must not deliver this press.
  decoder.Feed(EV_KEY, BTN_TOUCH, 1, out);
  decoder.Feed(EV_SYN, SYN_DROPPED, 0, out);
  decoder.Feed(EV_SYN, SYN_REPORT, 0, out);
  EXPECT_TRUE(out.empty());
}

TEST(TabletPackets, ButtonNumbers) {
  // Codes may share a number: BTN_0 to BTN_9 count up from 3, so BTN_9 gives 3 + 9 = 12, and
  // BTN_SIDE is 3 like BTN_0. Keys that are no tablet button give -1, the value move packets
  // carry.
  const std::pair<unsigned, int> cases[] = {{BTN_TOUCH, 0}, {BTN_LEFT, 0}, {BTN_STYLUS, 1},
                                            {BTN_RIGHT, 2}, {BTN_0, 3},    {BTN_9, 12},
                                            {BTN_SIDE, 3},  {KEY_A, -1},   {BTN_TOOL_PEN, -1}};
  for (const auto& [code, number] : cases)
    EXPECT_EQ(TabletButtonNumber(code), number) << code;
}
