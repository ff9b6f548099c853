// The text indexer's options dialog and its pick of one text line.
#include "commands/text/TextIndexerDialogs.h"

#include "commands/text/TextIndexSequence.h"
#include "platform/MessageBoxService.h"
#include "util/RegistryValues.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Runs the two dialogs of the text indexer: one turns an indexed text and its next pattern into an
// editable list of copy texts, the other picks one entry from several. TextIndexSequence does the
// numbering; the sample box holds its result, and that box, not the two text fields, is what OK
// reads. Results reach the members only in accept, so the getters mean something only after the
// dialog closed with OK. The controls are found again by their item ids, so ids set here must
// match the Item calls further down.
CTextIndexerOptionsDlg::CTextIndexerOptionsDlg(const QString& original, const QString& nextPattern,
                                               bool multiCopy, QWidget* parent)
    : CDialogEx(kTemplateId, parent), m_multiCopy(multiCopy) {
  setWindowTitle(QStringLiteral("Text Indexer Options"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  auto* originalEdit = new QLineEdit(original, this);
  SetItemId(originalEdit, kOriginalText);
  form->addRow(QStringLiteral("Original Text:"), originalEdit);
  auto* nextEdit = new QLineEdit(nextPattern, this);
  SetItemId(nextEdit, kNextPattern);
  form->addRow(QStringLiteral("Next Pattern:"), nextEdit);
  layout->addLayout(form);
  auto* reIndex = new QPushButton(QStringLiteral("Re-Index"), this);
  // Push buttons in a Qt dialog are auto-default; switching that off keeps Enter from pressing
  // Re-Index.
  reIndex->setAutoDefault(false);
  SetItemId(reIndex, kReIndex);
  layout->addWidget(reIndex);
  layout->addWidget(new QLabel(QStringLiteral("Sample"), this));
  m_sample = new QPlainTextEdit(this);
  SetItemId(m_sample, kSample);
  layout->addWidget(m_sample);
  auto* methods = new QHBoxLayout;
  auto* linear = new QRadioButton(QStringLiteral("Linear - copy"), this);
  SetItemId(linear, kLinearCopy);
  auto* multi = new QRadioButton(QStringLiteral("Multi - copy"), this);
  SetItemId(multi, kMultiCopy);
  (multiCopy ? multi : linear)->setChecked(true);
  methods->addWidget(linear);
  methods->addWidget(multi);
  layout->addLayout(methods);
  auto* dontLaunch = new QCheckBox(QStringLiteral("Don't automatically launch from TX"), this);
  SetItemId(dontLaunch, kDontLaunch);
  dontLaunch->setChecked(ReadRegKeyInt(CTextIndexerOptionsDlg::DontShowDialogKey()) != 0);
  layout->addWidget(dontLaunch);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  SetItemId(buttons->button(QDialogButtonBox::Ok), 1);
  SetItemId(buttons->button(QDialogButtonBox::Cancel), 2);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CTextIndexerOptionsDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CTextIndexerOptionsDlg::reject);
  connect(reIndex, &QPushButton::clicked, this, [this] { (void)ReIndex(); });
  QStringList list;
  // Unlike ReIndex, a pair without a sequence shows no message here and leaves the box empty. An
  // empty pattern still gives a list ("A-19" starts with "A-20"), but its field stays blank until
  // Re-Index.
  if (TextIndexSequence::BuildList(original, nextPattern, list))
    m_sample->setPlainText(list.join(u'\n'));
}

CTextIndexerOptionsDlg::~CTextIndexerOptionsDlg() = default;

// Works from the fields as they stand now and overwrites the whole sample box, hand edits
// included. An empty pattern field is first filled with the default next text, so the user sees
// what the list was built from.
bool CTextIndexerOptionsDlg::ReIndex() {
  auto* nextEdit = qobject_cast<QLineEdit*>(Item(kNextPattern));
  const QString original = qobject_cast<QLineEdit*>(Item(kOriginalText))->text();
  if (nextEdit->text().isEmpty())
    nextEdit->setText(TextIndexSequence::DefaultNextText(original));
  QStringList list;
  if (!TextIndexSequence::BuildList(original, nextEdit->text(), list)) {
    tv::MessageBox(TextIndexSequence::NoSequenceMessage());
    return false;
  }
  m_sample->setPlainText(list.join(u'\n'));
  return true;
}

// Takes the list from the sample box, so hand-edited lines count. Blanks at line ends go, and so
// do empty lines at the end, but an empty line between two texts stays, so that later copies keep
// their places: "A-20 ", "", "A-21", "" gives "A-20", "", "A-21".
void CTextIndexerOptionsDlg::accept() {
  QStringList list;
  for (QString line : m_sample->toPlainText().split(u'\n')) {
    while (!line.isEmpty() && line.back().isSpace())
      line.chop(1);
    list.append(line);
  }
  // An empty box is no list: the copies would carry nothing.
  while (!list.isEmpty() && list.back().isEmpty())
    list.removeLast();
  if (list.isEmpty()) {
    tv::MessageBox(TextIndexSequence::NoSequenceMessage());
    // The dialog stays open, with the members and the registry untouched.
    return;
  }
  // The user can type more lines than BuildList makes; those past the limit are dropped.
  m_list = list.mid(0, TextIndexSequence::kMaxEntries);
  m_multiCopy = qobject_cast<QRadioButton*>(Item(kMultiCopy))->isChecked();
  WriteRegKeyInt(CTextIndexerOptionsDlg::DontShowDialogKey(),
                 qobject_cast<QCheckBox*>(Item(kDontLaunch))->isChecked() ? 1 : 0);
  CDialogEx::accept();
}

CMultipleTextListDlg::CMultipleTextListDlg(const QStringList& texts, QWidget* parent)
    : CDialogEx(kTemplateId, parent) {
  setWindowTitle(QStringLiteral("Multiple Text Found"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Please select one text line to index:"), this));
  m_list = new QListWidget(this);
  SetItemId(m_list, kList);
  m_list->addItems(texts);
  // With the first row current, OK without a click picks the first text.
  m_list->setCurrentRow(0);
  layout->addWidget(m_list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CMultipleTextListDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CMultipleTextListDlg::reject);
  connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
}

CMultipleTextListDlg::~CMultipleTextListDlg() = default;

void CMultipleTextListDlg::accept() {
  // currentRow is -1 when no row is current; 0 is stored then. Cancel also leaves 0, so only the
  // dialog's result tells the two apart.
  m_chosen = std::max(0, m_list->currentRow());
  CDialogEx::accept();
}
