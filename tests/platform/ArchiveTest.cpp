// The binary archive: golden bytes of every stored form read back from a
// seekable and a sequential device and straight from memory, truncation at
// every byte, damaged lengths, files, and write errors.
#include "platform/Archive.h"

#include "platform/Exceptions.h"
#include "support/SequentialBuffer.h"
#include "platform/Windows1252.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
// Chooses how AllocationWatch works below: the sanitizer build records allocation sizes through
// hooks, while the other branch needs the headers that read and limit the process's address space.
#define TV_ASAN 1
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, size_t),
                                                         void (*freeHook)(const volatile void*));
#else
#include <sys/resource.h>
#include <unistd.h>
#include <fstream>
#endif

namespace {

// Runs the writer against a fresh storing archive and returns what reached the device. Close has
// to come before the return, because the result is taken before the locals are destroyed and a
// flush left to the destructor could come too late.
QByteArray Store(const std::function<void(CArchive&)>& write) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  CArchive ar(&buffer, CArchive::store);
  write(ar);
  ar.Close();
  return bytes;
}

// The first two kinds go through the QIODevice constructor of CArchive, the last through the one
// that takes a byte view, so a loop over kEveryDevice covers both ways of loading.
enum class Device { seekable, sequential, memory };
constexpr Device kEveryDevice[] = {Device::seekable, Device::sequential, Device::memory};

const char* DeviceName(Device kind) {
  return kind == Device::seekable ? " (seekable)" : kind == Device::sequential ? " (sequential)" : " (memory)";
}

// Loads from bytes; read must consume every byte.
void Load(const QByteArray& bytes, Device kind, const std::function<void(CArchive&)>& read) {
  // Both devices are made whatever the kind, and ahead of the archive, so that the one it points
  // to is still alive when the archive is destroyed.
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  SequentialBuffer stream(bytes);
  // Memory of its own, no larger than the bytes: a read past them is a fault
  // the address sanitizer names.
  const std::unique_ptr<char[]> memory(new char[size_t(bytes.size())]);
  std::memcpy(memory.get(), bytes.constData(), size_t(bytes.size()));
  // The two constructors are chosen at run time, so the archive is built in place inside an
  // optional instead of being declared directly.
  std::optional<CArchive> ar;
  if (kind == Device::memory)
    ar.emplace(QByteArrayView(memory.get(), bytes.size()));
  else
    ar.emplace(kind == Device::seekable ? static_cast<QIODevice*>(&buffer) : &stream, CArchive::load);
  read(*ar);
  char extra;
  // Read reports a short count at the end where >> throws, so asking for one more byte and getting
  // 0 shows that the reader took the whole input.
  EXPECT_EQ(ar->Read(&extra, 1), 0) << "bytes left after the value";
  EXPECT_FALSE(ar->HasUnreadInput());
}

// Passes only if fn throws CArchiveException with the endOfFile cause. Any other exception type,
// bad_alloc for one, goes through uncaught and fails the test, which the damaged-length test
// relies on.
void ExpectEndOfFile(const std::function<void()>& fn, const std::string& what) {
  try {
    fn();
    ADD_FAILURE() << what << ": no exception";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << what;
  }
}

// One stored form: its exact bytes, a writer that must produce them and a reader that must
// understand them. The two directions are checked apart, so a matching mistake in both cannot
// hide.
struct FormCase {
  std::string name;
  QByteArray golden;
  std::function<void(CArchive&)> store;  // empty for forms that are only ever read
  std::function<void(CArchive&)> load;   // reads the form and checks the value
};

// T is spelled out at each call because it selects the overload of << and with it the stored
// width: -2 as qint8 is the single byte fe, as qint16 it is fe ff.
template <class T>
FormCase Value(const char* name, T value, const char* hex) {
  return {name, QByteArray::fromHex(hex), [value](CArchive& ar) { ar << value; },
          [value, name](CArchive& ar) {
            T got{};
            ar >> got;
            EXPECT_EQ(got, value) << name;
          }};
}

// Counts up to 0xFFFE take two bytes; larger ones are ff ff followed by four bytes, so 0xFFFF
// becomes ff ff ff ff 00 00. The reader passes an item size of 0 because the golden bytes end with
// the count, and any larger size would be held against input that is not there.
FormCase Count(qint64 count, const char* hex) {
  return {"count " + std::to_string(count), QByteArray::fromHex(hex),
          [count](CArchive& ar) { ar.WriteCount(count); },
          [count](CArchive& ar) { EXPECT_EQ(ar.ReadCount(0), count); }};
}

// A string of length bytes cycling through all 256 byte values.
FormCase String(int length, const char* prefixHex) {
  // All 256 values must survive decoding and encoding again, for the golden bytes are the prefix
  // plus these same bytes. In the cycle a backslash is followed by ']', so no escape sequence
  // arises by accident.
  QByteArray bytes(length, Qt::Uninitialized);
  for (int i = 0; i < length; ++i)
    bytes[i] = char(i % 256);
  const QString text = Windows1252::Decode(bytes);
  return {"string of " + std::to_string(length), QByteArray::fromHex(prefixHex) + bytes,
          [text](CArchive& ar) { ar << text; },
          [text](CArchive& ar) {
            QString got;
            ar >> got;
            // Compared as a bool so that a mismatch prints two lengths and not up to 70000
            // characters.
            EXPECT_TRUE(got == text) << "length " << got.size() << " vs " << text.size();
          }};
}

// The golden bytes show the escape at work: U+0100 has no Windows-1252 byte and is stored as the
// seven characters \U+0100, so "a" plus that character has length 08. A surrogate pair takes two
// escapes, one for each UTF-16 unit.
FormCase Text(const char* name, const QString& written, const char* hex, const QString& readBack) {
  return {name, QByteArray::fromHex(hex), [written](CArchive& ar) { ar << written; },
          [readBack, name](CArchive& ar) {
            QString got;
            ar >> got;
            EXPECT_EQ(got, readBack) << name;
          }};
}

// The null writer makes the golden-bytes test skip storing, which suits forms that the archive
// reads but does not produce for the same text.
FormCase WideOnly(const char* name, const QByteArray& golden, const QString& expected) {
  return {name, golden, nullptr, [expected, name](CArchive& ar) {
            QString got;
            ar >> got;
            EXPECT_EQ(got, expected) << name;
          }};
}

// Lays out UTF-16 units low byte first, so U+20AC becomes ac 20. Wide strings count units and not
// bytes: three units are six bytes.
QByteArray Units(const QString& text) {
  QByteArray bytes;
  for (QChar c : text) {
    bytes += char(c.unicode() & 0xFF);
    bytes += char(c.unicode() >> 8);
  }
  return bytes;
}

// String lengths grow in steps: one byte up to 254, then ff and 16 bits up to 65533, then ff ff ff
// and 32 bits. The bytes ff fe ff mark a wide string, whose own length follows in the same steps,
// so ff fe ff ff 00 01 announces 256 units. The lengths on either side of each step are listed
// because an off-by-one would show there.
std::vector<FormCase> AllForms() {
  std::vector<FormCase> cases = {
      Value<qint8>("int8", -2, "fe"),
      Value<quint8>("uint8", 0xAB, "ab"),
      Value<char>("char", 'A', "41"),
      Value<qint16>("int16", -2, "feff"),
      Value<quint16>("uint16", 0x1234, "3412"),
      Value<qint32>("int32", -123456789, "eb32a4f8"),
      Value<quint32>("uint32", 0xDEADBEEF, "efbeadde"),
      Value<qint64>("int64", -2, "feffffffffffffff"),
      Value<quint64>("uint64", 0x0123456789ABCDEFull, "efcdab8967452301"),
      Value<double>("double", 1.5, "000000000000f83f"),
      Value<double>("negative double", -2.25, "00000000000002c0"),
      Value<float>("float", 1.5f, "0000c03f"),
      Count(0, "0000"),
      Count(0xFFFE, "feff"),
      Count(0xFFFF, "ffffffff0000"),
      Count(0x12345, "ffff45230100"),
      String(0, "00"),
      String(254, "fe"),
      String(255, "ffff00"),
      String(65533, "fffdff"),
      String(65534, "fffffffeff0000"),  // 0xFFFE as 16 bits would be the wide marker
      String(65535, "ffffffffff0000"),
      String(70000, "ffffff70110100"),
      Text("Windows-1252 characters", QStringLiteral(u"\u20AC\u2013\u2018x\u2019\u0178"), "0680969178929f",
           QStringLiteral(u"\u20AC\u2013\u2018x\u2019\u0178")),
      // A character without a byte is its escape, which older readers show as text.
      Text("character without a byte", QStringLiteral(u"a\u0100"), "08615c552b30313030",
           QStringLiteral(u"a\u0100")),
      Text("Cyrillic, CJK and a surrogate pair", QStringLiteral(u"\u0416\u4E2D\U0001F600"),
           "1c5c552b303431365c552b344532445c552b443833445c552b44453030",
           QStringLiteral(u"\u0416\u4E2D\U0001F600")),
      // A backslash that would read as an escape is one; other backslashes stay.
      Text("typed escape", QStringLiteral(u"\\U+0416 \\U+0041"),
           "155c552b30303543552b30343136205c552b30303431", QStringLiteral(u"\\U+0416 \\U+0041")),
      WideOnly("old file's escape of a character with a byte",
               QByteArray::fromHex("07") + QByteArray("\\U+00E9"), QStringLiteral(u"\\U+00E9")),
      WideOnly("old file's cut escape", QByteArray::fromHex("05") + QByteArray("\\U+04"),
               QStringLiteral(u"\\U+04")),
      WideOnly("wide string", QByteArray::fromHex("fffeff03") + Units(QStringLiteral(u"a\u20ACb")),
               QStringLiteral(u"a\u20ACb")),
      WideOnly("empty wide string", QByteArray::fromHex("fffeff00"), QString()),
      WideOnly("wide string, 16-bit length", QByteArray::fromHex("fffeffff0001") + Units(QString(256, u'x')),
               QString(256, u'x')),
      WideOnly("wide string, 32-bit length",
               QByteArray::fromHex("fffeffffffff02000000") + Units(QStringLiteral("AB")),
               QStringLiteral("AB")),
      {"wide string as bytes", QByteArray::fromHex("fffeff03") + Units(QStringLiteral(u"a\u20ACb")), nullptr,
       [](CArchive& ar) {
         // Wide units come back as Windows-1252 bytes, so U+20AC is 80. The literal is split in
         // two because "\x80b" would be read as one longer hex escape.
         EXPECT_EQ(ar.ReadStringBytes(), QByteArray("a\x80"
                                                    "b"));
       }},
      {"8-bit string as bytes", QByteArray::fromHex("0361809f"), nullptr,
       [](CArchive& ar) { EXPECT_EQ(ar.ReadStringBytes(), QByteArray("a\x80\x9f")); }},
  };
  return cases;
}

// Cut points for truncation: every byte of short forms, the prefix and the
// tail of long ones.
std::vector<qsizetype> CutPoints(qsizetype size) {
  // The full size is left out, since an uncut form would load. For the 70000-character string,
  // 70007 bytes with its prefix, the cuts are 0 to 63, 35003 and 70006.
  std::vector<qsizetype> cuts;
  for (qsizetype i = 0; i < size && (i < 64 || size <= 64); ++i)
    cuts.push_back(i);
  if (size > 64) {
    cuts.push_back(size / 2);
    cuts.push_back(size - 1);
  }
  return cuts;
}

}  // namespace

TEST(Archive, EveryFormStoresGoldenBytesAndReadsBack) {
  for (const FormCase& c : AllForms()) {
    SCOPED_TRACE(c.name);
    if (c.store) {
      // Size and content are checked separately, and the message shows just the first 16 bytes,
      // enough to see a wrong prefix without dumping a long string.
      const QByteArray stored = Store(c.store);
      EXPECT_EQ(stored.size(), c.golden.size());
      EXPECT_TRUE(stored == c.golden) << stored.left(16).toHex().constData();
    }
    // Loads the golden bytes and not the stored ones, so reading is also tested for forms without
    // a writer and does not depend on the store step.
    for (Device kind : kEveryDevice)
      Load(c.golden, kind, c.load);
  }
}

TEST(Archive, TruncatedFormRaisesEndOfFile) {
  for (const FormCase& c : AllForms()) {
    for (Device kind : kEveryDevice) {
      for (qsizetype cut : CutPoints(c.golden.size())) {
        const std::string what = c.name + " cut at " + std::to_string(cut) + DeviceName(kind);
        // The exception has to come from c.load itself; if a reader accepts the cut input, Load
        // returns normally and the missing exception is reported with the cut and the device.
        ExpectEndOfFile([&] { Load(c.golden.left(cut), kind, c.load); }, what);
      }
    }
  }
}

namespace {

// Watches heap blocks while a damaged input is read: under AddressSanitizer
// it records the largest block, otherwise it caps the address space so that a
// reader trusting a damaged length fails with bad_alloc.
class AllocationWatch {
public:
  // 64 MiB lies far above what these small inputs need and far below the lengths near 4e9 they
  // claim, so just a reader that believes such a length goes over it.
  static constexpr size_t kLimit = 64u << 20;

#if TV_ASAN
  AllocationWatch() {
    // A function-local static, so the hooks are installed once per process however many watches
    // are made. They stay in place afterwards, and s_recording decides whether they note anything.
    static const bool kInstalled = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree) != 0;
    EXPECT_TRUE(kInstalled);
    // Cleared before recording starts, so each watch reports its own largest block and not one
    // left by the watch before it.
    s_largest = 0;
    s_recording = true;
  }
  ~AllocationWatch() {
    s_recording = false;
  }
  size_t Largest() const {
    return s_largest;
  }

private:
  // Called from within the allocator, so it must not allocate itself; it touches nothing but two
  // atomics, which other threads may reach at the same time.
  static void OnMalloc(const volatile void*, size_t size) {
    if (s_recording && size > s_largest)
      s_largest = size;
  }
  static void OnFree(const volatile void*) {}
  static inline std::atomic<bool> s_recording = false;
  static inline std::atomic<size_t> s_largest = 0;
#else
  AllocationWatch() {
    getrlimit(RLIMIT_AS, &m_old);
    size_t pages = 0;
    // The first field of statm is the total address space in pages. The limit is set from the
    // current size plus kLimit, since an absolute cap would depend on how much the process has
    // already mapped.
    std::ifstream("/proc/self/statm") >> pages;
    rlimit limit = m_old;
    // Just the soft limit is lowered. The hard limit stays as it was, so an unprivileged process
    // may raise the soft one again in the destructor.
    limit.rlim_cur = pages * size_t(sysconf(_SC_PAGESIZE)) + kLimit;
    setrlimit(RLIMIT_AS, &limit);
  }
  ~AllocationWatch() {
    setrlimit(RLIMIT_AS, &m_old);
  }
  // Nothing is measured in this build, so the comparison with kLimit passes trivially; an
  // oversized request shows up as bad_alloc escaping from ExpectEndOfFile.
  size_t Largest() const {
    return 0;
  }

private:
  rlimit m_old{};
#endif
};

}  // namespace

TEST(Archive, DamagedLengthRaisesEndOfFileWithoutAllocating) {
  struct Case {
    const char* name;
    const char* hex;
    std::function<void(CArchive&)> read;
    bool needsKnownSize;  // a count is checked only against an input of known size
  };
  const auto readString = [](CArchive& ar) {
    QString s;
    ar >> s;
  };
  const auto readBytes = [](CArchive& ar) { ar.ReadStringBytes(); };
  // The lengths are little-endian: 00 28 6b ee is 4,000,000,000. Doubling 0xFFFFFFFE units into
  // bytes no longer fits 32 bits. The last case claims 3 records of 20 bytes, 60 in all, with 39
  // bytes following; 3 items of one byte would fit, so the item size must enter the check.
  const Case cases[] = {
      {"string of 4e9 bytes", "ffffff00286bee414243", readString, false},
      {"string bytes of 4e9", "ffffff00286bee414243", readBytes, false},
      {"string of 0xFFFFFFFE bytes", "fffffffeffffff4142", readString, false},
      {"wide string of 0xFFFFFFFE units", "fffefffffffffeffffff4100", readString, false},
      {"16-bit length past the end", "fffdff41", readString, false},
      {"count of 0xFFFFFFFE", "fffffeffffff0102", [](CArchive& ar) { ar.ReadCount(); }, true},
      {"count of 20-byte records past the end",
       "03000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f2021222324252627",
       [](CArchive& ar) { ar.ReadCount(20); }, true},
  };
  for (const Case& c : cases) {
    for (Device kind : kEveryDevice) {
      if (c.needsKnownSize && kind == Device::sequential)
        continue;
      // Made anew for each case and device, so the allowance is counted from the present state. It
      // has to live until Largest has been read.
      AllocationWatch watch;
      ExpectEndOfFile([&] { Load(QByteArray::fromHex(c.hex), kind, c.read); }, c.name);
      EXPECT_LE(watch.Largest(), AllocationWatch::kLimit) << c.name;
    }
  }
}

// A device that cannot tell its size, with a bound on what it can still
// give (a stream bounded by its compressed bytes): a count past the bound is
// refused at once, one within it is read on, and without a bound none is.
TEST(Archive, ABoundOnASequentialDeviceRefusesCountsPastIt) {
  const QByteArray bytes(100, '\x07');
  {
    SequentialBuffer stream(bytes);
    CArchive ar(&stream, CArchive::load);
    // Asks for 1 TiB from a 100-byte stream: with neither a size nor a bound there is nothing to
    // refuse it by.
    EXPECT_NO_THROW(ar.CheckAvailable(quint64(1) << 40)) << "no bound, nothing known";
  }
  SequentialBuffer stream(bytes);
  CArchive ar(&stream, CArchive::load);
  ar.SetDeviceInputBound(100);
  EXPECT_NO_THROW(ar.CheckAvailable(100));
  ExpectEndOfFile([&] { ar.CheckAvailable(101); }, "past the bound before reading");
  // After 40 of the 100 bytes are read, 60 can still come, whether they sit in the archive's
  // buffer or on the device. Counting one of the two alone would refuse 60, and counting buffered
  // bytes twice would accept 61.
  char first[40];
  ASSERT_EQ(ar.Read(first, sizeof first), qsizetype(sizeof first));
  EXPECT_NO_THROW(ar.CheckAvailable(60)) << "the rest of the buffer and the device";
  ExpectEndOfFile([&] { ar.CheckAvailable(61); }, "past the bound after reading");
  char rest[60];
  // All 60 bytes still arrive, so neither the accepted nor the refused checks consumed input.
  EXPECT_EQ(ar.Read(rest, sizeof rest), qsizetype(sizeof rest));
}

TEST(Archive, LongStringOnSequentialDeviceReadsWhole) {
  // Over 3 MiB and not a round size, so the text is unlikely to end where a chunk of reading ends.
  // The integer stored behind it shows whether the string stopped at exactly the right byte.
  const QString text(3 * 1024 * 1024 + 17, u'q');
  const QByteArray bytes = Store([&](CArchive& ar) { ar << text << qint32(7); });
  Load(bytes, Device::sequential, [&](CArchive& ar) {
    QString got;
    qint32 tail = 0;
    ar >> got >> tail;
    EXPECT_TRUE(got == text);
    EXPECT_EQ(tail, 7);
  });
}

TEST(Archive, RawBlocksCrossTheBufferAndReadShortAtEnd) {
  // The factor 31 is odd, so any 256 neighbouring bytes all differ and a piece copied a few bytes
  // out of place makes the comparison fail.
  QByteArray block(10000, Qt::Uninitialized);
  for (int i = 0; i < block.size(); ++i)
    block[i] = char(i * 31);
  const QByteArray bytes = Store([&](CArchive& ar) {
    // One byte ahead of the block puts it off the start of the buffer, so the raw copy has to deal
    // with a buffer already in use.
    ar << quint8(1);
    ar.Write(block.constData(), block.size());
    ar.Write("xyz", 3);
  });
  EXPECT_TRUE(bytes == QByteArray(1, '\x01') + block + "xyz");

  for (Device kind : kEveryDevice) {
    Load(bytes, kind, [&](CArchive& ar) {
      quint8 first = 0;
      ar >> first;
      QByteArray got(block.size(), '\0');
      EXPECT_EQ(ar.Read(got.data(), got.size()), block.size());
      EXPECT_TRUE(got == block);
      // Asks for 8 bytes with 3 left. The array is zeroed beforehand, which supplies the
      // terminator that EXPECT_STREQ needs.
      char tail[8] = {};
      EXPECT_EQ(ar.Read(tail, sizeof tail), 3);
      EXPECT_STREQ(tail, "xyz");
    });
  }
}

TEST(Archive, SkipAndCloseLeaveTheDeviceAtTheReadPosition) {
  QBuffer buffer;
  // Four integers and one odd byte, 17 in all. After reading 1, skipping 8 bytes passes over 2 and
  // 3; reading 4 ends at offset 16, where a skip of 2 cannot be met by the single byte left.
  buffer.setData(QByteArray::fromHex("0100000002000000030000000400000005"));
  buffer.open(QIODevice::ReadOnly);
  {
    CArchive ar(&buffer, CArchive::load);
    qint32 value = 0;
    ar >> value;
    EXPECT_EQ(value, 1);
    ar.Skip(8);
    ar >> value;
    EXPECT_EQ(value, 4);
    ExpectEndOfFile([&] { ar.Skip(2); }, "skip past the end");
    ar.Close();
  }
  // The archive may have read further ahead into its buffer, so Close has to set the device back.
  // Position 16 also shows that the refused skip did not use up the last byte.
  EXPECT_EQ(buffer.pos(), 16);
}

TEST(Archive, FileRoundTrip) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("values.bin"));
  const QString longText(70000, u'\u00E9');
  const int kDoubles = 100000;
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    CArchive ar(&file, CArchive::store);
    ar << qint32(-5) << QStringLiteral(u"Caf\u00E9 \u20AC") << longText;
    ar.WriteCount(70000);
    for (int i = 0; i < kDoubles; ++i)
      ar << i * 0.25;
    ar.Close();
  }
  // The terms follow the writing order: the integer, a length byte with 6 characters, a 7-byte
  // prefix with 70000 characters, the count in its 6-byte form, then the doubles. Each accented
  // character and the euro sign take one byte. The scope above ends first so that the file is
  // closed before its size is asked for.
  EXPECT_EQ(QFileInfo(path).size(), 4 + 7 + 7 + 70000 + 6 + kDoubles * 8);

  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  CArchive ar(&file, CArchive::load);
  qint32 i32 = 0;
  QString shortText, readLong;
  ar >> i32 >> shortText >> readLong;
  EXPECT_EQ(i32, -5);
  EXPECT_EQ(shortText, QStringLiteral(u"Caf\u00E9 \u20AC"));
  EXPECT_TRUE(readLong == longText);
  // Checked against what is left: 70000 items of 8 bytes are 560000, within the 800000 bytes of
  // doubles that follow.
  EXPECT_EQ(ar.ReadCount(8), 70000);
  int mismatches = 0;
  for (int i = 0; i < kDoubles; ++i) {
    double d = 0;
    ar >> d;
    // Multiples of 0.25 of this size are exact in binary, so comparing with != is sound.
    // Mismatches are summed to give one failure instead of thousands.
    mismatches += d != i * 0.25;
  }
  EXPECT_EQ(mismatches, 0);
  try {
    ar >> i32;
    ADD_FAILURE() << "read past the end";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    EXPECT_TRUE(e.GetErrorMessage().contains(QStringLiteral("values.bin")));
  }
}

TEST(Archive, WriteFailuresRaise) {
  {  // the disk is full
    // On Linux this device opens normally and fails each write with "no space left", which gives a
    // full disk without filling one.
    QFile full(QStringLiteral("/dev/full"));
    ASSERT_TRUE(full.open(QIODevice::WriteOnly));
    CArchive ar(&full, CArchive::store);
    try {
      // The error may surface from << when a buffer is written out, or not until Close, so both
      // stand inside the try. The archive outlives the try, and its destructor must not raise the
      // failure again.
      for (int i = 0; i < 100000; ++i)
        ar << double(i);
      ar.Close();
      ADD_FAILURE() << "writing to a full disk succeeded";
    } catch (const CFileException& e) {
      EXPECT_EQ(e.m_cause, CFileException::diskFull);
      EXPECT_EQ(e.m_fileName, QStringLiteral("/dev/full"));
    }
  }
  {  // the device was closed under the archive
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    // Written while the device is still open and too small to force a write by itself; the closed
    // device is met when Close flushes it.
    ar << qint32(1);
    buffer.close();
    try {
      ar.Close();
      ADD_FAILURE() << "writing to a closed device succeeded";
    } catch (const CFileException& e) {
      EXPECT_EQ(e.m_cause, CFileException::invalidFile);
    }
  }
}

TEST(Archive, WrongDirectionRaises) {
  QBuffer in;
  in.setData(QByteArray(16, '\0'));
  in.open(QIODevice::ReadOnly);
  CArchive loading(&in, CArchive::load);
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  CArchive storing(&out, CArchive::store);
  QString text;
  qint32 value = 0;

  // The word "into" in a name is significant: the loop below expects readOnly for those cases and
  // writeOnly for the others, so a new case has to be named accordingly.
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"value into loading", [&] { loading << qint32(1); }},
      {"string into loading", [&] { loading << QStringLiteral("a"); }},
      {"count into loading", [&] { loading.WriteCount(1); }},
      {"block into loading", [&] { loading.Write("a", 1); }},
      {"value from storing", [&] { storing >> value; }},
      {"string from storing", [&] { storing >> text; }},
      {"block from storing", [&] { storing.Read(&value, 4); }},
  };
  for (const auto& [name, fn] : cases) {
    try {
      fn();
      ADD_FAILURE() << name;
    } catch (const CArchiveException& e) {
      const bool intoLoading = std::string(name).find("into") != std::string::npos;
      EXPECT_EQ(e.m_cause, intoLoading ? CArchiveException::readOnly : CArchiveException::writeOnly) << name;
    }
  }
  // The refused reads must leave no bytes behind on the storing side.
  EXPECT_TRUE(out.data().isEmpty());
}

TEST(Archive, DestructorFlushesUnlessAnExceptionUnwinds) {
  QByteArray kept;
  {
    QBuffer buffer(&kept);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    // No Close here: the archive is destroyed before the buffer, in reverse order of declaration,
    // and its destructor has to write the four bytes while the device still exists.
    ar << qint32(3);
  }
  EXPECT_EQ(kept, QByteArray::fromHex("03000000"));

  QByteArray dropped;
  QBuffer buffer(&dropped);
  buffer.open(QIODevice::WriteOnly);
  try {
    // Declared inside the try so that it is destroyed during unwinding, with the value still
    // pending. The buffer is outside, which lets the check afterwards see that nothing was
    // written.
    CArchive ar(&buffer, CArchive::store);
    ar << qint32(3);
    throw std::runtime_error("entity failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(dropped.isEmpty());
}

namespace {

// Serialised the way the entities write their templates.
struct Point {
  double x = 0, y = 0;
  template <class Ar>
  void Serialize(Ar& ar) {
    if (ar.IsStoring())
      ar << x << y;
    else
      ar >> x >> y;
  }
};

}  // namespace

TEST(Archive, GenericSerializeRoundTrips) {
  Point p{1.25, -3.5};
  const QByteArray bytes = Store([&](CArchive& ar) { p.Serialize(ar); });
  Point q;
  Load(bytes, Device::seekable, [&](CArchive& ar) { q.Serialize(ar); });
  EXPECT_EQ(q.x, 1.25);
  EXPECT_EQ(q.y, -3.5);
}

// Inside a string pool, equal short strings read one after another share one
// copy (a loaded drawing holds each layer and linetype name once); outside
// it, and for long or different strings, each read has its own.
TEST(Archive, StringPoolSharesEqualShortStrings) {
  // One character over the pool's limit, the shortest string that must not be shared.
  const QString longText(ArchiveStringPool::kMaxLength + 1, QLatin1Char('L'));
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    // Gives the indexes used below: 0 and 3 are CONTINUOUS, 1 and 4 Layer 1, 2 and 5 the long
    // text, and the string after the loop is 6.
    for (int i = 0; i < 2; ++i)
      ar << QStringLiteral("CONTINUOUS") << QStringLiteral("Layer 1") << longText;
    ar << QStringLiteral("Layer 2");
    ar.Close();
  }
  // Takes no pool as a parameter: it is called once while a pool is alive and once after, and the
  // pool current at that moment makes the difference.
  const auto readAll = [&] {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    std::vector<QString> texts(7);
    for (QString& text : texts)
      ar >> text;
    return texts;
  };
  // QString shares its data implicitly, so equal data pointers mean one copy. constData is used
  // because it does not detach.
  const auto shared = [](const QString& a, const QString& b) { return a.constData() == b.constData(); };

  EXPECT_EQ(ArchiveStringPool::Current(), nullptr);
  std::vector<QString> pooled;
  {
    ArchiveStringPool pool;
    EXPECT_EQ(ArchiveStringPool::Current(), &pool);
    {
      // A nested pool takes over while it lives and hands back to the outer one when destroyed, so
      // pools must end in the reverse order of their creation.
      ArchiveStringPool inner;
      EXPECT_EQ(ArchiveStringPool::Current(), &inner);
    }
    EXPECT_EQ(ArchiveStringPool::Current(), &pool);
    // The strings are kept and checked after the pool is gone, so they must own their share of the
    // text and not borrow it from the pool.
    pooled = readAll();
  }
  EXPECT_EQ(ArchiveStringPool::Current(), nullptr);
  const std::vector<QString> plain = readAll();
  for (const std::vector<QString>* texts :
       std::initializer_list<const std::vector<QString>*>{&pooled, &plain}) {
    EXPECT_EQ((*texts)[0], QStringLiteral("CONTINUOUS"));
    EXPECT_EQ((*texts)[1], QStringLiteral("Layer 1"));
    EXPECT_EQ((*texts)[2], longText);
    EXPECT_EQ((*texts)[3], (*texts)[0]);
    EXPECT_EQ((*texts)[5], longText);
    EXPECT_EQ((*texts)[6], QStringLiteral("Layer 2"));
  }
  EXPECT_TRUE(shared(pooled[0], pooled[3]));
  EXPECT_TRUE(shared(pooled[1], pooled[4]));
  EXPECT_FALSE(shared(pooled[2], pooled[5]));
  // The two names have the same length and differ in the last character alone, so sharing must
  // rest on the whole text.
  EXPECT_FALSE(shared(pooled[1], pooled[6]));
  EXPECT_FALSE(shared(plain[0], plain[3]));
  // A shared name changed by one holder leaves the others as they were.
  pooled[3][0] = QLatin1Char('c');
  // Writing through pooled[3] detached it first, so the copy it had shared with pooled[0] is
  // unchanged.
  EXPECT_EQ(pooled[0], QStringLiteral("CONTINUOUS"));
}

// Reading from memory enters the input a stretch at a time, each once, so a
// reader can follow its heap as the objects are made; a record, a skip or a
// long block may reach over several.
TEST(Archive, MemoryInputIsEnteredAStretchAtATime) {
  constexpr qint32 kValues = 100000;
  const QByteArray bytes = Store([](CArchive& ar) {
    for (qint32 i = 0; i < kValues; ++i)
      ar << i;
  });
  // Rounded up, so a partly filled last stretch counts as one.
  const size_t stretches = (size_t(bytes.size()) + CArchive::kMemoryStretch - 1) / CArchive::kMemoryStretch;
  ASSERT_GT(stretches, 4u);
  size_t entered = 0;
  CArchive ar(QByteArrayView(bytes), [&] { ++entered; });
  // The first stretch is entered by the constructor, before anything is read.
  EXPECT_EQ(entered, 1u);
  qint32 value = -1;
  for (qint32 i = 0; i < kValues / 4; ++i) {
    ar >> value;
    ASSERT_EQ(value, i);
  }
  // Small reads: one call as each stretch is entered, not one a read.
  EXPECT_EQ(entered, 1 + size_t(4 * (kValues / 4)) / CArchive::kMemoryStretch);
  // The loop has used 100000 bytes; skipping as many lands at byte 200000, where value 50000 lies.
  ar.Skip(4 * (kValues / 4));
  ar >> value;
  EXPECT_EQ(value, kValues / 2);
  const qint64 recordSize = 4 * (kValues / 4);
  // The record starts at value 50001 and spans 25000 values. Reading one, skipping recordSize - 8
  // and reading another ends exactly on its last value, 50001 + 24999 = 75000.
  EXPECT_EQ(ar.ReadRecord(recordSize, [&](CArchive& record) {
    record >> value;
    EXPECT_EQ(value, kValues / 2 + 1);
    record.Skip(recordSize - 8);
    record >> value;
  }),
            recordSize);
  EXPECT_EQ(value, kValues / 2 + kValues / 4);
  // Values 75001 to 99999 remain, 24999 of them, and are fetched in one block that ends at the
  // last byte of the input.
  QByteArray rest((kValues / 4 - 1) * 4, Qt::Uninitialized);
  EXPECT_EQ(ar.Read(rest.data(), rest.size()), rest.size());
  EXPECT_EQ(qFromLittleEndian<qint32>(rest.constData() + rest.size() - 4), kValues - 1);
  EXPECT_EQ(ar.MemoryEntered(), bytes.size());
  EXPECT_FALSE(ar.HasUnreadInput());
  // An upper bound and not an equality, because a skip or long block that covers several stretches
  // may announce them in one call.
  EXPECT_LE(entered, stretches);
  ExpectEndOfFile([&] { ar >> value; }, "past the end of memory");

  // Small records, each read within its own bounds, enter the stretches no
  // more often than plain reading does.
  const QByteArray records = Store([](CArchive& store) {
    for (qint32 i = 0; i < kValues; ++i)
      store.WriteRecord([i](CArchive& record) { record << i; });
  });
  entered = 0;
  CArchive recordReader(QByteArrayView(records), [&] { ++entered; });
  for (qint32 i = 0; i < kValues; ++i) {
    // WriteRecord puts a 32-bit size ahead of the content, and the caller reads it before handing
    // it to ReadRecord. Each record is therefore 8 bytes here, 800000 in total.
    qint32 size = 0;
    recordReader >> size;
    ASSERT_EQ(size, 4);
    recordReader.ReadRecord(size, [&](CArchive& record) { record >> value; });
    ASSERT_EQ(value, i);
  }
  EXPECT_FALSE(recordReader.HasUnreadInput());
  EXPECT_LE(entered, (size_t(records.size()) + CArchive::kMemoryStretch - 1) / CArchive::kMemoryStretch + 1);
}

// A short narrow string is taken where it lies; any other, or one reaching
// past its record, is left whole for >>, which reads it as before.
TEST(Archive, ShortStringsAreTakenInPlaceAndOthersLeftWhole) {
  // 254 is the longest text whose length fits the one-byte prefix; 255 needs the ff form and so
  // has to go through >>.
  const struct {
    const char* what;
    QString text;
    bool inPlace;
  } cases[] = {
      {"empty", QString(QLatin1String("")), true},
      {"a name", QStringLiteral("WALLS"), true},
      {"Windows-1252", QStringLiteral("Geb\u00e4ude"), true},
      {"254 bytes", QString(254, QLatin1Char('a')), true},
      {"255 bytes, the long form", QString(255, QLatin1Char('b')), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The 7 behind the string proves that both ways of reading stop right after it.
    const QByteArray bytes = Store([&](CArchive& ar) { ar << c.text << qint32(7); });
    // Braces are needed: with parentheses this line would declare a function taking a
    // QByteArrayView.
    CArchive ar{QByteArrayView(bytes)};
    QByteArrayView inPlace;
    ASSERT_EQ(ar.ReadShortStringInPlace(inPlace), c.inPlace);
    QString text;
    if (c.inPlace)
      text = Windows1252::Decode(inPlace);
    else
      ar >> text;
    EXPECT_EQ(text, c.text);
    qint32 after = 0;
    ar >> after;
    EXPECT_EQ(after, 7);
  }
  // The wide form: its marker, then two UTF-16 units.
  const QByteArray wide = QByteArray::fromHex("fffeff022d4e876507000000");
  CArchive wideReader{QByteArrayView(wide)};
  QByteArrayView none;
  // Refusing must leave the marker unread as well, or >> below would start in the middle of the
  // string.
  EXPECT_FALSE(wideReader.ReadShortStringInPlace(none));
  QString wideText;
  qint32 afterWide = 0;
  wideReader >> wideText >> afterWide;
  EXPECT_EQ(wideText, QStringLiteral("\u4e2d\u6587"));
  EXPECT_EQ(afterWide, 7);
  // A record that ends inside the string: nothing is taken, and >> fails at the record's end.
  const QByteArray bytes = Store([](CArchive& ar) { ar << QStringLiteral("KERBS"); });
  CArchive ar{QByteArrayView(bytes)};
  // The string is stored as 05 and five letters, 6 bytes, while the record covers 05, K and E. The
  // other letters do lie in memory behind it, so it is the record's bound and not the end of the
  // input that has to stop both reads.
  ar.ReadRecord(3, [&](CArchive& record) {
    QByteArrayView inPlace;
    EXPECT_FALSE(record.ReadShortStringInPlace(inPlace));
    QString text;
    ExpectEndOfFile([&] { record >> text; }, "a string past its record");
  });
}
