// Files we write are drawn by a second peer: LibreCAD's dxf2pdf converts
// them into a PDF whose page holds the drawing. Skipped, saying so, where
// the peer is missing.
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/CLinetypeMgr.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/LinetypeFileLine.h"
#include "formats/DWGExport.h"
#include "geometry/CFSize.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace dxf_pdf_peer_test {

// An empty string means the program is not on the search path, and the test takes that as its
// signal to skip. Convert looks the program up again through this same call.
QString LibreCad() { return QStandardPaths::findExecutable(QStringLiteral("librecad")); }

// The path operators (move, line, curve) of every content stream of the PDF.
int PathOperators(const QByteArray& pdf) {
  // Counts are meant to be compared between two files from the same peer. Closed shapes drawn with
  // other operators, such as a rectangle, add nothing.
  int count = 0;
  qsizetype at = 0;
  // After a stream has been read, the search resumes 9 characters past the start of "endstream",
  // so the "stream" inside that word is not taken for a new opening.
  while ((at = pdf.indexOf("stream", at)) >= 0) {
    qsizetype begin = at + 6;
    // The keyword is followed by a line feed, or by a carriage return and a line feed. Any other
    // follower means the word stood elsewhere, so the search goes on behind it.
    if (begin < pdf.size() && pdf[begin] == '\r')
      ++begin;
    if (begin >= pdf.size() || pdf[begin] != '\n') {
      at = begin;
      continue;
    }
    ++begin;
    const qsizetype end = pdf.indexOf("endstream", begin);
    if (end < 0)
      break;
    // Flate data is a zlib stream; qUncompress wants the length in front.
    QByteArray packed = QByteArray("\x00\x10\x00\x00", 4) + pdf.mid(begin, end - begin);
    // The four bytes in front are 0x00100000, one MiB in big-endian order. The literal starts with
    // a null byte, so its length has to be given explicitly. An empty result means the data was
    // not a zlib stream, and the bytes are then read as they stand.
    QByteArray content = qUncompress(packed);
    if (content.isEmpty())
      content = pdf.mid(begin, end - begin);
    for (const QByteArray& line : content.split('\n')) {
      const QByteArray trimmed = line.trimmed();
      // An operator follows its operands, so "10 20 m" counts by its ending. The blank before the
      // letter keeps longer words that end in it out. A line adds at most one, however many
      // operators it holds.
      if (trimmed.endsWith(" m") || trimmed.endsWith(" l") || trimmed.endsWith(" c"))
        ++count;
    }
    at = end + 9;
  }
  return count;
}

// One test run: the version name handed to the exporter, and whether the file is binary or ASCII.
struct Peer {
  const char* version;
  bool binary;
};

class DxfPdfPeer : public ::testing::TestWithParam<Peer> {
protected:
  // The context needs a linetype before any object is written, since the objects below use
  // linetype number 0. Members are initialised before this body runs, so the scope is already in
  // place.
  DxfPdfPeer() {
    LinetypeFileLine continuous;
    continuous.Name = QStringLiteral("CONTINUOUS");
    m_context.Linetypes().AppendLinetype(continuous);
  }

  // Layers and the DOOR definition are the same for both values of withObjects, so a difference
  // between the two PDFs comes from the placed objects. The checks are EXPECT because ASSERT
  // cannot be used in a function that returns a value.
  QString Write(const QString& name, bool withObjects) {
    CLayerTable layers;
    layers.SetLayerName(3, QStringLiteral("Walls"));
    ComponentDefList definitions;
    auto door = std::make_unique<CComponentDefinition>(QStringLiteral("DOOR"));
    door->AddObject(std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(1.0, 0.0)), true);
    door->AddObject(std::make_unique<CArc>(CFPoint(1.0, 0.0), CFPoint(0.0, 1.0), CFPoint(-1.0, 0.0), 0, 0, 0, 0),
                    true);
    EXPECT_TRUE(definitions.Add(std::move(door)));
    CDrawObjectArray objects;
    if (withObjects) {
      objects.Add(std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(100.0, 50.0), 3, 0, 0, 0));
      objects.Add(std::make_unique<CCircle>(CFPoint(20.0, 20.0), CFPoint(30.0, 20.0), 0, 0, 0, 0));
      auto polyline = std::make_unique<CComplexCurve>(
          std::vector<CFPoint>{{0.0, 0.0}, {40.0, 0.0}, {40.0, 30.0}}, 0, 0, 0, 0);
      polyline->SetCurveType(CComplexCurve::kBulgePolyline);
      // A bulge is the tangent of a quarter of the arc's angle: 0.5 gives about 106 degrees. On
      // this segment of length 40 the arc rises 0.5 * 40 / 2 = 10 from its chord.
      polyline->SetBulge(0, 0.5);
      objects.Add(std::move(polyline));
      objects.Add(std::make_unique<CComponentPlace>(QStringLiteral("DOOR"), 3, CFSize(5.0, 5.0), 0.25,
                                                    CFPoint(60.0, 10.0)));
      objects.Add(std::make_unique<CTextLine>(QStringLiteral("PLAN A"), QStringLiteral("MAIN"), 0, 1,
                                              CFSize(4.0, 5.0), 0.0, CFPoint(10.0, 60.0)));
    }
    DWGExportOptions options;
    options.version = QLatin1String(GetParam().version);
    options.binary = GetParam().binary;
    const QString path = m_folder.filePath(name);
    QString report;
    const FileResult written =
        WriteDWGFile(path, layers, m_context.Linetypes(), objects, options, report, &definitions);
    EXPECT_TRUE(written) << written.ErrorText().toStdString();
    return path;
  }

  // The PDF the peer makes of the file; empty when it made none.
  QByteArray Convert(const QString& dxf, QString& output) {
    // The peer names its output after the input whatever the name given.
    QString pdf = dxf;
    // The pattern is anchored at the end, so just the suffix changes: "plan.dxf" gives "plan.pdf"
    // in the same folder.
    pdf.replace(QRegularExpression(QStringLiteral("\\.dxf$")), QStringLiteral(".pdf"));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the program run without a display. The home and runtime folders
    // point into the temporary folder, which keeps the run apart from the user's own settings.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_folder.path());
    environment.insert(QStringLiteral("HOME"), m_folder.path());
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(LibreCad(), {QStringLiteral("dxf2pdf"), QStringLiteral("-a"), QStringLiteral("-o"), pdf, dxf});
    // The wait ends after two minutes. The exit status and code are looked at after the process is
    // known to have finished.
    const bool finished = process.waitForFinished(120000);
    output = QString::fromLocal8Bit(process.readAll());
    EXPECT_TRUE(finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        << output.toStdString();
    QFile file(pdf);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  TestDrawObjectContext m_context;
  // Declared after m_context, which it refers to, so it is made later and destroyed earlier.
  // Swapping the two would break that order.
  ScopedDrawObjectContext m_scope{m_context};
  QTemporaryDir m_folder;
};

TEST_P(DxfPdfPeer, FilesWeWriteAreDrawnIntoAPdf) {
  if (LibreCad().isEmpty())
    GTEST_SKIP() << "librecad is not installed (scripts/setup-deps --test installs it)";
  ASSERT_TRUE(m_folder.isValid());
  QString output;
  // The baseline: same layers, same definition, no placed objects. It has to be a real PDF too, or
  // its count of 0 would make the comparison below meaningless.
  const QByteArray empty = Convert(Write(QStringLiteral("empty.dxf"), false), output);
  ASSERT_TRUE(empty.startsWith("%PDF-")) << output.toStdString();
  const QByteArray drawn = Convert(Write(QStringLiteral("plan.dxf"), true), output);
  ASSERT_TRUE(drawn.startsWith("%PDF-")) << output.toStdString();
  // The page frame alone against the frame with the line, circle, polyline,
  // door and text strokes.
  EXPECT_GT(PathOperators(drawn), PathOperators(empty) + 10) << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Versions, DxfPdfPeer,
                         ::testing::Values(Peer{"R12", false}, Peer{"R2000", false}, Peer{"R2010", true},
                                           Peer{"R2018", false}, Peer{"R2018", true}),
                         [](const ::testing::TestParamInfo<Peer>& info) {
                           // Test names must be unique and hold letters, digits or underscores.
                           // R2018 occurs twice, so the suffix tells "R2018asc" from "R2018bin".
                           return std::string(info.param.version) + (info.param.binary ? "bin" : "asc");
                         });

}  // namespace dxf_pdf_peer_test
