// The plain linetype list the program carries: 80 definitions, so that with
// CONTINUOUS in front each table index equals the position in the list.
#pragma once

#include <QByteArray>

// The list file's bytes, CR LF line ends.
QByteArray BuiltInLinetypeList();
