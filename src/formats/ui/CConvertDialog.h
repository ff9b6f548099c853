// "Data Conversion" (the "CT" dialog): batches of drawings, components,
// hatches, attribute files and fonts converted into the program's files, one
// file per timer tick, with the progress and the result in its status line.
#pragma once

#include "controls/CDialogEx.h"
#include "formats/ui/ConvertBatch.h"

#include <QTimer>

#include <memory>
#include <optional>

class CVantroDoc;
class DrawingDocument;
class QLabel;
struct Settings;

class CConvertDialog : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplateId = 310;
  enum ItemId : int {
    kFonts = 1313,
    kHatches = 1314,
    kComponents = 1315,
    kTrueType = 1316,
    kKsd = 1317,
    kAttributes = 1318,
    kDwgToNative = 1319,
    kNativeToDwg = 1320,
    kMvd = 1321,
    kKeepInPlace = 1272,
    kStatus = 1330,
  };

  explicit CConvertDialog(DrawingDocument& document, QWidget* parent = nullptr);
  ~CConvertDialog() override;

  // The button handlers.
  void ConvertDrawings(ConvertDrawingKind kind);
  void ConvertToDWG();
  void ConvertSymbolFiles();
  void ConvertHatchFiles();
  void ConvertFontFiles();
  void ConvertAttributeFiles();
  void OnTrueTypeFonts();

  // One file of the running batch; the timer calls it, tests may too.
  void Tick();
  [[nodiscard]] bool IsBatchRunning() const { return m_batch != nullptr; }
  [[nodiscard]] QString StatusText() const;
  // Close: a running batch stops before its next file and the dialog stays
  // until it has finished; an idle dialog closes.
  void reject() override;

private:
  // Files picked in the button's dialog; empty when cancelled.
  QStringList PickFiles(const QString& title, const QString& filter, const QString& extension,
                        const QString& folder);
  // The destination: the source folder with keep-in-place, else the chosen
  // folder; empty when cancelled.
  QString PickDestination(const QString& prompt, const QString& proposed);
  void SetStatus(const QString& text);
  // Runs the batch on the timer; `finish` runs after its last file.
  void StartBatch(std::unique_ptr<CConvertBatch> batch, std::function<void()> finish);
  bool MayOverwrite(const QString& path);

  CVantroDoc& m_document;
  QLabel* m_status = nullptr;
  bool m_keepInPlace = false;
  QString m_sourceFolder;
  QString m_destinationFolder;
  std::unique_ptr<CConvertBatch> m_batch;
  std::function<void()> m_finish;
  QTimer m_timer;
};
