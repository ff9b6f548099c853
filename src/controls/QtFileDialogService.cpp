// Shows a request in a QFileDialog: the filters in the program's order, the
// folder that goes with each file type, and no overwrite question of its own.
#include "controls/QtFileDialogService.h"

#include "controls/CButtonEx.h"
#include "controls/CDialogEx.h"
#include "controls/CXFolderDialog.h"
#include "platform/MessageBoxService.h"
#include "util/ShellPrograms.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QPushButton>

#include <memory>

namespace {

// The search program's picture on its button.
constexpr int kSearchProgramBitmap = 26460;

}  // namespace

FileDialogAnswer QtFileDialogService::Run(const FileDialogRequest& request) {
  if (request.folder) {
    CXFolderDialog folders(request.initialFolder, m_parent);
    folders.m_title = request.title;
    FileDialogAnswer answer;
    if (folders.exec() == QDialog::Accepted && !folders.GetFolder().isEmpty()) {
      answer.accepted = true;
      answer.paths << folders.GetFolder();
    }
    return answer;
  }
  QFileDialog dialog(m_parent, request.title);
  dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog.setFileMode(!request.open         ? QFileDialog::AnyFile
                     : request.multiSelect ? QFileDialog::ExistingFiles
                                           : QFileDialog::ExistingFile);
  // The save commands ask "overwrite or backup" themselves.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  const QStringList filters = ToQtNameFilters(request.filter);
  dialog.setNameFilters(filters);
  const int first = request.filterIndex - 1;
  if (first >= 0 && first < filters.size())
    dialog.selectNameFilter(filters[first]);
  dialog.setDefaultSuffix(request.defaultExtension);
  if (!request.initialFolder.isEmpty() && QDir(request.initialFolder).exists())
    dialog.setDirectory(request.initialFolder);
  if (!request.initialFileName.isEmpty())
    dialog.selectFile(request.initialFileName);
  const QStringList typeFolders = request.typeFolders;
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog, filters, typeFolders](const QString& name) {
                     const qsizetype index = filters.indexOf(name);
                     if (index >= 0 && index < typeFolders.size() && !typeFolders[index].isEmpty() &&
                         QDir(typeFolders[index]).exists())
                       dialog.setDirectory(typeFolders[index]);
                   });

  if ((request.optionMode == 1 || request.optionMode == 2) && request.options) {
    // The system's own dialog takes no button of ours.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
      auto* button = new QPushButton(QStringLiteral("DWG Options"), &dialog);
      button->setObjectName(QStringLiteral("OptionsButton"));
      button->setAutoDefault(false);
      const std::function<void()> options = request.options;
      const std::function<void()> nativeOptions = request.nativeOptions;
      // Mode 1: the kind of the file type shown decides what the button runs.
      auto dwgKind = std::make_shared<bool>(true);
      QObject::connect(button, &QPushButton::clicked, &dialog, [options, nativeOptions, dwgKind] {
        if (*dwgKind)
          options();
        else if (nativeOptions)
          nativeOptions();
      });
      grid->addWidget(button, grid->rowCount(), grid->columnCount() - 1);
      if (request.optionMode == 1) {
        const QString filter = request.filter;
        const bool hasNative = bool(nativeOptions);
        const auto follow = [button, filter, dwgKind, hasNative](int position) {
          const bool dwg = FileDialogOptionsKind(filter, position) == 2;
          *dwgKind = dwg;
          button->setText(dwg ? QStringLiteral("DWG Options") : QStringLiteral("Options..."));
          button->setEnabled(dwg || (hasNative && FileDialogOptionsKind(filter, position) == 1));
        };
        follow(first >= 0 && first < filters.size() ? first : 0);
        QObject::connect(&dialog, &QFileDialog::filterSelected, button,
                         [follow, filters](const QString& name) { follow(int(filters.indexOf(name))); });
      }
    }
  }

  if (!request.searchProgram.isEmpty()) {
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
      auto* button = new CButtonEx(QStringLiteral("Everything!"), &dialog);
      button->setObjectName(QStringLiteral("EverythingButton"));
      button->SetBitmap(kSearchProgramBitmap, CButtonEx::kDefaultTransparent);
      button->SetTextStyle(CButtonEx::kNoText);
      button->SetDrawStyle(CButtonEx::kPushHot);
      CDialogEx::ShowCaptionWithoutBitmap(*button);
      const QString program = request.searchProgram;
      QObject::connect(button, &QAbstractButton::clicked, &dialog, [&dialog, program] {
        const int code = ShellOpenWithParams(program, SearchProgramParameters(dialog.selectedNameFilter()));
        if (code != kShellOk)
          tv::MessageBox(ShellOpenFailureText(program, code), MB_OK | MB_ICONEXCLAMATION);
        // The search takes over: the dialog ends as cancelled.
        dialog.reject();
      });
      grid->addWidget(button, grid->rowCount(), 0, Qt::AlignLeft);
    }
  }

  FileDialogAnswer answer;
  if (request.resetButton) {
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
      auto* button = new QPushButton(QStringLiteral("Reset"), &dialog);
      button->setObjectName(QStringLiteral("ResetButton"));
      button->setAutoDefault(false);
      QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, &answer] {
        if (tv::MessageBox(QStringLiteral("This will reset Trelvar.cfg (environment file) to the factory defaults - "
                                          "are you sure?"),
                           MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
          return;
        answer.reset = true;
        dialog.reject();
      });
      grid->addWidget(button, grid->rowCount(), 0);
    }
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return answer;
  answer.accepted = true;
  answer.paths = dialog.selectedFiles();
  const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
  answer.filterIndex = chosen >= 0 ? int(chosen) + 1 : 1;
  return answer;
}
