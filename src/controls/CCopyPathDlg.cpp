// The path copy's dialog, laid out in dialog units like the program's others.
#include "controls/CCopyPathDlg.h"

#include "config/LengthUnits.h"
#include "controls/DialogUnits.h"
#include "platform/MessageBoxService.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {

// Asks for the number of copies along a path and the distance between them, tied together by the
// object's length. The members hold the values, and UpdateData moves them to and from the edit
// fields. OnInitDialog and the gap button derive the distance from the number of copies.
// ReadMacroParameters fills the same members from macro words and tells by its result whether the
// dialog is to be skipped. m_objectLength has to be set before any of these run.
constexpr int kCopyPathOk = 1;
constexpr int kCopyPathCancel = 2;

QString CopyPathMacroHelpText() {
  return QStringLiteral(
      "Commands:\nCO\t= Number of Copies\nDI\t= Distance btw objects\n\t\t\nPH,W,@,@,!,@,@,CO,10,DI,1.5,!; "
      "// 10 "
      "copies with 1.5\" btw objects\t\t\nskip dialog by ending with ,!;");
}

}  // namespace

CCopyPathDlg::CCopyPathDlg(QWidget* parent) : CDialogEx(kTemplateId, parent) {
  setWindowTitle(QStringLiteral("Copy along a path settings"));
  // Positions below are in dialog units, which this object turns into pixels for the dialog's
  // font.
  const DialogUnits units(font());
  setFixedSize(units.X(160), units.Y(87));
  auto label = [&](const char* text, int x, int y, int width) {
    auto* item = new QLabel(QString::fromUtf8(text), this);
    item->setGeometry(units.Rect(x, y, width, 8));
    return item;
  };
  auto edit = [&](int id, int x, int y) {
    auto* item = new QLineEdit(this);
    item->setGeometry(units.Rect(x, y, 50, 12));
    // The id is what UpdateData later uses to find the field.
    SetItemId(item, id);
  };
  auto button = [&](int id, const char* text, int x, int y, int width) {
    auto* item = new QPushButton(QString::fromUtf8(text), this);
    item->setGeometry(units.Rect(x, y, width, 14));
    SetItemId(item, id);
    return item;
  };
  label("Number of copies:", 7, 9, 90);
  edit(kCopiesEdit, 100, 7);
  label("Distance between copies:", 7, 26, 90);
  edit(kDistanceEdit, 100, 24);
  // Created empty; OnInitDialog fills in the length once it is known.
  SetItemId(label("", 7, 43, 146), kObjectLengthText);
  connect(button(kCalcGapButton, "Calc Gap Distance", 7, 58, 70), &QPushButton::clicked, this,
          [this] { CalcGapDistance(); });
  connect(button(kMacroHelpButton, "Macro Help", 83, 58, 70), &QPushButton::clicked, this,
          [this] { ShowMacroHelp(); });
  QPushButton* ok = button(kCopyPathOk, "OK", 46, 73, 50);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(button(kCopyPathCancel, "Cancel", 103, 73, 50), &QPushButton::clicked, this, &QDialog::reject);
}

void CCopyPathDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  SetItemText(kObjectLengthText,
              QStringLiteral("Object Length: %1").arg(DistanceToText(m_objectLength, true)));
  // With copies set, the distance is worked out afresh and replaces the one held before: length 15
  // and 10 copies give 1.5. Zero copies leave it alone and avoid a division by zero. This must
  // come before UpdateData(false), which shows the result.
  if (m_copies > 0)
    m_distance = m_objectLength / m_copies;
  UpdateData(false);
}

bool CCopyPathDlg::UpdateData(bool saveAndValidate) {
  if (saveAndValidate) {
    // toInt gives 0 for text that is not a whole number, and the divisions by m_copies are skipped
    // for 0.
    m_copies = GetItemText(kCopiesEdit).trimmed().toInt();
    m_distance = ParseDistance(GetItemText(kDistanceEdit));
  } else {
    SetItemInt(kCopiesEdit, m_copies);
    SetItemText(kDistanceEdit, DistanceToText(m_distance, false));
  }
  return true;
}

void CCopyPathDlg::CalcGapDistance() {
  // Reads the fields first, so the count just typed is used and not the one from the last update.
  UpdateData(true);
  if (m_copies > 0)
    m_distance = m_objectLength / m_copies;
  UpdateData(false);
}

void CCopyPathDlg::ShowMacroHelp() {
  tv::MessageBox(CopyPathMacroHelpText(), MB_OK, QStringLiteral("Copy Along a Path"));
}

void CCopyPathDlg::accept() {
  // The fields are read before the base class closes the dialog, so the members hold the final
  // input for the caller.
  UpdateData(true);
  CDialogEx::accept();
}

// Walks the words once; CO and DI also consume the word after them. "CO,10,DI,1.5,!" sets 10
// copies and distance 1.5 and returns true. When both "!" and "#" occur, the last one wins.
bool CCopyPathDlg::ReadMacroParameters(const QStringList& parameters) {
  bool skip = false;
  bool copiesGiven = false;
  bool distanceGiven = false;
  for (qsizetype i = 0; i < parameters.size(); ++i) {
    const QString word = parameters.at(i).trimmed().toUpper();
    // A CO as the last word has no value to read, fails this test and ends up in the message for
    // unrecognized commands.
    if ((word == u"CO" || word == u"C") && i + 1 < parameters.size()) {
      const int copies = parameters.at(++i).trimmed().toInt();
      // A value of zero or less, or one that is not a number, is passed over: the old count stays
      // and does not count as given.
      if (copies > 0) {
        m_copies = copies;
        copiesGiven = true;
      }
    } else if ((word == u"DI" || word == u"D") && i + 1 < parameters.size()) {
      const double distance = ParseDistance(parameters.at(++i));
      if (distance > 0.0) {
        m_distance = distance;
        distanceGiven = true;
      }
    } else if (word == u"!") {
      skip = true;
    } else if (word == u"#") {
      skip = false;
    } else {
      // The message shows the whole macro line, and the loop then goes on with the next word.
      tv::MessageBox(QStringLiteral("Unrecognized command in macro:\n%1\n\n").arg(parameters.join(u',')));
    }
  }
  // If just one of the two values was given, the other is derived from the length; if both or
  // neither were, they stay as they are.
  if (copiesGiven && !distanceGiven && m_copies > 0)
    m_distance = m_objectLength / m_copies;
  if (distanceGiven && !copiesGiven) {
    // Rounded down so the copies fit: length 10 at distance 3 gives 3, at distance 12 gives 0 and
    // the message. The distance cannot be 0 here, because distanceGiven is set just for values
    // above 0.
    m_copies = int(std::floor(m_objectLength / m_distance));
    if (m_copies == 0)
      tv::MessageBox(
          QStringLiteral("The distance between objects <%1> exceeds the length of the object <%2>. No "
                         "copies will be made.")
              .arg(DistanceToText(m_distance, true), DistanceToText(m_objectLength, true)));
  }
  return skip;
}
