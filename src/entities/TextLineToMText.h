// A text line turned into a multi-line text: each line of its text (broken at
// "\r\n") one row, with the line's font, size, layer, colour and justification.
#pragma once

#include <memory>

class CMText;
class CTextLine;

// The rows stand at the line's insertion point, laid out as typed there; null
// for an empty text. The line itself is not changed.
[[nodiscard]] std::unique_ptr<CMText> TextLineToMText(const CTextLine& line);
