// Reads a referenced drawing for the reference manager: its objects, its
// component definitions, its layer table and its settings text, through the
// native reader. A damaged or foreign file fails and fills nothing.
#pragma once

#include "util/FileResult.h"

#include <QString>

class NativeFileHost;
struct XRefData;

[[nodiscard]] FileResult ReadXRefDrawingFile(const QString& path, XRefData& record, NativeFileHost* host);
