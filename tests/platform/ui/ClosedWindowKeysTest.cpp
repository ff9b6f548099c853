// Keys the X server addressed to a window that has gone go to the window
// that has the keyboard; keys for a live window and other events pass as
// they came, and nothing is changed once the filter has gone.
#include "platform/ClosedWindowKeys.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <memory>

namespace {

// As the window system hands its events to the program's filters.
xcb_key_press_event_t KeyFor(WId window, int type) {
  xcb_key_press_event_t key{};
  key.response_type = std::uint8_t(type);
  key.detail = 25;
  key.event = xcb_window_t(window);
  key.child = xcb_window_t(window);
  return key;
}

void Deliver(xcb_key_press_event_t& key) {
  qintptr result = 0;
  QAbstractEventDispatcher::instance()->filterNativeEvent(QByteArrayLiteral("xcb_generic_event_t"), &key, &result);
}

TEST(ClosedWindowKeys, AKeyForAWindowThatHasGoneGoesToTheWindowThatHasTheKeyboard) {
  QWindow keyboard;
  keyboard.resize(100, 100);
  keyboard.show();
  keyboard.requestActivate();
  ASSERT_NE(keyboard.handle(), nullptr);
  auto closing = std::make_unique<QWindow>();
  closing->create();
  const WId gone = closing->winId();
  const WId live = keyboard.winId();
  ASSERT_NE(gone, live);
  closing.reset();

  struct Case {
    const char* name;
    WId addressed;
    int type;
    bool filterOn;
    WId expected;
  };
  const Case cases[] = {
      {"press for a window that has gone", gone, XCB_KEY_PRESS, true, live},
      {"its release too", gone, XCB_KEY_RELEASE, true, live},
      {"sent by another client (the high bit)", gone, XCB_KEY_PRESS | 0x80, true, live},
      {"a press for a live window", live, XCB_KEY_PRESS, true, live},
      {"not a key", gone, XCB_BUTTON_PRESS, true, gone},
      {"the filter gone", gone, XCB_KEY_PRESS, false, gone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<ClosedWindowKeys> filter = c.filterOn ? std::make_unique<ClosedWindowKeys>() : nullptr;
    xcb_key_press_event_t key = KeyFor(c.addressed, c.type);
    Deliver(key);
    EXPECT_EQ(WId(key.event), c.expected);
    EXPECT_EQ(key.detail, 25) << "the key itself is kept";
  }
}

}  // namespace
