// The desktop's file dialogs: the file-dialog seam on QFileDialog.
#pragma once

#include "controls/FileDialogService.h"

class QWidget;

class QtFileDialogService : public FileDialogService {
public:
  explicit QtFileDialogService(QWidget* parent = nullptr) : m_parent(parent) {}
  FileDialogAnswer Run(const FileDialogRequest& request) override;

private:
  QWidget* m_parent;
};
