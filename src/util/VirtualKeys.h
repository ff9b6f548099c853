// The Windows virtual-key codes that stored macros, key tables and the input
// routines use, and their translation to and from Qt's key codes.
#pragma once

// Codes keep their Windows values: macro files and key tables store them as numbers.
inline constexpr int VK_LBUTTON = 0x01;
inline constexpr int VK_RBUTTON = 0x02;
inline constexpr int VK_MBUTTON = 0x04;
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_PAUSE = 0x13;
inline constexpr int VK_CAPITAL = 0x14;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_SNAPSHOT = 0x2C;
inline constexpr int VK_INSERT = 0x2D;
inline constexpr int VK_DELETE = 0x2E;
// '0'..'9' and 'A'..'Z' are their own codes.
inline constexpr int VK_NUMPAD0 = 0x60;  // to VK_NUMPAD9 = 0x69
inline constexpr int VK_MULTIPLY = 0x6A;
inline constexpr int VK_ADD = 0x6B;
inline constexpr int VK_SUBTRACT = 0x6D;
inline constexpr int VK_DECIMAL = 0x6E;
inline constexpr int VK_DIVIDE = 0x6F;
inline constexpr int VK_F1 = 0x70;
inline constexpr int VK_F12 = 0x7B;
inline constexpr int VK_F24 = 0x87;
inline constexpr int VK_NUMLOCK = 0x90;
inline constexpr int VK_SCROLL = 0x91;
inline constexpr int VK_LSHIFT = 0xA0;
inline constexpr int VK_RSHIFT = 0xA1;
inline constexpr int VK_LCONTROL = 0xA2;
inline constexpr int VK_RCONTROL = 0xA3;
inline constexpr int VK_LMENU = 0xA4;
inline constexpr int VK_RMENU = 0xA5;
inline constexpr int VK_OEM_1 = 0xBA;       // ';'
inline constexpr int VK_OEM_PLUS = 0xBB;    // '='
inline constexpr int VK_OEM_COMMA = 0xBC;   // ','
inline constexpr int VK_OEM_MINUS = 0xBD;   // '-'
inline constexpr int VK_OEM_PERIOD = 0xBE;  // '.'
inline constexpr int VK_OEM_2 = 0xBF;       // '/'
inline constexpr int VK_OEM_3 = 0xC0;       // '`', the grave key
inline constexpr int VK_OEM_4 = 0xDB;       // '['
inline constexpr int VK_OEM_5 = 0xDC;       // '\'
inline constexpr int VK_OEM_6 = 0xDD;       // ']'
inline constexpr int VK_OEM_7 = 0xDE;       // '''

// The virtual key of a Qt key code (Qt::Key); 0 for a key without one. A key
// of the numeric keypad gives the keypad's code. Punctuation maps to the key
// that carries it on a US keyboard, shifted or not.
int VirtualKeyFromQtKey(int qtKey, bool keypad = false);
// The Qt key code of a virtual key; 0 for a code without one (the mouse buttons too).
int QtKeyFromVirtualKey(int virtualKey);
