// A read-only device that cannot tell its size, like a decompressing stream:
// readers must cope without knowing how many bytes remain. Shared by the
// archive tests and the fuzz targets.
#pragma once

#include <QByteArray>
#include <QIODevice>

#include <algorithm>
#include <cstring>

class SequentialBuffer : public QIODevice {
public:
  explicit SequentialBuffer(QByteArray data) : m_data(std::move(data)) { open(QIODevice::ReadOnly); }
  bool isSequential() const override { return true; }

protected:
  qint64 readData(char* out, qint64 max) override {
    const qint64 n = std::min(max, qint64(m_data.size()) - m_pos);
    std::memcpy(out, m_data.constData() + m_pos, size_t(n));
    m_pos += n;
    return n;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

private:
  QByteArray m_data;
  qint64 m_pos = 0;
};
