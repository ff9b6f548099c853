// Turns the event stream of a tablet's event device into the packets the
// program reads: the position in tablet counts and button events, one packet
// per report (SYN_REPORT) that moved the puck or changed a button.
#pragma once

#include <cstdint>
#include <vector>

struct TabletPacket {
  std::int32_t x = 0;  // tablet counts
  std::int32_t y = 0;  // tablet counts, growing upwards
  int button = -1;     // -1: a movement only
  bool pressed = false;
};

// The tablet button number of an evdev key code (tip or left = 0, the barrel
// or middle = 1, the second barrel or right = 2, the puck's numbered buttons
// from 3); -1 for a code that is no tablet button.
int TabletButtonNumber(unsigned code);

class TabletPacketDecoder {
public:
  // Counts from the left edge, and from the bottom edge (the device's y grows downwards).
  TabletPacketDecoder(std::int32_t xMinimum, std::int32_t yMaximum);
  // One evdev event (type, code, value); packets completed by it go to out.
  void Feed(unsigned type, unsigned code, std::int32_t value, std::vector<TabletPacket>& out);

private:
  std::int32_t m_xMinimum;
  std::int32_t m_yMaximum;
  std::int32_t m_x = 0;
  std::int32_t m_y = 0;
  bool m_moved = false;
  std::vector<TabletPacket> m_buttons;
};
