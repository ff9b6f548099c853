// The Reed-Solomon codes of the R2007 container: RS(255, 239) over the field
// of polynomial 0x169 guards the file header and the maps, RS(255, 251) over
// 0x11D the data pages. A damaged block is corrected where the code can.
#pragma once

#include <QtGlobal>

namespace dwg::container {

enum class R2007Code { kSystem, kData };

inline constexpr int DataBytesOf(R2007Code code) { return code == R2007Code::kSystem ? 239 : 251; }

// Checks the 255-byte codeword (data first, parity last) and corrects it in
// place; answers the bytes corrected, or -1 when the damage is past what the
// code corrects.
int CorrectReedSolomonBlock(quint8* codeword, R2007Code code);

}  // namespace dwg::container
