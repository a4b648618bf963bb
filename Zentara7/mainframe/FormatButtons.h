#pragma once
// The format toolbars' buttons that show and change the selection's formats: the pop-up buttons
// apply a choice through the sinks of the application's property-panel model, which they ask for
// each time; the font colour button and the two font boxes hand their choice to the main frame.
#include "Widgetry/LinePopups.h"
#include "Widgetry/XPropInfo.h"
#include "ZTViewCtrl/FocusCtrl.h"
#include "ZTViewCtrl/ScaleHolders.h"
#include "mainframe/PopupButtons.h"

// The font-format messages to the main frame: the size in points, the face's index in the
// process-wide font list (both posted), the text colour (sent).
constexpr UINT UM_SET_FONT_SIZE = 0x939;
constexpr UINT UM_SET_FONT_FACE = 0x93A;
constexpr UINT UM_SET_FONT_COLOR = 0x93B;

// A colour pop-up over one colour sink of the model.
class CSinkColorBtn : public CColorBtn {
public:
  CColorPopup* CreatePopup() override;
  void ApplyColor(COLORREF colour) override;

protected:
  virtual IXColorSink* Sink() const = 0;
  // The box fill's pop-up has a fill-effects entry.
  virtual bool HasFillEffects() const { return false; }
};

class CLineColorBtn : public CSinkColorBtn {
public:
  static SECStdBtn* CreateButton() { return new CLineColorBtn; }

protected:
  IXColorSink* Sink() const override;
};

class CBorderColorBtn : public CSinkColorBtn {
public:
  static SECStdBtn* CreateButton() { return new CBorderColorBtn; }

protected:
  IXColorSink* Sink() const override;
};

class CBackgroundBtn : public CSinkColorBtn {
public:
  static SECStdBtn* CreateButton() { return new CBackgroundBtn; }
  void onEvDefaultColorSelected() override;
  void onEvFillEffectsSelected() override;
  bool isFillEffectsChoosen() override;

protected:
  IXColorSink* Sink() const override;
  bool HasFillEffects() const override { return true; }
};

class CLineWidthBtn : public CPopupBtn, public IXLnWdReceiver {
public:
  static SECStdBtn* CreateButton() { return new CLineWidthBtn; }
  void ShowPopup() override;
  void onEvLnWdSelected(int type, double inches) override;
  void onEvLnWdCustomSelected(double inches) override;
  void onEvLnWdHitCancel(double) override {}
  void onEvSelChangeLnWd(int) override {}
};

class CLineStyleBtn : public CPopupBtn, public IXLnStReceiver {
public:
  static SECStdBtn* CreateButton() { return new CLineStyleBtn; }
  void ShowPopup() override;
  void onEvLnStSelected(int style) override;
  void onEvLnStHitCancel(int) override {}
  void onEvSelChangeLnSt(int) override {}

protected:
  virtual IXLnStSink* Sink() const;
};

class CBorderLineStyleBtn : public CLineStyleBtn {
public:
  static SECStdBtn* CreateButton() { return new CBorderLineStyleBtn; }

protected:
  IXLnStSink* Sink() const override;
};

class CLineArrowBtn : public CPopupBtn, public IXArrowReceiver {
public:
  static SECStdBtn* CreateButton() { return new CLineArrowBtn; }
  void ShowPopup() override;
  void onEvArrowSelected(int code) override;
  void onEvArrowCancel(int) override {}
  void onEvSelChangeArrow(int) override {}
};

class CBoxShapeBtn : public CPopupBtn, public IXBoxShapeReceiver {
public:
  static SECStdBtn* CreateButton() { return new CBoxShapeBtn; }
  void ShowPopup() override;
  void onEvBoxShapeSelected(int shape) override;
  void onEvBoxShapeHitCancel(int) override {}
  void onEvSelChangeBoxShape(int) override {}
};

class CBorderStyleBtn : public CPopupBtn, public IXBrdStReceiver {
public:
  static SECStdBtn* CreateButton() { return new CBorderStyleBtn; }
  void ShowPopup() override;
  void onEvBrdStSelected(int style) override;
  void onEvBrdStHitCancel(int) override {}
  void onEvSelChangeBrdSt(int) override {}
};

// Chart Styles: opens the main frame's menu of arrangement pictures below the button; the frame
// hands the chosen command to the chart view.
class CGroupStyleBtn : public CPopupBtn {
public:
  static SECStdBtn* CreateButton() { return new CGroupStyleBtn; }
  void ShowPopup() override;
};

// Font Color: the face applies the last colour again; the colour survives a restart.
class CFontColorBtn : public CCustomTwoPartBtn, public IXColorReceiver {
public:
  static SECStdBtn* CreateButton() { return new CFontColorBtn; }
  CFontColorBtn();
  ~CFontColorBtn() override;

  COLORREF GetLastColor() const { return m_lastColor; }
  void onEvColorSelected(COLORREF colour) override;
  void onEvCustomColorSelected(COLORREF colour) override { onEvColorSelected(colour); }
  void onEvDefaultColorSelected() override {}
  void onEvHitCancel(COLORREF) override {}
  void onEvSelChangeDefault() override {}
  void onEvSelChangeColor(COLORREF) override {}
  void onEvSelChangeMoreColors() override {}
  void onEvFillEffectsSelected() override {}
  void onEvSelChangeFill() override {}
  bool isFillEffectsChoosen() override { return false; }

  void DrawValue(CDC* dc, int x, int y) override;
  bool ApplyCurrent() override;

protected:
  void OnDropDown() override;

private:
  void Apply();

  COLORREF m_lastColor = 0;
};

// The size box: a typed size is taken on Enter, a picked one at once; leaving the box without
// Enter shows the size again.
class CFontSizeBtn : public CXComboBtn, public CFontSizeHolder {
public:
  static SECStdBtn* CreateButton() { return new CFontSizeBtn; }
  CFontSizeBtn();
  ~CFontSizeBtn() override;

  int GetSize() const { return m_iSize; }
  void SetSize(int size);
  void ClearSize();

  void OnEnter() override;
  void OnDisable() override;
  void OnBoxNotify(UINT code) override;

protected:
  void OnBoxCreated() override;
  void PostNcDestroy() override;

private:
  class CBoxFocus : public FocusCtrl::CEditFocusCtrlImpl {
  public:
    HWND getHWND() const override { return m_box; }
    HWND m_box = nullptr;
  };
  void ShowSize();

  CBoxFocus m_focus;
  bool m_inEnter = false;
};

// The face box: the faces of the process-wide font list; a pick posts the face's index there.
class CFontFaceNameBtn : public CXComboBtn {
public:
  static SECStdBtn* CreateButton() { return new CFontFaceNameBtn; }
  CFontFaceNameBtn();

  const CString& GetFaceName() const { return m_faceName; }
  void SetFaceName(const CString& face);
  void ClearFaceName();

  void OnDisable() override;
  void OnBoxNotify(UINT code) override;

protected:
  void OnBoxCreated() override;

private:
  CString m_faceName;
};
