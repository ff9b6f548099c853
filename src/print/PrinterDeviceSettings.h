// CPrinterDeviceSettings: the device record of one printer (name, orientation,
// copies, paper) for the print command, stored in a print setting's ".prb"
// file, with the hardware margins measured through the printer system.
#pragma once

#include "geometry/CFPoint.h"
#include "print/PrintPlacement.h"

#include <QString>
#include <QStringList>

class QPageSize;
class QPrinter;

// The page size of a key such as "Letter" or "A4"; an invalid size for an unknown key.
QPageSize PageSizeFromKey(const QString& key);

// What a page device reports, in inches.
struct PrinterPageMetrics {
  CFPoint paper;      // physical page
  CFPoint printable;  // area the device can mark
  CFPoint offset;     // physical offset of that area from the page corner
};

// Left and right from the x offset, top from the y offset, bottom what is left.
PrintMargins HardwareMargins(const PrinterPageMetrics& metrics);
// The given margins, or the hardware margins whole when any side of them is larger.
PrintMargins EffectiveMargins(const PrintMargins& given, const PrintMargins& hardware);

// The installed printers; one Qt implementation, one for tests.
class PrinterSystem {
public:
  virtual ~PrinterSystem() = default;
  [[nodiscard]] virtual QStringList PrinterNames() const = 0;
  [[nodiscard]] virtual QString DefaultPrinterName() const = 0;
  // False when the device cannot be opened.
  virtual bool PageMetrics(const class CPrinterDeviceSettings& device, PrinterPageMetrics& out) const = 0;
};
// The run's printer system (Qt print support unless a test installed another).
PrinterSystem& GetPrinterSystem();
// Not owned; null puts the Qt one back.
void SetPrinterSystem(PrinterSystem* system);

class CPrinterDeviceSettings {
public:
  // Thousandths of an inch, as the page set-up hands them back.
  int m_marginLeft = 0;
  int m_marginTop = 0;
  int m_marginRight = 0;
  int m_marginBottom = 0;
  // Load the file again even when its name was the last one loaded.
  bool m_reload = false;

  // The folder defaults to the configuration's printer settings folder.
  explicit CPrinterDeviceSettings(QString folder = QString());

  [[nodiscard]] bool HasDeviceBlock() const { return m_hasBlock; }
  // The system's default printer; false (nothing changes) when there is none.
  bool UseDefaultPrinter(const PrinterSystem& system);
  // Takes a printer by its whole name, with portrait, one copy and its own paper.
  void SetDevice(const QString& name);
  [[nodiscard]] QString GetDefaultPrinterDevice() const { return m_hasBlock ? m_deviceName : QString(); }
  [[nodiscard]] bool IsLandscape() const { return m_hasBlock && m_orientation == 2; }
  // 1 portrait, 2 landscape.
  void SetOrientation(int orientation);
  [[nodiscard]] int GetCopies() const { return m_hasBlock ? m_copies : 1; }
  void SetCopies(int copies);
  [[nodiscard]] QString GetPaperName() const { return m_paperName; }
  void SetPaperName(const QString& name) { m_paperName = name; }

  // Paper size in inches out; margins in inches grown to the hardware
  // margins. Without a device or when it cannot be measured the margins
  // are reset (no device) or kept (device failed) and false is returned.
  bool GetMarginsAndPaperSize(const PrinterSystem& system, PrintMargins& margins, CFPoint& paper) const;

  // 0 or an error code; a damaged file is refused whole (the device stays
  // as it was) and GetLastError says why. A missing file takes the default
  // printer.
  int LoadDeviceBlock(const QString& name, const PrinterSystem& system);
  // Written through a temporary file: an old file survives a failed write.
  int SaveDeviceBlock(const QString& name);
  [[nodiscard]] QString GetLastError() const { return m_lastError; }
  [[nodiscard]] QString GetFileName() const { return m_fileName; }
  [[nodiscard]] QString GetFolder() const { return m_folder; }

  // The two stored blocks, as the ".prb" file holds them after their counts.
  [[nodiscard]] QByteArray DeviceModeBlock() const;
  [[nodiscard]] QByteArray DeviceNamesBlock() const;
  // False when the blocks do not make one device record.
  bool SetFromBlocks(const QByteArray& mode, const QByteArray& names);

  // Gives one job the device, orientation, copies and paper; the printer's
  // own defaults in the system are never written.
  void ApplyToPrinter(QPrinter& printer) const;

private:
  QString m_folder;
  QString m_fileName;
  QString m_lastError;
  bool m_hasBlock = false;
  QString m_deviceName;
  QString m_paperName;
  int m_orientation = 1;
  int m_copies = 1;
};

// File errors of the device block.
inline constexpr int kPrinterFileNotFound = 2;
inline constexpr int kPrinterFileDamaged = 13;
inline constexpr int kPrinterFileWriteFailed = 29;
