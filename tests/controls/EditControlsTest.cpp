// The program's edit fields: wheel stepping of bound variables, the
// notifications to the owner, the insert-character list file, the text
// commands of the multi-line edit, the key and wheel edits, the font label.
#include "controls/CEditEx.h"
#include "controls/EditVariants.h"

#include "config/CConfiguration.h"
#include "controls/DialogHost.h"
#include "support/SettingsSnapshot.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <numbers>

namespace edit_controls_test {

// Angles are bound in radians; this factor lets the cases be written in degrees.
constexpr double kDegree = std::numbers::pi / 180.0;

// Reports whatever modifiers a test has set, so Ctrl and Shift do not depend on the real keyboard.
struct ModifierHost : DialogHost {
  Qt::KeyboardModifiers KeyboardModifiers() override { return modifiers; }
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

class EditControlsTest : public testing::Test {
protected:
  // SetDialogHost returns the host it replaces. The destructor puts that one back while m_host
  // still exists; otherwise a pointer to a destroyed host would stay installed.
  EditControlsTest() : m_previous(SetDialogHost(&m_host)) {
    m_edit = new CEditEx(&m_owner);
    m_edit->SetNotifyHandler([this](int code, int value) {
      m_heard.emplace_back(code, value);
      return m_answer;
    });
  }
  ~EditControlsTest() override { SetDialogHost(m_previous); }
  // The notify handler captures this and the installed host is a member, so a copy would leave
  // both pointing at the first object.
  EditControlsTest(const EditControlsTest&) = delete;
  EditControlsTest& operator=(const EditControlsTest&) = delete;

  SettingsSnapshot m_snapshot;
  ModifierHost m_host;
  QWidget m_owner;
  // A child widget of m_owner, which deletes it; the fixture must not.
  CEditEx* m_edit = nullptr;
  std::vector<std::pair<int, int>> m_heard;
  int m_answer = 0;

private:
  DialogHost* m_previous;
};

TEST_F(EditControlsTest, WheelStepsTheBoundVariable) {
  CConfiguration& c = *GetConfiguration();
  c.WheelIncAngle = 15.0 * kDegree;
  struct AngleCase {
    Qt::KeyboardModifiers modifiers;
    double expectDegrees;
  };
  // 350 degrees plus the increment of 15 is 365, which wraps to 5. With Ctrl or Shift the result
  // is 35, that is 395 wrapped, so the step is then 45 degrees, three times the plain one.
  for (const AngleCase& a : {AngleCase{Qt::NoModifier, 5.0}, {Qt::ControlModifier, 35.0}, {Qt::ShiftModifier, 35.0}}) {
    CEditEx angleEdit(&m_owner);
    double angle = 350.0 * kDegree;
    ASSERT_TRUE(angleEdit.BindAngle(&angle, 1.0));
    m_host.modifiers = a.modifiers;
    angleEdit.OnWheelStep(1);
    EXPECT_NEAR(angle / kDegree, a.expectDegrees, 1e-9) << int(a.modifiers);
  }
  m_host.modifiers = Qt::NoModifier;

  // One step from 40 would pass 45, so the value stops at 45 instead of wrapping, and a further
  // step leaves it there.
  double clamped = 40.0 * kDegree;
  ASSERT_TRUE(m_edit->BindAngleClamped(&clamped, 10.0));
  m_edit->OnWheelStep(1);
  EXPECT_NEAR(clamped / kDegree, 45.0, 1e-9);
  m_edit->OnWheelStep(1);
  EXPECT_NEAR(clamped / kDegree, 45.0, 1e-9);

  CEditEx intEdit(&m_owner);
  int count = 10;
  ASSERT_TRUE(intEdit.BindInt(&count, 1, 1, 10));
  intEdit.OnWheelStep(1);
  EXPECT_EQ(count, 10);
  intEdit.OnWheelStep(-1);
  EXPECT_EQ(count, 9);

  // Metric: the metric increment in millimetres.
  c.Unit = 3;
  c.WheelIncSizeMetric = 10.0;
  c.WheelIncTextSizeMetric = 2.0;
  // The bound length is in inches while the increments are in millimetres, hence the division by
  // 25.4. BindDistance takes WheelIncSizeMetric, so 1 becomes about 0.606; BindDistanceAlt takes
  // WheelIncTextSizeMetric and gives about 0.921.
  for (const bool alternate : {false, true}) {
    CEditEx lengthEdit(&m_owner);
    double length = 1.0;
    ASSERT_TRUE(alternate ? lengthEdit.BindDistanceAlt(&length, 0.0) : lengthEdit.BindDistance(&length, 0.0));
    lengthEdit.OnWheelStep(-1);
    EXPECT_NEAR(length, 1.0 - (alternate ? 2.0 : 10.0) / 25.4, 1e-12) << alternate;
  }

  // Unset values do not bind, and the wheel then leaves them.
  CEditEx unsetEdit(&m_owner);
  double unset = -99999.0;
  EXPECT_FALSE(unsetEdit.BindDouble(&unset, 1.0));
  // An angle delta of 120 is one notch of an ordinary wheel. The event goes through the widget's
  // own handling here, not straight to OnWheelStep.
  QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&unsetEdit, &wheel);
  EXPECT_EQ(unset, -99999.0);

  // A real wheel turn on the bound edit: the owner hears the direction afterwards.
  QApplication::processEvents();
  // The events were processed just before, so notifications still queued from the earlier steps
  // are delivered and then forgotten; they would otherwise mix with the one expected below.
  m_heard.clear();
  double value = 2.0;
  CEditEx* bound = new CEditEx(&m_owner);
  bound->SetNotifyHandler([this](int code, int v) {
    m_heard.emplace_back(code, v);
    return 0;
  });
  ASSERT_TRUE(bound->BindDouble(&value, 0.5));
  // One notch down takes 0.5 off 2.0. The variable changes during sendEvent, but the owner is told
  // only when the event queue runs, so its handler finds the new value in place.
  QWheelEvent down(QPointF(5, 5), QPointF(5, 5), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  QApplication::sendEvent(bound, &down);
  EXPECT_DOUBLE_EQ(value, 1.5);
  EXPECT_TRUE(m_heard.empty()) << "posted, not sent";
  QApplication::processEvents();
  EXPECT_EQ(m_heard, (std::vector<std::pair<int, int>>{{EditNotify::kWheel, -1}}));
}

TEST_F(EditControlsTest, KeysReachTheOwner) {
  m_edit->setText(QStringLiteral("ab"));
  m_edit->m_notifyEnter = true;
  m_answer = 1;
  QTest::keyClick(m_edit, Qt::Key_Return);
  QTest::keyClick(m_edit, Qt::Key_Tab, Qt::ControlModifier);
  QTest::keyClick(m_edit, Qt::Key_Left);
  m_edit->m_notifyFunctionKeys = true;
  QTest::keyClick(m_edit, Qt::Key_F3);
  // Enter calls the handler at once, while the other three keys wait in the queue. They come out
  // in the order pressed, Left as 37 and F3 as 114 rather than as Qt's key constants.
  EXPECT_EQ(m_heard, (std::vector<std::pair<int, int>>{{EditNotify::kEnter, 0}})) << "only Enter is sent";
  QApplication::processEvents();
  EXPECT_EQ(m_heard, (std::vector<std::pair<int, int>>{{EditNotify::kEnter, 0},
                                                       {EditNotify::kCtrlTab, 0},
                                                       {EditNotify::kKey, 37},
                                                       {EditNotify::kKey, 114}}));
  // Tab while inserting tabs types one; Escape with its notification is consumed.
  m_edit->m_insertTab = true;
  m_edit->setCursorPosition(1);
  QTest::keyClick(m_edit, Qt::Key_Tab);
  EXPECT_EQ(m_edit->text(), QStringLiteral("a\tb"));
  m_heard.clear();
  m_edit->m_notifyEscape = true;
  QTest::keyClick(m_edit, Qt::Key_Escape);
  // Like Enter, Escape is heard without the event queue running, and the text stays as it was.
  EXPECT_EQ(m_heard, (std::vector<std::pair<int, int>>{{EditNotify::kEscape, 0}}));
  EXPECT_EQ(m_edit->GetTextOrZero(), QStringLiteral("a\tb"));
  m_edit->clear();
  EXPECT_EQ(m_edit->GetTextOrZero(), QStringLiteral("0"));
  m_edit->setText(QStringLiteral(" ab "));
  EXPECT_EQ(m_edit->GetTextUpperTrimmed(), QStringLiteral("AB"));
  // GetTextUpperTrimmed changed only its returned copy, so the edit still holds both spaces and
  // position 2 lies between a and b. Character 177 is the plus-minus sign.
  m_edit->setCursorPosition(2);
  m_edit->InsertChar(177);
  EXPECT_EQ(m_edit->text(), QStringLiteral(" a\u00B1b "));
}

TEST(InsertCharList, LinesAndTheFile) {
  struct LineCase {
    const char* line;
    bool kept;
    const char* label;
    int code;
  };
  // The part after the first comma is a number if it is all digits, so 5 means code 5 and not the
  // character. A single other character stands for its own code, and anything longer gives -1, as
  // ab and 12a do. A line without a comma becomes a separator and loses its text. A third field is
  // ignored, and .dat in a label turns into .txt.
  const LineCase cases[] = {
      {"Ohm,234", true, "Ohm", 234},        {"Edit,9999", true, "Edit", 9999},
      {"Five,5", true, "Five", 5},          {"Plus,+", true, "Plus", '+'},
      {"Odd,ab", true, "Odd", -1},          {"Break", true, "Separator", -1},
      {"Wide,12a", true, "Wide", -1},       {"Extra,7,ignored", true, "Extra", 7},
      {"list.dat,x", true, "list.txt", 'x'}, {";comment,1", false, "", 0},
      {"", false, "", 0},
  };
  for (const LineCase& c : cases) {
    QString label;
    int code = 0;
    ASSERT_EQ(ParseInsertCharLine(QString::fromLatin1(c.line), label, code), c.kept) << c.line;
    if (!c.kept)
      continue;
    EXPECT_EQ(label, QString::fromLatin1(c.label)) << c.line;
    EXPECT_EQ(code, c.code) << c.line;
  }

  // No file: the defaults are written and the menu is empty this time; then seven entries.
  QTemporaryDir folder;
  EXPECT_TRUE(ReadInsertCharList(folder.path()).labels.isEmpty());
  ASSERT_TRUE(QFile::exists(folder.filePath(QStringLiteral("InsertChar.txt"))));
  const InsertCharList list = ReadInsertCharList(folder.path());
  // This second call reads the file the first one wrote. The -1 in the middle is the separator,
  // and the degree label checked next shows that a character beyond ASCII survives writing and
  // reading.
  EXPECT_EQ(list.codes, (std::vector<int>{9, 176, 177, 248, -1, 169, 174}));
  EXPECT_EQ(list.labels.value(1), QStringLiteral("Degree \u00B0"));

  // The older file name is taken over.
  QTemporaryDir older;
  QFile dat(older.filePath(QStringLiteral("InsertChar.dat")));
  ASSERT_TRUE(dat.open(QIODevice::WriteOnly));
  dat.write("Ohm,234\r\n");
  dat.close();
  // Unlike the defaults, the entries of an older file are available in the very call that renames
  // it.
  EXPECT_EQ(ReadInsertCharList(older.path()).codes, std::vector<int>{234});
  EXPECT_FALSE(QFile::exists(older.filePath(QStringLiteral("InsertChar.dat"))));
  EXPECT_TRUE(QFile::exists(older.filePath(QStringLiteral("InsertChar.txt"))));
}

TEST(EditWrap, TextCommandsAndLines) {
  struct TextCase {
    QString (*change)(const QString&);
    const char* in;
    const char* out;
  };
  // Both capitalising commands also lower the remaining letters: hELLO becomes Hello and THREE
  // becomes three. A letter after a digit starts a word, so 12ab gives 12Ab, and one right after a
  // full stop starts a sentence even without a space. Removing spacing drops the blanks before a
  // line break but keeps a single one at the end of the text.
  const TextCase cases[] = {
      {&CEditWrap::CapitalizeWords, "hELLO wORLD\tagain", "Hello World\tAgain"},
      {&CEditWrap::CapitalizeWords, "  12ab cd", "  12Ab Cd"},
      {&CEditWrap::CapitalizeSentences, "one. two THREE.four", "One. Two three.Four"},
      {&CEditWrap::RemoveExtraSpacing, "a   b  \nc ", "a b\nc "},
      {&CEditWrap::RemoveExtraSpacing, "no change", "no change"},
  };
  for (const TextCase& c : cases)
    EXPECT_EQ(c.change(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;

  CEditWrap wrap;
  wrap.setPlainText(QStringLiteral("first line\n\nthird\n"));
  // The final line break does not add an empty last line, while the empty line in the middle is
  // kept. GetTextCR joins the same lines with carriage returns.
  EXPECT_EQ(wrap.GetLines(), (QStringList{QStringLiteral("first line"), QString(), QStringLiteral("third")}));
  EXPECT_EQ(wrap.GetTextCR(), QStringLiteral("first line\r\rthird"));
  // "UPPER CASE" changes the selected characters only.
  QTextCursor cursor = wrap.textCursor();
  // Positions 6 to 10 cover the word line in the first row. textCursor returns a copy, so the
  // selection takes effect only once it is set back.
  cursor.setPosition(6);
  cursor.setPosition(10, QTextCursor::KeepAnchor);
  wrap.setTextCursor(cursor);
  std::vector<int> heard;
  wrap.SetNotifyHandler([&](int code, int) {
    heard.push_back(code);
    return 0;
  });
  wrap.RunMenuId(7);
  EXPECT_EQ(wrap.toPlainText(), QStringLiteral("first LINE\n\nthird\n"));
  QApplication::processEvents();
  EXPECT_EQ(heard, std::vector<int>{EditNotify::kMenuChange});
  const QFontMetrics metrics(wrap.font());
  // Trailing blanks count towards the width: the expected result is that of the text with its
  // space.
  EXPECT_EQ(wrap.GetWidestLine({QStringLiteral("ab"), QString(), QStringLiteral("abcd ")}),
            metrics.horizontalAdvance(QStringLiteral("abcd ")));

  std::unique_ptr<QMenu> menu = wrap.MakeContextMenu();
  int replace = 0;
  // Menu entries carry their command number as action data, so the search does not depend on the
  // wording.
  for (QAction* action : menu->actions())
    replace += action->data().toInt() == 20;
  EXPECT_EQ(replace, 0) << "Replace With... only when asked for";
}

TEST(FontStatic, StyleBitsSwitchOnAndAlignmentResets) {
  CFontStatic label;
  label.SetStyleBits(CFontStatic::kBold | CFontStatic::kCentred);
  EXPECT_TRUE(label.m_bold);
  EXPECT_TRUE(label.m_centred);
  // Alignment is exclusive, unlike the other style bits: kRight takes the place of kCentred while
  // bold stays. With no alignment bit at all, as in the call with 0, the label goes back to left.
  label.SetStyleBits(CFontStatic::kItalic | CFontStatic::kRight);
  EXPECT_TRUE(label.m_bold) << "style bits only switch on";
  EXPECT_TRUE(label.m_italic);
  EXPECT_FALSE(label.m_centred);
  EXPECT_TRUE(label.m_right);
  label.SetStyleBits(0);
  EXPECT_TRUE(label.m_left);
  label.SetupTitleLabel(0x00FF00, QStringLiteral("Title"));
  EXPECT_EQ(label.text(), QStringLiteral("Title"));
  EXPECT_EQ(label.m_face, QStringLiteral("Verdana"));
  EXPECT_TRUE(label.m_frame && label.m_ownBackground && label.m_centred);
  EXPECT_EQ(label.PaintFont().weight(), QFont::Black);
}

}  // namespace edit_controls_test
