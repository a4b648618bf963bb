#pragma once
// The drop-down pickers of the format dialogs for a line's style, width and arrows and a box's
// border style: each shows its value's sample and name and opens the matching chooser; the
// dialog exchanges the values through the DDX_ functions.
#include "Widgetry/BorderPopups.h"
#include "Widgetry/LinePopups.h"
#include "Widgetry/ShadowPopups.h"
#include "ZTViewCtrl/XBasePicker.h"
#include "platform/ui/Dialog.h"

class CLineStyle;

// What the four pickers share: the sample's place and the text beside it.
class CXValuePicker : public CXBasePicker {
protected:
  // The sample's 16-pixel square in the item rectangle, `down` pixels below its top.
  static CRect SampleRect(const CRect& item, int down);
  void getWndTxt(CString& text, CRect& textRect, const CRect& content, UINT state, COLORREF& colour) override;
  // The value's name, and how far down its sample sits.
  virtual CString valueName() const = 0;
  virtual int sampleDown() const { return 2; }
  // Opens the popup; null when it could not be made.
  template <class Popup>
  void placed(Popup* popup, const CRect& windowRect) {
    if (popup) popup->SetAuxRect(windowRect);
    else setActive(false);
  }
};

class CXBoxShapePicker : public CXValuePicker, public IXBoxShapeReceiver {
public:
  static CXBoxShapePicker* CreateObject() { return new CXBoxShapePicker; }
  int getBoxShape() const { return m_value; }
  void setBoxShape(int shape) { m_value = shape; }
  IXBoxShapeReceiver* getBoxShapeReceiver() { return this; }

  void onEvBoxShapeSelected(int shape) override;
  void onEvBoxShapeHitCancel(int shape) override;
  void onEvSelChangeBoxShape(int shape) override { handleSelChange(WPARAM(shape), 0); }

protected:
  void drawSample(CDC* dc, const CRect& content, UINT state) override;
  CString valueName() const override;
  void doPopup(const CRect& windowRect) override;

private:
  int m_value = 0;
};

class CXBorderStylePicker : public CXValuePicker, public IXBrdStReceiver {
public:
  explicit CXBorderStylePicker(bool showNoBorder = true) : m_showNoBorder(showNoBorder) {}
  static CXBorderStylePicker* CreateObject() { return new CXBorderStylePicker(true); }
  int getBorderStyle() const { return m_value; }
  void setBorderStyle(int style) { m_value = style; }
  IXBrdStReceiver* getBorderStyleReceiver() { return this; }

  void onEvBrdStSelected(int style) override;
  void onEvBrdStHitCancel(int style) override;
  void onEvSelChangeBrdSt(int style) override { handleSelChange(WPARAM(style), 0); }

protected:
  void drawSample(CDC* dc, const CRect& content, UINT state) override;
  CString valueName() const override;
  void doPopup(const CRect& windowRect) override;

private:
  int m_value = 0;
  bool m_showNoBorder;
};

class CXLineStylePicker : public CXValuePicker, public IXLnStReceiver {
public:
  static CXLineStylePicker* CreateObject() { return new CXLineStylePicker; }
  int getLineStyle() const { return m_value; }
  void setLineStyle(int style) { m_value = style; }
  bool isSupportNoLine() const { return m_noLine; }
  void setSupportNoLine(bool noLine) { m_noLine = noLine; }
  IXLnStReceiver* getLineStyleReceiver() { return this; }

  void onEvLnStSelected(int style) override;
  void onEvLnStHitCancel(int style) override;
  void onEvSelChangeLnSt(int style) override { handleSelChange(WPARAM(style), 0); }

protected:
  void drawSample(CDC* dc, const CRect& content, UINT state) override;
  CString valueName() const override;
  void doPopup(const CRect& windowRect) override;

private:
  int m_value = 0;
  bool m_noLine = true;
};

class CXLineWidthPicker : public CXValuePicker, public IXLnWdReceiver {
public:
  static CXLineWidthPicker* CreateObject() { return new CXLineWidthPicker; }
  double getLineWidth() const { return m_value; }
  void setLineWidth(double inches) { m_value = inches; }
  IXLnWdReceiver* getLineWdReceiver() { return this; }

  void onEvLnWdSelected(int type, double inches) override;
  void onEvLnWdCustomSelected(double inches) override;
  void onEvLnWdHitCancel(double inches) override;
  void onEvSelChangeLnWd(int type) override { handleSelChange(WPARAM(type), 0); }

protected:
  void drawSample(CDC* dc, const CRect& content, UINT state) override;
  CString valueName() const override;
  int sampleDown() const override { return 0; }
  void doPopup(const CRect& windowRect) override;

private:
  double m_value = 0;
};

class CXLineArrowPicker : public CXValuePicker, public IXArrowReceiver {
public:
  explicit CXLineArrowPicker(bool flag = false) : m_flag(flag) {}
  static CXLineArrowPicker* CreateObject() { return new CXLineArrowPicker(false); }
  int getLineArrow() const { return m_value; }
  void setLineArrow(int code) { m_value = code; }
  IXArrowReceiver* getLineArrowReceiver() { return this; }

  void onEvArrowSelected(int code) override;
  void onEvArrowCancel(int code) override;
  void onEvSelChangeArrow(int code) override { handleSelChange(WPARAM(code), 0); }

protected:
  void drawSample(CDC* dc, const CRect& content, UINT state) override;
  CString valueName() const override;
  int sampleDown() const override { return 0; }
  void doPopup(const CRect& windowRect) override;

private:
  int m_value = 0;
  [[maybe_unused]] bool m_flag;
};

class CXBoxShadowPicker : public CXValuePicker, public IXShdwReceiver {
public:
  // The property kind picks the shadows offered: 1 box, 3 line, 5 text.
  explicit CXBoxShadowPicker(int propertyKind = 1) { SetShadowType(propertyKind); }
  static CXBoxShadowPicker* CreateObject() { return new CXBoxShadowPicker(1); }
  // Another kind leaves the shadows offered as they are.
  void SetShadowType(int propertyKind);
  int GetShadowKind() const { return m_kind; }
  int getBoxShadow() const { return m_value; }
  // Stores and redraws at once.
  void setBoxShadow(int style);
  IXShdwReceiver* getBoxShadowReceiver() { return this; }

  void onEvShdwSelected(int style) override;
  void onEvNoShdwSelected() override { onEvShdwSelected(0); }
  void onEvShdwHitCancel(int style) override;
  void onEvSelChangeNoShdw() override { handleSelChange(0, 0); }
  void onEvSelChangeShdw(int style) override { handleSelChange(WPARAM(style), 0); }

protected:
  void drawSample(CDC* dc, const CRect& content, UINT state) override;
  CString valueName() const override;
  int sampleDown() const override { return 0; }
  void doPopup(const CRect& windowRect) override;

private:
  int m_value = 0;
  int m_kind = kBoxShadows;
};

class CXShdwDirPicker : public CXValuePicker, public IXShdwDirReceiver {
public:
  static CXShdwDirPicker* CreateObject() { return new CXShdwDirPicker; }
  int getShdwDir() const { return m_value; }
  // Stores and redraws at once.
  void setShdwDir(int direction);
  IXShdwDirReceiver* getShdwDirReceiver() { return this; }

  void onEvShdwDirSelected(int direction) override;
  void onEvShdwDirHitCancel(int direction) override;
  void onEvSelChangeShdwDir(int direction) override { handleSelChange(WPARAM(direction), 0); }

protected:
  void drawBkgnd(CDC* dc, const CRect& content, UINT state) override;
  void drawSample(CDC* dc, const CRect& content, UINT state) override;
  CString valueName() const override;
  int sampleDown() const override { return 0; }
  void doPopup(const CRect& windowRect) override;

private:
  int m_value = 0;
};

void DDX_BorderStyle(CDataExchange* dx, int id, int& value);
void DDX_LineStyle(CDataExchange* dx, int id, int& value);
void DDX_LineWidth(CDataExchange* dx, int id, double& inches);
// The record's two arrow kinds as one code; saved back only when its mask has an arrow bit.
void DDX_LineArrow(CDataExchange* dx, int id, CLineStyle& style);
void DDX_ShdwDir(CDataExchange* dx, int id, int& value);
void DDX_BoxShape(CDataExchange* dx, int id, int& value);
void DDX_BoxShadow(CDataExchange* dx, int id, int& value);
