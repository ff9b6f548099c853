// The object information dialog: sets of objects, report builds that pump
// messages, bolding, copying, picking objects by id and the scratch file.
#include "commands/measure/ObjectListDialog.h"

#include "app/DrawingDocument.h"
#include "config/Settings.h"
#include "entities/CDrawObject.h"
#include "platform/WaitCursor.h"
#include "util/ClipboardText.h"
#include "util/CommandIds.h"
#include "util/ShellPrograms.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimerEvent>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString kPlacementKey = QStringLiteral("Dialog\\ObjectInfo");
// The largest number of objects that still gets bold values: 100 are bolded, 101 are not.
constexpr int kBoldingLimit = 100;
constexpr int kProgressStep = 50;

// The run's own temporary folder, made on first use and removed at exit.
QString ProgramTempFolder() {
  static std::unique_ptr<QTemporaryDir> folder;
  // The folder is kept in a static, so later calls return the same path. It is made anew if it is
  // no longer valid; if that fails too, the caller gets an empty path.
  if (!folder || !folder->isValid())
    folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/trelvar-XXXXXX"));
  return folder->isValid() ? folder->path() : QString();
}

QString WithoutMarks(QString text) {
  text.remove(QChar(CObjectListDialog::kBold));
  return text;
}

}  // namespace

CObjectListDialog::CObjectListDialog(DrawingDocument* document, QWidget* parent)
    : CDialogEx(kTemplateId, parent), m_document(document) {
  setWindowTitle(QStringLiteral("Object Info"));
  resize(716, 530);
  const Settings& c = *GetSettingValues();
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  layout->addLayout(bar);

  m_bolding = new QCheckBox(QStringLiteral("Show Bolding"), this);
  SetItemId(m_bolding, kShowBolding);
  m_bolding->setChecked(c.OIShowBoldColors != 0);
  // Tied to clicked and not to toggled, so the setChecked calls in this class do not start a
  // build.
  connect(m_bolding, &QCheckBox::clicked, this, [this] { OnShowBolding(); });
  bar->addWidget(m_bolding);
  auto* partial = new QCheckBox(QStringLiteral("Partial Data"), this);
  SetItemId(partial, kPartialData);
  partial->setChecked(c.OIPartialData != 0);
  connect(partial, &QCheckBox::clicked, this, [this] { OnPartialData(); });
  bar->addWidget(partial);
  bar->addSpacing(12);

  const struct {
    int id;
    const char* text;
    int mode;
  } radios[] = {{kSelected, "Selected", kModeSelected},
                {kAllObjects, "All Objects", kModeAll},
                {kCurrentView, "Current View", kModeView},
                {kDefinitions, "Definitions", kModeDefinitions}};
  for (const auto& r : radios) {
    auto* radio = new QRadioButton(QString::fromLatin1(r.text), this);
    SetItemId(radio, r.id);
    radio->setChecked(r.id == kSelected);
    // The number is copied out of the table, which is gone by the time the lambda runs.
    const int mode = r.mode;
    connect(radio, &QRadioButton::clicked, this, [this, mode] { Refill(mode); });
    bar->addWidget(radio);
  }
  bar->addSpacing(12);
  m_progress = new QLabel(this);
  SetItemId(m_progress, kProgress);
  bar->addWidget(m_progress, 1);

  m_report = new QTextEdit(this);
  SetItemId(m_report, kReport);
  m_report->setReadOnly(true);
  m_report->setLineWrapMode(QTextEdit::NoWrap);
  // Asked for by the platform's own gesture (the press on X11, the release elsewhere).
  m_report->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(m_report, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { ShowContextMenu(m_report->viewport()->mapToGlobal(at)); });
  layout->addWidget(m_report, 1);

  auto* close = new QPushButton(QStringLiteral("Close"), this);
  SetItemId(close, kClose);
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, [this] { OnClose(); });
  layout->addWidget(close, 0, Qt::AlignRight);

  // The caption's help asks for the page of the object information command.
  EnableContextHelp(int(CommandIds::kOI));
  RestorePlacement(kPlacementKey, 1);
  // The first report is built once the dialog shows.
  m_initTimer = startTimer(100);
}

CObjectListDialog::~CObjectListDialog() = default;

void CObjectListDialog::timerEvent(QTimerEvent* event) {
  if (event->timerId() != m_initTimer) {
    CDialogEx::timerEvent(event);
    return;
  }
  // A Qt timer repeats until it is killed, and this one is meant to fire once.
  killTimer(m_initTimer);
  m_initTimer = 0;
  // A set the user chose meanwhile stays.
  if (m_buildCount > 0 || m_building)
    return;
  if (GetSettingValues()->OIShowBoldColors == 0 || m_manyObjects)
    m_noBolding = true;
  Refill(kModeSelected);
  m_report->setFocus();
}

void CObjectListDialog::Refill(int mode) {
  // The wish is stored before the test below, so a running build finds it on its return. Several
  // requests during one build leave only the last.
  m_pendingMode = mode;
  if (m_building) {
    // Never a build inside a build: the running one stops and, once it has
    // returned, the loop below starts the one asked for.
    m_done = true;
    return;
  }
  // Example: a build of all objects runs and the user clicks "Current View". The inner call stores
  // 3 and returns, the build stops, and this loop finds 3 and builds again. The mode is taken out
  // before building, so that a value found afterwards can only be a new request.
  while (m_pendingMode != 0) {
    const int next = m_pendingMode;
    m_pendingMode = 0;
    const WaitCursor wait;
    m_reportText.clear();
    m_mode = next;
    CollectObjects();
    SetBoldingLimit(m_objects.GetSize());
    // The limit caps the number of objects reported: 30000 with partial data, 10000 with full
    // blocks. Objects beyond it are left out.
    BuildReport(GetSettingValues()->OIPartialData != 0 ? 30000 : 10000);
  }
  // Shown once after the last build, so text from a build that was replaced never reaches the
  // control.
  ShowReport();
}

void CObjectListDialog::CollectObjects() {
  // The list is emptied first, so definitions mode or a missing document leaves no objects of the
  // previous set. The list holds plain pointers; the document goes on owning the objects.
  m_objects.RemoveAll();
  if (m_document == nullptr || m_mode == kModeDefinitions)
    return;
  if (m_mode == kModeSelected) {
    CDrawObjectPtrArray highlighted;
    m_document->GetHighlightedObjects(highlighted);
    for (CDrawObject* object : highlighted.Objects()) {
      if (!object->IsErased())
        m_objects.Add(object);
    }
    return;
  }
  const bool inView = m_mode == kModeView;
  const CFRect& window = m_viewWindow;
  for (const std::unique_ptr<CDrawObject>& object : m_document->GetCurrentObjectArray()) {
    if (object->IsErased())
      continue;
    if (inView && !object->AnyVertexInRectStrict(window))
      continue;
    m_objects.Add(object.get());
  }
}

void CObjectListDialog::SetBoldingLimit(qsizetype count) {
  m_manyObjects = count > kBoldingLimit;
  // Worked out anew for each build, so bolding comes back when a smaller set follows a large one.
  // The check box is disabled for large sets, where it would have no effect.
  m_noBolding = GetSettingValues()->OIShowBoldColors == 0 || m_manyObjects;
  m_bolding->setEnabled(!m_manyObjects);
}

void CObjectListDialog::BuildReport(qsizetype limit) {
  // Cleared here because Refill, Esc or closing may have left it set; the loop below would
  // otherwise end at once.
  m_done = false;
  m_building = true;
  ++m_buildCount;
  if (m_mode == kModeDefinitions) {
    if (m_document != nullptr)
      m_reportText = FormatDefinitions(*m_document);
  } else {
    const qsizetype count = m_objects.GetSize();
    // The flag m_done is read before every object, as it can change while ShowProgress handles
    // events.
    for (qsizetype i = 0; i < count && i < limit && !m_done; ++i) {
      m_reportText += FormatObjectBlock(*m_objects.GetAt(i));
      // With 120 objects this shows progress at 0 and 50 and then at each index from 71 to 119, so
      // the user is also heard near the end.
      if (i % kProgressStep == 0 || count - i < kProgressStep)
        ShowProgress(i, count);
    }
  }
  m_done = true;
  m_building = false;
  m_progress->clear();
}

void CObjectListDialog::ShowProgress(qsizetype index, qsizetype count) {
  m_progress->setText(QString::asprintf("Formatting: %d of %d ", int(index), int(count)));
  if (m_progressHook)
    m_progressHook(*this);
  // Lets the user press Esc or change options while the report is built.
  QCoreApplication::processEvents();
}

void CObjectListDialog::ShowReport() {
  QString shown = m_reportText;
  // The control counts a line break as one position. With one character per break, an index into
  // this string is also a cursor position, which the bolding below depends on.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  m_report->setPlainText(shown);
  if (m_noBolding)
    return;
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  QTextCursor cursor(m_report->document());
  // Holds the index of an opening mark, or -1 between values. A mark without a partner at the end
  // bolds nothing.
  qsizetype open = -1;
  for (qsizetype i = 0; i < shown.size() && !m_noBolding; ++i) {
    if (shown.at(i) != QChar(kBold))
      continue;
    if (open < 0) {
      open = i;
      continue;
    }
    cursor.setPosition(int(open));
    // One past the closing mark, so the bold range takes in both marks.
    cursor.setPosition(int(i + 1), QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(bold);
    open = -1;
  }
}

QString CObjectListDialog::GetSelectedText() {
  QString text = m_report->textCursor().selectedText();
  // Qt returns a selection with paragraph separators in place of line breaks; they become the line
  // ends used in the rest of the report.
  text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
  text = WithoutMarks(text);
  CopyTextToClipboard(text, true);
  return text;
}

void CObjectListDialog::SelectObjectsFromText() {
  m_picked.RemoveAll();
  if (m_document == nullptr)
    return;
  CDrawObjectPtrArray highlighted;
  m_document->GetHighlightedObjects(highlighted);
  // GetSelectedText also copies to the clipboard, so picking objects replaces what was there.
  const QStringList pieces = GetSelectedText().split(QStringLiteral("Id#"));
  for (const QString& piece : pieces) {
    const qsizetype blank = piece.indexOf(u' ');
    const qsizetype colon = piece.indexOf(u':');
    // For " 42 :LINE" the blank is at 0 and the colon at 4, and the text between them trims to 42.
    // A piece without a blank before its colon holds no id and is skipped.
    if (blank < 0 || colon <= blank)
      continue;
    bool ok = false;
    const int id = piece.mid(blank + 1, colon - blank - 1).trimmed().toInt(&ok);
    if (!ok)
      continue;
    // Ids are looked up among the highlighted objects only, so one from a wider report that is not
    // highlighted adds nothing.
    for (CDrawObject* object : highlighted.Objects()) {
      if (object->GetObjectId() == id) {
        m_picked.Add(object);
        break;
      }
    }
  }
}

QString CObjectListDialog::OpenScratchFile() {
  const QString folder = ProgramTempFolder();
  if (folder.isEmpty())
    return {};
  const QString path = QDir(folder).absoluteFilePath(QStringLiteral("Scratch.txt"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
    return {};
  QString text = WithoutMarks(m_reportText);
  // The file is open in text mode, which writes the platform's own line end for each newline; a
  // carriage return left in would be doubled on Windows.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  file.write(text.toUtf8());
  file.close();
  // A document for the desktop's viewer; it is never run.
  CurrentShellLauncher().OpenUrl(QUrl::fromLocalFile(path));
  return path;
}

void CObjectListDialog::OnShowBolding() {
  Settings& c = *GetSettingValues();
  // The setting is flipped and the box is then set to match it, so the setting decides and not the
  // box.
  c.OIShowBoldColors = c.OIShowBoldColors != 0 ? 0 : 1;
  m_bolding->setChecked(c.OIShowBoldColors != 0);
  m_noBolding = c.OIShowBoldColors == 0;
  Refill(m_mode);
}

void CObjectListDialog::OnPartialData() {
  int checked = 0;
  GetButtonCheck(kPartialData, checked);
  GetSettingValues()->OIPartialData = checked != 0 ? 1 : 0;
  // A running build keeps its form; the next one takes the setting.
  if (!m_building)
    Refill(m_mode);
}

void CObjectListDialog::OnClose() {
  // Stops a running build, and clearing the pending mode keeps Refill from starting another one
  // for a closed dialog.
  m_done = true;
  m_pendingMode = 0;
  SavePlacement(kPlacementKey);
  accept();
}

void CObjectListDialog::closeEvent(QCloseEvent* event) {
  // The window's own close request is refused and sent through OnClose, so it too stops the build
  // and saves the placement.
  event->ignore();
  OnClose();
}

void CObjectListDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && m_building) {
    // Stops the build, keeping the text so far; the dialog stays open.
    m_noBolding = true;
    m_done = true;
    // Drops a mode asked for earlier, or Refill would start the next build right after this one
    // stops.
    m_pendingMode = 0;
    event->accept();
    return;
  }
  CDialogEx::keyPressEvent(event);
}

void CObjectListDialog::ShowContextMenu(const QPoint& global) {
  QMenu menu(this);
  QAction* copy = menu.addAction(QStringLiteral("Copy"));
  QAction* all = menu.addAction(QStringLiteral("Select All"));
  QAction* select = menu.addAction(QStringLiteral("Select Object(s)"));
  QAction* notepad = menu.addAction(QStringLiteral("Notepad"));
  // Returns null when the menu is dismissed, which matches none of the actions below.
  QAction* chosen = menu.exec(global);
  if (chosen == copy)
    GetSelectedText();
  else if (chosen == all)
    m_report->selectAll();
  else if (chosen == select)
    SelectObjectsFromText();
  else if (chosen == notepad)
    OpenScratchFile();
}
