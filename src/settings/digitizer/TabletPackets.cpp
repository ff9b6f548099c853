/*
 * Gathers evdev events into packets. Feed keeps the axes and button changes of the current report
 * and releases them at SYN_REPORT; the position outlives the report, because evdev sends an axis
 * only when it changes.
 */
#include "settings/digitizer/TabletPackets.h"

#include <linux/input-event-codes.h>

namespace {

struct ButtonRow {
  unsigned code;
  int number;
};
// Pen and puck codes share numbers, so a pen tip and a left puck button both arrive as button 0.
constexpr ButtonRow kButtons[] = {
    {BTN_TOUCH, 0}, {BTN_LEFT, 0},  {BTN_STYLUS, 1},  {BTN_MIDDLE, 1}, {BTN_STYLUS2, 2}, {BTN_RIGHT, 2},
    {BTN_SIDE, 3},  {BTN_EXTRA, 4}, {BTN_FORWARD, 5}, {BTN_BACK, 6},   {BTN_TASK, 7},
};
constexpr int kFirstNumberedButton = 3;
constexpr int kLastButton = 15;

}  // namespace

// BTN_0 gives 3 and BTN_9 gives 12, overlapping the side buttons of the table.
int TabletButtonNumber(unsigned code) {
  for (const ButtonRow& row : kButtons)
    if (row.code == code)
      return row.number;
  // The puck's numbered buttons BTN_0 to BTN_9.
  if (code >= BTN_0 && code <= BTN_9 && kFirstNumberedButton + int(code - BTN_0) <= kLastButton)
    return kFirstNumberedButton + int(code - BTN_0);
  return -1;
}

TabletPacketDecoder::TabletPacketDecoder(std::int32_t xMinimum, std::int32_t yMaximum)
    : m_xMinimum(xMinimum), m_yMaximum(yMaximum) {}

void TabletPacketDecoder::Feed(unsigned type, unsigned code, std::int32_t value,
                               std::vector<TabletPacket>& out) {
  if (type == EV_ABS && code == ABS_X) {
    m_x = value - m_xMinimum;
    m_moved = true;
  } else if (type == EV_ABS && code == ABS_Y) {
    // With a maximum of 10000, a raw y of 9000 is 1000 counts above the bottom edge.
    m_y = m_yMaximum - value;
    m_moved = true;
  } else if (type == EV_KEY && value != 2) {  // 2 is a key's auto-repeat
    const int button = TabletButtonNumber(code);
    // The zeros are placeholders; the position is filled in when the report ends.
    if (button >= 0)
      m_buttons.push_back({0, 0, button, value != 0});
  } else if (type == EV_SYN && code == SYN_DROPPED) {
    // The kernel dropped events: what was gathered is unreliable.
    m_buttons.clear();
    m_moved = false;
  } else if (type == EV_SYN && code == SYN_REPORT) {
    // Positions first, so a press lands where the puck is now.
    if (m_moved)
      out.push_back({m_x, m_y, -1, false});
    // A report with a move and a tip press gives two packets at one position: the movement, then
    // button 0 pressed.
    for (TabletPacket packet : m_buttons) {
      packet.x = m_x;
      packet.y = m_y;
      out.push_back(packet);
    }
    m_buttons.clear();
    m_moved = false;
  }
}
