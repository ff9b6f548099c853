// The frame's docked panels: a dock with a one-time initialisation after it
// is created and a layout hook on every size change. The bottom and left
// bars are its plain kinds.
#pragma once

#include <QDockWidget>

class QMainWindow;

class CInitDialogBar : public QDockWidget {
  Q_OBJECT
public:
  explicit CInitDialogBar(Qt::DockWidgetArea area, QWidget* parent = nullptr);

  // Docks the bar with its content on the frame's side and runs the
  // initialisation once; false when there is no frame or no content.
  bool Create(QMainWindow* frame, QWidget* content, int id);
  [[nodiscard]] bool IsInitialised() const { return m_initialised; }
  [[nodiscard]] int Id() const { return m_id; }
  // Moves the bar's top 100 pixels up and makes it 100 pixels taller.
  void RaiseBy100();

protected:
  virtual bool OnInitDialogBar();
  // Places the bar's controls; called on every size change.
  virtual void LayoutControls() {}
  void resizeEvent(QResizeEvent* event) override;

private:
  Qt::DockWidgetArea m_area;
  int m_id = 0;
  bool m_initialised = false;
};

class CBottomDialogBar : public CInitDialogBar {
  Q_OBJECT
public:
  explicit CBottomDialogBar(QWidget* parent = nullptr) : CInitDialogBar(Qt::BottomDockWidgetArea, parent) {}
};

class CLeftDialogBar : public CInitDialogBar {
  Q_OBJECT
public:
  explicit CLeftDialogBar(QWidget* parent = nullptr) : CInitDialogBar(Qt::LeftDockWidgetArea, parent) {}
};
