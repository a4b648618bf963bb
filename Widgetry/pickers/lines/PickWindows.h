#pragma once
// The pick windows: a tiny window near the middle of the main window that shows an attribute's
// value, opens the matching chooser under itself at once, writes the choice into the attribute
// and closes. For hosts that have no button of their own; the sink must outlive the window.
#include "pickers/AttributeSinks.h"
#include "Widgetry/BorderPopups.h"
#include "pickers/lines/LinePopups.h"
#include "Widgetry/ShadowPopups.h"

// The shared window: creation near the main window's centre, painting and closing.
class CXPickWindow : public CWnd {
public:
  BOOL PreTranslateMessage(MSG* message) override { return CWnd::PreTranslateMessage(message); }

protected:
  CXPickWindow(UINT pickMessage, UINT destroyMessage) : m_pickMessage(pickMessage), m_destroyMessage(destroyMessage) {}
  // A borderless 22 x 22 window owned by the main window; false without a main window.
  bool doCreate();
  // Posts the pick message; the window is deleted and null handed back when it does not exist.
  template <class Picker>
  static Picker* Started(Picker* picker) {
    if (picker->GetSafeHwnd()) {
      picker->PostMessage(picker->m_pickMessage, 0, 0);
      return picker;
    }
    delete picker;
    return nullptr;
  }
  // The bottom-left corner of the client area on the screen.
  CPoint PopupPoint() const;
  void Redraw();
  // Hides, asks for its own destruction, then tells the sink.
  void Close();
  virtual void OnPick() = 0;
  virtual void drawValue(CDC* dc, const CRect& rect) = 0;
  virtual void sinkClosed() = 0;

  void OnPaint();
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void PostNcDestroy() override { delete this; }
  DECLARE_MESSAGE_MAP()

  UINT m_pickMessage, m_destroyMessage;
};

class CArrowPicker : public CXPickWindow, public IXArrowReceiver {
public:
  CArrowPicker(IXArrowSink* sink, int code);
  static CArrowPicker* doPickArrow(IXArrowSink* sink, int code) { return Started(new CArrowPicker(sink, code)); }
  int GetValue() const { return m_value; }
  void onEvArrowSelected(int code) override;
  void onEvArrowCancel(int code) override;
  void onEvSelChangeArrow(int code) override;

protected:
  void OnPick() override;
  void drawValue(CDC* dc, const CRect& rect) override { CArrowPopup::drawArrow(dc, m_value, rect, true); }
  void sinkClosed() override { m_sink->onPickerClosed(); }

private:
  IXArrowSink* m_sink;
  int m_value;
};

class CLnStPicker : public CXPickWindow, public IXLnStReceiver {
public:
  CLnStPicker(IXLnStSink* sink, int style);
  static CLnStPicker* doPickLnSt(IXLnStSink* sink, int style) { return Started(new CLnStPicker(sink, style)); }
  int GetValue() const { return m_value; }
  void onEvLnStSelected(int style) override;
  void onEvLnStHitCancel(int style) override;
  void onEvSelChangeLnSt(int style) override;

protected:
  void OnPick() override;
  void drawValue(CDC* dc, const CRect& rect) override { CLnStPopup::drawLnStyle(dc, m_value, rect, true); }
  void sinkClosed() override { m_sink->onPickerClosed(); }

private:
  IXLnStSink* m_sink;
  int m_value;
};

class CLnWdPicker : public CXPickWindow, public IXLnWdReceiver {
public:
  CLnWdPicker(IXLnWdSink* sink, int type);
  CLnWdPicker(IXLnWdSink* sink, double inches);
  static CLnWdPicker* doPickLnWd(IXLnWdSink* sink, int type) { return Started(new CLnWdPicker(sink, type)); }
  static CLnWdPicker* doPickLnWd(IXLnWdSink* sink, double inches) { return Started(new CLnWdPicker(sink, inches)); }
  int GetValue() const { return m_value; }
  void onEvLnWdSelected(int type, double inches) override;
  void onEvLnWdCustomSelected(double inches) override;
  void onEvLnWdHitCancel(double inches) override;
  void onEvSelChangeLnWd(int type) override;

protected:
  void OnPick() override;
  void drawValue(CDC* dc, const CRect& rect) override { CLnWdPopup::drawLnWd(dc, m_value, rect, true); }
  void sinkClosed() override { m_sink->onPickerClosed(); }

private:
  IXLnWdSink* m_sink;
  int m_value;
  double m_inches;
};

class CBrdStPicker : public CXPickWindow, public IXBrdStReceiver {
public:
  CBrdStPicker(IXBrdStSink* sink, int style);
  static CBrdStPicker* doPickBrdSt(IXBrdStSink* sink, int style) { return Started(new CBrdStPicker(sink, style)); }
  IXBrdStReceiver* getBrdStReceiver() { return this; }
  int GetValue() const { return m_value; }
  void onEvBrdStSelected(int style) override;
  void onEvBrdStHitCancel(int style) override;
  void onEvSelChangeBrdSt(int style) override;

protected:
  void OnPick() override;
  void drawValue(CDC* dc, const CRect& rect) override { CBrdStPopup::drawBrdStyle(dc, m_value, rect, true); }
  void sinkClosed() override { m_sink->onPickerClosed(); }

private:
  IXBrdStSink* m_sink;
  int m_value;
};

class CShdwDirPicker : public CXPickWindow, public IXShdwDirReceiver {
public:
  CShdwDirPicker(IXShdwDirSink* sink, int direction);
  static CShdwDirPicker* doPickShdwDir(IXShdwDirSink* sink, int direction) {
    return Started(new CShdwDirPicker(sink, direction));
  }
  int GetValue() const { return m_value; }
  void onEvShdwDirSelected(int direction) override;
  void onEvShdwDirHitCancel(int direction) override;
  void onEvSelChangeShdwDir(int direction) override;

protected:
  void OnPick() override;
  void drawValue(CDC* dc, const CRect& rect) override { CShdwDirPopup::drawShdwDir(dc, m_value, rect, true); }
  void sinkClosed() override { m_sink->onPickerClosed(); }

private:
  IXShdwDirSink* m_sink;
  int m_value;
};

class CBoxShapePicker : public CXPickWindow, public IXBoxShapeReceiver {
public:
  CBoxShapePicker(IXBoxShapeSink* sink, int shape);
  static CBoxShapePicker* doPickBoxShape(IXBoxShapeSink* sink, int shape) {
    return Started(new CBoxShapePicker(sink, shape));
  }
  IXBoxShapeReceiver* getBoxShapeReceiver() { return this; }
  int GetValue() const { return m_value; }
  void onEvBoxShapeSelected(int shape) override;
  void onEvBoxShapeHitCancel(int shape) override;
  void onEvSelChangeBoxShape(int shape) override;

protected:
  void OnPick() override;
  void drawValue(CDC* dc, const CRect& rect) override { CBoxShapePopup::drawBoxShape(dc, m_value, rect, true); }
  void sinkClosed() override { m_sink->onPickerClosed(); }

private:
  IXBoxShapeSink* m_sink;
  int m_value;
};
