// The user texts of the exceptions and their use through the common bases.
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cerrno>

// Pins the wording a user sees for the numeric codes of four exception classes, and how operating
// system errors become those codes. Data runs from a code or an errno value to a cause, then
// through a constructor that may take a path, to the text of GetErrorMessage. Tables drive the
// longer checks and print the failing code. Texts are also read through a base class, as a general
// handler would. The tests share no state and can run in any order.
TEST(VTDException, MessageFollowsCode) {
  struct Case {
    int code;
    const char* message;
  };
  // Several codes share one text: 3, 6 and 9 give the drawing message, 7 and 10 the component
  // message. Codes 4 and 5 must give an empty string, not a fallback text.
  const Case cases[] = {
      {0, "No error reported"},
      {1, "I cannot read that version."},
      {3, "The file is not a valid Trelvar drawing file."},
      {6, "The file is not a valid Trelvar drawing file."},
      {9, "The file is not a valid Trelvar drawing file."},
      {7, "The file is not a valid Trelvar component file."},
      {10, "The file is not a valid Trelvar component file."},
      {11, "This is a Trelvar v3.0 drawing file.\nIt must be Saved As v2.0."},
      {4, ""},
      {5, ""},
  };
  for (const Case& c : cases) {
    const CVTDException e(c.code, QStringLiteral("/tmp/a.zqd"));
    EXPECT_EQ(e.GetErrorMessage(), QString::fromUtf8(c.message)) << "code " << c.code;
    EXPECT_EQ(e.GetPath(), QStringLiteral("/tmp/a.zqd"));
  }
}

TEST(DrawObjectException, MessageFollowsCode) {
  EXPECT_EQ(CDrawObjectException(0).GetErrorMessage(), QStringLiteral("Error loading file."));
  EXPECT_EQ(CDrawObjectException(1).GetErrorMessage(), QStringLiteral("Error saving file."));
  EXPECT_EQ(CDrawObjectException(2).GetErrorMessage(), QStringLiteral("Unknown error."));
  // A code beyond the known ones gets the same text as code 2.
  EXPECT_EQ(CDrawObjectException(77).GetErrorMessage(), QStringLiteral("Unknown error."));
}

TEST(FileException, TextNamesTheFileAndCaughtAsBase) {
  try {
    throw CFileException(CFileException::fileNotFound, QStringLiteral("/home/u/Trelvar.cfg"));
  } catch (const std::exception& e) {
    // EXPECT_STREQ compares characters; a plain EXPECT_EQ would compare the two pointers.
    EXPECT_STREQ(e.what(), "The file \"/home/u/Trelvar.cfg\" was not found.");
  }
  EXPECT_EQ(CFileException(CFileException::diskFull).GetErrorMessage(),
            QStringLiteral("The disk is full: the file could not be written."));
  EXPECT_EQ(CFileException::OsErrorToCause(ENOENT), CFileException::fileNotFound);
  EXPECT_EQ(CFileException::OsErrorToCause(ENOSPC), CFileException::diskFull);
  EXPECT_EQ(CFileException::OsErrorToCause(EACCES), CFileException::accessDenied);
}

// A failed save names what the user can act on, each cause with its own text.
TEST(FileException, WriteFailuresNameTheirCause) {
  struct Case {
    bool targetReadOnly;
    int osError;
    CFileException::Cause cause;
  };
  // The first row sets the order of the checks: a read-only target wins even when the system
  // reports a full disk. Error 0, a failure without an errno value, falls back to hardIO.
  const Case cases[] = {{true, ENOSPC, CFileException::readOnly},   {false, EROFS, CFileException::readOnly},
                        {false, ENOSPC, CFileException::diskFull},  {false, EDQUOT, CFileException::diskFull},
                        {false, EFBIG, CFileException::fileTooLarge}, {false, EIO, CFileException::hardIO},
                        {false, 0, CFileException::hardIO},         {false, EACCES, CFileException::accessDenied}};
  QStringList texts;
  for (const Case& c : cases) {
    EXPECT_EQ(CFileException::WriteFailureCause(c.targetReadOnly, c.osError), c.cause) << c.osError;
    const QString text = CFileException(c.cause, QStringLiteral("a.zqd")).GetErrorMessage();
    if (!texts.contains(text))
      texts << text;
  }
  // The eight rows hold five different causes, so a smaller number means two causes share a text.
  EXPECT_EQ(texts.size(), 5) << texts.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(CFileException(CFileException::fileTooLarge, QStringLiteral("a.zqd")).GetErrorMessage(),
            QStringLiteral("The file \"a.zqd\" could not be written: it would be larger than the file size limit "
                           "allows."));
}

TEST(ArchiveException, EveryCauseHasItsOwnText) {
  QStringList texts;
  // The loop needs the causes to be numbered without gaps from none to badSchema. A cause added
  // behind badSchema is not tested until this bound moves.
  for (int cause = CArchiveException::none; cause <= CArchiveException::badSchema; ++cause) {
    const QString text =
        CArchiveException(CArchiveException::Cause(cause), QStringLiteral("x.zqd")).GetErrorMessage();
    EXPECT_FALSE(text.isEmpty()) << cause;
    EXPECT_FALSE(texts.contains(text)) << cause;
    texts << text;
  }
  // Binding the temporary to a const reference keeps it alive to the end of the test.
  const CException& base = CArchiveException(CArchiveException::endOfFile, QStringLiteral("x.zqd"));
  EXPECT_TRUE(base.GetErrorMessage().contains(QStringLiteral("x.zqd")));
}
