// Button sets, default and Escape answers, the scripted service and the
// program-wide choice of service.
#include "platform/MessageBoxService.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace {

// Stored macros and plug-ins compare these numbers.
static_assert(IDOK == 1 && IDCANCEL == 2 && IDABORT == 3 && IDRETRY == 4 && IDIGNORE == 5 && IDYES == 6 &&
              IDNO == 7);
// The button set, the icon and the default button each have their own hexadecimal digit, so they
// combine with a bitwise or: MB_OKCANCEL with MB_ICONINFORMATION is 0x41.
static_assert(MB_OKCANCEL == 1 && MB_ABORTRETRYIGNORE == 2 && MB_YESNOCANCEL == 3 && MB_YESNO == 4 &&
              MB_RETRYCANCEL == 5);
// The icons are numbers within one digit, not single flags: 0x30 contains the bits of both 0x10
// and 0x20. Code that tests for an icon has to compare the whole digit.
static_assert(MB_ICONERROR == 0x10 && MB_ICONQUESTION == 0x20 && MB_ICONWARNING == 0x30 &&
              MB_ICONINFORMATION == 0x40);
static_assert(MB_DEFBUTTON2 == 0x100 && MB_DEFBUTTON3 == 0x200);

TEST(MessageBoxService, ButtonSetsWithTheirDefaultAndEscapeAnswers) {
  struct Case {
    unsigned type;
    std::vector<int> buttons;
    int defaultAnswer;
    int escapeAnswer;
  };
  // The less obvious rows are those without a direct answer. Abort, Retry, Ignore has no button
  // for Escape, so that answer is 0. A third default button in a set of two falls back to the
  // first, here IDYES. The unknown set 0x6 is treated as a plain OK box.
  const Case cases[] = {
      {MB_OK, {IDOK}, IDOK, IDOK},
      {MB_OKCANCEL | MB_ICONINFORMATION, {IDOK, IDCANCEL}, IDOK, IDCANCEL},
      {MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, IDCANCEL, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_ICONERROR | MB_DEFBUTTON3, {IDABORT, IDRETRY, IDIGNORE}, IDIGNORE, 0},
      {MB_YESNOCANCEL | MB_ICONQUESTION, {IDYES, IDNO, IDCANCEL}, IDYES, IDCANCEL},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, {IDYES, IDNO, IDCANCEL}, IDCANCEL, IDCANCEL},
      {MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO, IDNO},
      {MB_YESNO | MB_DEFBUTTON3, {IDYES, IDNO}, IDYES, IDNO},
      {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDRETRY, IDCANCEL},
      {0x6, {IDOK}, IDOK, IDOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type 0x" << std::hex << c.type);
    EXPECT_EQ(tv::MessageBoxButtons(c.type), c.buttons);
    EXPECT_EQ(tv::DefaultMessageBoxAnswer(c.type), c.defaultAnswer);
    EXPECT_EQ(tv::EscapeMessageBoxAnswer(c.type), c.escapeAnswer);
  }
}

TEST(MessageBoxService, ScriptedServiceAnswersFromItsQueueThenByDefaultAndRecordsEveryBox) {
  tv::ScriptedMessageBoxService service;
  // Answers leave the queue in the order given, so IDNO goes to the first box and IDCANCEL to the
  // second.
  service.QueueAnswers({IDNO, IDCANCEL});
  EXPECT_EQ(service.Show(QStringLiteral("Save to: a.zqd (modified)"), QStringLiteral("Save Drawings"),
                         MB_YESNOCANCEL | MB_ICONQUESTION),
            IDNO);
  EXPECT_EQ(service.Show(QStringLiteral("second"), QStringLiteral("T"), MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(service.PendingAnswers(), 0u);
  // The queue is empty from here on, and the second button is the default, hence IDNO.
  EXPECT_EQ(service.Show(QStringLiteral("third"), QStringLiteral("T"), MB_YESNO | MB_DEFBUTTON2), IDNO);
  EXPECT_EQ(service.Show(QStringLiteral("fourth"), QStringLiteral("T"), MB_OK), IDOK);

  // The indexing below needs all four records, so a wrong count ends the test.
  ASSERT_EQ(service.Shown().size(), 4u);
  const auto& first = service.Shown()[0];
  EXPECT_EQ(first.text, QStringLiteral("Save to: a.zqd (modified)"));
  EXPECT_EQ(first.caption, QStringLiteral("Save Drawings"));
  EXPECT_EQ(first.type, MB_YESNOCANCEL | MB_ICONQUESTION);
  EXPECT_EQ(first.answer, IDNO);
  // A default answer is recorded just like a queued one.
  EXPECT_EQ(service.Shown()[2].answer, IDNO);
  EXPECT_EQ(service.Shown()[3].text, QStringLiteral("fourth"));
}

TEST(MessageBoxService, RoutineUsesTheInstalledServiceAndNeverBlocksWithoutOne) {
  // Nothing installed: answered by default, no dialog.
  EXPECT_EQ(tv::MessageBox(QStringLiteral("headless"), MB_YESNO | MB_DEFBUTTON2), IDNO);

  // The services are declared outside the scopes so that they outlive them and their records can
  // be read afterwards.
  tv::ScriptedMessageBoxService outer;
  tv::ScriptedMessageBoxService inner;
  {
    tv::MessageBoxServiceScope outerScope(outer);
    EXPECT_EQ(&tv::CurrentMessageBoxService(), &outer);
    {
      tv::MessageBoxServiceScope innerScope(inner);
      inner.QueueAnswer(IDRETRY);
      // With the second button as default the fallback would be IDCANCEL, so IDRETRY can only come
      // from the inner service's queue.
      EXPECT_EQ(
          tv::MessageBox(QStringLiteral("Disk busy"), MB_RETRYCANCEL | MB_DEFBUTTON2, QStringLiteral("Copy")),
          IDRETRY);
    }
    EXPECT_EQ(&tv::CurrentMessageBoxService(), &outer);
    // Type and caption are left out here; the record is checked below for MB_OK and the
    // application name.
    tv::MessageBox(QStringLiteral("Layer: 300 is out of range. (0 - 255)"));
  }
  EXPECT_NE(&tv::CurrentMessageBoxService(), &outer);
  EXPECT_NE(&tv::CurrentMessageBoxService(), &inner);

  ASSERT_EQ(inner.Shown().size(), 1u);
  EXPECT_EQ(inner.Shown()[0].caption, QStringLiteral("Copy"));
  ASSERT_EQ(outer.Shown().size(), 1u);
  EXPECT_EQ(outer.Shown()[0].caption, QCoreApplication::applicationName());
  // Without this line the comparison above would also pass if both names were empty.
  EXPECT_FALSE(outer.Shown()[0].caption.isEmpty());
  EXPECT_EQ(outer.Shown()[0].type, MB_OK);
}

}  // namespace
