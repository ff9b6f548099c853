// Finding the file of an installed font from its face name (through
// fontconfig), and converting texts between Windows code pages.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Walks the installed fonts, ordered by full name, and stops at the first
// whose full name begins with the face name (without regard to case). Found:
// the full name and the font file's path go to the outputs and the answer is
// 1. An empty face name, or no match, answers 0 and clears the outputs.
int FindFontInRegistry(const QString& faceName, QString& nameOut, QString& fileOut);

// The file that FindFontInRegistry finds, or an empty text.
QString GetFontFileName(const QString& faceName);

// The family names of the installed TrueType fonts, sorted, each once.
QStringList ListTrueTypeFamilies();

// The text converted from one Windows code page to another, characters the
// target lacks becoming '?'. Unchanged when either code page is 0 or
// negative, when they are equal, when the text is empty, when the pair is
// 1252 and 437 (either way), or when a code page is unknown.
QByteArray ConvertCodePage(const QByteArray& text, int fromCodePage, int toCodePage);
