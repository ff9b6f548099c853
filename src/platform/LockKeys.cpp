// Caps Lock and Num Lock from the X server's modifier state.
#include "platform/LockKeys.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>

namespace {

// Reads the lock state from the X server's current modifier mask, which a pointer query returns
// along with the position. Caps Lock has a fixed bit in that mask; Num Lock has none, so its bit
// is first looked up through the keyboard and modifier mappings. A missing X11 connection or a
// failed request ends in nullopt, which means unknown and not off.
constexpr xcb_keysym_t kNumLockKeysym = 0xff7f;

struct FreeXcbReply {
  void operator()(void* reply) const { std::free(reply); }
};

xcb_connection_t* LockKeysConnection() {
  auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  auto* x11 = application ? application->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// The key and button mask of the pointer query; nothing when not on X11.
std::optional<uint16_t> ModifierMask(xcb_connection_t* connection) {
  // The query needs some window, and the first screen's root will do: the mask does not depend on
  // which one is asked.
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (!screen)
    return std::nullopt;
  const std::unique_ptr<xcb_query_pointer_reply_t, FreeXcbReply> reply(
      xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr));
  if (!reply)
    return std::nullopt;
  return reply->mask;
}

// The modifier bit that carries Num Lock (commonly Mod2); 0 when none does.
uint16_t NumLockModifier(xcb_connection_t* connection) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  const int first = setup->min_keycode;
  const int count = setup->max_keycode - first + 1;
  const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, FreeXcbReply> keys(xcb_get_keyboard_mapping_reply(
      connection, xcb_get_keyboard_mapping(connection, xcb_keycode_t(first), uint8_t(count)), nullptr));
  const std::unique_ptr<xcb_get_modifier_mapping_reply_t, FreeXcbReply> modifiers(
      xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr));
  if (!keys || !modifiers)
    return 0;
  const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(keys.get());
  const int perKey = keys->keysyms_per_keycode;
  const int symbolCount = xcb_get_keyboard_mapping_keysyms_length(keys.get());
  const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(modifiers.get());
  const int perModifier = modifiers->keycodes_per_modifier;
  // X keeps eight modifiers in a fixed order, each a row of perModifier keycodes. Row 4 is Mod2,
  // so a Num Lock key found there gives 1 << 4 = 16.
  for (int modifier = 0; modifier < 8; ++modifier) {
    for (int k = 0; k < perModifier; ++k) {
      const int code = codes[modifier * perModifier + k];
      // Unused slots hold keycode 0, which would index before the start of the symbol table.
      if (code < first)
        continue;
      for (int s = 0; s < perKey; ++s) {
        // With first 8 and 7 symbols per key, keycode 77 starts at index (77 - 8) * 7 = 483.
        const int index = (code - first) * perKey + s;
        if (index < symbolCount && symbols[index] == kNumLockKeysym)
          return uint16_t(1u << modifier);
      }
    }
  }
  return 0;
}

}  // namespace

std::optional<bool> IsCapsLockOn() {
  xcb_connection_t* connection = LockKeysConnection();
  if (!connection)
    return std::nullopt;
  const std::optional<uint16_t> mask = ModifierMask(connection);
  if (!mask)
    return std::nullopt;
  return (*mask & XCB_MOD_MASK_LOCK) != 0;
}

std::optional<bool> IsNumLockOn() {
  xcb_connection_t* connection = LockKeysConnection();
  if (!connection)
    return std::nullopt;
  const uint16_t numLock = NumLockModifier(connection);
  const std::optional<uint16_t> mask = ModifierMask(connection);
  // Without a bit for Num Lock the test below would read as off every time, so that case is
  // reported as unknown.
  if (!mask || numLock == 0)
    return std::nullopt;
  return (*mask & numLock) != 0;
}
