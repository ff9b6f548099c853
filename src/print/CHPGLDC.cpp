// The HP-GL plot: the output opened, the set-up of the dialect or of the
// plotter command file, pen changes, segments and the end sequence.
#include "print/CHPGLDC.h"

#include "config/Palette.h"
#include "util/ShellPrograms.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Thresholds, not exact sizes: 65536 bytes for a file and 4096 for a port. Send flushes everything
// pending once the limit is reached, so a block can be somewhat longer.
constexpr qsizetype kBlockBytes = 1 << 16;
constexpr qsizetype kPortBlockBytes = 1 << 12;

// A segment end one unit off the inch is taken as on it.
int SnapToInch(int v) {
  // HP-GL units are 0.025 mm, which makes 1016 to the inch. Just the first inch mark is treated:
  // 1015 and 1017 become 1016, while 2031 stays.
  return v == 1015 || v == 1017 ? 1016 : v;
}

}  // namespace

// A failed opening does not throw. It leaves m_failed set, after which Send and WriteSegment do
// nothing and Finish returns false.
CHPGLDC::CHPGLDC(CViewWorld& view, const QString& fileName, HPGLPlotterSettings settings,
                 HPGLPlotPrompts prompts)
    : NullOutputHolder(view.GetDeviceRect()),
      CWorldDC(nullOutput, view, 1),
      m_settings(std::move(settings)),
      m_prompts(std::move(prompts)) {
  SetPlotting(1);
  if (!OpenOutput(fileName)) {
    m_failed = true;
    return;
  }
  WriteInit();
  if (!m_errorText.isEmpty())
    Fail(m_errorText);
}

// A plot that was neither finished nor abandoned is completed and committed here.
CHPGLDC::~CHPGLDC() {
  Finish();
}

// The first failure is the one kept and shown; later ones, often its consequences, are dropped.
void CHPGLDC::Fail(const QString& text) {
  if (m_failed)
    return;
  m_failed = true;
  m_errorText = text;
  if (m_prompts.showError)
    m_prompts.showError(text);
}

// Sets m_outputKind to 1 for a serial port, 2 for a parallel port and 3 for a file. The spooler
// counts as a file: the plot is written to disk and handed to the queue in Finish.
bool CHPGLDC::OpenOutput(const QString& fileName) {
  const int comm = m_settings.comm;
  if (comm == kHPGLCommFile || comm == kHPGLCommSpooler) {
    m_outputKind = 3;
    if (comm == kHPGLCommSpooler)
      m_spoolerQueue = m_settings.device.trimmed();
    if (comm == kHPGLCommSpooler && m_spoolerQueue.isEmpty()) {
      m_errorText = QStringLiteral("Error opening %1").arg(QStringLiteral("the spooler: no queue is named"));
    } else if (QFileInfo::exists(fileName) &&
               !(m_prompts.confirmOverwrite &&
                 m_prompts.confirmOverwrite(QStringLiteral("%1 exists. Overwrite?").arg(fileName)))) {
      m_errorText = QStringLiteral("Plot aborted!");
    } else {
      // Written beside the target under a temporary name and renamed at the end,
      // so that a plot that fails part-way leaves no half file.
      m_fileName = fileName;
      m_plotFile = std::make_unique<CheckedSaveFile>(fileName);
      if (!m_plotFile->Open()) {
        m_plotFile.reset();
        m_errorText = QStringLiteral("Error opening %1").arg(fileName);
      }
    }
  } else if (IsSerialPlotPort(comm) || IsParallelPlotPort(comm)) {
    const QString device = m_settings.device.isEmpty() ? DefaultPlotPortDevice(comm) : m_settings.device;
    m_port.SetStallTimeout(m_settings.portStallMs);
    const bool serial = IsSerialPlotPort(comm);
    const SerialLine line{m_settings.baud, m_settings.dataBits, m_settings.stopBits,
                          char(m_settings.parity.toLatin1())};
    if (serial ? m_port.OpenSerial(device, line, m_errorText) : m_port.OpenParallel(device, m_errorText))
      m_outputKind = serial ? 1 : 2;
  }
  m_dialect = m_settings.type;
  // The branches above report through m_errorText, so an empty text is what marks success.
  if (m_errorText.isEmpty())
    return true;
  m_failed = true;
  if (m_prompts.showError)
    m_prompts.showError(m_errorText);
  return false;
}

void CHPGLDC::Send(const QByteArray& text) {
  if (m_outputKind == 0 || m_failed)
    return;
  m_pending += text;
  // A port gets smaller blocks: the plotter starts drawing sooner.
  if (m_pending.size() >= (m_outputKind == 3 ? kBlockBytes : kPortBlockBytes))
    Flush();
}

// Line feeds are there to make a plot file readable and are taken out for a port. The text is
// passed by value because it is changed here.
void CHPGLDC::WriteToPort(QByteArray text) {
  text.replace('\n', QByteArray());
  QString error;
  if (!m_port.Write(text, error))
    Fail(error);
}

void CHPGLDC::Flush() {
  if (m_failed || m_pending.isEmpty())
    return;
  if (m_outputKind == 1 || m_outputKind == 2) {
    WriteToPort(m_pending);
  } else if (m_plotFile && m_plotFile->write(m_pending) != m_pending.size()) {
    Fail(QStringLiteral("Error writing %1: %2").arg(m_fileName, m_plotFile->FailureText()));
  }
  m_pending.clear();
}

// Sends the lines between the one naming the tag and the next known tag or the end of the file.
// The result says whether the section was found, not whether it held anything: an empty "*init"
// section returns true and so replaces the built-in set-up.
bool CHPGLDC::ReadPlotterCommandFile(const QString& fileName, const QString& tag) {
  if (fileName.isEmpty())
    return false;
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    if (m_prompts.showError)
      m_prompts.showError(QStringLiteral("Could not open: %1").arg(fileName));
    return false;
  }
  static const char* const kTags[] = {"*preinit", "*init", "*postinit", "*deinit"};
  const QByteArray wanted = tag.toLower().toUtf8();
  bool inSection = false;
  while (!file.atEnd()) {
    QByteArray line = file.readLine();
    if (line.endsWith('\n'))
      line.chop(1);
    const QByteArray lower = line.toLower();
    if (!inSection) {
      // A section starts at the line that names it; "*init" alone must not
      // also start at "*preinit" or "*postinit".
      const QByteArray head = lower.trimmed();
      // The second test accepts a tag further along a line that does not itself start with a star,
      // such as "plot *init".
      inSection = head.startsWith(wanted) || (!head.startsWith('*') && lower.contains(wanted));
      continue;
    }
    bool ends = false;
    for (const char* t : kTags)
      ends = ends || lower.trimmed().startsWith(t);
    if (ends)
      break;
    if (line.isEmpty())
      continue;
    Send(m_outputKind == 3 ? line + '\n' : line);
  }
  return inSection;
}

// Sends "*preinit", then the file's "*init" or else the dialect's own set-up, then "*postinit".
void CHPGLDC::WriteInit() {
  const RECT area = GetView().GetDeviceRect();
  // Plotter units with y up: the device's top row is the plot's bottom.
  const int left = area.left;
  const int right = area.right;
  const int bottom = area.top;
  const int top = area.bottom;
  ReadPlotterCommandFile(m_settings.plotCommandFile, QStringLiteral("*preinit"));
  if (!ReadPlotterCommandFile(m_settings.plotCommandFile, QStringLiteral("*init"))) {
    // IP takes its corners as x, y, x, y, but SC wants both x limits before the y limits. For 0,
    // 0, 1000, 800 this writes IP0,0,1000,800 and SC0,1000,0,800, so one user unit equals one
    // plotter unit.
    const auto dialect1 = [](int l, int b, int r, int t) {
      return QByteArray("\x17.@;3: IN;PA;VS 50;IP") + QByteArray::number(l) + ',' + QByteArray::number(b) +
             ',' + QByteArray::number(r) + ',' + QByteArray::number(t) + ";SC" + QByteArray::number(l) + ',' +
             QByteArray::number(r) + ',' + QByteArray::number(b) + ',' + QByteArray::number(t) + ";PU;SP1;\n";
    };
    switch (m_dialect) {
      case 1:
        Send(dialect1(left, bottom, right, top));
        break;
      case 2:
        Send(QByteArray("\x1b%-1BBPINPS") + QByteArray::number(right) + ',' + QByteArray::number(top) + "NP" +
             QByteArray::number(m_settings.pens) + "PC" + QByteArray::number(m_settings.pens) + "PW0VS50;\n");
        break;
      case 3:
        // This dialect has its origin in the middle. An area of 1000 by 800 from zero gives halves
        // of 500 and 400 and limits from -500,-400 to 500,400; WriteSegment takes the same halves
        // off every point.
        m_halfWidth = (right - left) / 2;
        m_halfHeight = (top - bottom) / 2;
        Send(dialect1(left - m_halfWidth, bottom - m_halfHeight, right - m_halfWidth, top - m_halfHeight));
        break;
      case 100:
        Send("IN;PA;\n");
        break;
      default:
        break;
    }
  }
  ReadPlotterCommandFile(m_settings.plotCommandFile, QStringLiteral("*postinit"));
}

// Unlike "*init", the "*deinit" section adds to the dialect's own ending and does not replace it.
void CHPGLDC::WriteEnd() {
  switch (m_dialect) {
    case 1:
    case 3:
      Send("PU;SP;");
      break;
    case 2:
      Send("PUSP0PG;");
      break;
    case 100:
      Send("SP0;");
      break;
    default:
      break;
  }
  ReadPlotterCommandFile(m_settings.plotCommandFile, QStringLiteral("*deinit"));
}

// Can be called again: the flag is set first, so a later call, such as the destructor's, just
// returns the result. The end sequence must be sent and flushed before the commit, or it would be
// missing from the file.
bool CHPGLDC::Finish() {
  if (m_finished)
    return !m_failed;
  m_finished = true;
  if (!m_failed)
    WriteEnd();
  Flush();
  if (m_plotFile) {
    if (m_failed)
      m_plotFile->Cancel();
    else if (!m_plotFile->Commit())
      Fail(QStringLiteral("Error writing %1: %2").arg(m_fileName, m_plotFile->FailureText()));
    m_plotFile.reset();
    // The queue gets the file by its final name, so it must wait until the commit has succeeded.
    if (!m_failed && !m_spoolerQueue.isEmpty())
      HandToSpooler();
  }
  m_port.Close();
  return !m_failed;
}

bool CHPGLDC::HandToSpooler() {
  // The complete plot file goes to the queue as it stands, with no shell.
  const QStringList arguments{QStringLiteral("-d"), m_spoolerQueue, QStringLiteral("-o"), QStringLiteral("raw"),
                              m_fileName};
  if (CurrentShellLauncher().StartProgram(QStringLiteral("lp"), arguments))
    return true;
  Fail(QStringLiteral("Error opening %1").arg(QStringLiteral("the spooler (lp -d %1)").arg(m_spoolerQueue)));
  return false;
}

// Setting both flags keeps a later Finish, including the destructor's, from sending the end
// sequence or committing the file.
void CHPGLDC::Abandon() {
  m_finished = true;
  m_failed = true;
  if (m_plotFile)
    m_plotFile->Cancel();
  m_plotFile.reset();
  m_port.Close();
}

void CHPGLDC::WritePenChange() {
  if (m_dialect == 100 || !m_pen)
    return;
  const int number = RGBToColorIndex(m_pen->GetColor());
  if (number == m_currentPen)
    return;
  m_currentPen = number;
  // Colour numbers are folded onto the pens the plotter has. With 8 pens, 8 stays 8, 9 gives 0 and
  // is raised to 1, and 12 gives 3.
  int pen = number % (m_settings.pens + 1);
  if (pen < 1)
    pen = 1;
  Send("PU;SP" + QByteArray::number(pen) + ";\n");
  // The pen is now up, so the last point is made one that no longer matches and the next segment
  // moves to its start before drawing.
  m_last = {-1, -1};
}

// Mirrors y within the device area: with top 0 and bottom 800, device row 100 becomes 700. The
// snapping comes after the flip, on final plotter units.
POINT CHPGLDC::ToPlotter(const CFPoint& world) const {
  const RECT area = GetView().GetDeviceRect();
  const POINT device = WorldToDevice(world);
  return {SnapToInch(device.x), SnapToInch(area.top + area.bottom - device.y)};
}

// Clips copies of the end points and sends what remains; a segment wholly outside sends nothing
// and leaves m_last alone.
void CHPGLDC::WriteSegment(const CFPoint& a, const CFPoint& b) {
  CFPoint start = a;
  CFPoint end = b;
  if (m_failed || !GetView().ClipLine(start, end))
    return;
  const POINT from = ToPlotter(start);
  const POINT to = ToPlotter(end);
  // This must come before the comparison with m_last below, because a pen change resets it.
  WritePenChange();
  const auto pair = [this](POINT p) {
    const int x = m_dialect == 3 ? p.x - m_halfWidth : p.x;
    const int y = m_dialect == 3 ? p.y - m_halfHeight : p.y;
    return QByteArray::number(x) + ',' + QByteArray::number(y);
  };
  const QByteArray endOfCommand = m_dialect == 2 ? QByteArray(";") : QByteArray(";\n");
  QByteArray text;
  if (m_dialect == 100)
    text = "PD" + pair(to) + ";\n";
  else if (m_dialect == 1 || m_dialect == 2 || m_dialect == 3) {
    // A segment starting where the last one ended goes on with the pen down. From 0,0 to 10,0 and
    // on to 10,5 gives a lift, a move and a stroke, then just PA10,5.
    if (from.x == m_last.x && from.y == m_last.y)
      text = "PA" + pair(to) + endOfCommand;
    else
      text = "PU;PA" + pair(from) + endOfCommand + "PD;PA" + pair(to) + endOfCommand;
  }
  Send(text);
  // Kept without the dialect 3 shift, as is the start point it is compared with.
  m_last = to;
}

void CHPGLDC::LineTo(const CFPoint& from, const CFPoint& to, int /*first*/) {
  WriteSegment(from, to);
}

void CHPGLDC::DrawLine(const CFPoint& a, const CFPoint& b, int /*adjust*/) {
  WriteSegment(a, b);
}

int CHPGLDC::DrawPolyline(std::span<const CFPoint> points) {
  if (points.size() < 2)
    return 0;
  for (size_t i = 0; i + 1 < points.size(); ++i)
    WriteSegment(points[i], points[i + 1]);
  // Counts the segments given, clipped ones included: four points return 3.
  return static_cast<int>(points.size() - 1);
}

// Sends nothing itself; the change goes out with the next visible segment. The pointer is kept, so
// the pen must live as long as it is selected.
const CPen* CHPGLDC::SelectPen(const CPen* pen) {
  const CPen* previous = m_pen;
  m_pen = pen;
  return previous;
}

const CPen& CHPGLDC::GetCurrentPen() const {
  static const CPen kDefault;
  return m_pen ? *m_pen : kDefault;
}
