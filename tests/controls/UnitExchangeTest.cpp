// The data exchange of the program's kinds of values between a dialog's
// controls and its members: what each routine writes and reads back, blanks
// for values that are not set, and the settings put back after each exchange.
#include "controls/UnitExchange.h"

#include "config/CConfiguration.h"
#include "controls/CDialogEx.h"
#include "controls/CEditEx.h"
#include "support/SettingsSnapshot.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include <numbers>
#include <stdexcept>

namespace unit_exchange_test {

// Runs the exchange routines in both directions against the controls of a dialog that is never
// shown. Write lets a routine put a value into the edit control and returns the text, while Read
// puts a text there and lets the routine parse it into the captured variable; the flag of
// CDataExchange chooses the direction, true meaning from control to member. The routines find
// their control by its id and take unit and number format from the global configuration, so each
// test sets that configuration before it exchanges anything.
constexpr double kDegree = std::numbers::pi / 180.0;

class UnitExchangeTest : public testing::Test {
protected:
  UnitExchangeTest() {
    // This is the static overload with three arguments, not an override of the framework's
    // SetUp(), so it runs only where it is called by name.
    SetUp(1, 1, 4);
    // The dialog is the parent of the three controls and deletes them; the members are plain
    // pointers that do not own. The ids 100, 101 and 102 are what the routines are given to find
    // them.
    m_edit = new CEditEx(&m_dialog);
    CDialogEx::SetItemId(m_edit, 100);
    m_multi = new QPlainTextEdit(&m_dialog);
    CDialogEx::SetItemId(m_multi, 101);
    m_list = new QListWidget(&m_dialog);
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    CDialogEx::SetItemId(m_list, 102);
  }
  // Every call rewrites all ten settings, so a test that wants another value in one of the fields
  // not passed in, such as KeepDialogValuesDecimal, must assign it after this call.
  static void SetUp(int unit, int decimalMode, int places) {
    CConfiguration& c = *GetConfiguration();
    c.Unit = unit;
    c.DecimalMode = decimalMode;
    c.DecimalValue = places;
    c.FractionalValue = 16;
    c.LeadingZeros = 1;
    c.ShowUnits = 0;
    c.ShowDash = 1;
    c.KeepDialogValuesDecimal = 0;
    c.BearingAngleEntry = 0;
    c.AngularDegree = 1;
  }
  // Writes the value and answers the control's text.
  template <class Exchange>
  QString Write(Exchange exchange) {
    // The answer is read from m_edit whatever the routine did, so this helper suits exchanges with
    // id 100 only.
    CDataExchange dx{m_dialog, false};
    exchange(dx);
    return m_edit->text();
  }
  template <class Exchange>
  void Read(const QString& text, Exchange exchange) {
    m_edit->setText(text);
    CDataExchange dx{m_dialog, true};
    exchange(dx);
  }

  // Declared before the dialog, so it is built before the constructor body changes the
  // configuration and destroyed after the controls are gone.
  SettingsSnapshot m_snapshot;
  CDialogEx m_dialog;
  CEditEx* m_edit = nullptr;
  QPlainTextEdit* m_multi = nullptr;
  QListWidget* m_list = nullptr;
};

TEST_F(UnitExchangeTest, LengthsReadAndWriteInTheDisplayUnit) {
  // Feet: 12 with a feet mark is 12 feet, as 12 alone is.
  SetUp(2, 1, 4);
  for (const char* typed : {"12'", "12"}) {
    double length = 0.0;
    Read(QString::fromLatin1(typed), [&](CDataExchange& dx) { DDX_Distance(dx, 100, length, true); });
    // The member holds inches while the control shows feet: 12 feet arrive as 12 × 12 = 144.
    EXPECT_NEAR(length, 144.0, 1e-9) << typed;
  }
  // Not set: an empty control, and an empty control leaves it.
  double unset = kNotSetValue;
  EXPECT_EQ(Write([&](CDataExchange& dx) { DDX_Distance(dx, 100, unset, true); }), QString());
  Read(QString(), [&](CDataExchange& dx) { DDX_Distance(dx, 100, unset, true); });
  EXPECT_EQ(unset, kNotSetValue);

  SetUp(1, 1, 1);
  double length = 2.5;
  EXPECT_EQ(Write([&](CDataExchange& dx) { DDX_Distance(dx, 100, length, false); }), QStringLiteral("2.50"))
      << "fewer than 2 places are written with 2";
  // The requested places are held to a range: 20 comes out as six places, and -3 in the next check
  // as two.
  EXPECT_EQ(Write([&](CDataExchange& dx) { DDX_DistanceDecimals(dx, 100, length, 20); }),
            QStringLiteral("2.500000"));
  EXPECT_EQ(Write([&](CDataExchange& dx) { DDX_DistanceDecimals(dx, 100, length, -3); }), QStringLiteral("2.50"));
  // Fractions shown, but dialog values kept decimal: six places.
  SetUp(1, 0, 4);
  // Assigned after SetUp, which has just reset it to 0.
  GetConfiguration()->KeepDialogValuesDecimal = 1;
  EXPECT_EQ(Write([&](CDataExchange& dx) { DDX_Distance(dx, 100, length, false); }), QStringLiteral("2.500000"));
}

TEST_F(UnitExchangeTest, EveryExchangePutsTheSettingsBack) {
  SetUp(3, 0, 3);
  GetConfiguration()->KeepDialogValuesDecimal = 1;
  // This must be a copy. The later reference to the live configuration would otherwise be compared
  // with itself.
  const Settings before = *GetConfiguration();
  double length = 25.4;
  // Writing goes first so that the reading pass finds text in the control. All routines share id
  // 100, so that pass parses what DDX_Angle, the last writer, left there. The values are not
  // checked here, only the settings.
  for (const bool save : {false, true}) {
    CDataExchange dx{m_dialog, save};
    DDX_Distance(dx, 100, length, true);
    DDX_DistanceDecimals(dx, 100, length, 9);
    DDX_Distance2(dx, 100, length);
    DDX_Distance5(dx, 100, length);
    DDX_DistanceMinDecimals(dx, 100, length, 6);
    DDX_SmallDistance(dx, 100, length);
    DDX_DistanceInches(dx, 100, length);
    DDX_LargeDistance(dx, 100, length);
    DDX_MmOrInch(dx, 100, length);
    DDX_Angle(dx, 100, length, 2);
  }
  const Settings& after = *GetConfiguration();
  EXPECT_EQ(after.DecimalMode, before.DecimalMode);
  EXPECT_EQ(after.DecimalValue, before.DecimalValue);
  EXPECT_EQ(after.FractionalValue, before.FractionalValue);
  EXPECT_EQ(after.LeadingZeros, before.LeadingZeros);
  EXPECT_EQ(after.ShowDash, before.ShowDash);
  EXPECT_EQ(after.ShowUnits, before.ShowUnits);
  EXPECT_EQ(after.Unit, before.Unit);
}

TEST_F(UnitExchangeTest, AnglesPercentsAndNumbers) {
  double angle = -90.0 * kDegree;
  double other = 0.0;
  // DDX_Angle brings the angle into a full turn, -90 + 360 = 270, whereas DDX_AngleOfPair, called
  // here with false, keeps the sign. Only the start of the text is compared.
  EXPECT_TRUE(Write([&](CDataExchange& dx) { DDX_Angle(dx, 100, angle, 1); }).startsWith(QStringLiteral("270.0")));
  EXPECT_TRUE(Write([&](CDataExchange& dx) { DDX_AngleOfPair(dx, 100, angle, other, false); })
                  .startsWith(QStringLiteral("-90.0")));
  Read(QStringLiteral("45"), [&](CDataExchange& dx) { DDX_Angle(dx, 100, angle, 1); });
  EXPECT_NEAR(angle, 45.0 * kDegree, 1e-12);
  double unset = kNotSetValue;
  EXPECT_EQ(Write([&](CDataExchange& dx) { DDX_Angle(dx, 100, unset, 1); }), QString());

  // Gons: 90 degrees are 100g, the typed 100 is 90 degrees, a value below a turn stays.
  GetConfiguration()->BearingAngleEntry = 1;
  double bearing = 90.0 * kDegree;
  EXPECT_EQ(Write([&](CDataExchange& dx) { DDX_BearingAngle(dx, 100, bearing); }), QStringLiteral("100.0000g"));
  // Compared exactly: writing an angle that needs no reduction must not alter even its last bits.
  EXPECT_EQ(bearing, 90.0 * kDegree);
  double typed = 0.0;
  Read(QStringLiteral("100"), [&](CDataExchange& dx) { DDX_BearingAngle(dx, 100, typed); });
  EXPECT_NEAR(typed, 90.0 * kDegree, 1e-12);
  double turned = 2.0 * std::numbers::pi + 0.5;
  // The returned text is ignored because the effect under test is on the member: a write can
  // change it too.
  Write([&](CDataExchange& dx) { DDX_BearingAngle(dx, 100, turned); });
  EXPECT_NEAR(turned, 0.5, 1e-12) << "the reduced angle is stored back";

  double fraction = 0.125;
  EXPECT_EQ(Write([&](CDataExchange& dx) { DDX_Percent(dx, 100, fraction); }), QStringLiteral("12.50%"));
  Read(QStringLiteral("12.5%"), [&](CDataExchange& dx) { DDX_Percent(dx, 100, fraction); });
  EXPECT_DOUBLE_EQ(fraction, 0.125);

  struct IntCase {
    int value;
    const char* positiveOrBlank;
    const char* intOrBlank;
  };
  // Zero separates the two routines, blank in the first and "0" in the second. Negative values are
  // blank in both, whether -5 or -99999.
  for (const IntCase& c : {IntCase{0, "", "0"}, {7, "7", "7"}, {-5, "", ""}, {-99999, "", ""}}) {
    int value = c.value;
    EXPECT_EQ(Write([&](CDataExchange& dx) { DDX_PositiveIntOrBlank(dx, 100, value); }),
              QString::fromLatin1(c.positiveOrBlank))
        << c.value;
    EXPECT_EQ(Write([&](CDataExchange& dx) { DDX_IntOrBlank(dx, 100, value); }), QString::fromLatin1(c.intOrBlank))
        << c.value;
  }
  int count = 3;
  // An empty control means different things to the two readers: this one stores -1, while
  // DDX_IntOrBlank leaves the 3 alone.
  Read(QString(), [&](CDataExchange& dx) { DDX_PositiveIntOrBlank(dx, 100, count); });
  EXPECT_EQ(count, -1);
  count = 3;
  Read(QString(), [&](CDataExchange& dx) { DDX_IntOrBlank(dx, 100, count); });
  EXPECT_EQ(count, 3);

  // A zero leaves the number; a formula is evaluated.
  double number = 4.0;
  Read(QStringLiteral("0"), [&](CDataExchange& dx) { DDX_NonZeroNumber(dx, 100, number); });
  EXPECT_EQ(number, 4.0);
  Read(QStringLiteral("2*3"), [&](CDataExchange& dx) { DDX_NonZeroNumber(dx, 100, number); });
  EXPECT_DOUBLE_EQ(number, 6.0);
  // The text is planted to show that a zero is not written at all; a routine that cleared the
  // control would also lose it.
  m_edit->setText(QStringLiteral("keep"));
  double zero = 0.0;
  EXPECT_EQ(Write([&](CDataExchange& dx) { DDX_NonZeroNumber(dx, 100, zero); }), QStringLiteral("keep"));
  EXPECT_EQ(Write([&](CDataExchange& dx) { DDX_PreciseDouble(dx, 100, number); }),
            QStringLiteral("6.000000000000000"));
}

TEST_F(UnitExchangeTest, TextsListsAndWheelBindings) {
  QString text = QStringLiteral("one\rtwo");
  CDataExchange write{m_dialog, false};
  DDX_MultiLineText(write, 101, text);
  // The member separates lines with a carriage return and the control with a line feed. The write
  // converts one way and the read converts back, so the text survives the round trip.
  EXPECT_EQ(m_multi->toPlainText(), QStringLiteral("one\ntwo"));
  CDataExchange read{m_dialog, true};
  QString back;
  DDX_MultiLineText(read, 101, back);
  EXPECT_EQ(back, text);
  QString differing = QStringLiteral("--------");
  DDX_MultiLineText(write, 101, differing);
  EXPECT_TRUE(m_multi->toPlainText().isEmpty()) << "the mark of differing values shows empty";

  QLineEdit* control = nullptr;
  QString name = QStringLiteral("WALLS");
  // Besides moving the text, the routine fills the null pointer with the control it found for the
  // id.
  DDX_ControlText(write, 100, control, name);
  EXPECT_EQ(control, m_edit);
  EXPECT_EQ(m_edit->text(), name);
  m_edit->setText(QStringLiteral(" DOORS "));
  DDX_ControlText(read, 100, control, name);
  EXPECT_EQ(name, QStringLiteral(" DOORS ")) << "the text as it stands";

  QStringList items{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
  // The two directions are not symmetric: the write fills the list with all items, and the read
  // returns only the selected ones.
  DDX_ListSelection(write, 102, items);
  ASSERT_EQ(m_list->count(), 3);
  m_list->item(2)->setSelected(true);
  m_list->item(0)->setSelected(true);
  QStringList selected;
  DDX_ListSelection(read, 102, selected);
  EXPECT_EQ(selected, (QStringList{QStringLiteral("a"), QStringLiteral("c")})) << "in list order";
  // Id 100 exists but belongs to an edit control, so a control of the wrong kind is refused just
  // as a missing id is below.
  EXPECT_THROW(DDX_ListSelection(read, 100, selected), std::invalid_argument);
  double angle = 0.0;
  EXPECT_THROW(DDX_Angle(read, 999, angle, 1), std::invalid_argument) << "no control with the id";

  // The first exchange binds, later ones do not rebind; an unset value never binds.
  double length = 3.0;
  double other = 9.0;
  CEditEx* bound = nullptr;
  DDX_WheelDistance(write, 100, bound, length, 1.0);
  EXPECT_EQ(bound, m_edit);
  EXPECT_TRUE(m_edit->IsBound());
  // The pointer is no longer null, so this call leaves the edit bound to length; the wheel step
  // below must not reach other.
  DDX_WheelDouble(write, 100, bound, other, 1.0);
  GetConfiguration()->Unit = 1;
  GetConfiguration()->WheelIncSize = 0.5;
  m_edit->OnWheelStep(1);
  // One step adds 0.5 to 3.0, and no exchange runs in between: the step writes straight into the
  // bound variable. That variable therefore has to live as long as the control can receive steps.
  EXPECT_DOUBLE_EQ(length, 3.5);
  EXPECT_DOUBLE_EQ(other, 9.0);
  // A fresh control is needed, because m_edit is already bound and would answer true.
  CEditEx* second = new CEditEx(&m_dialog);
  CDialogEx::SetItemId(second, 103);
  double unset = kNotSetValue;
  CEditEx* unbound = nullptr;
  DDX_WheelAngle(write, 103, unbound, unset, 5.0);
  EXPECT_FALSE(second->IsBound());
}

}  // namespace unit_exchange_test
