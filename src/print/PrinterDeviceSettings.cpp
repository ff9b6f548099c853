// Device record, its ".prb" file and the hardware margins.
#include "print/PrinterDeviceSettings.h"

#include "config/DataFolders.h"
#include "config/Settings.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>

// The left offset serves for the right side too; the bottom is what paper and offset leave over.
// Paper 11 high, printable 10.5 and offset 0.25 give a bottom of 0.25. The cap keeps a printable
// height above the paper's from making the bottom still smaller.
PrintMargins HardwareMargins(const PrinterPageMetrics& m) {
  const double printableY = std::min(m.printable.y, m.paper.y);
  return {m.offset.x, m.offset.y, m.offset.x, m.paper.y - printableY - m.offset.y};
}

// All or nothing: one side below the hardware's replaces all four. Given 1, 1, 1 and a bottom of
// 0.1 against a hardware margin of 0.25 all round, every side becomes 0.25.
PrintMargins EffectiveMargins(const PrintMargins& given, const PrintMargins& hardware) {
  if (hardware.left > given.left || hardware.top > given.top || hardware.right > given.right ||
      hardware.bottom > given.bottom)
    return hardware;
  return given;
}

CPrinterDeviceSettings::CPrinterDeviceSettings(QString folder) : m_folder(std::move(folder)) {
  if (m_folder.isEmpty())
    m_folder = GetPrinterSettingsFolder();
}

// With no default printer the record stays as it was.
bool CPrinterDeviceSettings::UseDefaultPrinter(const PrinterSystem& system) {
  const QString name = system.DefaultPrinterName();
  if (name.isEmpty())
    return false;
  SetDevice(name);
  return true;
}

// Starts a fresh block: orientation, copies and paper of the previous device are reset, so set
// them after this call, not before.
void CPrinterDeviceSettings::SetDevice(const QString& name) {
  m_hasBlock = true;
  m_deviceName = name;
  m_orientation = 1;
  m_copies = 1;
  m_paperName.clear();
}

// Ignored until a device is set; any value but 2 counts as 1.
void CPrinterDeviceSettings::SetOrientation(int orientation) {
  if (m_hasBlock)
    m_orientation = orientation == 2 ? 2 : 1;
}

void CPrinterDeviceSettings::SetCopies(int copies) {
  if (m_hasBlock)
    m_copies = std::clamp(copies, 1, 9999);
}

// The margins go in as the wanted ones and come out as the effective ones. Without a device they
// are zeroed; when the system has no metrics, margins and paper are both left alone.
bool CPrinterDeviceSettings::GetMarginsAndPaperSize(const PrinterSystem& system, PrintMargins& margins,
                                                    CFPoint& paper) const {
  if (!m_hasBlock) {
    margins = {};
    return false;
  }
  PrinterPageMetrics metrics;
  if (!system.PageMetrics(*this, metrics))
    return false;
  paper = metrics.paper;
  margins = EffectiveMargins(margins, HardwareMargins(metrics));
  return true;
}

// The device-mode block: "key=value" lines in UTF-8. The names block: driver,
// device and port, each ended by a zero byte; the device name is kept whole.
QByteArray CPrinterDeviceSettings::DeviceModeBlock() const {
  QByteArray out;
  out += "Device=" + m_deviceName.toUtf8() + '\n';
  out += "Orientation=" + QByteArray::number(m_orientation) + '\n';
  out += "Copies=" + QByteArray::number(m_copies) + '\n';
  out += "Paper=" + m_paperName.toUtf8() + '\n';
  return out;
}

// The port is empty but still gets its zero byte. The three endings make split give four pieces,
// with the device at index 1, where SetFromBlocks looks for it.
QByteArray CPrinterDeviceSettings::DeviceNamesBlock() const {
  QByteArray out;
  out += QByteArray("Qt") + '\0';
  out += m_deviceName.toUtf8() + '\0';
  out += QByteArray() + '\0';
  return out;
}

// Collects into locals and assigns only after every check has passed, so a false result leaves the
// record unchanged. Lines without "=" and unknown keys are skipped.
bool CPrinterDeviceSettings::SetFromBlocks(const QByteArray& mode, const QByteArray& names) {
  const QList<QByteArray> parts = names.split('\0');
  if (parts.size() < 3)
    return false;
  QString device;
  QString paper;
  int orientation = 1;
  int copies = 1;
  bool sawDevice = false;
  for (const QByteArray& line : mode.split('\n')) {
    // Splits at the first "=", so a device name that holds one stays whole.
    const int eq = line.indexOf('=');
    if (eq < 0)
      continue;
    const QByteArray key = line.left(eq);
    const QByteArray value = line.mid(eq + 1);
    bool ok = true;
    if (key == "Device") {
      device = QString::fromUtf8(value);
      sawDevice = true;
    } else if (key == "Orientation") {
      orientation = value.toInt(&ok);
    } else if (key == "Copies") {
      copies = value.toInt(&ok);
    } else if (key == "Paper") {
      paper = QString::fromUtf8(value);
    }
    if (!ok)
      return false;
  }
  // The device must be named alike in both blocks; a mismatch counts as damage.
  if (!sawDevice || device.isEmpty() || device != QString::fromUtf8(parts[1]) || copies < 1 ||
      (orientation != 1 && orientation != 2))
    return false;
  m_hasBlock = true;
  m_deviceName = device;
  m_paperName = paper;
  m_orientation = orientation;
  m_copies = copies;
  return true;
}

int CPrinterDeviceSettings::LoadDeviceBlock(const QString& name, const PrinterSystem& system) {
  // A name already held is not read again unless m_reload is set, so a file changed on disk in
  // between is not noticed.
  if (name == m_fileName && !m_reload)
    return 0;
  m_fileName = name;
  m_lastError.clear();
  const QString path = m_folder + name;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    // The record takes the default printer, if there is one, yet the caller is still told that the
    // file was not found.
    UseDefaultPrinter(system);
    return kPrinterFileNotFound;
  }
  const QByteArray bytes = file.readAll();
  // Each count is checked against what the file still holds.
  auto readBlock = [&bytes](qsizetype& at, QByteArray& block) {
    if (bytes.size() - at < 4)
      return false;
    const quint32 count = qFromLittleEndian<quint32>(bytes.constData() + at);
    at += 4;
    if (count > static_cast<quint64>(bytes.size() - at))
      return false;
    block = bytes.mid(at, count);
    at += count;
    return true;
  };
  qsizetype at = 0;
  QByteArray mode;
  QByteArray names;
  CPrinterDeviceSettings parsed(m_folder);
  // Bytes left over after the second block count as damage too. The blocks are tried on a scratch
  // record, so a damaged file leaves this one's device as it was.
  if (!readBlock(at, mode) || !readBlock(at, names) || at != bytes.size() ||
      !parsed.SetFromBlocks(mode, names)) {
    m_lastError = QStringLiteral("The printer settings file is damaged: %1").arg(path);
    return kPrinterFileDamaged;
  }
  SetFromBlocks(mode, names);
  return 0;
}

// Each block follows its length as four little-endian bytes, mode before names, as LoadDeviceBlock
// reads them. For a device "Plot" the names block is 3 + 5 + 1 = 9 bytes, stored after 09 00 00
// 00.
int CPrinterDeviceSettings::SaveDeviceBlock(const QString& name) {
  m_fileName = name;
  m_lastError.clear();
  const QString path = m_folder + name;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    m_lastError = QStringLiteral("Error writing to: %1").arg(path);
    return kPrinterFileWriteFailed;
  }
  QByteArray bytes;
  for (const QByteArray& block : {DeviceModeBlock(), DeviceNamesBlock()}) {
    char count[4];
    qToLittleEndian<quint32>(static_cast<quint32>(block.size()), count);
    bytes.append(count, 4);
    bytes.append(block);
  }
  // The old file stays in place unless all bytes were written and the commit succeeded.
  if (file.write(bytes) != bytes.size() || !file.commit()) {
    m_lastError = QStringLiteral("Error writing to: %1").arg(path);
    return kPrinterFileWriteFailed;
  }
  return 0;
}
