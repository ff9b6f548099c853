// Leaders that a drawing file older than version 6 cannot carry: those whose
// path is a polyline or a curve (only straight leaders have the old record).
#pragma once

#include "entities/DrawObjectArray.h"

#include <QString>

#include <vector>

// Native file type of version 6, the first that holds every leader.
inline constexpr int kFirstTypeWithAllLeaders = 14;

// The live leaders of the objects and layouts that a file of the type would
// lose; none for type 14 and above.
CDrawObjectPtrArray LeadersLostInOldVersion(int type, const CDrawObjectPtrArray& objects,
                                            const std::vector<CDrawObjectPtrArray>& layouts);
// The Yes/No question with the count (Yes: save anyway).
QString OldVersionLeadersQuestion(qsizetype count);
