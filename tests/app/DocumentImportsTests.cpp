// Foreign content brought into the document: metafiles with 32-bit EMF
// coordinates, plot files merged into the drawing open, definitions out of
// shape files, symbol libraries and component files (the drawing's own
// definitions win), shape fonts looked for by name, the TrueType faces of a
// DXF drawing (ours, the peer's, and those of its references) made native
// fonts or noted, and the probe of a native drawing's layouts and view tabs.
#include "app/CVantroDoc.h"
#include "app/ForeignFileReaders.h"
#include "components/CComponentPlace.h"
#include "config/CConfiguration.h"
#include "config/DataFolders.h"
#include "entities/CFontsList.h"
#include "entities/CLine.h"
#include "entities/CTextLine.h"
#include "entities/FontServices.h"
#include "formats/DWGExport.h"
#include "formats/DWGImport.h"
#include "formats/database/DxfWriter.h"
#include "formats/dwg/container/ContainerCorpus.h"
#include "entities/DrawObjectContext.h"
#include "platform/MessageBoxService.h"
#include "support/PeerScripts.h"
#include "support/SettingsSnapshot.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace document_imports_test {

// Builds little-endian binary data piece by piece. Each method appends to b and returns the object
// itself, so a whole record can be written as one chain ending in .b.
struct Bytes {
  QByteArray b;
  Bytes& U16(int v) {
    b += char(v & 0xFF);
    b += char((v >> 8) & 0xFF);
    return *this;
  }
  // Writes the lowest byte first. A negative coordinate cast to quint32 keeps its two's complement
  // bits: -40000 is 0xFFFF63C0 and goes out as C0 63 FF FF.
  Bytes& U32(quint32 v) {
    for (int i = 0; i < 4; ++i)
      b += char((v >> (8 * i)) & 0xFF);
    return *this;
  }
  // Fills exactly width bytes: a longer name is cut and a shorter one is padded with zero bytes. A
  // name as long as the field therefore has no terminating zero.
  Bytes& Name(const QByteArray& name, int width) {
    b += name.left(width).leftJustified(width, '\0');
    return *this;
  }
};

// The size written counts the eight bytes of type and size as well as the payload. A polyline of
// two points has a payload of 20 + 16 = 36 bytes and so states 44.
QByteArray EmfRecord(quint32 type, const QByteArray& payload) {
  return Bytes().U32(type).U32(quint32(8 + payload.size())).b + payload;
}

// An EMF of one wide (32-bit) polyline through the points.
QByteArray EmfPolyline(const std::vector<std::pair<qint64, qint64>>& points) {
  Bytes poly;
  poly.U32(0).U32(0).U32(0).U32(0).U32(quint32(points.size()));
  for (const auto& [x, y] : points)
    poly.U32(quint32(x)).U32(quint32(y));
  // The body is built before the header because the header states the length of the whole file.
  // For two points that is 108 + 44 + 20 = 172 bytes.
  const QByteArray body = EmfRecord(4, poly.b) + EmfRecord(14, Bytes().U32(0).U32(16).U32(20).b);
  Bytes h;
  // The header must come to the 108 bytes it states about itself: 26 values of four bytes and two
  // of two bytes, 104 + 4. A field added or dropped here has to change both places where 108 is
  // written.
  h.U32(1).U32(108).U32(0).U32(0).U32(2000).U32(1000).U32(0).U32(0).U32(5000).U32(2500);
  h.U32(0x464D4520).U32(0x10000).U32(quint32(108 + body.size())).U32(10).U16(2).U16(0);
  h.U32(0).U32(0).U32(0).U32(1024).U32(768).U32(320).U32(240).U32(0).U32(0).U32(0).U32(320000).U32(240000);
  return h.b + body;
}

// A compiled shapes file of empty shapes (a pen-up move each) by number and name.
QByteArray ShapesFile(const std::vector<std::pair<int, QByteArray>>& shapes) {
  // The layout is a 24-byte signature, three words for the first number, the last number and the
  // count, an index of number and record size, and then the records in index order.
  QByteArray out = QByteArray("AutoCAD-86 shapes 1.0") + "\r\n\x1A";
  const auto word = [&out](int value) {
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
  };
  // The list must not be empty, since front and back are read without a check. The callers give
  // the numbers in rising order, so these two are the lowest and the highest.
  word(shapes.front().first);
  word(shapes.back().first);
  word(int(shapes.size()));
  // The records gather here while their index entries go straight to out, which puts the whole
  // index before the first record. Two shapes with one-letter names give 30 + 8 + 10 = 48 bytes.
  QByteArray data;
  for (const auto& [number, name] : shapes) {
    // A record is the name, its closing zero, two bytes of shape data and a zero that ends the
    // shape, so five bytes for the name A.
    const QByteArray record = name + '\0' + QByteArray("\x14\x10", 2) + '\0';
    word(number);
    word(int(record.size()));
    data += record;
  }
  return out + data;
}

// A symbol library (version 2) of symbols without objects.
QByteArray SymbolLibrary(const QList<QByteArray>& names) {
  // The section is built first because the head gives its end as an offset. Two names make 37 + 2
  // * 37 = 111 bytes, each entry being a 33-byte name and a zero object count.
  Bytes section;
  section.Name("LIB", 33).U32(quint32(names.size()));
  for (const QByteArray& name : names)
    section.Name(name, 33).U32(0);
  Bytes head;
  // The head is 2 + 4 * 4 + 10 * 4 = 58 bytes long, so the section starts at offset 58. For two
  // names the second offset is 58 + 111 = 169, the end of the file.
  head.U16(2).U32(58).U32(58 + quint32(section.b.size())).U32(0).U32(0);
  for (int i = 0; i < 10; ++i)
    head.U32(0);
  return head.b + section.b;
}

// A document whose outward effects can be read by the tests. The font folder is the test's own,
// zooms are counted instead of done and timed messages are collected instead of shown, while font
// conversion is recorded and still carried out.
class ImportingDoc : public CVantroDoc {
public:
  QString GetFontPath() override { return fontFolder; }
  void ZoomToExtentsNow() override { ++zooms; }
  // The batch is recorded before the base class converts it, so a run that fails is listed too.
  // Errors reach the caller through the base call.
  QStringList ShowTrueTypeConvertDialog(const QStringList& names, QStringList& errors) override {
    faceBatches.append(names.join(QLatin1Char('|')));
    return CVantroDoc::ShowTrueTypeConvertDialog(names, errors);
  }
  void ShowTimedMessage(const QString& text, int /*milliseconds*/) override { prompts.append(text); }
  QString fontFolder;
  int zooms = 0;
  QStringList faceBatches;  // each conversion run's faces, joined by "|"
  QStringList prompts;
};

// Gives each test a temporary folder, a drawing context, a scripted message box service and an
// empty document. The members are built in the order declared and destroyed in reverse, so the
// document goes first and the context, the boxes and the folder outlive it.
class DocumentImports : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    m_context.SetCurrentDocument(&m_doc);
  }
  // Runs before the members are destroyed, so the context does not keep a pointer to a document
  // that is gone.
  void TearDown() override { m_context.SetCurrentDocument(nullptr); }
  // Creates the folders on the way, replaces a file of the same name and returns the full path.
  // The file is closed when the function returns, so its bytes are complete before a reader opens
  // it. The check is an EXPECT because an ASSERT needs a function returning void.
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = m_folder.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  // The lines lie at heights 0, 1, 2 and so on. The tests use only their number, which tells two
  // definitions of the same name apart.
  static std::unique_ptr<CComponentDefinition> Definition(const QString& name, int members) {
    auto definition = std::make_unique<CComponentDefinition>(name);
    for (int i = 0; i < members; ++i)
      definition->AddObject(std::make_unique<CLine>(CFPoint(0, i), CFPoint(1, i), 0, 0, 0, 0), true);
    return definition;
  }
  // The line goes in and is committed as a transaction of its own, so undoing a later import
  // leaves it in the drawing.
  void AddLine() {
    CDrawObjectArray objects;
    objects.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 1), 0, 0, 0, 0));
    DrawingTransaction add = m_doc.BeginTransaction(kUndoAdd);
    add.AddLoaded(objects, LoadedMergePolicy::kMergeAll);
    add.Commit();
  }

  QTemporaryDir m_folder;
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope{m_context};
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ImportingDoc m_doc;
};

TEST_F(DocumentImports, EmfCoordinatesAreTheirThirtyTwoBitValues) {
  // The drawing is turned up about the highest y: (top - y) / 250.
  const struct Case {
    const char* what;
    std::vector<std::pair<qint64, qint64>> points;
    // In the first row the top is 40000, so (32768, 0) becomes (32768 / 250, 40000 / 250) =
    // (131.072, 160). In the last row the top is 1000, so (250, 0) becomes (1, 4). Read as a
    // signed 16-bit value, 32768 would turn negative.
    CFPoint first, second;
  } cases[] = {
      {"just above 16 bits", {{32768, 0}, {65535, 40000}}, {131.072, 160.0}, {262.14, 0.0}},
      {"far above 16 bits", {{100000, 70000}, {0, 0}}, {400.0, 0.0}, {0.0, 280.0}},
      {"negative stays negative", {{-40000, 1000}, {250, 0}}, {-160.0, 0.0}, {1.0, 4.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One document serves all rows, so each starts from an emptied drawing with a name and one
    // line. The import then has something to merge into.
    m_doc.DeleteContents();
    m_doc.SetPathName(m_folder.filePath(QStringLiteral("plan.zqd")));
    AddLine();
    const QString path = Write(QStringLiteral("big.emf"), EmfPolyline(c.points));
    ASSERT_TRUE(m_doc.OpenDrawingFile(path));
    ASSERT_EQ(m_doc.GetObjectCount(), 2);
    // The merge appends: the drawing's own line stays at index 0 and the two-point polyline
    // arrives behind it as a CLine.
    const auto* line = dynamic_cast<const CLine*>(m_doc.GetObjects().GetAt(1));
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(line->Vertex(0).x, c.first.x, 1e-9);
    EXPECT_NEAR(line->Vertex(0).y, c.first.y, 1e-9);
    EXPECT_NEAR(line->Vertex(1).x, c.second.x, 1e-9);
    EXPECT_NEAR(line->Vertex(1).y, c.second.y, 1e-9);
    // Merged into the drawing open, which keeps its name; one undo step takes it back.
    EXPECT_EQ(QFileInfo(m_doc.GetPathName()).fileName(), QStringLiteral("plan.zqd"));
    EXPECT_TRUE(m_doc.UndoLastLevel(false));
    EXPECT_EQ(m_doc.CountObjects(true), 1);
  }
}

TEST_F(DocumentImports, PlotFilesMergeIntoTheDrawingOpenAndShowTheExtents) {
  m_doc.SetPathName(m_folder.filePath(QStringLiteral("plan.zqd")));
  AddLine();
  // The pen goes up to the origin and then draws two strokes, to (1016, 0) and on to (1016, 1016).
  // With the line already there the drawing counts three objects.
  const QString plot = Write(QStringLiteral("site.plt"), "IN;SP1;PU0,0;PD1016,0,1016,1016;PU;");
  ASSERT_TRUE(m_doc.OpenDrawingFile(plot));
  EXPECT_EQ(m_doc.CountObjects(true), 3);
  EXPECT_EQ(m_doc.zooms, 1);
  // The plot file never becomes the drawing's name: a save cannot write over it.
  EXPECT_EQ(QFileInfo(m_doc.GetPathName()).fileName(), QStringLiteral("plan.zqd"));
  EXPECT_TRUE(m_doc.UndoLastLevel(false));
  EXPECT_EQ(m_doc.CountObjects(true), 1);

  // A plot file that is not there changes nothing and zooms nowhere.
  EXPECT_FALSE(ImportHpgl(m_doc, m_folder.filePath(QStringLiteral("gone.plt"))));
  EXPECT_EQ(m_doc.CountObjects(true), 1);
  // Still the one zoom of the first import, because the count is not reset in between.
  EXPECT_EQ(m_doc.zooms, 1);
}

TEST_F(DocumentImports, DefinitionImportsTagWhatTheyBringAndKeepTheDrawingsOwn) {
  // A component file written by another document.
  const QString componentFile = m_folder.filePath(QStringLiteral("parts.zqc"));
  {
    // The writer lives only in this block, so the import further down can get the definitions from
    // nowhere but the file.
    ImportingDoc writer;
    ComponentDefList list;
    // Three members here against the two of the drawing's own definition below, so the member
    // count shows which of the two was kept.
    list.Add(Definition(QStringLiteral("TREE"), 3));
    // VALVE holds a line and a placement of SEAT, which this file does not define. The placement
    // is the second member and is read again at the end of the test.
    std::unique_ptr<CComponentDefinition> valve = Definition(QStringLiteral("VALVE"), 1);
    valve->AddObject(std::make_unique<CComponentPlace>(QStringLiteral("SEAT"), 0, CFSize(1, 1), 0.0, CFPoint(0, 0)),
                     true);
    list.Add(std::move(valve));
    ASSERT_TRUE(writer.WriteComponentFile(componentFile, CVantroDoc::kOwnComponentType, list));
  }
  const struct Case {
    const char* what;
    QString path;
    QString existing;  // in the drawing already, named in another case than in the file
    QString added;
    // The three imports are different methods of the document, so each row carries its own call
    // and the checks in the loop stay the same for all.
    std::function<FileResult(CVantroDoc&, const QString&)> import;
  } cases[] = {
      {"shape file", Write(QStringLiteral("gdt.shx"), ShapesFile({{65, "A"}, {66, "B"}})), QStringLiteral("GDT065"),
       QStringLiteral("gdt066"), [](CVantroDoc& d, const QString& p) { return d.ImportShapeFile(p); }},
      {"symbol library", Write(QStringLiteral("s.mvs"), SymbolLibrary({"tree", "HYDRANT"})), QStringLiteral("TREE"),
       QStringLiteral("HYDRANT"), [](CVantroDoc& d, const QString& p) { return d.ImportSymbolFile(p); }},
      {"component file", componentFile, QStringLiteral("tree"), QStringLiteral("VALVE"),
       [](CVantroDoc& d, const QString& p) { return d.ImportComponentFileDefinitions(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row starts without the definitions of the row before. The component file has to stay
    // the last row, because the checks after the loop read the VALVE it leaves behind.
    m_doc.GetDefinitions().DeleteAll();
    std::unique_ptr<CComponentDefinition> own = Definition(c.existing, 2);
    // Imported definitions are expected with code page 437, so 1252 marks the drawing's own one
    // and would be lost if an import replaced or retagged it.
    own->SetCodePage(1252);
    // Remembered before the definition is handed over, so that the check below can ask for the
    // same object and not merely for an equal one.
    CComponentDefinition* ownPointer = own.get();
    ASSERT_EQ(m_doc.AddComponentDefinition(own), 0);
    const FileResult result = c.import(m_doc, c.path);
    ASSERT_TRUE(result) << result.ErrorText().toStdString();
    // Each file offers two definitions. The one whose name differs only in case from the drawing's
    // own is dropped, which leaves one own and one added. For the shape file the names come from
    // the file name and the number in three digits: gdt and 65 give gdt065, which meets GDT065.
    ASSERT_EQ(m_doc.GetDefinitions().GetSize(), 2);
    CComponentDefinition* kept = m_doc.GetDefinitions().Find(c.existing);
    EXPECT_EQ(kept, ownPointer);
    EXPECT_EQ(kept->Members().GetSize(), 2);
    EXPECT_EQ(kept->GetCodePage(), 1252);
    const CComponentDefinition* added = m_doc.GetDefinitions().Find(c.added);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetCodePage(), 437);
    EXPECT_TRUE(m_doc.IsModified());
  }
  // A definition the component file's own definitions place is looked for beside that file.
  const CComponentDefinition* valve = m_doc.GetDefinitions().Find(QStringLiteral("VALVE"));
  // Index 1, because the line was added to VALVE before the placement.
  const auto* seat = dynamic_cast<const CComponentPlace*>(valve->Members().GetAt(1));
  ASSERT_NE(seat, nullptr);
  EXPECT_EQ(seat->GetSourceFolder(), m_folder.path() + QLatin1Char('/'));
}

TEST_F(DocumentImports, AComponentImportRefusesEveryOtherFileAndChangesNothing) {
  const QString drawing = m_folder.filePath(QStringLiteral("plan.zqd"));
  {
    ImportingDoc writer;
    // A valid native drawing, so its refusal below is about the kind of file and not about damage.
    ASSERT_TRUE(writer.SaveNativeDrawing(drawing, false, CVantroDoc::kOwnVersion));
  }
  const QString damaged = Write(QStringLiteral("cut.zqc"), QByteArray("ZQ\x1b", 3) + QByteArray(10, '\x07'));
  const QString text = Write(QStringLiteral("notes.zqc"), "just words\n");
  std::unique_ptr<CComponentDefinition> own = Definition(QStringLiteral("TREE"), 1);
  ASSERT_EQ(m_doc.AddComponentDefinition(own), 0);
  // Cleared after the definition is added, so a flag found set in the loop can only come from an
  // import that was refused.
  m_doc.SetModifiedFlag(false);
  for (const QString& path : {drawing, damaged, text, m_folder.filePath(QStringLiteral("missing.zqc"))}) {
    SCOPED_TRACE(path.toStdString());
    const FileResult result = m_doc.ImportComponentFileDefinitions(path);
    EXPECT_FALSE(result);
    // The error names the file, also when the file does not exist.
    EXPECT_TRUE(result.ErrorText().contains(path)) << result.ErrorText().toStdString();
    EXPECT_EQ(m_doc.GetDefinitions().GetSize(), 1);
    EXPECT_FALSE(m_doc.IsModified());
  }
  // The drawing can be read but is of the wrong kind, and the message says so before anything
  // else.
  EXPECT_TRUE(m_doc.ImportComponentFileDefinitions(drawing).ErrorText().startsWith(
      QStringLiteral("The file is not a valid Trelvar component file.")));
}

TEST_F(DocumentImports, ShapeFontsAreLookedForInTheFontFolderFirst) {
  QDir(m_folder.path()).mkpath(QStringLiteral("fonts"));
  QDir(m_folder.path()).mkpath(QStringLiteral("drawing"));
  // The font folder is given with a closing slash, while the drawing's folder is handed over
  // without one.
  m_doc.fontFolder = m_folder.filePath(QStringLiteral("fonts")) + QLatin1Char('/');
  const QString drawingFolder = m_folder.filePath(QStringLiteral("drawing"));
  // ROMANS is in both folders, with other shapes in each; SIMPLEX only beside the drawing, in lower case.
  Write(QStringLiteral("fonts/ROMANS.SHX"), ShapesFile({{65, "A"}}));
  Write(QStringLiteral("drawing/ROMANS.SHX"), ShapesFile({{66, "B"}}));
  Write(QStringLiteral("drawing/simplex.shx"), ShapesFile({{67, "C"}}));
  Write(QStringLiteral("outside.SHX"), ShapesFile({{68, "D"}}));
  // Six names are asked for and two are found. From either folder ../outside would lead to the
  // file written above, so only a check of the name itself can keep it out. The star must not
  // match every file, and the empty name must find nothing.
  const int imported = m_doc.LoadShxFonts(
      drawingFolder, {QStringLiteral("ROMANS"), QStringLiteral("simplex"), QStringLiteral("MISSING"),
                      QStringLiteral("../outside"), QStringLiteral("*"), QString()});
  EXPECT_EQ(imported, 2);
  // Each shape becomes a definition named after the font as it was asked for, followed by the
  // number in three digits: ROMANS and 65 give ROMANS065.
  EXPECT_NE(m_doc.GetDefinitions().Find(QStringLiteral("ROMANS065")), nullptr);
  EXPECT_EQ(m_doc.GetDefinitions().Find(QStringLiteral("ROMANS066")), nullptr) << "the font folder's file wins";
  // The name was asked for in lower case and the definition keeps that spelling.
  EXPECT_NE(m_doc.GetDefinitions().Find(QStringLiteral("simplex067")), nullptr);
  EXPECT_EQ(m_doc.GetDefinitions().Find(QStringLiteral("outside068")), nullptr) << "no name leaves the folders";
  // The total also rules out definitions under names not looked for above, such as ones brought in
  // by the star or the empty name.
  EXPECT_EQ(m_doc.GetDefinitions().GetSize(), 2);
}

// A shape font with its font information and the letter A drawn as one vector.
QByteArray ShapeFont(const QByteArray& name) {
  // Laid out as ShapesFile does it, with entry 0 for the font information and entry 65 for the
  // letter. For ROMANS the file has 24 + 14 + 11 + 5 = 54 bytes.
  QByteArray shx = QByteArray("AutoCAD-86 shapes 1.0\r\n\x1A");
  const auto word = [&shx](int v) {
    shx += char(v & 0xFF);
    shx += char(v >> 8);
  };
  // The length is passed because the bytes contain zeros. Without it the array would end at the
  // first one and the record would be cut short.
  const QByteArray info = name + QByteArray("\0\x04\x00\x00\x00", 5);
  const QByteArray letter = QByteArray("A\0\x14\x10\x00", 5);
  word(0);
  word(65);
  word(2);
  word(0);
  word(int(info.size()));
  word(65);
  word(int(letter.size()));
  return shx + info + letter;
}

// Adds a font list of its own and three folders, one each for fonts, shape files and the drawing.
// The tests change the program's shared configuration, so the two settings they all touch are
// remembered at construction and put back in TearDown.
class MissingShapeFonts : public DocumentImports {
protected:
  void SetUp() override {
    DocumentImports::SetUp();
    for (const char* folder : {"fonts", "shx", "drawing"})
      QDir(m_folder.path()).mkpath(QString::fromLatin1(folder));
    m_doc.fontFolder = m_folder.filePath(QStringLiteral("fonts")) + QLatin1Char('/');
    // The list is loaded while the font folder is still empty. Files that a test puts there later
    // are on disk but unknown to the list, which the test of the kept font file relies on.
    m_fonts.GetFontsList().Load(m_doc.fontFolder);
    m_config.SHXPath = m_folder.filePath(QStringLiteral("shx"));
  }
  // The settings go back before the base class lets go of the document, and this also happens when
  // a test has stopped at a failed ASSERT.
  void TearDown() override {
    m_config.SHXPath = m_shxPath;
    m_config.WarningShowDWGReport = m_showReport;
    DocumentImports::TearDown();
  }
  // Whether the font folder has the font's native file.
  [[nodiscard]] bool Converted(const QString& font) const {
    // The name is used as it stands. Native font files are written in upper case, so on a file
    // system that tells case apart the callers have to pass the name in upper case.
    return QFileInfo::exists(m_folder.filePath(QStringLiteral("fonts/%1.zqf").arg(font)));
  }
  ScopedFontServices m_fonts;
  // Declared before the two saved values because their initializers read through it.
  CConfiguration& m_config = *GetConfiguration();
  const QString m_shxPath = m_config.SHXPath;
  const int m_showReport = m_config.WarningShowDWGReport;
};

TEST_F(MissingShapeFonts, EachIsConvertedFromTheShapeFolderElseTheFontFolderElseTheDrawings) {
  // ROMANS lies in all three folders (only the shape folder's is a font),
  // SIMPLEX in the font folder and beside the drawing, txt only beside it.
  Write(QStringLiteral("shx/ROMANS.SHX"), ShapeFont("ROMANS"));
  Write(QStringLiteral("fonts/romans.shx"), "not a shape file");
  Write(QStringLiteral("drawing/ROMANS.SHX"), "not a shape file");
  Write(QStringLiteral("fonts/SIMPLEX.SHX"), ShapeFont("SIMPLEX"));
  Write(QStringLiteral("drawing/simplex.shx"), "not a shape file");
  Write(QStringLiteral("drawing/txt.shx"), ShapeFont("TXT"));
  Write(QStringLiteral("drawing/BROKEN.SHX"), "not a shape file");
  Write(QStringLiteral("outside.SHX"), ShapeFont("OUTSIDE"));
  // Seven names give three fonts. Romans is ROMANS in another case and counts once, BROKEN is
  // found but cannot be read, and MISSING and ../outside are not found at all.
  const FileResult result = m_doc.ConvertMissingSHXFonts(
      m_folder.filePath(QStringLiteral("drawing")),
      {QStringLiteral("ROMANS"), QStringLiteral("simplex"), QStringLiteral("txt"), QStringLiteral("Romans"),
       QStringLiteral("MISSING"), QStringLiteral("BROKEN"), QStringLiteral("../outside")});
  ASSERT_TRUE(result) << result.ErrorText().toStdString();
  EXPECT_EQ(result.objects, 3);
  for (const char* font : {"ROMANS", "SIMPLEX", "TXT"}) {
    EXPECT_TRUE(Converted(QString::fromLatin1(font))) << font;
    // The new fonts can be used at once: the conversion enters them in the font list, and nothing
    // here loads the list again.
    EXPECT_TRUE(::GetFontsList().Contains(QString::fromLatin1(font))) << font;
  }
  EXPECT_FALSE(Converted(QStringLiteral("OUTSIDE"))) << "no name leaves the folders";
  QStringList warnings;
  for (const FileMessage& warning : result.warnings)
    warnings << warning.text;
  // The unreadable files further down the search order act as traps. Had one of them been opened
  // for ROMANS or simplex, it would have added a warning beside the one for BROKEN.
  ASSERT_EQ(warnings.size(), 1) << warnings.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(warnings[0].contains(QStringLiteral("BROKEN.SHX"))) << warnings[0].toStdString();
  // Fonts found nowhere are noted, not warned of.
  QStringList notes;
  for (const FileMessage& note : result.notes)
    notes << note.text;
  EXPECT_TRUE(notes.contains(
      QStringLiteral("Shape font MISSING.SHX was not found; its texts are drawn with the default font.")))
      << notes.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(notes.filter(QStringLiteral("../outside.SHX")).size() == 1) << "no name leaves the folders";
}

TEST_F(MissingShapeFonts, AFontTheProgramHasIsNotConvertedAgain) {
  ::GetFontsList().AddFont(QStringLiteral("ROMANS"));
  Write(QStringLiteral("shx/ROMANS.SHX"), ShapeFont("ROMANS"));
  // The list knows ROMANS and the request is in lower case, so names are compared without case. A
  // font that could be converted lies in the shape folder, so the result of zero comes from the
  // check of the list and not from a failed search.
  const FileResult result = m_doc.ConvertMissingSHXFonts(QString(), {QStringLiteral("romans")});
  EXPECT_TRUE(result);
  EXPECT_EQ(result.objects, 0);
  EXPECT_TRUE(result.warnings.empty());
  EXPECT_FALSE(Converted(QStringLiteral("ROMANS")));
}

TEST_F(MissingShapeFonts, ADxfDrawingsShapeFontsAreConvertedWhenItIsRead) {
  // Without a shape folder, and with nothing in the font folder, the file beside the drawing is
  // the one left to find.
  m_config.SHXPath.clear();
  m_config.WarningShowDWGReport = 0;
  dxf::Database db;
  // The style names a file by a full Windows path in lower case. Only its file name matters for
  // the search, which finds ROMANS.SHX beside the drawing.
  db.textStyles = {{QStringLiteral("NOTES"), QStringLiteral("C:\\Fonts\\romans.shx"), QString()},
                   {QStringLiteral("GONE"), QStringLiteral("gone.shx"), QString()}};
  // One text for each style, because a font that no text uses is not looked for.
  for (const char* style : {"NOTES", "GONE"}) {
    dxf::Entity text;
    text.kind = dxf::EntityKind::kText;
    text.type = QStringLiteral("TEXT");
    text.text = QStringLiteral("Pier 4");
    text.height = 2.5;
    text.style = QString::fromLatin1(style);
    db.entities.push_back(text);
  }
  const QString path = Write(QStringLiteral("drawing/site.dxf"), dxf::WriteDxfData(db, {}));
  // Written after the drawing but before the load, which is when the fonts are searched for.
  Write(QStringLiteral("drawing/ROMANS.SHX"), ShapeFont("ROMANS"));
  const FileResult result = LoadForeignDrawing(m_doc, path);
  ASSERT_TRUE(result) << result.ErrorText().toStdString();
  EXPECT_TRUE(Converted(QStringLiteral("ROMANS")));
  EXPECT_TRUE(::GetFontsList().Contains(QStringLiteral("romans")));
  QString said;
  for (const FileMessage& warning : result.warnings)
    said += warning.text;
  EXPECT_FALSE(said.contains(QStringLiteral("gone.SHX"))) << "a font found nowhere does not hold up the load";
  // Both texts are kept; the missing font's keeps its name for the default font to stand in.
  QStringList fonts;
  // The names are put in upper case and sorted, so the check depends neither on their spelling nor
  // on the order of the objects.
  for (const auto& object : m_doc.GetObjects())
    if (const auto* line = dynamic_cast<const CTextLine*>(object.get()))
      fonts << line->GetFontName().toUpper();
  fonts.sort();
  EXPECT_EQ(fonts, (QStringList{QStringLiteral("GONE"), QStringLiteral("ROMANS")}));
}

// A DXF whose styles name TrueType faces, with a text in each.
QByteArray DxfNamingFaces(const QStringList& faces) {
  dxf::Database db;
  for (const QString& face : faces) {
    // The number is the count before the new style is added, so the styles are S0, S1 and so on. A
    // face given twice gets two styles, which lets a test see that it is converted once.
    const QString style = QStringLiteral("S") + QString::number(db.textStyles.size());
    // The shape file field stays empty and only the face is set, so the style asks for a TrueType
    // font.
    db.textStyles.push_back({style, QString(), face});
    dxf::Entity text;
    text.kind = dxf::EntityKind::kText;
    text.type = QStringLiteral("TEXT");
    text.text = QStringLiteral("Lot 12");
    text.height = 2.5;
    text.style = style;
    db.entities.push_back(text);
  }
  return dxf::WriteDxfData(db, {});
}

QStringList Texts(const std::vector<FileMessage>& messages) {
  QStringList texts;
  for (const FileMessage& message : messages)
    texts << message.text;
  return texts;
}

TEST_F(MissingShapeFonts, AnInstalledTrueTypeFaceBecomesANativeFontWhenTheDxfIsReadAndAMissingOneIsNoted) {
  m_config.WarningShowDWGReport = 0;
  // DejaVu Sans Mono is installed here (fonts-dejavu-core); the other is nowhere.
  const QString installed = QStringLiteral("DejaVu Sans Mono");
  const QString missing = QStringLiteral("Nonesuch Grotesk");
  // The installed face is named by two styles, so the single entry expected in faceBatches shows
  // that repeated faces are joined before the conversion.
  const QString path = Write(QStringLiteral("drawing/site.dxf"), DxfNamingFaces({installed, missing, installed}));
  const FileResult result = LoadForeignDrawing(m_doc, path);
  ASSERT_TRUE(result) << result.ErrorText().toStdString();
  EXPECT_TRUE(result.warnings.empty()) << Texts(result.warnings).join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(m_doc.faceBatches, QStringList{installed}) << "one run, the installed face once";
  EXPECT_TRUE(Converted(QStringLiteral("DEJAVU SANS MONO")));
  EXPECT_TRUE(::GetFontsList().Contains(installed));
  EXPECT_FALSE(::GetFontsList().Contains(missing));
  // The missing face is a passing prompt, not a box, and a line of the
  // import log; the standard style's "txt", which the writer names and no
  // text uses, is not missed.
  EXPECT_TRUE(m_boxes.Shown().empty());
  EXPECT_EQ(m_doc.prompts,
            QStringList{QStringLiteral("TrueType font Nonesuch Grotesk is not installed; its texts "
                                       "are drawn with the default font.")});
  // Opened without text mode so that the line end is compared as it is on disk, with its carriage
  // return.
  QFile log(ConversionLogPath(QStringLiteral("ACADRead.log")));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(log.readAll().contains(
      "TrueType font Nonesuch Grotesk is not installed; its texts are drawn with the default font.\r\n"));
  // Every text is kept under its face's name.
  int texts = 0;
  for (const auto& object : m_doc.GetObjects())
    if (const auto* line = dynamic_cast<const CTextLine*>(object.get())) {
      ++texts;
      EXPECT_TRUE(line->GetFontName() == installed || line->GetFontName() == missing)
          << line->GetFontName().toStdString();
    }
  // Three faces were given, so there are three texts. The repeated face does not join its texts.
  EXPECT_EQ(texts, 3);

  // The next drawing naming it finds the native font and converts nothing.
  ImportingDoc second;
  // The second document shares the font folder and the font list with the first, but its lists of
  // batches and prompts start empty.
  second.fontFolder = m_doc.fontFolder;
  m_context.SetCurrentDocument(&second);
  const FileResult again = LoadForeignDrawing(second, path);
  // Set back before the ASSERT below, which may leave the test early. The context must not point
  // to second once that is destroyed.
  m_context.SetCurrentDocument(&m_doc);
  ASSERT_TRUE(again);
  EXPECT_TRUE(second.faceBatches.isEmpty());
  EXPECT_EQ(second.prompts.size(), 1) << "still missing";
}

TEST_F(MissingShapeFonts, AFaceThatDoesNotConvertIsToldInTheReportAndAnExistingFontFileIsKept) {
  // A font file of the face's name that the font list does not know.
  const QByteArray foreign("not a font of ours");
  // Only the file is there, without an entry in the font list. The program therefore tries to
  // convert the face and finds its target file taken.
  Write(QStringLiteral("fonts/DEJAVU SERIF.zqf"), foreign);
  struct Case {
    int showReport;
  } cases[] = {{0}, {1}};
  // Both settings run on the same document and folder, so the foreign file has to survive the
  // first round to be found again in the second.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.showReport);
    m_config.WarningShowDWGReport = c.showReport;
    const QString log = ConversionLogPath(QStringLiteral("ACADRead.log"));
    // Removed so that the lines found later were written by this round.
    QFile::remove(log);
    dxf::Database db;
    // Each style fails in its own way: the font file of A exists already, the shape font of B is
    // in no folder and the face of C is not installed.
    db.textStyles = {{QStringLiteral("A"), QString(), QStringLiteral("DejaVu Serif")},
                     {QStringLiteral("B"), QStringLiteral("gone.shx"), QString()},
                     {QStringLiteral("C"), QString(), QStringLiteral("Nonesuch Grotesk")}};
    // A font is missed only where a text takes it.
    for (const dxf::TextStyleRecord& style : std::vector(db.textStyles)) {
      dxf::Entity text;
      text.kind = dxf::EntityKind::kText;
      text.type = QStringLiteral("TEXT");
      text.text = QStringLiteral("Lot 12");
      text.height = 2.5;
      text.style = style.name;
      db.entities.push_back(text);
    }
    const QString path = Write(QStringLiteral("drawing/styles.dxf"), dxf::WriteDxfData(db, {}));
    // The document is the same in both rounds, and the prompts of the first would otherwise be
    // counted in the second.
    m_doc.prompts.clear();
    const FileResult result = LoadForeignDrawing(m_doc, path);
    ASSERT_TRUE(result) << result.ErrorText().toStdString();
    QFile kept(m_folder.filePath(QStringLiteral("fonts/DEJAVU SERIF.zqf")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), foreign);
    QFile report(log);
    // Text mode turns the line ends into plain newlines. The messages looked for lie within single
    // lines, so this does not affect the search.
    ASSERT_TRUE(report.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString written = QString::fromLatin1(report.readAll());
    for (const char* said : {"DejaVu Serif: the font file DEJAVU SERIF.zqf exists and is kept",
                             "Shape font gone.SHX was not found", "TrueType font Nonesuch Grotesk is not installed"})
      EXPECT_TRUE(written.contains(QLatin1String(said))) << said << "\n" << written.toStdString();
    if (c.showReport == 0) {
      // The one that did not convert goes with the load; the missing ones
      // pass in the prompt (the standard style's txt, which no text takes, is none).
      EXPECT_EQ(Texts(result.warnings).filter(QStringLiteral("DEJAVU SERIF.zqf")).size(), 1);
      // The two missing fonts, of B and C, share one prompt that gives their number. The face
      // whose file was kept is not counted among them.
      ASSERT_EQ(m_doc.prompts.size(), 1);
      EXPECT_TRUE(m_doc.prompts[0].startsWith(QStringLiteral("2 fonts of the drawing are missing here")))
          << m_doc.prompts[0].toStdString();
    } else {
      // With the report switched on, neither the result nor the prompt repeats the messages. The
      // log holds them under both settings, as checked above.
      EXPECT_TRUE(result.warnings.empty());
      EXPECT_TRUE(m_doc.prompts.isEmpty());
    }
  }
}

TEST_F(MissingShapeFonts, ThePeersTypefacesAreConvertedOrNotedWithoutABox) {
  // Comes first, so that without the peer the test is skipped before it changes a setting.
  SKIP_WITHOUT_PEER();
  m_config.WarningShowDWGReport = 0;
  const QString path = m_folder.filePath(QStringLiteral("drawing/peer.dxf"));
  QString output;
  // The script writes the drawing to the path given, with the two faces named after it. What it
  // prints is shown only when it does not end with 0.
  ASSERT_EQ(dxf_peer_test::RunScript(QStringLiteral("ezdxf_text_faces.py"),
                                     {path, QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Nonesuch Grotesk")},
                                     output),
            0)
      << output.toStdString();
  const FileResult result = LoadForeignDrawing(m_doc, path);
  ASSERT_TRUE(result) << result.ErrorText().toStdString();
  EXPECT_TRUE(result.warnings.empty()) << Texts(result.warnings).join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(m_boxes.Shown().empty());
  EXPECT_EQ(m_doc.faceBatches, QStringList{QStringLiteral("DejaVu Sans Mono")});
  EXPECT_TRUE(Converted(QStringLiteral("DEJAVU SANS MONO")));
  // One prompt for the face that is not installed. The converted one must not be mentioned in it.
  ASSERT_EQ(m_doc.prompts.size(), 1);
  EXPECT_FALSE(m_doc.prompts[0].contains(QStringLiteral("DejaVu"))) << m_doc.prompts[0].toStdString();
  int texts = 0;
  for (const auto& object : m_doc.GetObjects())
    texts += dynamic_cast<const CTextLine*>(object.get()) != nullptr ? 1 : 0;
  EXPECT_EQ(texts, 2);
}

TEST_F(MissingShapeFonts, TheFacesOfReferencedDrawingsReadWithTheDrawingAreConvertedToo) {
  // The two DWGLOAD settings changed below are not among those that TearDown puts back, so this
  // test holds a snapshot of its own.
  const SettingsSnapshot settings;
  m_config.WarningShowDWGReport = 0;
  const struct Case {
    const char* what;
    int bind;
    int nativeCopies;
    // Each row has a face of its own. The font folder and the font list are shared, so a face
    // converted in the first row would be found in the second and leave no batch to check.
    QString face;
  } cases[] = {
      {"bound into the drawing", 1, 0, QStringLiteral("DejaVu Sans Mono")},
      {"read for its native copy", 0, 1, QStringLiteral("DejaVu Serif")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_config.DWGLOAD_BindXRefs = c.bind;
    m_config.DWGLOAD_ConvertXRefsToZQD = c.nativeCopies;
    Write(QStringLiteral("drawing/ref.dxf"), DxfNamingFaces({c.face}));
    // The host has one block that refers to ref.dxf, one insert of it, and neither styles nor
    // texts. A face that is converted can therefore only come from the referenced drawing, which
    // is found beside the host by its bare name.
    const QString host = Write(QStringLiteral("drawing/host.dxf"),
                               "0\nSECTION\n2\nBLOCKS\n"
                               "0\nBLOCK\n2\nREF\n70\n4\n10\n0\n20\n0\n30\n0\n3\nREF\n1\nref.dxf\n0\nENDBLK\n"
                               "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
                               "0\nINSERT\n8\n0\n2\nREF\n10\n0\n20\n0\n"
                               "0\nENDSEC\n0\nEOF\n");
    // A new document for each row, so its batches hold the faces of this load alone.
    ImportingDoc reader;
    reader.fontFolder = m_doc.fontFolder;
    m_context.SetCurrentDocument(&reader);
    const FileResult result = LoadForeignDrawing(reader, host);
    // Set back before the ASSERT, because reader is destroyed at the end of the round or when the
    // check fails.
    m_context.SetCurrentDocument(&m_doc);
    ASSERT_TRUE(result) << result.ErrorText().toStdString();
    EXPECT_EQ(reader.faceBatches, QStringList{c.face});
    EXPECT_TRUE(Converted(c.face.toUpper()));
  }
}

TEST_F(DocumentImports, TheProbeTellsLayoutsAndViewTabsWithoutOpening) {
  const QString plain = m_folder.filePath(QStringLiteral("plain.zqd"));
  const QString withLayout = m_folder.filePath(QStringLiteral("layout.zqd"));
  const QString withViews = m_folder.filePath(QStringLiteral("views.zqd"));
  {
    ImportingDoc writer;
    ASSERT_TRUE(writer.SaveNativeDrawing(plain, false, CVantroDoc::kOwnVersion));
    // The same document is saved three times and changed in between. The view tabs are cleared
    // again before the layout is added, so each file holds one kind of tab at most.
    writer.GetTables().viewTabs.push_back({QStringLiteral("North"), CFRect(0, 0, 10, 10), 0});
    ASSERT_TRUE(writer.SaveNativeDrawing(withViews, false, CVantroDoc::kOwnVersion));
    writer.GetTables().viewTabs.clear();
    CDrawObjectArray sheet;
    sheet.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 0), 0, 0, 0, 0));
    writer.AddStoredLayout(QStringLiteral("Plan"), QString(), sheet, true);
    ASSERT_TRUE(writer.SaveNativeDrawing(withLayout, false, CVantroDoc::kOwnVersion));
  }
  QFile whole(withLayout);
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  // Forty bytes are cut off the end of the drawing that has a layout. The probe must then deny the
  // layout instead of reporting what it had read up to the cut.
  const QString cut = Write(QStringLiteral("cut.zqd"), whole.readAll().chopped(40));
  const struct Case {
    QString path;
    // The answer is true when the file has layouts or view tabs, so a sound drawing with neither
    // gets the same answer as a file that cannot be read.
    bool answer, layouts, views;
  } cases[] = {
      {plain, false, false, false},
      {withLayout, true, true, false},
      {withViews, true, false, true},
      {cut, false, false, false},
      {Write(QStringLiteral("words.zqd"), "not a drawing"), false, false, false},
      {m_folder.filePath(QStringLiteral("missing.zqd")), false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    // Both start as the opposite of what is expected. A probe that leaves them untouched, for
    // instance when the file does not exist, fails the checks.
    bool layouts = !c.layouts;
    bool views = !c.views;
    EXPECT_EQ(m_doc.ProbeNativeFile(c.path, layouts, views), c.answer);
    EXPECT_EQ(layouts, c.layouts);
    EXPECT_EQ(views, c.views);
  }
  // Probing opened nothing.
  EXPECT_EQ(m_doc.GetDrawingTabs().GetCount(), 1);
  // The document has not taken over the name of a probed file either.
  EXPECT_TRUE(m_doc.GetPathName().isEmpty());
}

// A DWG or DXF file whose layouts become tabs is told as the native file is,
// and the probe agrees with what a full import makes tabs of.
TEST_F(DocumentImports, TheProbeTellsTheLayoutsOfDWGAndDXFFiles) {
  // The lines stay owned by the test and are passed on as plain pointers, so they have to live
  // until the last file is written.
  CLine model(CFPoint(0, 0), CFPoint(260, 115), 0, 0, 0, 0);
  CLine onSheet(CFPoint(1, 1), CFPoint(9, 1), 0, 0, 0, 0);
  const std::vector<DWGExportLayout> sheet{{QStringLiteral("Sheet 1"), {&onSheet}}};
  const std::vector<DWGExportLayout> emptyOnly{{QStringLiteral("Layout1"), {}}};
  // Called while the table below is being built, so the files exist before the loop starts. A null
  // layouts pointer writes the model alone.
  const auto written = [&](const char* name, const char* version,
                           const std::vector<DWGExportLayout>* layouts) {
    const QString path = m_folder.filePath(QLatin1String(name));
    DWGExportOptions options;
    options.version = QLatin1String(version);
    QString report;
    const FileResult result = WriteDWGFile(path, m_doc.GetLayerTable(), m_context.Linetypes(), {&model},
                                           options, report, nullptr, layouts);
    EXPECT_TRUE(result) << name << ": " << result.ErrorText().toStdString();
    return path;
  };
  const struct Case {
    QString path;
    // No column for view tabs, because none of these files has any. The answer then equals whether
    // there are layouts.
    bool layouts;
  } cases[] = {
      {written("sheet.dxf", "R2000", &sheet), true},
      {written("sheet.dwg", "R2000", &sheet), true},
      {written("sheet2018.dwg", "R2018", &sheet), true},
      {written("model.dxf", "R2000", nullptr), false},
      {written("model.dwg", "R2000", nullptr), false},
      // The paper space every file has, empty: no tab.
      {written("empty.dxf", "R2000", &emptyOnly), false},
      {Write(QStringLiteral("words.dxf"), "not a drawing"), false},
      {Write(QStringLiteral("words.dwg"), "not a drawing"), false},
      {m_folder.filePath(QStringLiteral("missing.dwg")), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    bool layouts = !c.layouts;
    // Starts as true, so the probe has to write false and not merely leave the value alone.
    bool views = true;
    EXPECT_EQ(m_doc.ProbeFileTabs(c.path, layouts, views), c.layouts);
    EXPECT_EQ(layouts, c.layouts);
    EXPECT_FALSE(views);
    CLayerTable layers;
    ForeignDrawingContent content;
    // Compares the probe with a real import, into layers and content that are thrown away. The
    // rows that cannot be imported skip the comparison and are covered by the checks above.
    if (ImportDWGDrawing(c.path, layers, m_context.Linetypes(), DWGImportOptions(), content)) {
      EXPECT_EQ(!content.layoutNames.isEmpty(), c.layouts) << content.layoutNames.join(u',').toStdString();
    }
  }
  // The native row still answers for native files.
  const QString native = m_folder.filePath(QStringLiteral("native.zqd"));
  {
    ImportingDoc writer;
    CDrawObjectArray objects;
    objects.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 0), 0, 0, 0, 0));
    writer.AddStoredLayout(QStringLiteral("Plan"), QString(), objects, false);
    ASSERT_TRUE(writer.SaveNativeDrawing(native, false, CVantroDoc::kOwnVersion));
  }
  // Here both start as false, so the true expected for the layouts must come from the probe.
  bool layouts = false;
  bool views = false;
  EXPECT_TRUE(m_doc.ProbeFileTabs(native, layouts, views));
  EXPECT_TRUE(layouts);
  // Probing opened nothing.
  EXPECT_EQ(m_doc.GetDrawingTabs().GetCount(), 1);
  // The native file's layout holds a line, and that has not come into the document either.
  EXPECT_EQ(m_doc.GetObjectCount(), 0);
}

// The corpus drawing with layouts is probed as its import makes tabs.
TEST_F(DocumentImports, TheProbeTellsTheLayoutsOfTheCorpusDrawing) {
  const QString folder = container_corpus::CorpusFolder();
  // Counts the files found, so the test is skipped only when neither is there. One of the two is
  // enough to run it.
  int probed = 0;
  for (const char* name : {"example_2000.dwg", "example_2000.dxf"}) {
    const QString path = QDir(folder).filePath(QLatin1String(name));
    if (folder.isEmpty() || !QFileInfo::exists(path))
      continue;
    SCOPED_TRACE(name);
    CLayerTable layers;
    ForeignDrawingContent content;
    const FileResult imported =
        ImportDWGDrawing(path, layers, m_context.Linetypes(), DWGImportOptions(), content);
    ASSERT_TRUE(imported) << imported.ErrorText().toStdString();
    // Checked on the import first, since it is the measure for the probe's answer below.
    EXPECT_FALSE(content.layoutNames.isEmpty()) << "the corpus drawing has layouts";
    bool layouts = false;
    bool views = true;
    EXPECT_TRUE(m_doc.ProbeFileTabs(path, layouts, views));
    EXPECT_TRUE(layouts);
    EXPECT_FALSE(views);
    ++probed;
  }
  if (probed == 0)
    GTEST_SKIP()
        << "example_2000.dwg of the DWG corpus (../shared/corpus/dwg beside the checkout) is absent.";
}

// A file with layouts cannot join beside another drawing, whatever its kind;
// a merge takes its drawing data and leaves its layouts out.
TEST_F(DocumentImports, AForeignFileWithLayoutsJoinsNoOtherDrawingButMerges) {
  CLine model(CFPoint(0, 0), CFPoint(48, 36), 0, 0, 0, 0);
  // This line is on the sheet only. It tells the last count apart: with it the merged drawing
  // would have three objects.
  CLine onSheet(CFPoint(1, 1), CFPoint(9, 1), 0, 0, 0, 0);
  const std::vector<DWGExportLayout> sheet{{QStringLiteral("Sheet 1"), {&onSheet}}};
  for (const char* name : {"sheet.dxf", "sheet.dwg"}) {
    SCOPED_TRACE(name);
    const QString path = m_folder.filePath(QLatin1String(name));
    DWGExportOptions options;
    options.version = QStringLiteral("R2000");
    QString report;
    ASSERT_TRUE(WriteDWGFile(path, m_doc.GetLayerTable(), m_context.Linetypes(), {&model}, options, report,
                             nullptr, &sheet));
    // Both file kinds run on the same document, so each round goes back to a named drawing with
    // one line in the first tab and an empty second tab, which becomes the current one.
    m_doc.GetDrawingTabs().RemoveAllTabs(false);
    m_doc.DeleteContents();
    m_doc.SetPathName(m_folder.filePath(QStringLiteral("plan.zqd")));
    AddLine();
    m_doc.AddTab(m_folder.filePath(QStringLiteral("Untitled")), true);
    // The load is tried directly for its error text and then through OpenDrawingFile, which only
    // says whether it worked.
    const FileResult refused = LoadForeignDrawing(m_doc, path);
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.ErrorText().contains(
        QStringLiteral("%1 contains Tabs and cannot be loaded").arg(QLatin1String(name))))
        << refused.ErrorText().toStdString();
    EXPECT_FALSE(m_doc.OpenDrawingFile(path));
    EXPECT_EQ(m_doc.GetDrawingTabs().GetCount(), 2);
    // The count is that of the current, second tab, so zero means that the refused file left
    // nothing behind.
    EXPECT_EQ(m_doc.GetObjectCount(), 0);
    // Merged into the first drawing: its line joins, no tab comes.
    m_doc.SwitchDrawingTab(1, 0);
    m_doc.SetMerging(true);
    // The result is kept in a variable so that the merging flag is switched off again before
    // anything is checked.
    const bool merged = m_doc.OpenDrawingFile(path);
    m_doc.SetMerging(false);
    EXPECT_TRUE(merged);
    // The drawing's own line and the file's model line.
    EXPECT_EQ(m_doc.GetObjectCount(), 2);
    EXPECT_EQ(m_doc.GetDrawingTabs().GetCount(), 2);
    EXPECT_TRUE(m_doc.GetLayoutTabs().empty());
  }
}

}  // namespace document_imports_test
