// Reading the public-domain Hershey vector fonts (.jhf) into native fonts:
// each stroke segment becomes a line, the letter A sets the unit height and
// the baseline.
#pragma once

#include <QString>

#include <memory>

class CNativeFont;

// The glyphs of a .jhf file hold the characters from the blank (32) to the
// tilde (126) in code order, then a degree sign (176); the accented letters
// of code page 1252 are composed from a letter and a mark. Null with the reason in error when the file cannot be read or
// has no letter A.
std::unique_ptr<CNativeFont> ReadHersheyFont(const QString& path, const QString& fontName, QString& error);
