// Joining deflate streams: the ends found in streams of every block type from
// two deflaters (libdeflate at several levels, zlib stored, fixed and
// dynamic), joins that zlib and libdeflate inflate as one, and cut or damaged
// streams refused.
#include "util/DeflateJoin.h"

#include <gtest/gtest.h>

#include <libdeflate.h>
#include <zlib.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace deflate_join_test {

// Inputs that make stored, fixed and dynamic blocks, short and long.
struct Input {
  std::string name;
  QByteArray bytes;
};

std::vector<Input> Inputs() {
  std::mt19937 random(48);
  QByteArray noise(300000, Qt::Uninitialized);
  for (char& c : noise)
    c = char(random());
  QByteArray text;
  while (text.size() < 700000)
    text += "LINE " + QByteArray::number(quint32(random()) % 5000) + (random() % 3 ? " layer 3\n" : " WALLS\n");
  QByteArray mixed = text.left(200000) + noise.left(70000) + text.mid(200000, 100000);
  return {{"one byte", QByteArray("x")},
          {"short text", QByteArray("abcabcabcabd")},
          {"repeats", QByteArray(100000, 'r')},
          {"noise", noise},
          {"text", text},
          {"text and noise", mixed}};
}

// One way of deflating: a name and a complete raw deflate stream of the input.
struct Deflater {
  std::string name;
  std::function<QByteArray(const QByteArray&)> deflate;
};

QByteArray Libdeflate(const QByteArray& in, int level) {
  libdeflate_compressor* c = libdeflate_alloc_compressor(level);
  QByteArray out(qsizetype(libdeflate_deflate_compress_bound(c, size_t(in.size()))), Qt::Uninitialized);
  out.truncate(qsizetype(libdeflate_deflate_compress(c, in.constData(), size_t(in.size()), out.data(), size_t(out.size()))));
  libdeflate_free_compressor(c);
  return out;
}

QByteArray Zlib(const QByteArray& in, int level, int strategy) {
  z_stream z{};
  deflateInit2(&z, level, Z_DEFLATED, -15, 8, strategy);
  QByteArray out(qsizetype(deflateBound(&z, uLong(in.size()))) + 64, Qt::Uninitialized);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
  z.avail_in = uInt(in.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  out.truncate(qsizetype(z.total_out));
  deflateEnd(&z);
  return out;
}

std::vector<Deflater> Deflaters() {
  return {{"libdeflate 1", [](const QByteArray& in) { return Libdeflate(in, 1); }},
          {"libdeflate 6", [](const QByteArray& in) { return Libdeflate(in, 6); }},
          {"libdeflate 12", [](const QByteArray& in) { return Libdeflate(in, 12); }},
          {"zlib stored", [](const QByteArray& in) { return Zlib(in, 0, Z_DEFAULT_STRATEGY); }},
          {"zlib fixed", [](const QByteArray& in) { return Zlib(in, 6, Z_FIXED); }},
          {"zlib dynamic", [](const QByteArray& in) { return Zlib(in, 9, Z_DEFAULT_STRATEGY); }}};
}

// zlib inflates the stream whole; empty unless it ends exactly at the stream's end.
QByteArray ZlibInflate(const QByteArray& stream, qsizetype expected) {
  QByteArray out(expected + 1, '\0');
  z_stream z{};
  inflateInit2(&z, -15);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.constData()));
  z.avail_in = uInt(stream.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  const int status = inflate(&z, Z_FINISH);
  const bool whole = status == Z_STREAM_END && z.avail_in == 0;
  out.truncate(qsizetype(z.total_out));
  inflateEnd(&z);
  return whole ? out : QByteArray();
}

QByteArray LibdeflateInflate(const QByteArray& stream, qsizetype expected) {
  libdeflate_decompressor* d = libdeflate_alloc_decompressor();
  QByteArray out(expected, Qt::Uninitialized);
  size_t consumed = 0;
  size_t produced = 0;
  const libdeflate_result result = libdeflate_deflate_decompress_ex(
      d, stream.constData(), size_t(stream.size()), out.data(), size_t(out.size()), &consumed, &produced);
  libdeflate_free_decompressor(d);
  if (result != LIBDEFLATE_SUCCESS || consumed != size_t(stream.size()))
    return {};
  out.truncate(qsizetype(produced));
  return out;
}

}  // namespace deflate_join_test

using namespace deflate_join_test;

TEST(DeflateJoin, EndsLieInTheLastByteOfEveryStream) {
  for (const Deflater& deflater : Deflaters()) {
    for (const Input& input : Inputs()) {
      SCOPED_TRACE(deflater.name + ", " + input.name);
      const QByteArray stream = deflater.deflate(input.bytes);
      const std::optional<DeflateStreamEnds> ends = FindDeflateStreamEnds(stream);
      ASSERT_TRUE(ends);
      EXPECT_EQ((ends->endBit + 7) / 8, stream.size());
      EXPECT_LT(ends->finalBlockBit, ends->endBit);
      // The final block's mark is set where the walk found it.
      EXPECT_NE(uchar(stream[ends->finalBlockBit / 8]) & (1u << (ends->finalBlockBit % 8)), 0u);
    }
  }
}

// Streams of different deflaters, joined in threes, inflate as one stream to
// the inputs one after the other.
TEST(DeflateJoin, JoinedStreamsInflateAsOne) {
  const std::vector<Input> inputs = Inputs();
  const std::vector<Deflater> deflaters = Deflaters();
  for (size_t d = 0; d < deflaters.size(); ++d) {
    for (size_t i = 0; i < inputs.size(); ++i) {
      const Deflater& other = deflaters[(d + 1 + i) % deflaters.size()];
      const Input& second = inputs[(i + 1) % inputs.size()];
      SCOPED_TRACE(deflaters[d].name + " " + inputs[i].name + " + " + other.name + " " + second.name);
      QByteArray first = deflaters[d].deflate(inputs[i].bytes);
      QByteArray middle = other.deflate(second.bytes);
      ASSERT_TRUE(ContinueDeflateStream(first));
      ASSERT_TRUE(ContinueDeflateStream(middle));
      const QByteArray joined = first + middle + deflaters[d].deflate(inputs[i].bytes);
      const QByteArray expected = inputs[i].bytes + second.bytes + inputs[i].bytes;
      EXPECT_TRUE(ZlibInflate(joined, expected.size()) == expected);
      EXPECT_TRUE(LibdeflateInflate(joined, expected.size()) == expected);
      // A stream made to go on is no complete stream any more.
      EXPECT_FALSE(FindDeflateStreamEnds(first));
    }
  }
}

// A stream cut anywhere before its end, a block of the reserved type, a
// stored block whose lengths disagree, or a code past the table's end is
// refused, and the stream is left as it was.
TEST(DeflateJoin, CutAndDamagedStreamsAreRefused) {
  const QByteArray text = Inputs()[4].bytes.left(60000);
  for (const Deflater& deflater : Deflaters()) {
    SCOPED_TRACE(deflater.name);
    const QByteArray stream = deflater.deflate(text);
    const qsizetype step = std::max<qsizetype>(1, stream.size() / 300);
    for (qsizetype cut = 0; cut < stream.size(); cut += (cut + step < stream.size() ? step : 1)) {
      QByteArray cutStream = stream.left(cut);
      EXPECT_FALSE(FindDeflateStreamEnds(cutStream)) << "cut at " << cut << " of " << stream.size();
      EXPECT_FALSE(ContinueDeflateStream(cutStream));
      EXPECT_EQ(cutStream.size(), cut);
    }
  }
  // Hand-made streams: a final stored block of "abc", the empty fixed block.
  const std::optional<DeflateStreamEnds> stored = FindDeflateStreamEnds(QByteArray::fromHex("010300fcff616263"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->finalBlockBit, 0);
  EXPECT_EQ(stored->endBit, 64);
  const std::optional<DeflateStreamEnds> empty = FindDeflateStreamEnds(QByteArray::fromHex("0300"));
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->endBit, 10);
  const struct {
    const char* what;
    const char* hex;
  } damaged[] = {{"stored data cut", "010300fcff6162"},
                 {"stored lengths disagree", "010300fdff616263"},
                 {"reserved block type", "07000000"},
                 {"fixed code 286", "1b0300"},
                 {"empty input", ""}};
  for (const auto& d : damaged)
    EXPECT_FALSE(FindDeflateStreamEnds(QByteArray::fromHex(d.hex))) << d.what;
}
