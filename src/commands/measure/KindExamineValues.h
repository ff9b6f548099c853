// The examine command's value codes of each entity kind that has them: one
// row per kind, keyed by type code, so the entities hold none of its texts.
#pragma once

#include <QString>

class CDrawObject;
class ExamineValueTexts;

// The value of a code, empty when the kind has none.
QString ExamineValue(const CDrawObject& object, int code, const ExamineValueTexts& texts);
// Changes the datum of a code by a typed text; nothing for a code the kind cannot set.
void SetExamineValue(CDrawObject& object, int code, const QString& typed, const ExamineValueTexts& texts);
