// Linetype name rules: the KS-numbered names of imported drawings, the
// normalised form the name index sorts by, and when two names are the same.
#pragma once

#include <QString>

// "KS 12", "ks12": longer than 3 characters once trimmed, and "KS" followed
// only by digits once blanks are removed (any case).
bool IsKSNumberedName(const QString& name);
// The digits after "KS" of a KS-numbered name; 0 for any other name.
int GetKSNumber(const QString& name);
// A KS-numbered name without blanks and upper-cased; any other name as it is.
QString NormaliseLinetypeName(const QString& name);
// Equal once trimmed and upper-cased, or two KS names equal without blanks and hyphens.
bool LinetypeNamesMatch(const QString& a, const QString& b);
