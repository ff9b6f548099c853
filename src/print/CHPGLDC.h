// CHPGLDC, the world device context that turns what entities draw into HP-GL
// text for a pen plotter: set-up, pen changes and segments in plotter units.
#pragma once

#include "display/CWorldDC.h"
#include "platform/CheckedSaveFile.h"
#include "platform/DeviceContext.h"
#include "print/PlotPort.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

// The plotter section of the settings that a plot reads.
struct HPGLPlotterSettings {
  int comm = kHPGLCommFile;  // the port code (PlotPort.h)
  QString device;            // the port's device, or the spooler's queue; empty: the code's own
  int type = 1;              // dialect 1, 2, 3 or 100
  int pens = 8;
  int baud = 9600;
  int dataBits = 8;
  int stopBits = 1;
  QChar parity = u'N';
  QString plotCommandFile;
  // How long a port may take no byte before the plot fails.
  int portStallMs = CPlotPort::kDefaultStallMs;
};

// What a plot asks of the user; both are shown on the user-interface thread.
struct HPGLPlotPrompts {
  // "%s exists. Overwrite?": true only for Yes.
  std::function<bool(const QString& question)> confirmOverwrite;
  std::function<void(const QString& message)> showError;
};

namespace chpgldc_detail {
// The base context's output: a plot draws nothing on a raster.
class NullOutput final : public DeviceContext {
public:
  explicit NullOutput(const RECT& box) : m_box(box) {}
  [[nodiscard]] RECT GetClipBox() const override { return m_box; }

protected:
  void DrawSegment(POINT, POINT) override {}
  void DrawPolygons(std::span<const POINT>, std::span<const int>, COLORREF, int) override {}

private:
  RECT m_box;
};
struct NullOutputHolder {
  explicit NullOutputHolder(const RECT& box) : nullOutput(box) {}
  NullOutput nullOutput;
};
}  // namespace chpgldc_detail

// The view's device rectangle is the plot area in plotter units (device y
// down, plotter y up). The plot ends at Finish, or at the latest when the
// context is destroyed.
class CHPGLDC : private chpgldc_detail::NullOutputHolder, public CWorldDC {
public:
  CHPGLDC(CViewWorld& view, const QString& fileName, HPGLPlotterSettings settings, HPGLPlotPrompts prompts);
  ~CHPGLDC() override;

  void LineTo(const CFPoint& from, const CFPoint& to, int first) override;
  void DrawLine(const CFPoint& a, const CFPoint& b, int adjust) override;
  int DrawPolyline(std::span<const CFPoint> points) override;
  // Only remembered: the pen change is written with the next segment.
  const CPen* SelectPen(const CPen* pen) override;
  [[nodiscard]] const CPen& GetCurrentPen() const override;
  [[nodiscard]] virtual double LineWidthScale() const { return 75.0; }
  // The plot area in plotter units.
  [[nodiscard]] virtual RECT PlotDeviceRect() const { return GetView().GetDeviceRect(); }

  // Writes the end sequence and puts the plot file in place. False, with the
  // error shown and no plot file left, when anything failed on the way.
  bool Finish();
  // Ends the plot without its end sequence and leaves no plot file.
  void Abandon();

  [[nodiscard]] bool Failed() const { return m_failed; }
  [[nodiscard]] const QString& ErrorText() const { return m_errorText; }

  // Sends one section of the plotter command file; true when it was found.
  bool ReadPlotterCommandFile(const QString& fileName, const QString& tag);

private:
  bool OpenOutput(const QString& fileName);
  void Send(const QByteArray& text);
  void WriteToPort(QByteArray text);
  bool HandToSpooler();
  void Flush();
  void WriteInit();
  void WriteEnd();
  void WritePenChange();
  void WriteSegment(const CFPoint& a, const CFPoint& b);
  [[nodiscard]] POINT ToPlotter(const CFPoint& world) const;
  void Fail(const QString& text);

  HPGLPlotterSettings m_settings;
  HPGLPlotPrompts m_prompts;
  int m_outputKind = 0;  // 0 nothing open, 1 serial port, 2 parallel port, 3 plot file
  CPlotPort m_port;
  QString m_spoolerQueue;  // the plot file goes to this queue once complete
  int m_dialect = 0;
  int m_currentPen = -1;
  POINT m_last{-1, -1};
  const CPen* m_pen = nullptr;
  std::unique_ptr<CheckedSaveFile> m_plotFile;
  QString m_fileName;
  QByteArray m_pending;  // the plot file is written in blocks
  QString m_errorText;
  bool m_failed = false;
  bool m_finished = false;
  int m_halfWidth = 0;
  int m_halfHeight = 0;
};
