// The PDF finished note. Our PDF is complete when the run returns, so the
// dialog never waits for a driver to let go of the file.
#include "print/ui/PDFFinishedDlg.h"

#include "util/ShellPrograms.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

CPDFFinishedDlg::CPDFFinishedDlg(const QString& path, const QString& message, QWidget* parent)
    : CDialogEx(0, parent), m_path(path) {
  setWindowTitle(QStringLiteral("PDF Finished!"));
  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(message);
  text->setWordWrap(true);
  layout->addWidget(text);
  auto* buttons = new QHBoxLayout;
  auto* folder = new QPushButton(QStringLiteral("Open Folder..."));
  m_view = new QPushButton(QStringLiteral("View PDF..."));
  auto* next = new QPushButton(QStringLiteral("Continue"));
  next->setDefault(true);
  buttons->addWidget(folder);
  buttons->addWidget(m_view);
  buttons->addWidget(next);
  layout->addLayout(buttons);
  connect(m_view, &QPushButton::clicked, this, [this, next] {
    ShellOpenDocument(m_path);
    QTimer::singleShot(500, next, [next] { next->setFocus(); });
  });
  connect(folder, &QPushButton::clicked, this, [this] { ShellOpenDocument(QFileInfo(m_path).absolutePath()); });
  connect(next, &QPushButton::clicked, this, &QDialog::accept);
}
