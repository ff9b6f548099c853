// Joining raw deflate streams that were deflated apart into one stream: the
// ends of a stream are found by walking its codes (nothing is inflated), its
// final-block mark is cleared and an empty stored block brings the next
// stream onto a byte boundary, so any inflater reads the pieces as one.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// Where a complete raw deflate stream's final block begins and where the
// stream ends, as bit offsets from its first byte (bits counted from the low
// bit of each byte, as deflate packs them).
struct DeflateStreamEnds {
  qint64 finalBlockBit = 0;
  qint64 endBit = 0;
};

// Walks the blocks of a raw deflate stream that starts at stream's first
// byte; nullopt when the bytes are no complete valid stream.
std::optional<DeflateStreamEnds> FindDeflateStreamEnds(QByteArrayView stream);

// Makes a complete stream one that goes on: its final block no longer final,
// the bits after its end cleared, and an empty stored block after it, so the
// next stream's bytes may follow directly. False, with stream unchanged,
// when stream is no complete valid deflate stream.
bool ContinueDeflateStream(QByteArray& stream);
