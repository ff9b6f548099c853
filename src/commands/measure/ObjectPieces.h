// A copy of a drawing object cut or extended at a curve parameter (0 at the
// start, 1 at the end; outside that range the object is extended). The offset
// commands use them to trim or extend their copies.
#pragma once

#include <memory>

class CDrawObject;

// The piece from the start to t. Never null: where nothing can be cut or
// extended, a clone.
std::unique_ptr<CDrawObject> CopyUpToParameter(const CDrawObject* object, double t);
// The piece from t to the end; null when the extension or the split gives none.
std::unique_ptr<CDrawObject> CopyFromParameter(const CDrawObject* object, double t);
