// The rows of the option tree: a plain item (a category at the top level) and
// its kinds (static text, check box, drop-down list, edit, edit with button).
// Items hold their values themselves; the tree widget's editors only show them.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class COptionTreeItem {
public:
  enum class Kind { Plain, Static, CheckBox, ComboBox, Edit, EditWithButton };

  static constexpr int kRowHeight = 21;
  static constexpr int kMultiLineHeight = 75;

  explicit COptionTreeItem(Kind kind = Kind::Plain) : m_kind(kind) {}
  virtual ~COptionTreeItem() = default;
  COptionTreeItem(const COptionTreeItem&) = delete;
  COptionTreeItem& operator=(const COptionTreeItem&) = delete;

  [[nodiscard]] Kind GetKind() const { return m_kind; }
  // The control kind: 0 none or an edit, 1 check box, 2 drop-down list.
  [[nodiscard]] int KindCode() const;
  // 1 plain or static, 2 check box, 4 drop-down list, 6 edit, 13 edit with button.
  [[nodiscard]] int TypeCode() const;

  void SetLabelText(const QString& text) { m_label = text; }
  void SetInfoText(const QString& text) { m_info = text; }
  [[nodiscard]] const QString& GetLabelText() const { return m_label; }
  [[nodiscard]] const QString& GetInfoText() const { return m_info; }

  [[nodiscard]] COptionTreeItem* GetParent() const { return m_parent; }
  [[nodiscard]] const std::vector<std::unique_ptr<COptionTreeItem>>& Children() const { return m_children; }
  [[nodiscard]] bool HasChildren() const { return !m_children.empty(); }
  // A category is a child of the root.
  [[nodiscard]] bool IsCategory() const { return m_parent != nullptr && m_parent->m_parent == nullptr; }
  [[nodiscard]] int GetNumber() const { return m_number; }

  [[nodiscard]] bool IsSelected() const { return m_selected; }
  [[nodiscard]] bool IsExpanded() const { return m_expanded; }
  [[nodiscard]] bool IsActivated() const { return m_activated; }
  [[nodiscard]] bool IsCommitted() const { return m_committed; }
  [[nodiscard]] bool IsReadOnly() const { return m_readOnly; }
  void SetReadOnly(bool on) { m_readOnly = on; }
  void Select(bool on) { m_selected = on; }
  void Expand(bool on) { m_expanded = on; }
  // Marks the item as edited and not yet committed.
  void BeginEdit();
  // Clears the activation; true when this commits (the first end after a begin).
  bool EndEdit();

  [[nodiscard]] virtual int Height() const { return kRowHeight; }
  // What the value column shows.
  [[nodiscard]] virtual QString DisplayText() const { return {}; }
  // The value as one comparable text: what the user changed shows here.
  [[nodiscard]] virtual QString ValueKey() const { return {}; }
  // Whether the user changed the value since the item was loaded.
  [[nodiscard]] bool IsChanged() const { return ValueKey() != m_loadedValue; }
  // Takes the present value as the loaded one.
  void MarkLoaded() { m_loadedValue = ValueKey(); }

  // The text after the first "<Cmd:" up to the next ">"; none when either is
  // missing or it holds "~" (a hidden reference).
  [[nodiscard]] static QString GetCommandReference(const QString& helpText);

  // The lines of the file this item came from: its own line (when it has one)
  // and the lines that follow it and make no item (blank lines, hidden
  // sections). An unchanged item writes them back as they were.
  QStringList m_sourceLines;
  bool m_hasSourceLine = false;

private:
  friend class COptionTreeModel;
  Kind m_kind;
  QString m_label;
  QString m_info;
  COptionTreeItem* m_parent = nullptr;
  std::vector<std::unique_ptr<COptionTreeItem>> m_children;
  int m_number = 0;
  bool m_selected = false;
  bool m_expanded = false;
  bool m_activated = false;
  bool m_committed = false;
  bool m_readOnly = false;
  QString m_loadedValue;
};

class COptionTreeItemStatic : public COptionTreeItem {
public:
  COptionTreeItemStatic() : COptionTreeItem(Kind::Static) {}
  void SetStaticText(const QString& text) { m_text = text; }
  [[nodiscard]] const QString& GetStaticText() const { return m_text; }
  void SetBold(bool on) { m_bold = on; }
  [[nodiscard]] bool IsBold() const { return m_bold; }
  [[nodiscard]] QString DisplayText() const override { return m_text; }

private:
  QString m_text;
  bool m_bold = false;
};

class COptionTreeItemCheckBox : public COptionTreeItem {
public:
  static constexpr int kShowCheck = 0x400;
  static constexpr int kShowText = 0x40000;
  COptionTreeItemCheckBox() : COptionTreeItem(Kind::CheckBox) {}
  void CreateCheckItem(bool checked, int options) {
    m_checked = checked;
    m_options = options;
  }
  void SetCheckText(const QString& checkedText, const QString& uncheckedText) {
    m_checkedText = checkedText;
    m_uncheckedText = uncheckedText;
  }
  void SetCheck(bool on) { m_checked = on; }
  [[nodiscard]] bool GetCheck() const { return m_checked; }
  [[nodiscard]] int Options() const { return m_options; }
  [[nodiscard]] QString DisplayText() const override { return m_checked ? m_checkedText : m_uncheckedText; }
  [[nodiscard]] QString ValueKey() const override { return m_checked ? QStringLiteral("1") : QStringLiteral("0"); }

private:
  bool m_checked = false;
  int m_options = kShowCheck | kShowText;
  QString m_checkedText = QStringLiteral("Checked");
  QString m_uncheckedText = QStringLiteral("UnChecked");
};

class COptionTreeItemComboBox : public COptionTreeItem {
public:
  COptionTreeItemComboBox() : COptionTreeItem(Kind::ComboBox) {}
  void SetChoices(const QStringList& choices) { m_choices = choices; }
  [[nodiscard]] const QStringList& Choices() const { return m_choices; }
  // -1: no choice is shown (the loaded value matched none).
  void SetCurSel(int index) { m_choice = index >= 0 && index < m_choices.size() ? index : -1; }
  [[nodiscard]] int GetCurSel() const { return m_choice; }
  // The value as loaded, shown while no choice is.
  void SetLoadedText(const QString& text) { m_loadedText = text; }
  [[nodiscard]] const QString& LoadedText() const { return m_loadedText; }
  [[nodiscard]] QString DisplayText() const override {
    return m_choice >= 0 ? m_choices.at(m_choice) : m_loadedText;
  }
  [[nodiscard]] QString ValueKey() const override { return QString::number(m_choice); }

private:
  QStringList m_choices;
  int m_choice = -1;
  QString m_loadedText;
};

class COptionTreeItemEdit : public COptionTreeItem {
public:
  static constexpr int kLength = 0x80;
  static constexpr int kDigitsOnly = 0x200;
  static constexpr int kPassword = 0x400;
  static constexpr int kMultiLine = 0x40000;
  COptionTreeItemEdit() : COptionTreeItem(Kind::Edit) {}
  void CreateEditItem(int options) { m_options = options; }
  [[nodiscard]] int Options() const { return m_options; }
  void SetText(const QString& text) { m_text = text; }
  [[nodiscard]] const QString& GetText() const { return m_text; }
  [[nodiscard]] int Height() const override { return m_options & kMultiLine ? kMultiLineHeight : kRowHeight; }
  [[nodiscard]] QString DisplayText() const override {
    return m_options & kPassword ? QString(m_text.size(), QLatin1Char('*')) : m_text;
  }
  [[nodiscard]] QString ValueKey() const override { return m_text; }

protected:
  explicit COptionTreeItemEdit(Kind kind) : COptionTreeItem(kind) {}

private:
  QString m_text;
  int m_options = 0;
};

class COptionTreeItemEditWithButton : public COptionTreeItemEdit {
public:
  // The button kinds, which are also the numbers of their bitmaps.
  static constexpr int kNoButton = 0;
  static constexpr int kFolder = 371;
  static constexpr int kListFile = 1518;
  static constexpr int kColour = 1512;
  static constexpr int kLayer = 1513;
  static constexpr int kLinetype = 1514;
  static constexpr int kButtonWidth = 24;

  COptionTreeItemEditWithButton() : COptionTreeItemEdit(Kind::EditWithButton) {}
  void SetButtonKind(int kind) { m_buttonKind = kind; }
  [[nodiscard]] int ButtonKind() const { return m_buttonKind; }
  void SetBrowseCaption(const QString& caption) { m_caption = caption; }
  [[nodiscard]] const QString& BrowseCaption() const { return m_caption; }

private:
  int m_buttonKind = kNoButton;
  QString m_caption;
};
