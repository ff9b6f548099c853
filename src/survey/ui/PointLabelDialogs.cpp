// The label dialogs' doors, and the change-labels dialog used until the
// field-to-finish dialog takes the door over.
#include "survey/ui/PointLabelDialogs.h"

#include "config/Settings.h"
#include "controls/CDialogEx.h"
#include "platform/MessageBoxService.h"
#include "survey/FieldToFinishSettings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

PointLabelSettingsOpener& SettingsOpener() {
  static PointLabelSettingsOpener opener;
  return opener;
}

PointLabelChangeOpener& ChangeOpener() {
  static PointLabelChangeOpener opener;
  return opener;
}

// The description, its edit switch, the dynamic labels switch and the move to
// the point's layer; the label settings themselves are the configuration's.
bool RunDefaultLabelChange(QString& description, bool& editDescription, bool& moveToPointLayer) {
  CDialogEx dialog;
  dialog.setWindowTitle(QStringLiteral("Point Label Change"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* form = new QFormLayout;
  auto* edit = new QLineEdit(description, &dialog);
  form->addRow(QStringLiteral("Description:"), edit);
  layout->addLayout(form);
  auto* editBox = new QCheckBox(QStringLiteral("Edit Description"), &dialog);
  editBox->setChecked(editDescription);
  auto* dynamicBox = new QCheckBox(QStringLiteral("Dynamic Labels (the point draws its labels)"), &dialog);
  FieldToFinishSettings& f2f = GetFieldToFinishSettings();
  dynamicBox->setChecked(f2f.UseDynamicLabels != 0);
  auto* moveBox = new QCheckBox(QStringLiteral("Move All Labels to the Point's Layer"), &dialog);
  moveBox->setChecked(moveToPointLayer);
  layout->addWidget(editBox);
  layout->addWidget(dynamicBox);
  layout->addWidget(moveBox);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog] { dialog.done(IDOK); });
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, [&dialog] { dialog.done(IDCANCEL); });
  layout->addWidget(buttons);
  const tv::CustomMessageBox box{dialog.windowTitle(), dialog.windowTitle(), MB_OK,
                                 {QStringLiteral("OK"), QStringLiteral("Cancel")}, IDOK};
  if (tv::CurrentMessageBoxService().ShowCustom(box, [&dialog] { return dialog.exec(); }) != IDOK)
    return false;
  description = edit->text().trimmed();
  editDescription = editBox->isChecked();
  moveToPointLayer = moveBox->isChecked();
  f2f.UseDynamicLabels = dynamicBox->isChecked() ? 1 : 0;
  return true;
}

}  // namespace

PointLabelSettingsOpener SetPointLabelSettingsOpener(PointLabelSettingsOpener opener) {
  PointLabelSettingsOpener previous = std::move(SettingsOpener());
  SettingsOpener() = std::move(opener);
  return previous;
}

PointLabelChangeOpener SetPointLabelChangeOpener(PointLabelChangeOpener opener) {
  PointLabelChangeOpener previous = std::move(ChangeOpener());
  ChangeOpener() = std::move(opener);
  return previous;
}

bool CanOpenPointLabelSettings() {
  return static_cast<bool>(SettingsOpener());
}

bool OpenPointLabelSettings() {
  return SettingsOpener() && SettingsOpener()();
}

bool OpenPointLabelChange(QString& description, bool& editDescription, bool& moveToPointLayer) {
  Settings& settings = *GetSettingValues();
  moveToPointLayer = settings.MoveLabelsToPointLayer != 0;
  const bool ok = ChangeOpener() ? ChangeOpener()(description, editDescription, moveToPointLayer)
                                 : RunDefaultLabelChange(description, editDescription, moveToPointLayer);
  if (ok)
    settings.MoveLabelsToPointLayer = moveToPointLayer ? 1 : 0;
  return ok;
}
