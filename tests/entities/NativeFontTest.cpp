// Native fonts: character names, the font file form with its damaged and
// foreign files, and the table of loaded fonts with the special characters.
#include "entities/CNativeFont.h"

#include "components/CComponentDefinition.h"
#include "entities/CFontChar.h"
#include "entities/CFontCharTable.h"
#include "entities/CLine.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"
#include "platform/Exceptions.h"
#include "platform/Folders.h"
#include "util/NativeContainer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// A font's character, or with Definition a component definition, holding one line.
template <class Definition = CFontChar>
std::unique_ptr<Definition> Stroke(const QString& name, double x1, double y1, double x2, double y2) {
  auto definition = std::make_unique<Definition>(name);
  definition->AddObject(std::make_unique<CLine>(CFPoint(x1, y1), CFPoint(x2, y2), 0, COLORREF(0), 1, 0), true);
  return definition;
}

// The contents of a font file holding the given definitions, as the
// component definitions' own list writer stores them.
QByteArray FontContents(std::vector<std::unique_ptr<CComponentDefinition>>& definitions) {
  return StoreBytes([&](CArchive& ar) {
    // 256 zero bytes stand ahead of the definition list. CharactersAreStoredAsComponentDefinitions
    // compares these contents with what WriteFile stores, so a change to this block must match the
    // font's own form.
    const QByteArray block(256, '\0');
    ar.Write(block.constData(), block.size());
    ComponentDefList::SerializeDefs(definitions, ar, 1);
  });
}

class NativeFontTest : public ::testing::Test {
protected:
  // The scope makes m_context the current drawing context for the test. m_context is declared
  // before m_scope, so it is built before the scope takes it and outlives it at the end.
  NativeFontTest() : m_scope(m_context) {}

  QString Path(const QString& name) const { return m_dir.filePath(name); }

  // ROMAN with an A (code page 437) and a B.
  QString WriteRoman(const QString& fileName) {
    CNativeFont font(QStringLiteral("ROMAN"));
    // The characters are handed over without a name. The round trip below still reads this one
    // back as ROMAN065, so the stored name comes from the font and the code, not from the caller.
    std::unique_ptr<CFontChar> a = Stroke(QString(), 0.0, 0.0, 0.6, 1.0);
    a->SetCodePage(437);
    font.SetChar('A', std::move(a));
    font.SetChar('B', Stroke(QString(), 0.0, 0.0, 0.7, 1.0));
    const QString path = Path(fileName);
    font.WriteFile(path, QStringLiteral("writer"));
    return path;
  }

  // Turns a refusal into a number that a case table can hold: the code of the CVTDException, or 0
  // when the file reads. An exception outside that type is not caught here and fails the calling
  // test.
  static int ReadCode(const QString& path) {
    try {
      CNativeFont::ReadFile(path);
    } catch (const CVTDException& e) {
      return e.GetCode();
    }
    return 0;
  }

  QTemporaryDir m_dir;
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
};

TEST_F(NativeFontTest, DefinitionNamesNeedTheFontAndThreeDigits) {
  // The font name is matched without regard to case, and exactly three digits up to 255 must
  // follow it. ROMAN256 has three digits but is past the last code, ROMAN66 has two and ROMAN0650
  // four. Failure is -1 because 0 is a valid code, as roman000 shows.
  const struct {
    const char* name;
    int code;
  } cases[] = {{"ROMAN065", 65}, {"roman000", 0}, {"ROMAN255", 255}, {"ROMAN256", -1},
               {"ROMAN66", -1},  {"ROMAN0650", -1}, {"ROMA065", -1},  {"ROMAN6A5", -1}};
  for (const auto& c : cases)
    EXPECT_EQ(CNativeFont::CodeFromDefinitionName(QStringLiteral("ROMAN"), QLatin1String(c.name)), c.code) << c.name;
  EXPECT_EQ(CNativeFont::CharDefinitionName(QStringLiteral("MAIN"), 7), QStringLiteral("MAIN007"));
}

TEST_F(NativeFontTest, FontFileRoundTripsUnderTheFileTitle) {
  const QString path = WriteRoman(QStringLiteral("Roman.zqf"));
  const NativeContainerContents container = ReadNativeContainer(path, CNativeFont::kMaxContentsSize);
  EXPECT_EQ(container.header.GetType(), CNativeFont::kFontTypeByte);
  EXPECT_EQ(container.writerText, QByteArray("writer"));

  std::unique_ptr<CNativeFont> font = CNativeFont::ReadFile(path);
  EXPECT_EQ(font->GetName(), QStringLiteral("ROMAN"));
  EXPECT_EQ(font->GetCharCount(), 2);
  ASSERT_NE(font->GetChar('A'), nullptr);
  EXPECT_EQ(font->GetChar('A')->GetName(), QStringLiteral("ROMAN065"));
  // Only the A was given a code page in WriteRoman, so the font's page is taken from its
  // characters.
  EXPECT_EQ(font->GetCodePage(), 437);
  EXPECT_DOUBLE_EQ(font->GetChar('B')->GetExtents().Width(), 0.7);
  EXPECT_EQ(font->GetChar('C'), nullptr);
  // 256 is one past the last character code. The lookup must answer null for it, as it does for
  // the unused C, instead of reaching beyond the table.
  EXPECT_EQ(font->GetChar(256), nullptr);
  // The strokes outlive the reading: they ask the current document, not the reader's.
  CDrawObject* stroke = font->GetChar('A')->Members().GetAt(0);
  EXPECT_EQ(stroke->GetDocument(), GetDrawObjectContext().GetCurrentDocument());
  // A null string and an empty one differ in Qt, so a layer without a name would still pass. What
  // is asked for here is an answer from the current document's layer table.
  EXPECT_FALSE(stroke->GetLayerName().isNull());
}

TEST_F(NativeFontTest, DefinitionsOfOtherNamesAreLeftOut) {
  std::vector<std::unique_ptr<CComponentDefinition>> definitions;
  // The two definitions of code 65 differ in width, 1 here and 2 in the last one, so the width of
  // 1.0 expected at the end tells which was kept. ROMAN66 lacks a digit and OTHER067 belongs to
  // another font name; neither may raise the count above 1.
  definitions.push_back(Stroke<CComponentDefinition>(QStringLiteral("ROMAN065"), 0, 0, 1, 1));
  definitions.push_back(Stroke<CComponentDefinition>(QStringLiteral("ROMAN66"), 0, 0, 1, 1));
  definitions.push_back(Stroke<CComponentDefinition>(QStringLiteral("OTHER067"), 0, 0, 1, 1));
  definitions.push_back(
      Stroke<CComponentDefinition>(QStringLiteral("roman065"), 0, 0, 2, 2));  // a second A: the first stays
  const QString path = Path(QStringLiteral("ROMAN.zqf"));
  WriteNativeContainer(path, CZQDHeader(5, CFRect(), 0), QByteArray(), FontContents(definitions));
  std::unique_ptr<CNativeFont> font = CNativeFont::ReadFile(path);
  EXPECT_EQ(font->GetCharCount(), 1);
  EXPECT_DOUBLE_EQ(font->GetChar('A')->GetExtents().Width(), 1.0);
}

TEST_F(NativeFontTest, FilesOfOtherKindsAreRefusedWithTheirCode) {
  std::vector<std::unique_ptr<CComponentDefinition>> definitions;
  definitions.push_back(Stroke<CComponentDefinition>(QStringLiteral("X065"), 0, 0, 1, 1));
  // The contents are a good list for the title X in each round, so the type byte alone decides the
  // result. Types 3 and 5 read, giving 0, while type 4 between them is refused with 6.
  const struct {
    quint8 type;
    int code;
  } cases[] = {{26, 7}, {8, 7}, {1, 7}, {0, 7}, {27, 1}, {7, 1}, {4, 6}, {3, 0}, {5, 0}};
  for (const auto& c : cases) {
    const QString path = Path(QStringLiteral("X.zqf"));
    WriteNativeContainer(path, CZQDHeader(c.type, CFRect(), 0), QByteArray(), FontContents(definitions));
    EXPECT_EQ(ReadCode(path), c.code) << int(c.type);
  }
  QFile text(Path(QStringLiteral("text.zqf")));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("MAIN065 is not a font\n");
  text.close();
  EXPECT_EQ(ReadCode(text.fileName()), 6);
  // A file that is not there raises CFileException, which is kept apart from the coded refusals
  // and therefore does not go through ReadCode.
  EXPECT_THROW(CNativeFont::ReadFile(Path(QStringLiteral("none.zqf"))), CFileException);
}

// A font file holds its characters in the component definitions' own form,
// byte for byte: both write the same contents, and a shipped font read and
// written again gives its contents back.
TEST_F(NativeFontTest, CharactersAreStoredAsComponentDefinitions) {
  CNativeFont font(QStringLiteral("ROMAN"));
  std::vector<std::unique_ptr<CComponentDefinition>> definitions;
  // The characters vary what a definition stores besides its lines: the fill flag, the code page
  // and a code above 127. Code 200 becomes ROMAN200.
  const struct {
    int code;
    int filled;
    int codePage;
    double width;
  } characters[] = {{'A', 0, 437, 0.6}, {'B', 1, 0, 0.7}, {200, 0, 0, 0.9}};
  for (const auto& c : characters) {
    const QString name = CNativeFont::CharDefinitionName(font.GetName(), c.code);
    std::unique_ptr<CFontChar> character = Stroke(name, 0.0, 0.0, c.width, 1.0);
    character->AddObject(
        std::make_unique<CLine>(CFPoint(0.0, 0.5), CFPoint(c.width, 0.5), 0, COLORREF(0), 1, 0), true);
    character->SetFilled(c.filled);
    character->SetCodePage(c.codePage);
    // The component definition gets clones of the lines, since the originals stay with the
    // character. This must happen before the character is moved into the font below, after which
    // the pointer is null.
    definitions.push_back(std::make_unique<CComponentDefinition>(name));
    for (const auto& member : character->Members())
      definitions.back()->AddObject(member->Clone(), true);
    definitions.back()->SetFilled(c.filled);
    definitions.back()->SetCodePage(c.codePage);
    font.SetChar(c.code, std::move(character));
  }
  const QString path = Path(QStringLiteral("ROMAN.zqf"));
  font.WriteFile(path);
  // Hex text keeps a mismatch readable in the test's output, where raw bytes would not be.
  EXPECT_EQ(ReadNativeContainer(path, CNativeFont::kMaxContentsSize).contents.toHex(),
            FontContents(definitions).toHex());

  // The folder and the file name are joined without a separator, so ProgramFolder() has to end in
  // one.
  const QString shipped = tv::ProgramFolder() + QStringLiteral("Fonts/MAIN.zqf");
  const QString again = Path(QStringLiteral("MAIN.zqf"));
  CNativeFont::ReadFile(shipped)->WriteFile(again);
  // The unpacked contents are compared, not the files, because the writer text or the packing may
  // differ while the characters are the same.
  EXPECT_EQ(ReadNativeContainer(again, CNativeFont::kMaxContentsSize).contents,
            ReadNativeContainer(shipped, CNativeFont::kMaxContentsSize).contents);
}

TEST_F(NativeFontTest, DamagedFontFilesFailWithoutCrashing) {
  const QString path = WriteRoman(QStringLiteral("ROMAN.zqf"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  file.close();
  const QString bad = Path(QStringLiteral("BAD.zqf"));
  // An ASSERT inside a lambda leaves the lambda alone, not the test. The local QFile closes on
  // return, so the damaged bytes are on disk before the next read.
  auto writeBad = [&](const QByteArray& data) {
    QFile out(bad);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(data);
  };
  // Cuts run from the empty file to one that lacks a single byte. The full length is left out
  // because that file is good.
  for (qsizetype cut = 0; cut < bytes.size(); ++cut) {
    writeBad(bytes.left(cut));
    EXPECT_THROW(CNativeFont::ReadFile(bad), CException) << "cut at " << cut;
  }
  // A changed byte of the compressed part or the trailer is refused, unless
  // the inflated contents stay the same (the deflate stream has such bits).
  const qsizetype streamStart = 10 + CZQDHeader::kSize + 4 + 6;
  int refused = 0;
  for (qsizetype at = streamStart; at < bytes.size(); ++at) {
    // Each round starts from the good bytes again, so exactly one bit differs from the original
    // file.
    QByteArray damaged = bytes;
    damaged[at] = char(damaged[at] ^ 0x01);
    writeBad(damaged);
    try {
      std::unique_ptr<CNativeFont> font = CNativeFont::ReadFile(bad);
      EXPECT_EQ(ReadNativeContainer(bad, CNativeFont::kMaxContentsSize).contents,
                ReadNativeContainer(path, CNativeFont::kMaxContentsSize).contents)
          << "flip at " << at;
    } catch (const CException&) {
      ++refused;
    }
  }
  // The loop alone would also pass if hardly a flip were noticed, so more than nine tenths must be
  // refused. For 200 bytes the bound is 200 * 9 / 10 = 180, which takes at least 181 refusals.
  EXPECT_GT(refused, (bytes.size() - streamStart) * 9 / 10);
}

TEST_F(NativeFontTest, ShippedFontsStandOnTheBaselineOneUnitHigh) {
  for (const char* name : {"MAIN", "TEXT", "ENGINEER", "ARCHITEK", "ARIAL"}) {
    SCOPED_TRACE(name);
    std::unique_ptr<CNativeFont> font =
        CNativeFont::ReadFile(tv::ProgramFolder() + QStringLiteral("Fonts/") + QLatin1String(name) + ".zqf");
    EXPECT_EQ(font->GetName(), QLatin1String(name));
    // The range is codes 33 to 126, the visible ASCII characters. The blank at 32 is left out, as
    // it needs no strokes.
    for (int code = '!'; code <= '~'; ++code)
      EXPECT_GT(font->GetChar(code)->GetObjectCount(), 0) << code;
    const CFRect a = font->GetChar('A')->GetExtents();
    EXPECT_NEAR(a.bottom, 0.0, 1e-9);
    EXPECT_NEAR(a.Height(), 1.0, 1e-9);
    EXPECT_GT(font->GetChar(0xC9)->GetExtents().top, 1.0);  // É
    EXPECT_EQ(font->GetCodePage(), 1252);
  }
}

TEST_F(NativeFontTest, CharTableFindsDefinitionsOfLoadedFonts) {
  WriteRoman(QStringLiteral("Roman.zqf"));
  CFontCharTable table;
  QString error;
  EXPECT_EQ(table.EnsureFontLoaded(QStringLiteral("MISSING"), m_dir.path(), &error), nullptr);
  EXPECT_FALSE(error.isEmpty());
  // The file name differs in case from the font name asked for.
  CNativeFont* roman = table.EnsureFontLoaded(QStringLiteral("roman"), m_dir.path(), &error);
  ASSERT_NE(roman, nullptr);
  // Asking again in another case gives the same object, so a loaded font is not read a second time
  // and pointers to it stay usable.
  EXPECT_EQ(table.EnsureFontLoaded(QStringLiteral("ROMAN"), m_dir.path()), roman);
  EXPECT_EQ(table.GetLoadedFontNames(), QStringList{QStringLiteral("ROMAN")});

  // The table answers with the font's own character, not a copy, so its lifetime is that of the
  // loaded font.
  EXPECT_EQ(table.FindDefinition(QStringLiteral("Roman066")), roman->GetChar('B'));
  EXPECT_EQ(table.FindDefinition(QStringLiteral("ROMAN067")), nullptr);
  EXPECT_DOUBLE_EQ(table.GetDefinitionExtents(QStringLiteral("ROMAN065")).Width(), 0.6);
  EXPECT_EQ(table.GetDefinitionExtents(QStringLiteral("ROMAN067")), CFRect());
  EXPECT_EQ(table.GetFontSpecialCodeMark(QStringLiteral("roman")), 1);  // code page 437 on its A

  // The font file is still in the folder, yet the name is no longer found: FindDefinition does not
  // load fonts, EnsureFontLoaded does.
  table.RemoveAllFonts();
  EXPECT_EQ(table.FindDefinition(QStringLiteral("ROMAN066")), nullptr);
}

TEST_F(NativeFontTest, SpecialDefinitionsAreBuiltOnceInTheUnitCell) {
  CFontCharTable table;
  EXPECT_EQ(table.FindDefinition(QStringLiteral("SPECIAL176")), nullptr);
  table.CreateSpecialDefinitions();
  for (int code = 0; code < 256; ++code) {
    CFontChar* special = table.FindDefinition(CFontCharTable::SpecialDefinitionName(code));
    // Checked in both directions: a special code must have a definition and any other code must
    // have none.
    EXPECT_EQ(special != nullptr, CFontCharTable::IsSpecialCode(code)) << code;
    if (!special)
      continue;
    const CFRect box = special->GetExtents();
    EXPECT_GT(box.Width(), 0.1) << code;
    EXPECT_GE(box.bottom, 0.0) << code;
    EXPECT_LE(box.top, 1.0 + 1e-9) << code;
  }
  CFontChar* degree = table.FindDefinition(QStringLiteral("SPECIAL176"));
  // A second call must keep the existing definitions. Comparing pointers shows that they were not
  // rebuilt under whoever holds one.
  table.CreateSpecialDefinitions();
  EXPECT_EQ(table.FindDefinition(QStringLiteral("SPECIAL176")), degree);
}

TEST_F(NativeFontTest, RevisionMovesWithEveryChangeOfTheLoadedDefinitions) {
  // What the text layout's cache of character lookups relies on.
  WriteRoman(QStringLiteral("Roman.zqf"));
  CFontCharTable table;
  CFontCharTable other;
  // Two untouched tables already differ, so a cache that remembers a revision cannot take one
  // table for another.
  EXPECT_NE(table.Revision(), other.Revision());
  quint64 seen = table.Revision();
  // Each call compares with the previous call and then moves on, so it must follow every step
  // exactly once.
  const auto moved = [&] {
    const bool changed = table.Revision() != seen;
    seen = table.Revision();
    return changed;
  };
  ASSERT_NE(table.EnsureFontLoaded(QStringLiteral("Roman"), m_dir.path()), nullptr);
  EXPECT_TRUE(moved());
  ASSERT_NE(table.EnsureFontLoaded(QStringLiteral("ROMAN"), m_dir.path()), nullptr);
  EXPECT_FALSE(moved());
  table.CreateSpecialDefinitions();
  EXPECT_TRUE(moved());
  table.CreateSpecialDefinitions();
  EXPECT_FALSE(moved());
  table.RemoveAllFonts();
  EXPECT_TRUE(moved());

  // The code is padded to at least three digits and never shortened: 0 gives F000 and 1000 gives
  // F1000.
  for (const auto& [code, name] : {std::pair{0, "F000"}, std::pair{65, "F065"}, std::pair{255, "F255"},
                                   std::pair{1000, "F1000"}})
    EXPECT_EQ(CNativeFont::CharDefinitionName(QStringLiteral("F"), code), QString::fromLatin1(name)) << code;
}

}  // namespace
