// The cells of the grid control: the abstract cell, the text cell, the default
// cell that supplies what a cell leaves unset, and the check-box cell. A cell
// draws itself into a rectangle of the grid and measures its wrapped text.
#pragma once

#include "controls/grid/GridTypes.h"

#include <QFont>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

class CGridCellStore;
class CNewInPlaceEdit;
class QPainter;

class CNewGridCellBase {
public:
  virtual ~CNewGridCellBase() = default;

  virtual void SetText(const QString& /*text*/) {}
  virtual void SetImage(int /*index*/) {}
  virtual void SetData(std::intptr_t /*value*/) {}
  virtual void SetState(unsigned state) { m_state = state; }
  virtual void SetFormat(unsigned /*format*/) {}
  virtual void SetTextColor(COLORREF /*color*/) {}
  virtual void SetBackColor(COLORREF /*color*/) {}
  // No font drops the cell's own.
  virtual void SetFont(const std::optional<QFont>& /*font*/) {}
  virtual void SetMargin(int /*pixels*/) {}
  virtual void SetGrid(CGridCellStore* /*grid*/) {}
  virtual void SetPosition(int row, int col) {
    m_row = row;
    m_col = col;
  }
  virtual void SetJustification(char /*letter*/) {}
  [[nodiscard]] virtual char GetJustification() const { return 'L'; }

  [[nodiscard]] virtual QString GetText() const { return {}; }
  [[nodiscard]] virtual QString GetTooltipText() const { return GetText(); }
  [[nodiscard]] virtual int GetImage() const { return -1; }
  [[nodiscard]] virtual std::intptr_t GetData() const { return 0; }
  [[nodiscard]] virtual unsigned GetState() const { return m_state; }
  [[nodiscard]] virtual unsigned GetFormat() const { return DT_VCENTER; }
  [[nodiscard]] virtual COLORREF GetTextColor() const { return CLR_DEFAULT; }
  [[nodiscard]] virtual COLORREF GetBackColor() const { return CLR_DEFAULT; }
  [[nodiscard]] virtual QFont GetFont() const { return {}; }
  [[nodiscard]] virtual CGridCellStore* GetGrid() const { return nullptr; }
  [[nodiscard]] virtual CNewInPlaceEdit* GetEditor() const { return nullptr; }
  [[nodiscard]] virtual int GetMargin() const { return 3; }
  // The grid's default cell for this cell's kind (fixed row and column, fixed
  // row, fixed column or ordinary); none without a grid.
  [[nodiscard]] const class CGridDefaultCell* GetDefaultCell() const;
  [[nodiscard]] virtual bool UsesDefaultFont() const { return true; }
  [[nodiscard]] virtual bool IsEditing() const { return false; }

  [[nodiscard]] int GetRow() const { return m_row; }
  [[nodiscard]] int GetColumn() const { return m_col; }
  [[nodiscard]] bool IsFocused() const { return (GetState() & GVIS_FOCUSED) != 0; }
  [[nodiscard]] bool IsFixed() const { return (GetState() & GVIS_FIXED) != 0; }
  [[nodiscard]] bool IsFixedColumn() const { return (GetState() & GVIS_FIXEDCOL) != 0; }
  [[nodiscard]] bool IsFixedRow() const { return (GetState() & GVIS_FIXEDROW) != 0; }
  [[nodiscard]] bool IsSelected() const { return (GetState() & GVIS_SELECTED) != 0; }
  [[nodiscard]] bool IsReadOnly() const { return (GetState() & GVIS_READONLY) != 0; }
  [[nodiscard]] bool IsModified() const { return (GetState() & GVIS_MODIFIED) != 0; }
  [[nodiscard]] bool IsDropHighlighted() const { return (GetState() & GVIS_DROPHILITED) != 0; }

  // Copies grid, text, image, data, state, format, colours, font and margin.
  virtual void Assign(const CNewGridCellBase& other);
  virtual void Reset();

  // Draws into rect (grid client pixels, right and bottom exclusive); false
  // when nothing could be drawn (no grid, or a rectangle without area).
  virtual bool Draw(QPainter& painter, int row, int col, QRect rect, bool erase);
  // The part of rect the text goes in.
  virtual bool GetTextRect(QRect& rect) const;
  // Wrapped text measured for the width of the cell's column, margins added.
  [[nodiscard]] virtual QSize GetTextExtent(const QString& text) const;
  // The same within the cell's current column width and row height (automatic sizing).
  [[nodiscard]] QSize GetTextExtentInCell() const;
  [[nodiscard]] virtual QSize GetCellExtent() const;

  // Opens an in-place editor over rect; false for cells that cannot be edited.
  virtual bool BeginEdit(int /*row*/, int /*col*/, const QRect& /*rect*/, QPoint /*point*/,
                         int /*firstChar*/) {
    return false;
  }
  [[nodiscard]] virtual bool ValidateEdit(const QString& /*text*/) { return true; }
  virtual void EndEdit() {}
  virtual void OnEditEnded() {}

  virtual void OnClick(QPoint /*point*/) {}
  virtual void OnDoubleClick(QPoint /*point*/) {}
  virtual void OnRightClick(QPoint /*point*/) {}
  virtual void OnPress(QPoint /*point*/) {}

protected:
  unsigned m_state = 0;
  int m_row = -1;
  int m_col = -1;
};

// The ordinary text cell.
class CNewGridCell : public CNewGridCellBase {
public:
  CNewGridCell() = default;
  ~CNewGridCell() override;

  void SetText(const QString& text) override { m_text = text; }
  void SetImage(int index) override { m_image = index; }
  void SetData(std::intptr_t value) override { m_data = value; }
  void SetFormat(unsigned format) override { m_format = format; }
  void SetTextColor(COLORREF color) override { m_textColor = color; }
  void SetBackColor(COLORREF color) override { m_backColor = color; }
  void SetFont(const std::optional<QFont>& font) override { m_font = font; }
  void SetMargin(int pixels) override { m_margin = pixels; }
  void SetGrid(CGridCellStore* grid) override { m_grid = grid; }
  // 'C' centre, 'R' right, anything else left; replaces the whole format word.
  void SetJustification(char letter) override;
  [[nodiscard]] char GetJustification() const override;

  [[nodiscard]] QString GetText() const override { return m_text; }
  [[nodiscard]] int GetImage() const override { return m_image; }
  [[nodiscard]] std::intptr_t GetData() const override { return m_data; }
  [[nodiscard]] unsigned GetFormat() const override;
  [[nodiscard]] COLORREF GetTextColor() const override { return m_textColor; }
  [[nodiscard]] COLORREF GetBackColor() const override { return m_backColor; }
  [[nodiscard]] QFont GetFont() const override;
  [[nodiscard]] CGridCellStore* GetGrid() const override { return m_grid; }
  [[nodiscard]] CNewInPlaceEdit* GetEditor() const override;
  [[nodiscard]] int GetMargin() const override;
  [[nodiscard]] bool UsesDefaultFont() const override { return !m_font.has_value(); }
  [[nodiscard]] bool IsEditing() const override { return m_editing; }

  void Reset() override;
  // With an editor open, the character goes to it; otherwise an editor
  // aligned as the cell's format says is laid over rect.
  bool BeginEdit(int row, int col, const QRect& rect, QPoint point, int firstChar) override;
  void EndEdit() override;
  void OnEditEnded() override;

protected:
  QString m_text;
  std::intptr_t m_data = 0;
  int m_image = -1;
  unsigned m_format = ~0u;  // all bits: the default cell's
  COLORREF m_textColor = CLR_DEFAULT;
  COLORREF m_backColor = CLR_DEFAULT;
  std::optional<QFont> m_font;
  int m_margin = -1;
  bool m_editing = false;
  CGridCellStore* m_grid = nullptr;
  QPointer<CNewInPlaceEdit> m_editor;  // owned by its window; null once it is gone
};

// One of the four cells of a grid that supply what its cells leave unset.
class CGridDefaultCell : public CNewGridCell {
public:
  CGridDefaultCell();

  // Also sets the margin (one space) and the size (" XXXXXXXXXXXX ", height
  // times 3 / 2) from the font's metrics.
  void SetFont(const std::optional<QFont>& font) override;
  [[nodiscard]] QFont GetFont() const override { return m_font.value_or(QFont()); }
  [[nodiscard]] unsigned GetFormat() const override { return m_format; }
  [[nodiscard]] int GetMargin() const override { return m_margin < 0 ? 3 : m_margin; }
  [[nodiscard]] unsigned GetState() const override { return m_state | GVIS_READONLY; }
  // A default cell keeps no data, state or position of its own.
  void SetData(std::intptr_t /*value*/) override {}
  void SetState(unsigned /*state*/) override {}
  void SetPosition(int /*row*/, int /*col*/) override {}

  [[nodiscard]] int GetStyle() const { return m_style; }
  void SetStyle(int style) { m_style = style; }
  [[nodiscard]] int GetWidth() const { return m_width; }
  [[nodiscard]] int GetHeight() const { return m_height; }
  void SetWidth(int width) { m_width = width; }
  void SetHeight(int height) { m_height = height; }

private:
  int m_width = 30;
  int m_height = 10;
  int m_style = 0;
};

// A cell with a check box in front of its text.
class CGridCellCheck : public CNewGridCell {
public:
  // Stores the flag, repaints the cell, returns the previous flag.
  bool SetCheck(bool checked = true);
  [[nodiscard]] bool GetCheck() const { return m_checked; }

  bool Draw(QPainter& painter, int row, int col, QRect rect, bool erase) override;
  bool GetTextRect(QRect& rect) const override;
  [[nodiscard]] QSize GetCellExtent() const override;
  // Toggles when the point lies in the box and the cell may be edited.
  void OnClick(QPoint point) override;
  // Where the box is drawn (grid client pixels) in the last drawn rectangle.
  [[nodiscard]] QRect GetCheckPlacement() const;

private:
  bool m_checked = false;
  QRect m_lastDrawn;
};

// The side of a check box: the style's indicator width.
int GridCheckBoxSide();
