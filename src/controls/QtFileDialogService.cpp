// Shows a request in a QFileDialog: the filters in the program's order, the
// folder that goes with each file type, the options or "Save All" button
// beside them, and no overwrite question of its own.
#include "controls/QtFileDialogService.h"

#include "controls/CButtonEx.h"
#include "controls/CDialogEx.h"
#include "controls/CXFolderDialog.h"
#include "platform/MessageBoxService.h"
#include "util/ShellPrograms.h"

#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QGridLayout>
#include <QPushButton>
#include <QRegularExpression>

#include <memory>

namespace {

// The search program's picture on its button.
constexpr int kSearchProgramBitmap = 26460;

// The answer of "Save All": the typed name in the dialog's folder, or the
// marker name there, which no writer takes, when none was typed.
FileDialogAnswer SaveAllAnswer(QFileDialog& dialog, const QStringList& filters) {
  const QStringList typed = dialog.selectedFiles();
  QString path = typed.isEmpty() ? QString() : typed.front();
  if (path.isEmpty() || QFileInfo(path).isDir())
    path = QDir(dialog.directory().absolutePath()).filePath(QStringLiteral("_test_"));
  FileDialogAnswer answer;
  answer.accepted = true;
  answer.saveAll = true;
  answer.paths = QStringList{path};
  const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
  answer.filterIndex = chosen >= 0 ? int(chosen) + 1 : 1;
  return answer;
}

// The extension a name typed without one takes under a file type: the
// type's first pattern ("Job File (*.zqj)" gives "zqj"), or the request's own
// where the type names none of its own ("*.*").
QString SuffixOfType(const QString& nameFilter, const QString& fallback) {
  static const QRegularExpression kTypePattern(QStringLiteral("\\(\\*\\.([^*?;\\s)]+)"));
  const QRegularExpressionMatch match = kTypePattern.match(nameFilter);
  return match.hasMatch() ? match.captured(1) : fallback;
}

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
  dialog.setDefaultSuffix(SuffixOfType(dialog.selectedNameFilter(), request.defaultExtension));
  if (!request.initialFolder.isEmpty() && QDir(request.initialFolder).exists())
    dialog.setDirectory(request.initialFolder);
  if (!request.initialFileName.isEmpty())
    dialog.selectFile(request.initialFileName);
  const QStringList typeFolders = request.typeFolders;
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog, filters, typeFolders, fallback = request.defaultExtension](const QString& name) {
                     dialog.setDefaultSuffix(SuffixOfType(name, fallback));
                     const qsizetype index = filters.indexOf(name);
                     if (index >= 0 && index < typeFolders.size() && !typeFolders[index].isEmpty() &&
                         QDir(typeFolders[index]).exists())
                       dialog.setDirectory(typeFolders[index]);
                   });

  // What the options button runs when pressed.
  enum class Action { kDwgOptions, kNativeOptions, kSaveAll };
  FileDialogAnswer answer;
  bool saveAllChosen = false;
  const bool saveAllMode = bool(request.saveAll);
  if (((request.optionMode == 1 || request.optionMode == 2) && request.options) || saveAllMode) {
    // The system's own dialog takes no button of ours.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
      auto* button = new QPushButton(&dialog);
      button->setObjectName(QStringLiteral("OptionsButton"));
      button->setAutoDefault(false);
      const std::function<void()> options = request.options;
      const std::function<void()> nativeOptions = request.nativeOptions;
      const std::function<bool(const QString&)> saveAll = request.saveAll;
      auto action = std::make_shared<Action>(Action::kDwgOptions);
      QObject::connect(button, &QPushButton::clicked, &dialog,
                       [&dialog, &answer, &saveAllChosen, filters, options, nativeOptions, saveAll, action] {
                         if (*action == Action::kDwgOptions) {
                           if (options)
                             options();
                         } else if (*action == Action::kNativeOptions) {
                           if (nativeOptions)
                             nativeOptions();
                         } else if (saveAll && saveAll(dialog.directory().absolutePath())) {
                           answer = SaveAllAnswer(dialog, filters);
                           saveAllChosen = true;
                           // Past the dialog's own checks of the typed name.
                           static_cast<QDialog&>(dialog).done(QDialog::Accepted);
                         }
                       });
      grid->addWidget(button, grid->rowCount(), grid->columnCount() - 1);
      const auto show = [button, action](Action kind, bool enabled) {
        *action = kind;
        button->setText(kind == Action::kDwgOptions      ? QStringLiteral("DWG Options")
                        : kind == Action::kNativeOptions ? QStringLiteral("Options...")
                                                         : QStringLiteral("Save All"));
        button->setEnabled(enabled);
      };
      if (request.optionMode == 2) {
        show(Action::kDwgOptions, true);
      } else {
        // The kind of the file type shown decides what the button offers.
        const QString filter = request.filter;
        const bool hasOptions = bool(options);
        const bool hasNative = bool(nativeOptions);
        const auto follow = [show, filter, hasOptions, hasNative, saveAllMode](int position) {
          const int kind = FileDialogOptionsKind(filter, position);
          if (IsJobFileType(filter, position))
            show(Action::kSaveAll, saveAllMode);
          else if (kind == 2 && hasOptions)
            show(Action::kDwgOptions, true);
          else if (kind == 1)
            show(Action::kNativeOptions, hasNative);
          else if (saveAllMode)
            show(Action::kSaveAll, true);
          else
            show(Action::kNativeOptions, false);
        };
        // In save-all mode the dialog opens on "Save All", whatever type it shows.
        if (saveAllMode)
          show(Action::kSaveAll, true);
        else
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
  const int result = dialog.exec();
  if (saveAllChosen)
    return answer;
  if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return answer;
  answer.accepted = true;
  answer.paths = dialog.selectedFiles();
  const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
  answer.filterIndex = chosen >= 0 ? int(chosen) + 1 : 1;
  return answer;
}
