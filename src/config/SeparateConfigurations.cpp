// Settings texts read into a configuration of their own, and a drawing's
// stored settings applied to the run's configuration.
#include "config/CConfiguration.h"
#include "config/ConfigServices.h"
#include "config/ValueText.h"
#include "config/Warnings.h"
#include "util/FileHelpers.h"

#include <QFile>

// The caller owns the returned object. Defaults go in first, so the file is read over a complete
// set of settings.
std::unique_ptr<CConfiguration> OpenConfigurationFile(const QString& path) {
  auto configuration = std::make_unique<CConfiguration>();
  configuration->SetDefaults();
  configuration->TabRead = 1;
  configuration->OnOpenDocument(path);
  return configuration;
}

void CConfiguration::ApplyDrawingSettings(const QByteArray& bytes) {
  ConfigServices& services = GetConfigServices();
  // Objects already present, or a load target layer of 0 or more, leave the run's settings as they
  // are.
  if (services.CurrentObjectCount() > 0 || services.LoadTargetLayer() >= 0)
    return;
  const QString path = MakeTempFileName(QStringLiteral(".CFG"));
  if (path.isEmpty())
    return;
  {
    // The block closes the file before OnOpenDocument opens the same path for reading.
    QFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written) {
      QFile::remove(path);
      return;
    }
  }
  const int systemXor = DisplayXOR;
  try {
    // SystemRead is 0 just for this read; the handler sets it back to 1 as well, so a throwing
    // read cannot leave it at 0.
    SystemRead = 0;
    OnOpenDocument(path);
  } catch (...) {
    SystemRead = 1;
    QFile::remove(path);
    throw;
  }
  SystemRead = 1;
  if (DisplayXOR != systemXor) {
    ShowWarning(QStringLiteral("The drawing's XOR state is (%1), the System's XOR state is (%2). To change the "
                               "XOR state, type AQ and Search for DisplayXOR.")
                    .arg(OnOffBlankText(DisplayXOR), OnOffBlankText(systemXor)),
                &WarningDisplayXORAfterDL);
    // The state from before the read wins: with 1 before and 0 in the drawing, the user is warned
    // and 1 stays.
    DisplayXOR = systemXor;
  }
  services.ApplyPrinterSettingsAlias(*this);
  QFile::remove(path);
}
