#pragma once
// The toolbar buttons that choose a value from a popup: the two-part buttons (a face that applies
// the last value again and an arrow that opens the popup) and the popup buttons (the whole button
// opens it). The field fill button remembers the last fill per open project and hands it to the
// main frame as a window message.
#include <map>

#include "VLZtxx/records/CBackground.h"
#include "Widgetry/BorderPopups.h"
#include "Widgetry/ColorPopup.h"
#include "Widgetry/FieldBorderPopup.h"
#include "ZTViewCtrl/XChartApp.h"
#include "ZTViewCtrl/XComboBtn.h"
#include "platform/ui/TwoPartBtn.h"

class XProject;

// The message of the field fill button to the toolbar's owner: lParam is the fill record, valid
// during the call.
constexpr UINT UM_APPLY_FIELD_FILL = 0x979;
// The field border button's message: wParam is the field-border type.
constexpr UINT UM_APPLY_FIELD_BORDER = 0x978;

class CXTwoPartBtn : public SECTwoPartBtn, public CXComboBtnBase {
public:
  virtual void GetButtonScreenRect(RECT* rect) const;
  // Below the button on a horizontal bar, right of it on a vertical one.
  virtual void GetPopupPoint(POINT* point) const;
  // Keeps the popup on the work area, beside or above the button where it would stick out.
  virtual void PositionPopup(CWnd* popup);

protected:
  void OnDropDown() override {}
};

// Places a popup for a button rectangle on a bar (shared by both kinds of button).
void PlaceToolbarPopup(CWnd* popup, const CRect& button, CPoint at, bool vertical);

class CCustomTwoPartBtn : public CZTStdBtnImpT<CXTwoPartBtn> {
public:
  // Paints the button's value into the face, under its picture.
  virtual void DrawValue(CDC*, int, int) {}
  // The face was clicked: true passes the button's command on.
  virtual bool ApplyCurrent() = 0;
  // True when the member drew the whole face itself.
  virtual bool DrawCustomFace(CDC*) { return false; }

  void OnDrawFaceBlt(int x, int y, int cx, int cy, SECBtnDrawData& data, int srcX, int srcY) override;
  void DrawDisabled(SECBtnDrawData& data, int x, int y, int cx, int cy) override;

protected:
  BOOL OnFaceReleased() override { return ApplyCurrent(); }
  void DrawFace(SECBtnDrawData& data) override;

  bool m_drawingFace = false;
};

class CPopupBtn : public CZTStdBtn {
public:
  virtual void GetButtonScreenRect(RECT* rect) const;
  virtual void ShowPopup() = 0;
  virtual void GetPopupPoint(POINT* point) const;
  virtual void PositionPopup(CWnd* popup);
  // The press opens the popup; no command is sent.
  BOOL BtnPressDown(CPoint point) override;
};

class CColorBtn : public CPopupBtn, public IXColorReceiver {
public:
  virtual CColorPopup* CreatePopup() = 0;
  virtual void ApplyColor(COLORREF colour) = 0;
  void ShowPopup() override;

  void onEvColorSelected(COLORREF colour) override { ApplyColor(colour); }
  void onEvCustomColorSelected(COLORREF colour) override { ApplyColor(colour); }
  void onEvDefaultColorSelected() override {}
  void onEvHitCancel(COLORREF) override {}
  void onEvSelChangeDefault() override {}
  void onEvSelChangeColor(COLORREF) override {}
  void onEvSelChangeMoreColors() override {}
  void onEvFillEffectsSelected() override {}
  void onEvSelChangeFill() override {}
  bool isFillEffectsChoosen() override { return false; }
};

class CFieldFillBtn : public IXColorReceiver, public CCustomTwoPartBtn, public INotifyElement {
public:
  static SECStdBtn* CreateButton() { return new CFieldFillBtn; }
  CFieldFillBtn();
  ~CFieldFillBtn() override;

  virtual CColorPopup* CreatePopup();
  virtual void SetFillColor(COLORREF colour);

  const CBackground& GetFill() const { return m_fill; }
  XProject* GetCurrentProject() const { return m_currentProject; }

  void onEvColorSelected(COLORREF colour) override { SetFillColor(colour); }
  void onEvCustomColorSelected(COLORREF colour) override { SetFillColor(colour); }
  void onEvDefaultColorSelected() override;
  void onEvHitCancel(COLORREF) override {}
  void onEvSelChangeDefault() override {}
  void onEvSelChangeColor(COLORREF) override {}
  void onEvSelChangeMoreColors() override {}
  void onEvFillEffectsSelected() override;
  void onEvSelChangeFill() override {}
  bool isFillEffectsChoosen() override;

  void DrawValue(CDC* dc, int x, int y) override;
  bool ApplyCurrent() override;

  void OnItemsChanged(XUpdator*) override {}
  void OnSelectionChanged(ISelectionChange* change, CZTView* view) override;
  void OnDocumentOpened(XProject* project) override;
  void OnDocumentClosed(XProject* project) override;

  // The fill-effects editor run on the record (the main window as parent); true when confirmed.
  using FillEffectsEditor = bool (*)(CBackground& fill, CWnd* parent);
  static void SetFillEffectsEditor(FillEffectsEditor editor);

protected:
  void OnDropDown() override;

private:
  // A plain-colour record with the project's pictures.
  CBackground FreshFill(XProject* project) const;
  // Stores the record for the current project, applies it and repaints.
  void Choose(const CBackground& fill);
  void Apply();

  CBackground m_fill;
  XProject* m_currentProject = nullptr;
  std::map<XProject*, CBackground> m_fillByProject;
};

// Field Borders: the face applies the last border type, the arrow opens the three-by-three
// chooser.
class CFieldBorderBtn : public CCustomTwoPartBtn, public IFieldsBorderSink {
public:
  static SECStdBtn* CreateButton() { return new CFieldBorderBtn; }
  CFieldBorderBtn() { m_nExStyle = kDropDownStyle; }

  int GetBorderType() const { return m_borderType; }
  void onFieldBorderSelected(EFieldBorderType type) override;
  void DrawValue(CDC* dc, int x, int y) override;
  bool ApplyCurrent() override;

protected:
  void OnDropDown() override;

private:
  void Apply();

  int m_borderType = eFldBorderNone;
};

// The shape to draw: the face inserts the last shape chosen (rectangle, rounded rectangle or
// octagon) and shows that command's picture; the arrow opens the box-shape chooser.
class CRectangleBtn : public CCustomTwoPartBtn, public IXBoxShapeReceiver {
public:
  static SECStdBtn* CreateButton() { return new CRectangleBtn; }
  CRectangleBtn() { m_nExStyle = kDropDownStyle; }

  int GetShape() const { return m_shape; }
  // The insert command of a shape: 253 rounded rectangle, 254 octagon, else 252 rectangle.
  static UINT CommandOf(int shape);
  void onEvBoxShapeSelected(int shape) override;
  void onEvBoxShapeHitCancel(int) override {}
  void onEvSelChangeBoxShape(int) override {}
  bool ApplyCurrent() override;

protected:
  void OnDropDown() override;

private:
  int m_shape = 0;
};
