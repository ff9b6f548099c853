// The side menus that show the selected row above the list: fonts, components
// and linetypes drawn as a sample object (and cached as bitmaps), snapshots as
// their image; a right click offers the preview switch and the cache reset.
#pragma once

#include "commands/NameListDialogs.h"

#include <memory>
#include <vector>

struct Settings;
class CDrawObject;
class CPreview;
class CPreviewWindow;
class QMenu;

class CPreviewListDialog : public CNameListDialog {
  Q_OBJECT
public:
  // The preview menu's commands.
  enum MenuCommand : int { kToggleSetting = 33111, kResetImages = 33112, kReloadLinetypes = 33149,
                           kLoadLinetypes = 33150, kDeleteClipboard = 33151, kEditLinetypes = 33292 };
  // The preview area (control 1302).
  static constexpr int kPreviewArea = 1302;

  // What one kind previews: the cache sub-folder and the extension of its
  // sources, its switch (null: always on) and the switch's menu text.
  struct Kind {
    const char* subFolder;
    const char* extension;
    int Settings::*setting;
    const char* menuText;
    bool linetypeMenu;
  };

  CPreviewListDialog(QWidget* parent, int templateId, const Kind& kind);
  ~CPreviewListDialog() override;

  [[nodiscard]] int GetPreviewHeight() const override;
  // Draws the selected row's preview unless it is on show already.
  void UpdatePreview() override;
  [[nodiscard]] CPreviewWindow* PreviewArea() const { return m_area; }
  [[nodiscard]] int PreviewedRow() const { return m_previewRow; }
  // "<data folder>PreviewBitmaps/<sub-folder>/<name>.bmp", the folder made.
  [[nodiscard]] QString CachedBitmapPath(const QString& name) const;
  // The file a row's preview is drawn from (its freshness decides the cache).
  [[nodiscard]] virtual QString SourcePath(const QString& /*name*/) const { return {}; }
  // The preview menu for a row's cached bitmap, and its commands. A
  // clipboard drawing's menu deletes the drawing instead of resetting the images.
  [[nodiscard]] std::unique_ptr<QMenu> BuildPreviewMenu(const QString& bitmapPath = {}) const;
  virtual void RunPreviewCommand(int command, const QString& bitmapPath);

protected:
  void ShowPreviewArea() override;
  void OnItemMenu(int row) override;
  // Fills the sample objects for the row; false when there is nothing to draw.
  virtual bool PrepareSample(const QString& name) = 0;
  // Flags 1: always drawn anew (the bitmap is still written).
  [[nodiscard]] virtual int DrawFlags() const { return 0; }
  // Draws the row: the cached bitmap first (flags 0), else the samples,
  // stored as the bitmap. False when drawing failed.
  virtual bool DrawPreview(const QString& bitmapPath, const QString& sourcePath, const QString& name, int flags);
  [[nodiscard]] bool SettingOn() const;
  void PlacePreviewArea(bool show);
  void ClearArea();
  // The previewed row is drawn again at the next hover (its row went).
  void ForgetPreview() {
    m_previewRow = -1;
    m_previewName.clear();
  }
  // The sample objects (owned) and the pane that draws them.
  std::vector<std::unique_ptr<CDrawObject>> m_samples;
  std::unique_ptr<CPreview> m_pane;

private:
  Kind m_kind;
  CPreviewWindow* m_area = nullptr;
  int m_previewRow = -1;
  QString m_previewName;
};

// Fonts: "<Browse...>", the drawing's own fonts in brackets, then the font folder's.
class CFontListDialog : public CPreviewListDialog {
public:
  CFontListDialog(QWidget* parent, int templateId);
  [[nodiscard]] QString GetPlacementKey() const override { return QStringLiteral("Dialog\\Font"); }
  [[nodiscard]] QString SourcePath(const QString& name) const override;

protected:
  void FillList(QStringList& names) const override;
  bool PrepareSample(const QString& name) override;
};

// The drawing's component definitions.
class CCompListDialog : public CPreviewListDialog {
public:
  CCompListDialog(QWidget* parent, int templateId);
  [[nodiscard]] QString GetPlacementKey() const override { return QStringLiteral("Dialog\\ComponentList"); }
  [[nodiscard]] QString SourcePath(const QString& name) const override;

protected:
  void FillList(QStringList& names) const override;
  bool PrepareSample(const QString& name) override;
};

// The linetypes, each as "number  name".
// The numbered clipboard drawings, newest first, previewed as the objects
// each drawing holds.
class CMultiClipboardDialog : public CPreviewListDialog {
public:
  CMultiClipboardDialog(QWidget* parent, int templateId);
  [[nodiscard]] QString GetPlacementKey() const override { return QStringLiteral("Dialog\\MultiClipboard"); }
  [[nodiscard]] QString SourcePath(const QString& name) const override;
  // "Delete < name >" also takes the drawing's row away.
  void RunPreviewCommand(int command, const QString& bitmapPath) override;

protected:
  void FillList(QStringList& names) const override;
  bool PrepareSample(const QString& name) override;
};

// The linetypes; in symbolic-only mode ("ShowSymbolicOnly", Tab) only the
// symbolic ones.
class CLTypeListDialog : public CPreviewListDialog {
public:
  CLTypeListDialog(QWidget* parent, int templateId);
  [[nodiscard]] QString GetPlacementKey() const override { return QStringLiteral("Dialog\\LineType"); }
  // A row is picked as its linetype number, the field before its name.
  void OnPick() override;

protected:
  void FillList(QStringList& names) const override;
  void OnModeToggled() override;
  bool PrepareSample(const QString& name) override;
  [[nodiscard]] int DrawFlags() const override { return 1; }
};

// The snapshots, newest first, shown as their image.
class CSnapshotListDialog : public CPreviewListDialog {
public:
  CSnapshotListDialog(QWidget* parent, int templateId);
  [[nodiscard]] QString GetPlacementKey() const override { return QStringLiteral("Dialog\\Snapshots"); }
  [[nodiscard]] QString SourcePath(const QString& name) const override;

protected:
  void FillList(QStringList& names) const override;
  bool PrepareSample(const QString& /*name*/) override { return false; }
  bool DrawPreview(const QString& bitmapPath, const QString& sourcePath, const QString& name, int flags) override;
};
