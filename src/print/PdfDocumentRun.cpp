// The pages of a multi-page PDF.
#include "print/PdfDocumentRun.h"

#include "config/Settings.h"
#include "platform/CheckedSaveFile.h"
#include "print/PrintPlacement.h"
#include "print/PrintStamp.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

// Collects the pages of a print into one PDF that takes its final place only when Finish commits
// it. The first AddPage opens the file and starts the painter; later calls add a page to the same
// writer, which stays open in between. A failure or an abort sets m_failed, after which AddPage
// refuses further pages and Finish cancels the file instead of committing it. The destructor
// cancels whatever was not finished.
struct PdfDocumentRun::Writer {
  explicit Writer(const QString& path) : file(path), pdf(&file) {}
  CheckedSaveFile file;
  // Members are destroyed in reverse order, so the painter goes before the pdf it paints on, and
  // the pdf before the file it writes to. Keep this order of declaration.
  QPdfWriter pdf;
  QPainter painter;
};

namespace {

QPageLayout PaperLayout(const CPrintPlacement& placement) {
  const CFPoint paper = placement.GetPaperSize();
  return QPageLayout(QPageSize(QSizeF(paper.x, paper.y), QPageSize::Inch), QPageLayout::Portrait, QMarginsF(),
                     QPageLayout::Inch);
}

}  // namespace

// Whether an old file exists is noted here, before anything is written, because FailureMessage
// later chooses its last sentence by it.
PdfDocumentRun::PdfDocumentRun(const QString& path, int dpi)
    : m_path(path), m_dpi(dpi), m_replacing(QFileInfo::exists(path)) {}

PdfDocumentRun::~PdfDocumentRun() {
  Cancel();
}

QString PdfDocumentRun::FailureMessage() const {
  return QStringLiteral("Error writing to: %1\n\n%2\n\n%3")
      .arg(m_path, m_failure,
           m_replacing ? QStringLiteral("The file on disk is unchanged.") : QStringLiteral("No file was written."));
}

PrintRunResult PdfDocumentRun::AddPage(DrawingDocument& document, const CPrintPlacement& placement,
                                       const PrintAbortQuery& abort, const QString& stamp,
                                       const PrintRunOptions& options) {
  PrintRunResult result;
  if (m_failed) {
    result.message = FailureMessage();
    return result;
  }
  if (!m_writer) {
    m_writer = std::make_unique<Writer>(m_path);
    if (!m_writer->file.Open()) {
      m_failed = true;
      m_failure = m_writer->file.FailureText();
      m_writer.reset();
      result.message = FailureMessage();
      return result;
    }
    m_writer->pdf.setResolution(m_dpi);
    m_writer->pdf.setTitle(QFileInfo(m_path).completeBaseName());
    m_writer->pdf.setCreator(QStringLiteral("Trelvar"));
    // The paper must be set before the painter begins, since beginning starts the first page with
    // the layout then in force.
    m_writer->pdf.setPageLayout(PaperLayout(placement));
    if (!m_writer->painter.begin(&m_writer->pdf)) {
      m_writer->file.Cancel();
      m_writer.reset();
      m_failed = true;
      m_failure = QStringLiteral("Printer Device could not be created. Unable to print.");
      result.message = m_failure;
      return result;
    }
  } else {
    // Each page takes its own tab's paper.
    m_writer->pdf.setPageLayout(PaperLayout(placement));
    // The layout set just above applies from this new page on. On failure the writer is kept, and
    // Finish or Cancel ends the painter and drops the file.
    if (!m_writer->pdf.newPage()) {
      m_failed = true;
      m_failure = m_writer->file.FailureText();
      result.message = FailureMessage();
      return result;
    }
    // The painter stays active from page to page, so a transform left by the page before would
    // otherwise shift or scale this one.
    m_writer->painter.resetTransform();
  }
  const RECT device = placement.DeviceRect(m_dpi, m_dpi, 0, 0);
  const bool finished = DrawPrintPage(m_writer->painter, device, m_dpi, placement, document, abort,
                                      result.objectsDrawn, options);
  // An abort spoils the whole document, not just this page: with m_failed set, the pages already
  // drawn are dropped by Finish as well.
  if (!finished) {
    result.aborted = true;
    result.message = QStringLiteral("Print aborted: %1").arg(m_path);
    m_failed = true;
    m_failure = result.message;
    return result;
  }
  const CFPoint paper = placement.GetPaperSize();
  DrawPrintStamp(m_writer->painter, stamp,
                 PlacePrintStamp(*GetSettingValues(), m_dpi, int(paper.x * m_dpi), int(paper.y * m_dpi)));
  // Drawing calls return no write errors, so the file is asked once the page and its stamp are
  // done. Only a page that passes this is counted.
  if (m_writer->file.HasFailed()) {
    m_failed = true;
    m_failure = m_writer->file.FailureText();
    result.message = FailureMessage();
    return result;
  }
  ++m_pages;
  result.ok = true;
  result.message = QStringLiteral("PDF file saved to: %1").arg(m_path);
  return result;
}

PrintRunResult PdfDocumentRun::Finish() {
  PrintRunResult result;
  if (!m_writer) {
    result.message = m_failed ? FailureMessage() : QStringLiteral("Nothing was printed.");
    return result;
  }
  // Ending the painter completes the PDF, so it has to come before the commit, or the file would
  // lack its closing part.
  m_writer->painter.end();
  if (m_failed) {
    m_writer->file.Cancel();
    m_writer.reset();
    result.message = FailureMessage();
    return result;
  }
  if (!m_writer->file.Commit()) {
    m_failed = true;
    m_failure = m_writer->file.FailureText();
    m_writer.reset();
    result.message = FailureMessage();
    return result;
  }
  m_writer.reset();
  result.ok = true;
  result.message = QStringLiteral("PDF file saved to: %1").arg(m_path);
  return result;
}

void PdfDocumentRun::Cancel() {
  if (!m_writer)
    return;
  if (m_writer->painter.isActive())
    m_writer->painter.end();
  m_writer->file.Cancel();
  m_writer.reset();
}
