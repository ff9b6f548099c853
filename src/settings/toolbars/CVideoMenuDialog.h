// The side video menu panel: a dock holding the menu file's rows as a
// coloured tree; a picked row's command runs after the click has finished.
#pragma once

#include "settings/toolbars/VideoMenuFile.h"

#include <QColor>
#include <QDockWidget>
#include <QFont>
#include <QString>

#include <functional>
#include <optional>

class CPreviewWindow;
class QKeyEvent;
class QTreeWidget;
class QTreeWidgetItem;

class CVideoMenuDialog : public QDockWidget {
  Q_OBJECT

public:
  using RunText = std::function<void(const QString&)>;
  using PaletteColour = std::function<QColor(int)>;

  CVideoMenuDialog(RunText run, PaletteColour palette, QWidget* parent = nullptr);

  void SetDefaultTextColour(const QColor& colour) { m_textColour = colour; }
  void SetBackgroundColour(const QColor& colour);
  // The menu file's name and extension, shown at the top of the context menu.
  void SetMenuFileName(const QString& name) { m_fileName = name; }

  // A page file: one page shown at a time.
  void SetPages(std::vector<CMenuPage> pages);
  // A native file: folders and rows.
  void SetTree(VideoMenuTree tree);
  void ResetVideoMenu();
  // A file read into the panel: its rows or pages after the ones it holds.
  void AppendTree(const QStringList& lines);
  void AppendPages(const QStringList& lines);
  [[nodiscard]] bool HoldsRows() const { return !m_menu.rows.empty() || !m_pages.pages.empty(); }

  [[nodiscard]] bool IsNativeMenu() const { return m_native; }
  [[nodiscard]] const VideoMenuPages& Pages() const { return m_pages; }
  [[nodiscard]] QTreeWidget* Tree() const { return m_tree; }
  [[nodiscard]] QString PendingCommand() const { return m_pending; }

  void ActivateRow(QTreeWidgetItem* item);
  void NextPage(bool ctrl);
  void PreviousPage(bool ctrl);
  void GoToPage(const QString& text);

  // The context menu's actions, for the frame to connect.
  struct MenuActions {
    std::function<void()> edit, reload, remove, loadNew, toggleOff;
    // The preview switches, for the settings to follow.
    std::function<void(bool)> previewSwitched, popupSwitched;
  };
  void SetMenuActions(MenuActions actions) { m_actions = std::move(actions); }
  // A key typed over the panel goes on to the view's command line.
  using KeySink = std::function<void(const QKeyEvent&)>;
  void SetKeySink(KeySink sink) { m_keySink = std::move(sink); }
  // The note of the row under the pointer; empty clears the tip.
  using TipSink = std::function<void(const QString&)>;
  void SetTipSink(TipSink sink) { m_tipSink = std::move(sink); }

  // The row under a point of the tree's viewport is highlighted and its note
  // shown as a tip.
  void HoverAt(const QPoint& at);
  [[nodiscard]] QTreeWidgetItem* HoveredRow() const { return m_hovered; }
  // The font family at size 1 to 10; "System Default" keeps the tree's own.
  void ApplyMenuFont(const QString& family, int size);
  bool previewOn = false;
  bool popupOn = false;

  // The hovered row's command (empty for a folder, a row without a command
  // or no row), for the component preview.
  using PreviewSink = std::function<void(const QString&)>;
  void SetPreviewSink(PreviewSink sink) { m_previewSink = std::move(sink); }
  // A width change: the cached previews no longer fit.
  void SetResizeSink(std::function<void()> sink) { m_resizeSink = std::move(sink); }
  [[nodiscard]] CPreviewWindow* PreviewArea() const { return m_area; }
  // The small preview beside the hovered row (48 by 40), hidden until shown.
  [[nodiscard]] CPreviewWindow* PopupPreview() const { return m_popup; }
  // Shows the popup near the right edge, just below the last hover point.
  void ShowPopupPreview();
  void HidePopupPreview();
  // Three quarters of the smaller of the width and 150; 0 while off.
  [[nodiscard]] int PreviewAreaHeight() const;
  void SetPreviewOn(bool on);
  // The area shown above the tree while the preview is on.
  void LayoutPreviewArea();
  // The cached bitmaps of the last previews; "Re-Create Preview Image" deletes them.
  QString lastBitmap;
  QString lastPopupBitmap;
  [[nodiscard]] QString RowCommand(const QTreeWidgetItem* item) const;

protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // The tree's page keys turn pages; Enter and Escape are swallowed.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void ShowMenuPage(int n);
  void FillRows(QTreeWidgetItem* parent, const std::vector<VideoMenuRow>& rows);
  void SetPending(const QString& text);
  void ShowContextMenu(const QPoint& at);
  [[nodiscard]] QColor RowColour(int code, bool native) const;
  [[nodiscard]] QString RowNote(const QTreeWidgetItem* item) const;
  void SetHovered(QTreeWidgetItem* item);

  QTreeWidget* m_tree;
  CPreviewWindow* m_area;
  CPreviewWindow* m_popup;
  QPoint m_lastHover;
  PreviewSink m_previewSink;
  std::function<void()> m_resizeSink;
  RunText m_run;
  PaletteColour m_palette;
  QColor m_textColour = Qt::black;
  QColor m_background = Qt::white;
  QString m_fileName;
  bool m_native = false;
  VideoMenuPages m_pages;
  VideoMenuTree m_menu;
  QTreeWidgetItem* m_openFolder = nullptr;
  QString m_lastFolderCommand;
  QString m_pending;
  MenuActions m_actions;
  KeySink m_keySink;
  TipSink m_tipSink;
  QTreeWidgetItem* m_hovered = nullptr;
  std::optional<QFont> m_ownFont;
};
