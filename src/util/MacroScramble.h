// Scrambled text lines of our own, for the protected video menu files: each
// line's Windows-1252 bytes are mixed with a keyed byte stream and written as
// hexadecimal digits, so a line stays one printable line. This keeps a menu
// from casual reading only; it is no encryption. Files scrambled by other
// programs use another scheme and are not readable here.
#pragma once

#include <QString>

#include <optional>

// The header line a protected file begins with, and its key after the comma.
inline constexpr char kScrambledFileHeader[] = "ZQVE";

// The scrambled line; with an empty key the line as it is.
QString ScrambleMacroText(const QString& line, const QString& key);
// The plain line; with an empty key the line as it is; nothing for a line
// that is not one ScrambleMacroText wrote with a key.
std::optional<QString> UnscrambleMacroText(const QString& line, const QString& key);

// The header line that names the key ("ZQVE,key"), and the key a header
// line names (empty when it names none); nothing for a line that is no header.
QString ScrambledFileHeader(const QString& key);
std::optional<QString> KeyOfScrambledFileHeader(const QString& line);
