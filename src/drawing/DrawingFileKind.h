// What kind of file a path holds: the read codes of native drawings,
// components and fonts (by their header) and of the foreign formats (by
// extension or content), and the code sets the loaders test.
#pragma once

#include <QString>

class CZQDHeader;

// The read code of a native type byte; -1 for an invalid byte.
int NativeReadCode(int typeByte);

bool IsNativeDrawingReadCode(int code);
bool IsNativeComponentReadCode(int code);
bool HasTabSectionReadCode(int code);
bool IsDrawingTypeByte(int type);
bool HasTabSectionTypeByte(int type);

inline constexpr int kFontReadCode = 7;
// A plot file of pen moves (HPGL), found by its commands.
inline constexpr int kHPGLReadCode = 20;
inline constexpr int kKSDReadCode = 19;
// Encapsulated PostScript or Illustrator line work.
inline constexpr int kEPSReadCode = 18;
inline constexpr int kMVDReadCode = 24;
inline constexpr int kWMFReadCode = 22;
inline constexpr int kEMFReadCode = 23;

// The read code of the file; the header is filled for a native file. An
// invalid native type or an unknown file raises CVTDException code 6; a file
// that cannot be opened raises CFileException.
int DetectDrawingFileType(const QString& path, CZQDHeader& header);
int GetDrawingFileType(const QString& path);
