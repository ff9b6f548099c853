// The characters the program's texts hold for signs of their own.
#pragma once

// The diameter sign: a character of its own, apart from the letter 'Ø'
// (U+00D8), so that a drawing keeps which one it had; every font draws it
// with the built-in sign.
inline constexpr char16_t kDiameterSign = u'\u2300';
