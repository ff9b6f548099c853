// The about box.
#include "app/ui/CAboutDlg.h"

#include "TrelvarVersion.h"

#include "config/LengthUnits.h"
#include "util/CommandIds.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kContactSupportCommand = int(CommandIds::kFB);   // "FB"
constexpr int kCheckForUpdatesCommand = int(CommandIds::kSlashUPDATES);  // "/UPDATES"
constexpr char kVersionText[] = "Trelvar Pro Ver " TRELVAR_VERSION;

}  // namespace

CAboutDlg::CAboutDlg(std::function<void(int)> postCommand, QWidget* parent)
    : CDialogEx(100, parent), m_postCommand(std::move(postCommand)) {
  setWindowTitle(CaptionText());
  auto* layout = new QVBoxLayout(this);
  auto* version = new QLabel(VersionText(), this);
  version->setObjectName(QStringLiteral("1529"));
  auto* built = new QLabel(BuildDateText(), this);
  built->setObjectName(QStringLiteral("1283"));
  auto* copyright = new QLabel(QStringLiteral("Copyright \u00A9 the Trelvar developers"), this);
  copyright->setObjectName(QStringLiteral("1528"));
  layout->addWidget(version);
  layout->addWidget(built);
  layout->addWidget(copyright);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  QPushButton* support = buttons->addButton(QStringLiteral("Contact Support"), QDialogButtonBox::ActionRole);
  support->setObjectName(QStringLiteral("1313"));
  QPushButton* updates =
      buttons->addButton(QStringLiteral("Check for Updates"), QDialogButtonBox::ActionRole);
  updates->setObjectName(QStringLiteral("1315"));
  connect(support, &QPushButton::clicked, this, [this] { CloseAndPost(kContactSupportCommand); });
  connect(updates, &QPushButton::clicked, this, [this] { CloseAndPost(kCheckForUpdatesCommand); });
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
}

QString CAboutDlg::CaptionText() {
  return QStringLiteral("About Trelvar Pro");
}

QString CAboutDlg::VersionText() {
  const QString version = QString::fromLatin1(kVersionText);
  return IsSurveyAddonVisible() ? QStringLiteral("Tessaline - ") + version : version;
}

QString CAboutDlg::BuildDateText() {
  return QStringLiteral("Build date: %1 - %2").arg(QStringLiteral(__DATE__), QStringLiteral(__TIME__));
}

void CAboutDlg::CloseAndPost(int commandId) {
  accept();
  if (m_postCommand)
    m_postCommand(commandId);
}
