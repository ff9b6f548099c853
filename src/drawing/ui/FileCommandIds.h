// Ids of the drawing load and save commands, named like those of
// commands/CommandIds.h.
#pragma once

#include <QtGlobal>

namespace CommandIds {

// Load.
inline constexpr quint32 kDL = 32957;
inline constexpr quint32 kDotNEWDRAWING = 32948;
inline constexpr quint32 kSlashMVDLOAD = 34612;
inline constexpr quint32 kSlashKSDLOAD = 34371;
inline constexpr quint32 kSlashDWGLOAD = 34407;
inline constexpr quint32 kSlashDXFLOAD = 34408;

// Save.
inline constexpr quint32 kDS = 32964;
inline constexpr quint32 kV3 = 34604;
inline constexpr quint32 kV4 = 34605;
inline constexpr quint32 kV5 = 34723;
inline constexpr quint32 kV6 = 34821;
inline constexpr quint32 kV7 = 34872;
inline constexpr quint32 kV8 = 34901;
inline constexpr quint32 kV9 = 34936;
inline constexpr quint32 kV0 = 34939;
inline constexpr quint32 kSlashEMERGENCYSAVE = 34815;

}  // namespace CommandIds
