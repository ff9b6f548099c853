// The modeless sheet of "OP": the object's property lines as an option tree,
// Apply (the changed lines go to the command), Undo of the last Apply, and
// Escape or the close box to close it.
#pragma once

#include "controls/CDialogEx.h"

#include <QStringList>

class CObjectPropertiesCommand;
class COptionTree;
class QPushButton;

class CObjectPropertiesDialog : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplate = 573;
  static constexpr int kApply = 1005;
  static constexpr int kUndo = 33362;
  static constexpr int kSeparator = 1619;
  static constexpr int kChange = 1314;

  explicit CObjectPropertiesDialog(QWidget* parent = nullptr);
  ~CObjectPropertiesDialog() override;

  void SetOwner(CObjectPropertiesCommand* owner) { m_owner = owner; }
  // Both the shown and the edited lines take a copy; an initialised sheet rebuilds its tree.
  void SetLines(const QStringList& lines);
  void BuildTree();
  // The lines whose value the user changed, as the object reads them ("name = value; tags").
  [[nodiscard]] QStringList ChangedLines() const;
  // Apply: false, with a message and nothing changed, when a value does not fit.
  bool Apply();
  void Undo();
  void UpdateUndoButton();

  [[nodiscard]] COptionTree* Tree() const { return m_tree; }
  [[nodiscard]] const QStringList& ShownLines() const { return m_shownLines; }
  [[nodiscard]] int UndoCount() const { return m_undoCount; }

protected:
  void OnInitDialog() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

public:
  void reject() override;

private:
  CObjectPropertiesCommand* m_owner = nullptr;
  QString m_configPath;
  QStringList m_shownLines;
  QStringList m_editedLines;
  COptionTree* m_tree = nullptr;
  QPushButton* m_undoButton = nullptr;
  bool m_initialised = false;
  bool m_closing = false;
  int m_undoCount = 0;
};
