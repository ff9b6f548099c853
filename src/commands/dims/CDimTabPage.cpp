// The shared part of the dimension settings pages: bound edits, three-state
// boxes, radio groups, the caption and the preview frame.
#include "commands/dims/CDimTabPage.h"

#include "commands/dims/CDimSettingsTabCtrlEx.h"
#include "controls/SnapDialogSupport.h"
#include "config/Settings.h"
#include "config/LengthUnits.h"
#include "controls/CEditEx.h"
#include "controls/CPreview.h"
#include "geometry/GeomConstants.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// A length as typed; the distance parser answers 0 for what it cannot read,
// so a zero counts only when it is typed as a number.
bool ReadPageLength(const QString& text, double& inches) {
  // Blank text is refused rather than read as zero, and on any refusal inches keeps its former
  // value.
  if (text.trimmed().isEmpty())
    return false;
  const double value = ParseDistance(text.trimmed());
  double number = 0.0;
  // Both "0" and "abc" come back from the parser as 0. The number reader accepts the first, so it
  // is stored as zero, and rejects the second, so it is refused.
  if (!std::isfinite(value) || (value == 0.0 && !(SnapDialogs::ReadNumber(text, number) && number == 0.0)))
    return false;
  inches = value;
  return true;
}

// A length in the display format, with more places where the configured
// ones would show another value (a size of 0.5 shown as "0").
QString LengthText(double inches) {
  // The configured format is tried first and kept if it reads back as the same length.
  QString text = DistanceToText(inches, false);
  for (int places = 1; places <= 8; ++places) {
    // The tolerance is 1e-9 inches up to a length of 1 and grows in proportion above that. For 0.5
    // shown as "0" the difference is 0.5, so one decimal place is tried next, and "0.5" then ends
    // the loop. After eight places the last text is used as it is.
    if (std::fabs(ParseDistance(text) - inches) <= 1e-9 * std::max(1.0, std::fabs(inches)))
      break;
    text = DistanceToTextPrec(inches, places, false);
  }
  return text;
}

}  // namespace

// Change mode is copied once here, so a later switch in the tab control would not reach a page
// that already exists.
CDimTabPage::CDimTabPage(int templateId, CDimSettingsTabCtrlEx& tabs)
    : CDialogEx(templateId, &tabs), m_tabs(tabs), m_changeMode(tabs.IsChangeMode()) {
  // A child page inside the tab control, not a window of its own.
  setWindowFlags(Qt::Widget);
}

QLineEdit* CDimTabPage::AddBoundEdit(QGridLayout& grid, int row, int column, int id, const QString& label,
                                     Bound kind, RealField real, IntField integer) {
  auto* edit = new CEditEx(this);
  SetItemId(edit, id);
  edit->setMinimumWidth(60);
  // Has to come before the binding is stored below: that step moves the field getter away, and an
  // empty getter would leave the wheel unbound.
  BindWheel(*edit, id, kind, real);
  if (!label.isEmpty()) {
    auto* caption = new QLabel(label, this);
    caption->setBuddy(edit);
    grid.addWidget(caption, row, column);
  }
  // The edit stays in the second column even without a label, so edits in one grid line up.
  grid.addWidget(edit, row, column + 1);
  QString name = label;
  // The label is reused in refusal messages, so the mnemonic mark and the colon are dropped:
  // "&Size:" becomes "Size".
  name.remove(QLatin1Char('&'));
  name.remove(QLatin1Char(':'));
  m_bindings.push_back(Binding{id, name.trimmed(), kind, std::move(real), std::move(integer)});
  return edit;
}

void CDimTabPage::BindWheel(CEditEx& edit, int id, Bound kind, const RealField& real) {
  // The wheel steps the page's own copy; the edit then tells the page, which
  // shows the values again and redraws the preview.
  if (real) {
    // The edit keeps a pointer into m_record. Loading other settings must therefore assign to
    // m_record in place, and a getter whose target can change needs a new bind, as BindWheelInts
    // does for the integer fields.
    double* field = real(m_record);
    switch (kind) {
      case Bound::Length:
      case Bound::ToleranceLength:
        if (id == kWheelAltLength)
          edit.BindDistanceAlt(field, 0.0);
        else
          edit.BindDistance(field, 0.0);
        break;
      case Bound::Angle:
        edit.BindAngle(field, 1.0);
        break;
      case Bound::SignedAngle:
        edit.BindAngleClamped(field, 1.0);
        break;
      case Bound::Percent:
        // The field holds a fraction, so a step of 0.01 moves the shown percentage by 1.
        edit.BindDouble(field, 0.01);
        break;
      case Bound::NonZeroNumber:
      case Bound::Number:
        edit.BindDouble(field, id == kWheelSmallStep ? 0.05 : 1.0);
        break;
      default:
        break;
    }
  }
  edit.SetNotifyHandler([this, id](int code, int /*value*/) {
    if (code == EditNotify::kWheel)
      OnWheelStepped(id);
    return 0;
  });
}

void CDimTabPage::OnWheelStepped(int /*id*/) {
  // Must precede the redraw. The wheel has already changed m_record, and ReadBoundValues would
  // take the old text for typed input and write the old value back.
  ShowBoundValues();
  UpdatePreview(DefaultSample());
}

// Integer getters are resolved anew on each call, because the field they point to can change with
// the current part. The real fields are bound just once, when their edit is created.
void CDimTabPage::BindWheelInts() {
  for (const Binding& binding : m_bindings) {
    if (binding.kind != Bound::Colour && binding.kind != Bound::Width)
      continue;
    auto* edit = qobject_cast<CEditEx*>(Item(binding.id));
    if (!edit || !binding.integer)
      continue;
    // A mixed value binds nothing; the field of another part must not stay bound.
    edit->Unbind();
    // The wheel range has to match the limits in ReadBinding, 0 to 255 for a colour and 0 to 15
    // for a width, or the wheel could produce a value that typing refuses.
    edit->BindInt(binding.integer(m_record), 1, 0, binding.kind == Bound::Colour ? 255 : 15);
  }
}

void CDimTabPage::ReadTypedValues() {
  ReadBoundValues();
}

QCheckBox* CDimTabPage::AddCheck(QGridLayout& grid, int row, int column, int id, const QString& text) {
  auto* box = new QCheckBox(text, this);
  SetItemId(box, id);
  grid.addWidget(box, row, column, 1, 2);
  return box;
}

// With a label the combo takes the second of two columns; without one it spans both.
QComboBox* CDimTabPage::AddCombo(QGridLayout& grid, int row, int column, int id, const QString& label,
                                 const QStringList& items) {
  auto* combo = new QComboBox(this);
  SetItemId(combo, id);
  combo->addItems(items);
  if (!label.isEmpty()) {
    auto* caption = new QLabel(label, this);
    caption->setBuddy(combo);
    grid.addWidget(caption, row, column);
    grid.addWidget(combo, row, column + 1);
  } else {
    grid.addWidget(combo, row, column, 1, 2);
  }
  return combo;
}

// Each call creates its own button group, so two sets of radios on a page do not clear each other.
// The ids decide how many buttons there are; a missing text gives a button with an empty caption.
QButtonGroup* CDimTabPage::AddRadios(QGridLayout& grid, int row, int column, const std::vector<int>& ids,
                                     const QStringList& texts, bool vertical) {
  auto* group = new QButtonGroup(this);
  auto* holder = new QWidget(this);
  QBoxLayout* box = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(holder))
                             : static_cast<QBoxLayout*>(new QHBoxLayout(holder));
  box->setContentsMargins(0, 0, 0, 0);
  for (size_t i = 0; i < ids.size(); ++i) {
    auto* button = new QRadioButton(texts.value(qsizetype(i)), holder);
    SetItemId(button, ids[i]);
    group->addButton(button);
    box->addWidget(button);
  }
  grid.addWidget(holder, row, column, 1, 2);
  return group;
}

// The caption spans the columns the grid has at the time of the call, so columns added later are
// not covered.
void CDimTabPage::AddCaption(QGridLayout& grid, int row, const QString& text, int id) {
  auto* caption = new QLabel(text, this);
  SetItemId(caption, id);
  QFont font = caption->font();
  font.setPointSizeF(font.pointSizeF() + 2);
  font.setWeight(QFont::DemiBold);
  caption->setFont(font);
  grid.addWidget(caption, row, 0, 1, grid.columnCount() > 0 ? grid.columnCount() : 4);
}

void CDimTabPage::AddPreviewFrame(QGridLayout& grid, int row, int column, int rowSpan) {
  m_preview = new CPreviewWindow(this);
  SetItemId(m_preview, kPreviewFrame);
  m_preview->setFixedSize(304, 166);
  // Lets eventFilter see mouse presses on the frame, which redraw the sample.
  m_preview->installEventFilter(this);
  grid.addWidget(m_preview, row, column, rowSpan, 2, Qt::AlignTop);
}

// Reaches nested layouts too, including the radio holders, whose zero margins it replaces. It
// affects just the layouts that exist already, so it belongs after the page is built.
void CDimTabPage::CompactLayouts() {
  for (QLayout* layout : findChildren<QLayout*>()) {
    layout->setSpacing(3);
    layout->setContentsMargins(4, 2, 4, 2);
  }
}

void CDimTabPage::ShowText(int id, const QString& text) {
  if (auto* edit = qobject_cast<QPlainTextEdit*>(Item(id))) {
    QString shown = text;
    // The record separates lines with a carriage return and the edit with a line feed; ReadText
    // turns them back.
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    edit->setPlainText(shown);
  }
}

QString CDimTabPage::ReadText(int id) const {
  const auto* edit = qobject_cast<QPlainTextEdit*>(Item(id));
  if (!edit)
    return {};
  QString text = edit->toPlainText();
  // Pairs go first, or "A\r\nB" would end up with two carriage returns and gain an empty line.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
  text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
  return text;
}

void CDimTabPage::ShowFlag(int id, int value) {
  auto* box = qobject_cast<QCheckBox*>(Item(id));
  if (!box)
    return;
  // The third state is offered only while the value is mixed. For a plain 0 or 1 a click just
  // toggles, so the user cannot turn a definite value into a mixed one.
  box->setTristate(value == -1);
  box->setCheckState(value == -1 ? Qt::PartiallyChecked : (value != 0 ? Qt::Checked : Qt::Unchecked));
}

// The old value is needed to tell apart states the box shows alike: a checked box gives 2 for an
// old 2, but 1 for an old 0 or -1. If the box does not exist, the old value is returned.
int CDimTabPage::ReadFlag(int id, int old) const {
  const auto* box = qobject_cast<QCheckBox*>(Item(id));
  if (!box)
    return old;
  switch (box->checkState()) {
    case Qt::PartiallyChecked:
      return -1;
    case Qt::Checked:
      // A set box keeps a stored value other than 1 (the third state 2).
      return old > 0 ? old : 1;
    default:
      return 0;
  }
}

// The two lists run in parallel, the button ids[i] standing for values[i], so values needs at
// least as many entries as ids. Ids without a radio button are skipped.
void CDimTabPage::ShowRadio(const std::vector<int>& ids, const std::vector<int>& values, int value) {
  QButtonGroup* group = nullptr;
  for (int id : ids) {
    if (auto* button = qobject_cast<QRadioButton*>(Item(id)); button && button->group())
      group = button->group();
  }
  // An exclusive group keeps one button checked: a mixed value shows none.
  if (group)
    group->setExclusive(false);
  for (size_t i = 0; i < ids.size(); ++i) {
    if (auto* button = qobject_cast<QRadioButton*>(Item(ids[i])))
      button->setChecked(values[i] == value);
  }
  if (group)
    group->setExclusive(true);
}

int CDimTabPage::ReadRadio(const std::vector<int>& ids, const std::vector<int>& values, int old) const {
  for (size_t i = 0; i < ids.size(); ++i) {
    if (auto* button = qobject_cast<QRadioButton*>(Item(ids[i])); button && button->isChecked())
      return values[i];
  }
  // With no button checked, as after showing a mixed value, the old value survives the reading.
  return old;
}

QComboBox* CDimTabPage::Combo(int id) const {
  return qobject_cast<QComboBox*>(Item(id));
}

// Besides filling the edits, this text is what ReadBoundValues compares with to find out whether
// the user typed something. It has to give the same text for the same record, and a change of
// format affects both uses.
QString CDimTabPage::TextOf(const Binding& binding) const {
  // The getters take a writable record because the wheel needs a writable field; here the field is
  // only read.
  DimSettings& record = const_cast<DimSettings&>(m_record);
  if (binding.kind == Bound::Colour || binding.kind == Bound::Width) {
    const int value = *binding.integer(record);
    // The marker -99999 stands for a mixed integer and shows as blank, like kUnset for the real
    // fields.
    return value == -99999 ? QString() : QString::number(value);
  }
  const double value = *binding.real(record);
  if (value == kUnset)
    return {};  // a mixed value of the selection: blank until typed
  switch (binding.kind) {
    case Bound::Length:
      return LengthText(value);
    case Bound::ToleranceLength: {
      // A negative count of places falls back to 2 and one above 16 to 6. The count is part of the
      // comparison in ReadBoundValues, so tolerance edits need showing again when it changes, or
      // their old text counts as typed.
      const int places = m_record.TextTolDecimalValue;
      return DistanceToTextPrec(value, places < 0 ? 2 : (places > 16 ? 6 : places), false);
    }
    case Bound::Angle: {
      // Shown within 0 to 360 degrees.
      double degrees = std::fmod(value * kDegPerRad, 360.0);
      // The remainder keeps the sign of the value: -30 degrees stays -30 and becomes 330 here,
      // while 450 has already become 90. Only the text is wrapped, not the stored angle.
      if (degrees < 0.0)
        degrees += 360.0;
      return SnapDialogs::NumberText(degrees);
    }
    case Bound::SignedAngle:
      return SnapDialogs::NumberText(value * kDegPerRad);
    case Bound::Percent:
      return SnapDialogs::NumberText(value * 100.0);
    default:
      return SnapDialogs::NumberText(value);
  }
}

// Converts typed text back to the stored unit. The record is written as the last step, so a
// refused text leaves the field as it was.
bool CDimTabPage::ReadBinding(const Binding& binding, const QString& text) {
  if (binding.kind == Bound::Text)
    return true;
  if (binding.kind == Bound::Colour || binding.kind == Bound::Width) {
    double number = 0.0;
    const int limit = binding.kind == Bound::Colour ? 255 : 15;
    // Fractions are refused, not rounded: 7 is accepted, 7.5 is not, and 256 fails for a colour
    // just as 16 does for a width.
    if (!SnapDialogs::ReadNumber(text, number) || number != std::trunc(number) || number < 0 || number > limit)
      return false;
    *binding.integer(m_record) = static_cast<int>(number);
    return true;
  }
  double value = 0.0;
  if (binding.kind == Bound::Length || binding.kind == Bound::ToleranceLength) {
    if (!ReadPageLength(text, value))
      return false;
  } else if (!SnapDialogs::ReadNumber(text, value)) {
    return false;
  }
  switch (binding.kind) {
    case Bound::Angle:
    case Bound::SignedAngle:
      // Angles are typed in degrees and stored in radians. They are not wrapped, so a typed 450 is
      // stored as such and an Angle field then shows 90.
      value /= kDegPerRad;
      break;
    case Bound::Percent:
      value /= 100.0;
      break;
    case Bound::NonZeroNumber:
      if (value == 0.0)
        return false;
      break;
    default:
      break;
  }
  *binding.real(m_record) = value;
  return true;
}

// Rewrites the bound edits from m_record, so typed text that has not been read yet is lost. Call
// ReadBoundValues first where it has to survive.
void CDimTabPage::ShowBoundValues() {
  BindWheelInts();
  for (const Binding& binding : m_bindings) {
    if (binding.kind != Bound::Text)
      SetItemText(binding.id, TextOf(binding));
  }
}

void CDimTabPage::ShowBoundValue(int id) {
  BindWheelInts();
  for (const Binding& binding : m_bindings) {
    if (binding.id == id && binding.kind != Bound::Text)
      SetItemText(binding.id, TextOf(binding));
  }
}

void CDimTabPage::ReadBoundValues() {
  // The list describes one pass only; a caller that wants to report refusals must use it before
  // the next read.
  m_refusals.clear();
  for (const Binding& binding : m_bindings) {
    // Disabled edits are not read, so their fields keep the stored values whatever text they show.
    if (binding.kind == Bound::Text || !Item(binding.id) || !Item(binding.id)->isEnabled())
      continue;
    const QString text = GetItemText(binding.id);
    // What the record's value shows as counts as untouched (it may be
    // rounded); comparing with the record itself, not with the text last
    // shown, lets the controls be read over another record (MergeInto).
    if (text == TextOf(binding))
      continue;
    if (!ReadBinding(binding, text))
      m_refusals.append(QStringLiteral("%1: \"%2\"").arg(binding.label, text));
  }
  // Typing can replace a mixed colour or width with a real number, and binding again lets the
  // wheel step it from there.
  BindWheelInts();
}

void CDimTabPage::UpdatePreview(int kind) {
  // The settings are handed over even on a page without a preview frame, so other users of the tab
  // control's settings see the current input.
  m_tabs.SetSettings(ReadControls());
  if (m_preview)
    m_tabs.DrawPreview(*m_preview, kind);
}

void CDimTabPage::OnTimer(int id) {
  if (id == kPreviewTimer) {
    // Stopping the timer first makes it fire once per start, so the preview is not redrawn over
    // and over.
    StopTimer(id);
    UpdatePreview(DefaultSample());
    return;
  }
  CDialogEx::OnTimer(id);
}

void CDimTabPage::keyPressEvent(QKeyEvent* event) {
  // Enter and Esc belong to the dialog; Enter first normalises what was typed.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Reading and showing again brings the text into the display format. Text that was refused is
    // replaced by the stored value.
    ReadBoundValues();
    ShowBoundValues();
  }
  // An ignored key event travels on to the parent widget, which is how the dialog gets Enter and
  // Esc.
  event->ignore();
}

bool CDimTabPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_preview && event->type() == QEvent::MouseButtonPress)
    UpdatePreview(DefaultSample());
  // The click is passed on to the base after the redraw instead of being consumed here.
  return CDialogEx::eventFilter(watched, event);
}
