// Translation between virtual-key codes and Qt's key codes.
#include "util/VirtualKeys.h"

#include <Qt>

#include <cstddef>

namespace {

// Translates key codes by offset where both sides number their keys in one run, and through three
// small tables for the rest. The way to a virtual key tries the keypad first if asked, then
// digits, letters and function keys, then the main table and last the shifted punctuation. The way
// back leaves the shifted table out, so the two are not exact inverses: Key_Colon gives VK_OEM_1,
// which comes back as Key_Semicolon.
struct KeyPair {
  int virtualKey;
  int qtKey;
};

// Keys of the main keyboard; the first pair of a code wins when translating back.
constexpr KeyPair kKeys[] = {
    {VK_BACK, Qt::Key_Backspace},
    {VK_TAB, Qt::Key_Tab},
    {VK_TAB, Qt::Key_Backtab},
    {VK_RETURN, Qt::Key_Return},
    {VK_RETURN, Qt::Key_Enter},
    {VK_SHIFT, Qt::Key_Shift},
    {VK_CONTROL, Qt::Key_Control},
    {VK_MENU, Qt::Key_Alt},
    {VK_PAUSE, Qt::Key_Pause},
    {VK_CAPITAL, Qt::Key_CapsLock},
    {VK_ESCAPE, Qt::Key_Escape},
    {VK_SPACE, Qt::Key_Space},
    {VK_PRIOR, Qt::Key_PageUp},
    {VK_NEXT, Qt::Key_PageDown},
    {VK_END, Qt::Key_End},
    {VK_HOME, Qt::Key_Home},
    {VK_LEFT, Qt::Key_Left},
    {VK_UP, Qt::Key_Up},
    {VK_RIGHT, Qt::Key_Right},
    {VK_DOWN, Qt::Key_Down},
    {VK_SNAPSHOT, Qt::Key_Print},
    {VK_INSERT, Qt::Key_Insert},
    {VK_DELETE, Qt::Key_Delete},
    {VK_NUMLOCK, Qt::Key_NumLock},
    {VK_SCROLL, Qt::Key_ScrollLock},
    {VK_OEM_1, Qt::Key_Semicolon},
    {VK_OEM_PLUS, Qt::Key_Equal},
    {VK_OEM_COMMA, Qt::Key_Comma},
    {VK_OEM_MINUS, Qt::Key_Minus},
    {VK_OEM_PERIOD, Qt::Key_Period},
    {VK_OEM_2, Qt::Key_Slash},
    {VK_OEM_3, Qt::Key_QuoteLeft},
    {VK_OEM_4, Qt::Key_BracketLeft},
    {VK_OEM_5, Qt::Key_Backslash},
    {VK_OEM_6, Qt::Key_BracketRight},
    {VK_OEM_7, Qt::Key_Apostrophe},
};

// Shifted punctuation of a US keyboard, translated to its key only.
constexpr KeyPair kShiftedKeys[] = {
    {VK_OEM_1, Qt::Key_Colon},
    {VK_OEM_PLUS, Qt::Key_Plus},
    {VK_OEM_COMMA, Qt::Key_Less},
    {VK_OEM_MINUS, Qt::Key_Underscore},
    {VK_OEM_PERIOD, Qt::Key_Greater},
    {VK_OEM_2, Qt::Key_Question},
    {VK_OEM_3, Qt::Key_AsciiTilde},
    {VK_OEM_4, Qt::Key_BraceLeft},
    {VK_OEM_5, Qt::Key_Bar},
    {VK_OEM_6, Qt::Key_BraceRight},
    {VK_OEM_7, Qt::Key_QuoteDbl},
    {'1', Qt::Key_Exclam},
    {'2', Qt::Key_At},
    {'3', Qt::Key_NumberSign},
    {'4', Qt::Key_Dollar},
    {'5', Qt::Key_Percent},
    {'6', Qt::Key_AsciiCircum},
    {'7', Qt::Key_Ampersand},
    {'8', Qt::Key_Asterisk},
    {'9', Qt::Key_ParenLeft},
    {'0', Qt::Key_ParenRight},
};

// The keypad's own codes of the keys that also sit on the main keyboard;
// translated back to the key they carry.
constexpr KeyPair kKeypadKeys[] = {
    {VK_MULTIPLY, Qt::Key_Asterisk}, {VK_ADD, Qt::Key_Plus},      {VK_SUBTRACT, Qt::Key_Minus},
    {VK_DECIMAL, Qt::Key_Period},    {VK_DECIMAL, Qt::Key_Comma}, {VK_DIVIDE, Qt::Key_Slash},
};

// Returns the first match. 0 can mean "not found" because no table holds a pair with virtual key
// 0.
template <std::size_t N>
int FindVirtualKey(const KeyPair (&pairs)[N], int qtKey) {
  for (const KeyPair& pair : pairs) {
    if (pair.qtKey == qtKey)
      return pair.virtualKey;
  }
  return 0;
}

}  // namespace

int VirtualKeyFromQtKey(int qtKey, bool keypad) {
  if (keypad) {
    // Must run before the plain digit range below, which would give the main keyboard's code:
    // keypad 5 is 0x60 + 5 = 0x65, not 0x35.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
      return VK_NUMPAD0 + (qtKey - Qt::Key_0);
    // A keypad key missing from this table falls through to the general lookup, so the keypad's
    // Enter still gives VK_RETURN.
    if (const int code = FindVirtualKey(kKeypadKeys, qtKey))
      return code;
  }
  if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
    return qtKey;  // the same codes in both
  // F5 gives 0x70 + 4 = 0x74.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
    return VK_F1 + (qtKey - Qt::Key_F1);
  if (const int code = FindVirtualKey(kKeys, qtKey))
    return code;
  // Key_Asterisk ends here as '8' when it is not from the keypad; with the keypad flag it has
  // already returned VK_MULTIPLY.
  return FindVirtualKey(kShiftedKeys, qtKey);
}

int QtKeyFromVirtualKey(int virtualKey) {
  if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
    return virtualKey;
  // The keypad origin is lost here: 0x65 gives Key_5, which translates back to '5' unless the
  // caller passes the keypad flag.
  if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD0 + 9)
    return Qt::Key_0 + (virtualKey - VK_NUMPAD0);
  if (virtualKey >= VK_F1 && virtualKey <= VK_F24)
    return Qt::Key_F1 + (virtualKey - VK_F1);
  switch (virtualKey) {
    // The main table holds just the side-neutral modifier codes, so left and right are folded
    // together here.
    case VK_LSHIFT:
    case VK_RSHIFT:
      return Qt::Key_Shift;
    case VK_LCONTROL:
    case VK_RCONTROL:
      return Qt::Key_Control;
    case VK_LMENU:
    case VK_RMENU:
      return Qt::Key_Alt;
    default:
      break;
  }
  // The order of the pairs decides: VK_TAB gives Key_Tab, not Key_Backtab, and VK_RETURN gives
  // Key_Return, not Key_Enter.
  for (const KeyPair& pair : kKeys) {
    if (pair.virtualKey == virtualKey)
      return pair.qtKey;
  }
  for (const KeyPair& pair : kKeypadKeys) {
    if (pair.virtualKey == virtualKey)
      return pair.qtKey;
  }
  return 0;
}
