// The container of the native files: a gzip-style member whose first bytes
// (header and writer text) are stored as they are, followed by one raw deflate
// stream and a trailer of CRC-32 and length that cover the compressed part
// only. The class is a sequential QIODevice over a device it does not own, so
// an archive can sit on it; SetCompressed switches between raw bytes at the
// current position and the deflate stream.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QtGlobal>

#include <cstdint>
#include <memory>

class CCompressedFile : public QIODevice {
public:
  static constexpr int kBufferSize = 4096;

  // The most bytes a deflate stream of compressed bytes can inflate to: a
  // match of 258 bytes takes two bits at the least. Bounds contents read as
  // a stream, whose length is known only at its end.
  static constexpr qint64 MostInflatedBytes(qint64 compressed) { return (compressed + 1) * 1032; }

  CCompressedFile();
  ~CCompressedFile() override;

  // Writes the 10-byte member header at once; the file starts in raw mode.
  bool OpenForWrite(QIODevice* target);
  // Reads the member header; a file that does not start with 1F 8B is handed
  // out as plain bytes (from its third byte on: the two bytes taken stay read).
  bool OpenForRead(QIODevice* source);

  void SetCompressed(bool compressed);
  [[nodiscard]] bool IsCompressed() const { return m_compressed; }
  // False when the member header was damaged or the deflate stream failed.
  [[nodiscard]] bool IsGood() const { return !m_failed; }
  // The deflate stream ran out of input before its end: the file is cut short.
  [[nodiscard]] bool IsCutShort() const { return m_cutShort; }
  // True when the source did not start with the member header.
  [[nodiscard]] bool IsPlain() const { return m_plain; }

  // Writing: finishes the deflate stream and appends the trailer. Reading:
  // inflates what is left of the stream and compares it with the trailer.
  // Either way false on any failure; the device stays open.
  bool Finish();

  [[nodiscard]] bool isSequential() const override { return true; }
  void close() override;

protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 size) override;

private:
  struct Stream;

  bool FillInput();
  qint64 ReadRaw(char* data, qint64 maxSize);
  qint64 Inflate(char* data, qint64 maxSize);
  bool DeflateBuffered(bool finish);
  bool ReadMemberHeader();

  QIODevice* m_device = nullptr;
  std::unique_ptr<Stream> m_stream;
  bool m_writing = false;
  bool m_compressed = false;
  bool m_failed = false;
  bool m_cutShort = false;
  bool m_plain = false;
  bool m_streamStarted = false;
  bool m_streamEnded = false;
  bool m_finished = false;
  // Reading: bytes taken from the device and not yet consumed.
  QByteArray m_in;
  qsizetype m_inPos = 0;
  // Writing: uncompressed bytes waiting for a whole buffer.
  QByteArray m_pending;
  uint32_t m_crc = 0;
  uint64_t m_length = 0;
};
