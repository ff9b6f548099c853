// The printer system over Qt print support (CUPS): printer names, page
// metrics and handing a device record to one print job.
#include "print/PrinterDeviceSettings.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// Answers printer questions through Qt's printer classes and puts a device record onto a QPrinter.
// PageMetrics measures a printer prepared by ApplyToPrinter, so the sizes follow the record's
// orientation and paper. GetPrinterSystem hands out this class unless SetPrinterSystem installed
// another.
class QtPrinterSystem final : public PrinterSystem {
public:
  QStringList PrinterNames() const override { return QPrinterInfo::availablePrinterNames(); }
  QString DefaultPrinterName() const override { return QPrinterInfo::defaultPrinterName(); }
  bool PageMetrics(const CPrinterDeviceSettings& device, PrinterPageMetrics& out) const override {
    const QPrinterInfo info = QPrinterInfo::printerInfo(device.GetDefaultPrinterDevice());
    if (info.isNull())
      return false;
    QPrinter printer(info, QPrinter::HighResolution);
    // Must come before the layout is read: a landscape Letter record then measures 11 by 8.5
    // inches, not 8.5 by 11.
    device.ApplyToPrinter(printer);
    const QPageLayout layout = printer.pageLayout();
    const QRectF paper = layout.fullRect(QPageLayout::Inch);
    const QRectF paint = layout.paintRect(QPageLayout::Inch);
    out.paper = {paper.width(), paper.height()};
    out.printable = {paint.width(), paint.height()};
    out.offset = {paint.left(), paint.top()};
    return true;
  }
};

PrinterSystem* g_installed = nullptr;

}  // namespace

QPageSize PageSizeFromKey(const QString& key) {
  for (int i = 0; i < QPageSize::LastPageSize; ++i) {
    const auto id = static_cast<QPageSize::PageSizeId>(i);
    if (QPageSize::key(id) == key)
      return QPageSize(id);
  }
  return {};
}

PrinterSystem& GetPrinterSystem() {
  static QtPrinterSystem qt;
  return g_installed ? *g_installed : qt;
}

void SetPrinterSystem(PrinterSystem* system) {
  g_installed = system;
}

void CPrinterDeviceSettings::ApplyToPrinter(QPrinter& printer) const {
  if (!HasDeviceBlock())
    return;
  // Naming a valid printer switches a QPrinter to native output, so a PDF job must not get here.
  if (printer.outputFormat() == QPrinter::NativeFormat)
    printer.setPrinterName(GetDefaultPrinterDevice());
  printer.setPageOrientation(IsLandscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
  printer.setCopyCount(GetCopies());
  // An empty or unknown key leaves the page size the printer already had.
  if (const QPageSize size = PageSizeFromKey(GetPaperName()); size.isValid())
    printer.setPageSize(size);
}
