// Rows of the property change, object move, copy, erase, flip and explode commands.
#pragma once

#include <QtGlobal>

namespace PropertyCommandIds {
inline constexpr quint32 kDG = 32930;
inline constexpr quint32 kOG = 32937;
inline constexpr quint32 kDotX5 = 34095;
inline constexpr quint32 kWG = 32929;
inline constexpr quint32 kOM = 32954;
inline constexpr quint32 kDotCONXMV = 32882;
inline constexpr quint32 kDotCONXER = 32884;
inline constexpr quint32 kDotCONXFP = 32891;
inline constexpr quint32 kOC = 32886;
inline constexpr quint32 kOE = 32972;
inline constexpr quint32 kEL = 32973;
inline constexpr quint32 kOX = 32975;
inline constexpr quint32 kCE = 33001;
inline constexpr quint32 kDotX12 = 34130;
inline constexpr quint32 kCG = 34126;
inline constexpr quint32 kEX = 34129;
}  // namespace PropertyCommandIds
