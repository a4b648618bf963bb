#pragma once
// The colour button of dialogs and format pages: a drop-down picker whose face shows the colour
// and whose popup is the colour popup below it. In modal mode the popup runs inside a small modal
// dialog instead, for places where a top-level popup cannot be used.
#include "Widgetry/ColorPopup.h"
#include "platform/ui/Dialog.h"

class CColorPicker : public CXBasePicker, public IXColorReceiver {
public:
  CColorPicker();

  // The text colour in selection mode 1, else the background colour.
  virtual COLORREF GetColor();
  virtual void SetColor(COLORREF colour);

  void SetBkColor(COLORREF colour);
  COLORREF GetBkColor() const { return m_bkColor; }
  void SetTextColor(COLORREF colour);
  COLORREF GetTextColor() const { return m_textColor; }
  void SetSelectionMode(UINT mode) { m_selectionMode = mode; }
  UINT GetSelectionMode() const { return m_selectionMode; }
  void SetModalMode(bool modal) { m_modal = modal; }
  bool GetModalMode() const { return m_modal; }
  void SetNoTransparent(bool noTransparent) { m_noTransparent = noTransparent; }
  void SetNoFillEffect(bool noFillEffect) { m_noFillEffect = noFillEffect; }
  void SetDefaultText(LPCWSTR text) { m_defaultText = text ? text : u""; }
  void SetCustomText(LPCWSTR text) { m_customText = text ? text : u""; }
  const CString& GetDefaultText() const { return m_defaultText; }
  IXColorReceiver* getColorReceiver() { return this; }

  void OnClicked() override;

  void onEvColorSelected(COLORREF colour) override;
  void onEvDefaultColorSelected() override;
  void onEvCustomColorSelected(COLORREF colour) override;
  void onEvHitCancel(COLORREF colour) override;
  void onEvSelChangeDefault() override {}
  void onEvSelChangeColor(COLORREF) override {}
  void onEvSelChangeMoreColors() override {}
  void onEvFillEffectsSelected() override {}
  void onEvSelChangeFill() override {}
  bool isFillEffectsChoosen() override { return false; }

protected:
  void drawBkgnd(CDC* dc, const CRect& content, UINT state) override;
  void drawWindowText(CDC* dc, const CRect& content, UINT state) override;
  void doPopup(const CRect& windowRect) override;
  LRESULT handleSelEndOK(WPARAM wParam, LPARAM lParam) override;
  LRESULT handleSelEndCancel(WPARAM wParam, LPARAM lParam) override;
  LRESULT handleSelChange(WPARAM wParam, LPARAM lParam) override;

  COLORREF m_bkColor;
  COLORREF m_textColor;
  UINT m_selectionMode = 2;
  CString m_defaultText;
  CString m_customText;
  bool m_modal = false;
  bool m_noTransparent = false;
  bool m_noFillEffect = false;
};

void DDX_ColorPicker(CDataExchange* dx, int id, COLORREF& value);

// The modal host of a colour popup ("Select Color").
class CColorPopupDialog : public CDialog {
public:
  explicit CColorPopupDialog(CWnd* parent);
  void Initialize(COLORREF colour, int x, int y, CString title, CString defaultText, CString customText,
                  bool keepOpen);
  COLORREF GetColor() const { return m_colour; }
  CColorPopup* GetPopup() const { return m_popup; }

protected:
  BOOL OnInitDialog() override;
  LRESULT OnSelEndOK(WPARAM colour, LPARAM);
  LRESULT OnSelEndCancel(WPARAM colour, LPARAM);
  LRESULT OnNcActivate(WPARAM active, LPARAM);
  LRESULT OnActivate(WPARAM state, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  CColorPopup* m_popup = nullptr;
  COLORREF m_colour = 0;
  CString m_customText;
  CString m_defaultText;
  int m_x = 0;
  int m_y = 0;
  CString m_title;
  bool m_ended = false;
  bool m_keepOpen = false;
};
