/*
 * Asks the user what to do when new survey points clash with existing ones, either for a single
 * point or for a whole batch. ResolveDuplicatePoint handles the single case: it words the warning,
 * shows it, and opens the renumber dialog when that answer calls for it. The batch dialog instead
 * shows a proposed answer and reads the edited one back. In all three dialogs Ask goes through the
 * message box service and passes exec as a callback, so the service decides whether a window
 * really opens.
 */
#include "survey/ui/DuplicatePointDialogs.h"

#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "geometry/CFPoint.h"
#include "platform/MessageBoxService.h"
#include "survey/DuplicatePoints.h"
#include "survey/PointNumbers.h"
#include "util/UserFeedback.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QRadioButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

CDuplicatePointWarning::CDuplicatePointWarning(QWidget* parent) : CDialogEx(kTemplate, parent) {
  setWindowTitle(QStringLiteral("Duplicate Point Warning"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(this);
  auto* groupLayout = new QVBoxLayout(group);
  auto* text = new QPlainTextEdit(group);
  text->setReadOnly(true);
  SetItemId(text, kMessage);
  groupLayout->addWidget(text);
  layout->addWidget(group);
  for (size_t i = 0; i < kButtons.size(); ++i) {
    auto* button = new QPushButton(this);
    SetItemId(button, kButtons[i]);
    button->setDefault(i == 0);
    // Buttons close the dialog with their position plus one, which is the number Ask returns. The
    // lambda captures a fresh constant per pass, not the loop counter.
    const int answer = int(i) + 1;
    connect(button, &QPushButton::clicked, this, [this, answer] { done(answer); });
    layout->addWidget(button);
  }
}

int CDuplicatePointWarning::Ask(const QString& message, const std::array<QString, 4>& captions) {
  if (auto* text = qobject_cast<QPlainTextEdit*>(Item(kMessage)))
    text->setPlainText(QString(message).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  QStringList shown;
  int first = 0;
  // Numbers follow a button's position, not its place among the visible ones. If the third caption
  // is empty, three buttons are shown and the last of them still answers 4.
  for (size_t i = 0; i < kButtons.size(); ++i) {
    if (first == 0 && !captions[i].isEmpty())
      first = int(i) + 1;
    SetItemText(kButtons[i], captions[i]);
    ShowItemIf(kButtons[i], !captions[i].isEmpty());
    if (!captions[i].isEmpty())
      shown << captions[i];
  }
  // A scripted run answers with the button's number (1 to 4); Enter takes the first shown.
  const tv::CustomMessageBox box{message, windowTitle(), MB_ICONWARNING, shown, first};
  const int answer = tv::CurrentMessageBoxService().ShowCustom(box, [this] { return exec(); });
  // Any result outside 1 to 4, such as one from closing the window without a button, becomes
  // kDuplicateClosed.
  return answer >= 1 && answer <= 4 ? answer : kDuplicateClosed;
}

CReNumberPointDialog::CReNumberPointDialog(QWidget* parent) : CDialogEx(kTemplate, parent) {
  setWindowTitle(QStringLiteral("Re-Number Point"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Enter new Pt Number:"), this));
  m_edit = new QLineEdit(QStringLiteral("1"), this);
  SetItemId(m_edit, kNumberEdit);
  layout->addWidget(m_edit);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // OK closes the dialog only if TryAccept agrees, so a taken number keeps it open for another
  // try.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    if (TryAccept())
      done(IDOK);
  });
  connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(IDCANCEL); });
  layout->addWidget(buttons);
}

QString CReNumberPointDialog::GetNumber() const {
  return m_edit->text().trimmed();
}

// The number is remembered as well as shown, because TryAccept puts it back after a refused entry.
void CReNumberPointDialog::SetNumber(const QString& number) {
  m_edit->setText(number);
  m_opening = number;
}

// Without a check function every entry is accepted here. An empty entry is not refused at this
// point either; Ask reports it as false.
bool CReNumberPointDialog::TryAccept() {
  if (m_taken && m_taken(GetNumber())) {
    ShowMessage(QStringLiteral("Number exists - try again."));
    m_edit->setText(m_opening);
    m_edit->selectAll();
    return false;
  }
  return true;
}

bool CReNumberPointDialog::Ask(QString& number, const PointNumberTakenFn& taken) {
  SetNumberTaken(taken);
  SetNumber(number);
  m_edit->selectAll();
  // A scripted run answers for the whole dialog, the check included.
  const tv::CustomMessageBox box{
      number, windowTitle(), MB_OK, {QStringLiteral("OK"), QStringLiteral("Cancel")}, IDOK};
  // On Cancel the caller's number is left as it was. After OK it is overwritten first and then
  // tested, so a false result can also come with an emptied number.
  if (tv::CurrentMessageBoxService().ShowCustom(box, [this] { return exec(); }) != IDOK)
    return false;
  number = GetNumber();
  return !number.isEmpty();
}

// An empty highest selects the case of two points at one location; otherwise the clash is over the
// number. The return value is the button number or kDuplicateClosed, and number changes only when
// the user types a new one.
int ResolveDuplicatePoint(const CFPoint& location, QString& number, const QString& highest,
                          const PointNumberTakenFn& taken) {
  const QString next = NextPointNumber(highest);
  QString message;
  std::array<QString, 4> captions;
  if (!highest.isEmpty()) {
    message = QStringLiteral("Pt Number < %1 > already exists.").arg(number);
    captions = {QStringLiteral("&Replace existing point"), QStringLiteral("&Re-Number new point"),
                QStringLiteral("&Use next available Pt Number <%1>").arg(next),
                QStringLiteral("&Cancel - Start over with new point")};
  } else {
    Settings& settings = *GetSettingValues();
    // DistanceToText works from the shared settings, so the decimals are raised to 5 while the two
    // coordinates are formatted and put back directly afterwards. The dialog then runs with the
    // user's own value.
    const int decimals = std::exchange(settings.DecimalValue, 5);
    message = QStringLiteral("Duplicate Point found at the same location\r\n\r\n< %1, %2 >")
                  .arg(DistanceToText(location.x, true), DistanceToText(location.y, true));
    settings.DecimalValue = decimals;
    // The empty third caption hides that button, since there is no next number to offer here.
    // Cancel keeps its position and its answer.
    captions = {QStringLiteral("&Replace existing point"), QStringLiteral("&Allow duplicate points"),
                QString(), QStringLiteral("&Cancel - Start over with new point")};
  }
  CDuplicatePointWarning warning;
  const int answer = warning.Ask(message, captions);
  // The second button means renumbering only in a number clash. In the location case the same
  // button allows the duplicate, so the test on highest keeps the number dialog from opening.
  if (answer == kDuplicateRenumber && !highest.isEmpty()) {
    // Editing works on a copy that starts at the next free number, so cancelling or leaving it
    // empty does not touch the caller's number.
    QString typed = next;
    CReNumberPointDialog renumber;
    if (!renumber.Ask(typed, taken))
      return kDuplicateClosed;
    number = typed;
  }
  // For the "use next available" answer the number has not been changed here; the caller gets just
  // the answer code and has to act on it.
  return answer;
}

CDuplicatePointsDlg::CDuplicatePointsDlg(QWidget* parent) : CDialogEx(kTemplate, parent) {
  setWindowTitle(QStringLiteral("Duplicate Points Detected"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(
      new QLabel(QStringLiteral("Duplicate point numbers detected. How would you like to handle them?"), this));
  auto* group = new QButtonGroup(this);
  const std::array<std::pair<int, QString>, 3> options{
      {{kAllow, QStringLiteral("Allow Duplicate Point Numbers")},
       {kRenumber, QStringLiteral("Renumber new points with the next available point number")},
       {kRemove, QStringLiteral("Remove the new duplicate points")}}};
  // Created before the loop so that the loop can place it directly under the renumber option.
  auto* first = new QLineEdit(this);
  SetItemId(first, kFirstNumber);
  for (const auto& [id, text] : options) {
    auto* button = new QRadioButton(text, this);
    SetItemId(button, id);
    group->addButton(button, id);
    layout->addWidget(button);
    if (id == kRenumber)
      layout->addWidget(first);
  }
  // The first number counts only for renumbering.
  connect(group, &QButtonGroup::idToggled, this, [first](int id, bool on) {
    if (on)
      first->setEnabled(id == kRenumber);
  });
  auto* dontAsk = new QCheckBox(QStringLiteral("Always use this option and don't ask me again"), this);
  SetItemId(dontAsk, kDontAsk);
  layout->addWidget(dontAsk);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { done(IDOK); });
  connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(IDCANCEL); });
  layout->addWidget(buttons);
}

// An option outside 1 to 3 falls back to 2, renumbering. The sum turns option 3 into kAllow + 2,
// so the three ids must stay consecutive in the order allow, renumber, remove.
void CDuplicatePointsDlg::Show(const DuplicateBatchAnswer& answer) {
  const int option = answer.option >= 1 && answer.option <= 3 ? answer.option : 2;
  CheckButton(kAllow + option - 1, 1);
  // Set directly as well, because no toggle signal comes when the option was already checked.
  Item(kFirstNumber)->setEnabled(option == 2);
  SetItemText(kFirstNumber, answer.next);
  CheckButton(kDontAsk, answer.dontAsk ? 1 : 0);
}

DuplicateBatchAnswer CDuplicatePointsDlg::Taken() const {
  DuplicateBatchAnswer answer;
  // Renumbering is the result whenever neither of the other two is checked, which matches the
  // fallback in Show.
  answer.option = IsButtonChecked(kAllow) ? 1 : IsButtonChecked(kRemove) ? 3 : 2;
  answer.next = GetItemText(kFirstNumber).trimmed();
  answer.dontAsk = IsButtonChecked(kDontAsk);
  return answer;
}

bool CDuplicatePointsDlg::Ask(DuplicateBatchAnswer& answer) {
  // The tick is cleared before each showing, so "don't ask me again" has to be chosen anew and is
  // never carried over from the passed answer.
  answer.dontAsk = false;
  Show(answer);
  // A scripted run answers with an option's button, OK or Cancel.
  const tv::CustomMessageBox box{QStringLiteral("Duplicate point numbers detected. How would you like to handle them?"),
                                 windowTitle(), MB_OK, {QStringLiteral("OK"), QStringLiteral("Cancel")}, IDOK};
  const int result = tv::CurrentMessageBoxService().ShowCustom(box, [this] { return exec(); });
  if (result == IDOK) {
    const QString proposed = answer.next;
    answer = Taken();
    // A blank first number falls back to the proposed one, so clearing the field does not lose it.
    if (answer.next.isEmpty())
      answer.next = proposed;
  }
  // Called after Cancel too, with the proposed values still in answer; the result code tells the
  // two apart.
  return TakeDuplicateBatchAnswer(result, answer);
}
