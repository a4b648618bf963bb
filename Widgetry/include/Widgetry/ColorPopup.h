#pragma once
// The drop-down colour chooser: an optional default cell, 40 named colours, the process's recent
// custom colours, and optional cells for the "Colors" dialog and for fill effects. It reports the
// hovered and the final choice to a receiver, or without one to its parent with the picker
// messages (wParam the colour).
//
// Cells are addressed by index: 0-39 the table, 40-47 the recent colours, -2 the more-colours
// cell, -3 the default cell, -4 the fill-effects cell, -1 none.
#include <vector>

#include "Widgetry/PopupBase.h"
#include "ZTViewCtrl/XBasePicker.h"

// The value that stands for the default colour.
constexpr COLORREF kDefaultColor = 0xFF000000u;

// Receives a colour popup's events.
class IXColorReceiver {
public:
  virtual ~IXColorReceiver() = default;
  virtual void onEvColorSelected(COLORREF colour) = 0;
  virtual void onEvDefaultColorSelected() = 0;
  virtual void onEvCustomColorSelected(COLORREF colour) = 0;
  virtual void onEvHitCancel(COLORREF initial) = 0;
  virtual void onEvSelChangeDefault() = 0;
  virtual void onEvSelChangeColor(COLORREF colour) = 0;
  virtual void onEvSelChangeMoreColors() = 0;
  virtual void onEvFillEffectsSelected() = 0;
  virtual void onEvSelChangeFill() = 0;
  virtual bool isFillEffectsChoosen() = 0;
};

// The receiver that dialogs derive from: a custom colour counts as a chosen colour; the rest is
// ignored.
class CXColorReceiver : public IXColorReceiver {
public:
  void onEvDefaultColorSelected() override {}
  void onEvCustomColorSelected(COLORREF colour) override { onEvColorSelected(colour); }
  void onEvHitCancel(COLORREF) override {}
  void onEvSelChangeDefault() override {}
  void onEvSelChangeColor(COLORREF) override {}
  void onEvSelChangeMoreColors() override {}
  void onEvFillEffectsSelected() override {}
  void onEvSelChangeFill() override {}
  bool isFillEffectsChoosen() override { return false; }
};

// Records a confirmed custom colour among the recent colours.
class IUpdateLastSelectedColors {
public:
  virtual ~IUpdateLastSelectedColors() = default;
  virtual void doUpdateLastSelectedColor(COLORREF colour) = 0;
};

enum EColorDescr { kFillEffectsDescr = 0, kMoreFillColorsDescr = 1, kTransparentDescr = 2 };

class CColorPopup : public CPopupBase, public IUpdateLastSelectedColors {
public:
  struct ColorTableEntry {
    COLORREF crColor;
    UINT nNameID;
  };
  // The recent colours of the process, kept in memory only.
  class CLastColorsEntryTable {
  public:
    CLastColorsEntryTable();
    bool isCustomColorDefined(int i) const { return i < m_count; }
    int getCurrentDefinedColorCount() const { return m_count < 8 ? m_count : 8; }
    bool isPtInRect(CPoint point, int i) const;
    // Forgets every recent colour (a fresh process).
    void Reset();

    std::vector<ColorTableEntry> m_entries;
    std::vector<CRect> m_rects;
    int m_count = 0;
  };

  static const ColorTableEntry m_crColors[40];
  static CLastColorsEntryTable m_crLastEightColors;

  CColorPopup();
  // Message mode: results go to the parent.
  CColorPopup(CPoint point, COLORREF initial, CWnd* parent, LPCWSTR defaultText, LPCWSTR customText, int child,
              LPCWSTR fillText, int show);
  // Receiver mode, always top-level.
  CColorPopup(IXColorReceiver* receiver, CPoint point, COLORREF initial, CWnd* parent, LPCWSTR defaultText,
              LPCWSTR customText, LPCWSTR fillText, int show);
  ~CColorPopup() override;

  BOOL Create(CPoint point, COLORREF initial, CWnd* parent, LPCWSTR defaultText, LPCWSTR customText, int child,
              LPCWSTR fillText, int show);
  using CPopupBase::Create;
  void Initialize();

  static bool GetStrForColorPopup(CString* out, EColorDescr kind);
  static COLORREF GetColor(int index);
  static UINT GetColorNameResID(int index);

  void doUpdateLastSelectedColor(COLORREF colour) override;
  void DisposePopup() override;
  BOOL PreTranslateMessage(MSG* message) override;

  void setColorReceiver(IXColorReceiver* receiver) { m_receiver = receiver; }
  IXColorReceiver* getColorReceiver() const { return m_receiver; }
  void releaseColorReceiver() { m_receiver = nullptr; }
  bool isXPStyle() const { return m_xpStyle; }
  void setXPStyle(bool xp) { m_xpStyle = xp; }

  // What the owner and the tests may read of the popup's state.
  int GetHotCell() const { return m_hotCell; }
  int GetChosenCell() const { return m_chosenCell; }
  int GetRecentShown() const { return m_recentShown; }
  COLORREF GetCurrentColor() const { return m_currentColor; }
  COLORREF GetInitialColor() const { return m_initialColor; }
  const CRect& GetDefaultRect() const { return m_defaultRect; }
  const CRect& GetCustomRect() const { return m_customRect; }
  const CRect& GetFillRect() const { return m_fillRect; }
  bool GetCellRect(int index, RECT* rect, bool recent) const;
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const override;

  // Runs the "Colors" dialog for a custom colour; installed by the dialog's own source so the
  // popup needs no more than this. False when cancelled (or when there is no dialog).
  using ColorsDialogRunner = bool (*)(COLORREF initial, IXColorReceiver* receiver, IUpdateLastSelectedColors* updater,
                                      CWnd* parent, COLORREF& chosen);
  static void SetColorsDialogRunner(ColorsDialogRunner runner);

protected:
  int GetIndex(int row, int column) const;
  int GetRow(int index) const;
  int GetColumn(int index) const;
  void SetWindowSize();
  void CreateToolTips();
  void FindCellFromColor(COLORREF colour);
  void ChangeSelection(int index);
  void EndSelection(UINT message);
  void DrawCell(CDC* dc, int index, bool recent);
  void DrawCellXP(CDC* dc, int index, bool recent);
  void doSelectForReceiver(UINT message);
  void doMoreColors(UINT& message);
  void doMoreColorsForReceiver(IXColorReceiver* receiver, COLORREF initial, CWnd* parent);
  void doDestroyForWnd(CWnd* focusTo);

  void OnPaint();
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  LRESULT OnActivateApp(WPARAM active, LPARAM);
  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()

private:
  int ShownCount() const { return m_numColors + m_recentShown; }
  int LastShown() const { return m_numColors + m_recentShown - 1; }
  bool HasDefault() const { return !m_defaultText.IsEmpty(); }
  bool HasCustom() const { return !m_customText.IsEmpty(); }
  bool HasFill() const { return !m_fillText.IsEmpty(); }
  int DefaultOffset() const;
  void DrawTextCell(CDC* dc, int index);
  void DrawSeparator(CDC* dc);
  // The Colors dialog has closed: a popup whose window went meanwhile goes too.
  void ColorsDialogClosed();

  int m_numColors = 40;
  int m_chosenCell = -1;
  int m_recentShown = 0;
  int m_columns = 0;
  int m_rows = 0;
  int m_boxSize = 18;
  int m_margin = 2;
  int m_hotCell = -1;
  CString m_defaultText;
  CString m_customText;
  CRect m_customRect;
  CRect m_defaultRect;
  CRect m_windowRect;
  COLORREF m_initialColor = 0;
  COLORREF m_currentColor = 0;
  CWnd* m_parent = nullptr;
  bool m_inColorsDialog = false;
  bool m_child = false;
  CString m_fillText;
  CRect m_fillRect;
  bool m_xpStyle = true;
  bool m_autoDelete = true;
  bool m_windowGone = false;
  bool m_dialogPending = false;
  IXColorReceiver* m_receiver = nullptr;
};
