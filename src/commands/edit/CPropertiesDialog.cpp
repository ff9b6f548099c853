// The current-properties dialog: fields, pickers, timers and OK.
#include "commands/edit/CPropertiesDialog.h"

#include "config/Palette.h"
#include "config/Settings.h"
#include "controls/CColourPicker.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectContext.h"
#include "settings/tree/BrowseListDialogs.h"
#include "controls/LinePickerDialogs.h"
#include "util/CommandIds.h"
#include "util/NumberText.h"
#include "util/ui/UserMessages.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Edits colour, layer, line width and linetype as four number fields, where an empty field stands
// for -1, no value. OnInitDialog fills the fields from the members, and the pickers write their
// choice back into the fields. A repeating timer carries a typed colour over to the colour picker,
// with m_shownNumber recording what both already show. OK checks all the fields through
// RefuseFields before accept stores any of them in the members.
constexpr int kPickerPeriod = 250;
constexpr int kOpenDelay = 100;
constexpr int kLastColour = 255;

// The number in the field; -1 when it is empty, and false when it holds no number.
bool FieldNumber(const QLineEdit* edit, int& value) {
  const QString text = edit->text().trimmed();
  // Set before the empty test, so an empty field gives -1 and true. A typed "-1" gives the same
  // pair, so callers that must tell them apart look at the text as well.
  value = -1;
  if (text.isEmpty())
    return true;
  bool ok = false;
  value = ParseCInteger(text, &ok);
  return ok;
}

}  // namespace

bool IsLinetypeNumber(int number) {
  // Without a linetype list every number is taken, as the linetype command takes it.
  const CLinetypeMgr& linetypes = GetDrawObjectContext().GetLinetypeMgr();
  // A negative number is refused even when the linetype list is empty.
  return number >= 0 && (linetypes.GetCount() == 0 || linetypes.IsValidIndex(number));
}

// focusId is the id of the command that opened the dialog; OnInitDialog uses it to choose the
// field to focus and whether a picker opens by itself.
CPropertiesDialog::CPropertiesDialog(QWidget* parent, int focusId) : CDialogEx(kTemplate, parent), m_focusId(focusId) {
  setWindowTitle(QStringLiteral("Drawing Properties"));
  EnableContextHelp(static_cast<int>(CommandIds::kPP));
  auto* outer = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  outer->addLayout(grid);
  const auto label = [this](const QString& text) {
    auto* item = new QLabel(text, this);
    item->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
  };
  const auto edit = [this](int id) {
    auto* field = new QLineEdit(this);
    field->setMaximumWidth(70);
    SetItemId(field, id);
    return field;
  };
  const auto dots = [this](int id) {
    auto* button = new QPushButton(QStringLiteral("..."), this);
    // Buttons in a QDialog are auto-default unless told otherwise, and a focused one would then
    // take Enter from OK.
    button->setAutoDefault(false);
    button->setMaximumWidth(30);
    SetItemId(button, id);
    return button;
  };
  grid->addWidget(label(QStringLiteral("Change line Color:")), 0, 0);
  grid->addWidget(edit(kColourEdit), 0, 1);
  m_picker = new CColourPicker(this);
  m_picker->setAutoDefault(false);
  SetItemId(m_picker, kPicker);
  grid->addWidget(m_picker, 0, 2);
  grid->addWidget(label(QStringLiteral("Change Layer:")), 1, 0);
  grid->addWidget(edit(kLayerEdit), 1, 1);
  QPushButton* layerBrowse = dots(kLayerBrowse);
  // As in the original, the layer browse button is not shown.
  layerBrowse->hide();
  grid->addWidget(label(QStringLiteral("Change line Width:")), 2, 0);
  grid->addWidget(edit(kWidthEdit), 2, 1);
  grid->addWidget(dots(kWidthPick), 2, 2);
  grid->addWidget(label(QStringLiteral("Change line Type:")), 3, 0);
  grid->addWidget(edit(kLinetypeEdit), 3, 1);
  grid->addWidget(dots(kLinetypePick), 3, 2);
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  outer->addWidget(line);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  SetItemId(ok, 1);
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setAutoDefault(false);
  SetItemId(cancel, 2);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  outer->addLayout(buttons);

  connect(ok, &QPushButton::clicked, this, [this] { accept(); });
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(layerBrowse, &QPushButton::clicked, this, [this] { BrowseLayer(); });
  // The buttons are found again by the ids that dots gave them, so they must exist before this
  // point; the cast holds because dots makes only QPushButtons.
  connect(static_cast<QPushButton*>(Item(kWidthPick)), &QPushButton::clicked, this, [this] { BrowseWidth(); });
  connect(static_cast<QPushButton*>(Item(kLinetypePick)), &QPushButton::clicked, this,
          [this] { BrowseLinetype(); });
  connect(m_picker, &CColourPicker::SelectionConfirmed, this, [this](int number) {
    if (number >= 0 && number <= kLastColour) {
      Edit(kColourEdit)->setText(QString::number(number));
      // Recorded along with the text, so the next tick of the picker timer sees no change and does
      // not set the picker again.
      m_shownNumber = number;
    }
  });
  for (int i = 0; i < int(m_timers.size()); ++i) {
    m_timers[size_t(i)].setSingleShot(true);
    // Timer ids count from 1 and the array from 0: index 0 reports as timer 1.
    connect(&m_timers[size_t(i)], &QTimer::timeout, this, [this, i] { OnDialogTimer(i + 1); });
  }
}

CPropertiesDialog::~CPropertiesDialog() {
  StopDialogTimer(kPickerTimer);
}

// Gives null for an id that is not a line edit. The callers use the result unchecked, so they must
// pass the id of a field made in the constructor.
QLineEdit* CPropertiesDialog::Edit(int id) const {
  return qobject_cast<QLineEdit*>(Item(id));
}

// The reverse of FieldNumber: a negative value is shown as an empty field.
void CPropertiesDialog::SetIntOrEmpty(QLineEdit* edit, int value) {
  edit->setText(value < 0 ? QString() : QString::number(value));
}

void CPropertiesDialog::OnInitDialog() {
  CDialogEx::OnInitDialog();
  const int number = m_colour == kNoColour ? -1 : RGBToColorIndex(m_colour);
  m_picker->SetupIndexPicker(number < 0 ? CColourPicker::kNoColour : number);
  if (number >= 0)
    SetIntOrEmpty(Edit(kColourEdit), number);
  // Holds the number the picker was just set up with, so the first tick has nothing to do unless
  // the field changes.
  m_shownNumber = number;
  SetIntOrEmpty(Edit(kLayerEdit), m_layer);
  SetIntOrEmpty(Edit(kWidthEdit), m_width);
  SetIntOrEmpty(Edit(kLinetypeEdit), m_linetype);
  switch (m_focusId) {
    case CommandIds::kYC:
      FocusItemSelectAll(kLayerEdit);
      break;
    case CommandIds::kLW:
      FocusItemSelectAll(kWidthEdit);
      break;
    case CommandIds::kLT:
      FocusItemSelectAll(kLinetypeEdit);
      // The linetype picker runs its own exec loop, which would hold up the initialisation if
      // opened here; the timer opens it after this method has returned.
      StartDialogTimer(kLinetypeTimer, kOpenDelay);
      break;
    default:
      FocusItemSelectAll(kColourEdit);
      // Any other command id also lands on the colour field, but only this one opens the colour
      // popup.
      if (m_focusId == int(CommandIds::kLC))
        StartDialogTimer(kPopupTimer, kOpenDelay);
      break;
  }
  StartDialogTimer(kPickerTimer, kPickerPeriod);
}

void CPropertiesDialog::StartDialogTimer(int id, int milliseconds) {
  // The id is not checked here or in StopDialogTimer, so it must lie between 1 and the number of
  // timers; IsDialogTimerActive accepts any id.
  QTimer& timer = m_timers[size_t(id - 1)];
  // Only the picker timer repeats; the others fire once per start.
  timer.setSingleShot(id != kPickerTimer);
  timer.start(milliseconds);
}

void CPropertiesDialog::StopDialogTimer(int id) {
  m_timers[size_t(id - 1)].stop();
}

bool CPropertiesDialog::IsDialogTimerActive(int id) const {
  return id >= 1 && id <= int(m_timers.size()) && m_timers[size_t(id - 1)].isActive();
}

void CPropertiesDialog::OnDialogTimer(int id) {
  switch (id) {
    case kPickerTimer: {
      QLineEdit* colour = Edit(kColourEdit);
      int number = -1;
      // A field that still has the focus is left alone, so typing 123 does not send 1 and 12 to
      // the picker on the way. Text that is empty, not a number or above 255 leaves the picker as
      // it was.
      if (!colour->hasFocus() && FieldNumber(colour, number) && number >= 0 && number <= kLastColour &&
          number != m_shownNumber) {
        m_picker->SetColourIndex(number);
        m_shownNumber = number;
      }
      break;
    }
    case kPopupTimer:
      StopDialogTimer(kPopupTimer);
      // Started before the popup opens, so that the focus afterwards returns to the colour field
      // with its text selected.
      StartDialogTimer(kFocusTimer, kOpenDelay);
      m_picker->OpenPopupBelow();
      break;
    case kFocusTimer:
      StopDialogTimer(kFocusTimer);
      FocusItemSelectAll(kColourEdit);
      break;
    case kLinetypeTimer:
      StopDialogTimer(kLinetypeTimer);
      BrowseLinetype();
      break;
    default:
      break;
  }
}

void CPropertiesDialog::BrowseLinetype() {
  CLineTypesDialog picker(this);
  int current = -1;
  FieldNumber(Edit(kLinetypeEdit), current);
  // An empty field is -1, which the picker cannot start from, so it starts at 0; the width and
  // layer pickers do the same. Cancelling the picker leaves the field as it was.
  picker.m_lineType = current < 0 ? 0 : current;
  if (picker.exec() == QDialog::Accepted) {
    m_linetype = picker.m_lineType;
    SetIntOrEmpty(Edit(kLinetypeEdit), m_linetype);
  }
}

void CPropertiesDialog::BrowseWidth() {
  CLineWidthDialog picker(this);
  int current = -1;
  FieldNumber(Edit(kWidthEdit), current);
  picker.m_width = current < 0 ? 0 : current;
  if (picker.exec() == QDialog::Accepted) {
    m_width = picker.m_width;
    SetIntOrEmpty(Edit(kWidthEdit), m_width);
  }
}

void CPropertiesDialog::BrowseLayer() {
  CLayerBrowseDlg browse(this);
  int current = -1;
  FieldNumber(Edit(kLayerEdit), current);
  browse.m_chosenIndex = current < 0 ? 0 : current;
  if (browse.exec() == QDialog::Accepted) {
    m_layer = browse.m_chosenIndex;
    SetIntOrEmpty(Edit(kLayerEdit), m_layer);
  }
}

// Checks colour, layer, width and linetype in that order and returns the message for the first
// that does not fit; an empty string means all four are accepted.
QString CPropertiesDialog::RefuseFields() const {
  int number = -1;
  // An empty field passes as no colour, while "-1", "256" and "red" are refused. The text is
  // tested too because "-1" reads as the same number as an empty field.
  if (!FieldNumber(Edit(kColourEdit), number) || number > kLastColour || (number < 0 && !Edit(kColourEdit)->text().trimmed().isEmpty()))
    return QStringLiteral("\"%1\" is not a colour number from 0 to 255.").arg(Edit(kColourEdit)->text());
  if (!FieldNumber(Edit(kLayerEdit), number) || (!Edit(kLayerEdit)->text().trimmed().isEmpty() && !CLayerTable::IsValidLayer(number)))
    return QStringLiteral("\"%1\" is not a layer number from 0 to %2.")
        .arg(Edit(kLayerEdit)->text())
        .arg(GetLayerLimit() - 1);
  // No upper bound is set for a width; only negative numbers and text that is no number are
  // refused.
  if (!FieldNumber(Edit(kWidthEdit), number) || (!Edit(kWidthEdit)->text().trimmed().isEmpty() && number < 0))
    return QStringLiteral("\"%1\" is not a line width.").arg(Edit(kWidthEdit)->text());
  if (!FieldNumber(Edit(kLinetypeEdit), number) ||
      (!Edit(kLinetypeEdit)->text().trimmed().isEmpty() && !IsLinetypeNumber(number)))
    return QStringLiteral("\"%1\" is not a linetype number.").arg(Edit(kLinetypeEdit)->text());
  return {};
}

void CPropertiesDialog::accept() {
  const QString refusal = RefuseFields();
  if (!refusal.isEmpty()) {
    // The dialog stays open and nothing is taken.
    ShowMessage(refusal);
    return;
  }
  int layer = -1;
  FieldNumber(Edit(kLayerEdit), layer);
  // The layer comes first because it can still be turned down here. The dialog then stays open
  // with width, linetype and colour not yet stored.
  if (layer >= 0 && !AssignUnlockedLayer(&m_layer, layer))
    return;
  // RefuseFields has already accepted these texts, so the results need no check; an empty field
  // stores -1.
  FieldNumber(Edit(kWidthEdit), m_width);
  FieldNumber(Edit(kLinetypeEdit), m_linetype);
  int number = -1;
  FieldNumber(Edit(kColourEdit), number);
  m_colour = number < 0 ? kNoColour : ColorIndexToRGB(number);
  if (number >= 0)
    m_picker->SetColourIndex(number);
  // Stopped before closing, so no further tick touches the picker of a dialog that has been
  // accepted.
  StopDialogTimer(kPickerTimer);
  CDialogEx::accept();
}
