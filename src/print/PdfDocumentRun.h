// One PDF of several pages: a batch print of several tabs into one file,
// each page on its own tab's paper. The file replaces an old one only when
// every page was drawn and written.
#pragma once

#include "print/PrintRun.h"

#include <QString>

#include <memory>

class CPrintPlacement;
class DrawingDocument;

class PdfDocumentRun {
public:
  explicit PdfDocumentRun(const QString& path, int dpi = 600);
  ~PdfDocumentRun();
  PdfDocumentRun(const PdfDocumentRun&) = delete;
  PdfDocumentRun& operator=(const PdfDocumentRun&) = delete;

  // Draws the current tab of the document as the next page, on the paper
  // of its placement. Not ok once aborted or failed: later pages are refused.
  PrintRunResult AddPage(DrawingDocument& document, const CPrintPlacement& placement,
                         const PrintAbortQuery& abort = {}, const QString& stamp = {},
                         const PrintRunOptions& options = {});
  // Writes the file; without any page nothing is written.
  PrintRunResult Finish();
  // Drops the pages; an old file stays as it was.
  void Cancel();

  [[nodiscard]] int PageCount() const { return m_pages; }
  [[nodiscard]] const QString& Path() const { return m_path; }

private:
  struct Writer;
  [[nodiscard]] QString FailureMessage() const;

  QString m_path;
  int m_dpi;
  bool m_replacing = false;
  bool m_failed = false;
  QString m_failure;
  int m_pages = 0;
  std::unique_ptr<Writer> m_writer;
};
