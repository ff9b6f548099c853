// iconv is asked once for each byte of the page and once for each pair of a
// lead byte met; the texts then decode by those answers, a string at a time,
// without a call into iconv per string or per character.
#include "platform/CodePageDecoder.h"

#include "platform/Windows1252.h"

#include <QByteArray>
#include <QtEndian>

#include <cerrno>
#include <iconv.h>

namespace {

constexpr char32_t kUndecodedCharacter = 0xFFFD;

// The C library's name of a Windows code page.
QByteArray IconvNameOfCodePage(int codePage) {
  if (codePage >= 28591 && codePage <= 28599)
    return "ISO-8859-" + QByteArray::number(codePage - 28590);
  if (codePage == 10000)
    return "MACINTOSH";
  if (codePage == 20127)
    return "ASCII";
  return "CP" + QByteArray::number(codePage);
}

iconv_t IconvHandle(void* cd) { return static_cast<iconv_t>(cd); }

}  // namespace

void CodePageDecoder::IconvCloser::operator()(void* cd) const {
  iconv_close(IconvHandle(cd));
}

CodePageDecoder::CodePageDecoder(int codePage) : m_codePage(codePage) {
  if (codePage == 1252)
    return;
  const iconv_t cd = iconv_open("UTF-32LE", IconvNameOfCodePage(codePage).constData());
  if (cd == iconv_t(-1)) {
    m_open = false;
    return;
  }
  m_cd.reset(cd);
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const char one = char(byte);
    bool incomplete = false;
    const char32_t c = Ask(&one, 1, &incomplete);
    m_high[size_t(byte - 0x80)] = incomplete ? kLead : c;
  }
  m_pairs.resize(128);
}

char32_t CodePageDecoder::Ask(const char* bytes, size_t size, bool* incomplete) {
  const iconv_t cd = IconvHandle(m_cd.get());
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char out[16];
  char* in = const_cast<char*>(bytes);
  size_t inLeft = size;
  char* at = out;
  size_t outLeft = sizeof out;
  if (iconv(cd, &in, &inLeft, &at, &outLeft) == size_t(-1)) {
    if (incomplete)
      *incomplete = errno == EINVAL;
    return kInvalid;
  }
  // A page that joins a letter with the mark after it holds the letter back until told the text ended.
  if (iconv(cd, nullptr, nullptr, &at, &outLeft) == size_t(-1) || inLeft != 0 || at - out != 4)
    return kInvalid;
  const char32_t c = qFromLittleEndian<quint32>(out);
  return c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? kInvalid : c;
}

const CodePageDecoder::Row& CodePageDecoder::PairsOf(unsigned char lead) {
  std::unique_ptr<Row>& row = m_pairs[size_t(lead - 0x80)];
  if (!row) {
    row = std::make_unique<Row>();
    for (int trail = 0; trail <= 0xFF; ++trail) {
      const char pair[2] = {char(lead), char(trail)};
      (*row)[size_t(trail)] = Ask(pair, 2, nullptr);
    }
  }
  return *row;
}

QString CodePageDecoder::Decode(const char* data, qsizetype size, bool cut) {
  if (!m_cd)
    return Windows1252::Decode(data, size);
  // Two units a byte at most: a pair's character outside the first plane.
  QString text(size * 2, Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(text.data());
  char16_t* const begin = out;
  const auto put = [&out](char32_t c) {
    if (c > 0xFFFF) {
      *out++ = QChar::highSurrogate(c);
      *out++ = QChar::lowSurrogate(c);
    } else {
      *out++ = char16_t(c);
    }
  };
  for (qsizetype i = 0; i < size;) {
    const auto byte = static_cast<unsigned char>(data[i]);
    if (byte < 0x80) {
      *out++ = byte;
      ++i;
      continue;
    }
    char32_t c = m_high[size_t(byte - 0x80)];
    qsizetype taken = 1;
    if (c == kLead) {
      if (cut && i + 1 == size)
        break;
      c = i + 1 < size ? PairsOf(byte)[static_cast<unsigned char>(data[i + 1])] : kInvalid;
      // A lead byte its next byte does not pair with stands alone; the next is read for itself.
      taken = c == kInvalid ? 1 : 2;
    }
    if (c == kInvalid) {
      c = kUndecodedCharacter;
      ++m_undecoded;
    }
    put(c);
    i += taken;
  }
  text.truncate(out - begin);
  return text;
}
