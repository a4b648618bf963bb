#pragma once
// The state of a chart view that the element model reads and sets: what it shows, how it is
// drawn and the guards of an update in progress. The window itself comes with the chart view.
#include "ZTChart/ZTChartApi.h"
#include <map>
#include <vector>

#include "ZTChart/elements/boxes/ZTElementLists.h"
#include "platform/gdi/GdiGeometry.h"
#include "vlx/ChartGeometry.h"

class CZTChart;
class CZTElement;
class CZTSelection;
class CZTViewUpdator;
class XChart;

// 0 normal; 1 zoom rectangle armed; 2 zoom rectangle dragged; 3 editing the inner boxes of a
// multi-record box.
enum EViewMode : int { evmNormal = 0, evmZoomArmed = 1, evmZoomDragged = 2, evmInnerBoxes = 3 };

class ZTCHART_API CZTView {
public:
  CZTView() = default;
  CZTView(const CZTView&) = delete;
  CZTView& operator=(const CZTView&) = delete;
  virtual ~CZTView() = default;

  // What the view shows: the render element at index -1 is the current page's.
  virtual CZTElement* GetRenderElement(int index) const;
  virtual CZTChart* GetZTChart() const;
  // The shown chart root's chart, without a reference added.
  virtual XChart* GetXChart() const;
  virtual CZTView* GetChartView() { return GetZTChart() ? this : nullptr; }
  int GetRenderObjects() const { return static_cast<int>(m_renderObjects.size()); }
  void AddRenderObject(CZTElement* element) { m_renderObjects.push_back(element); }
  CZTSelection* GetSelection() const { return m_pSelection; }
  void SetSelection(CZTSelection* selection) { m_pSelection = selection; }

  // How it is drawn
  EViewMode GetViewMode() const { return m_viewMode; }
  void SetViewMode(EViewMode mode) { m_viewMode = mode; }
  double GetZoom() const { return m_fZoom; }
  void SetZoom(double zoom) { m_fZoom = static_cast<float>(zoom); }
  bool IsPanMode() const { return m_bPanMode; }
  void SetPanMode(bool on, double panZoom) {
    m_bPanMode = on;
    m_fPanZoom = static_cast<float>(panZoom);
  }
  // The zoom used while panning, else the view's zoom.
  double GetPanViewZoom() const { return m_bPanMode ? m_fPanZoom : m_fZoom; }
  bool IsMasterPageOnly() const { return m_bMasterPageOnly; }
  void SetMasterPageOnly(bool on) { m_bMasterPageOnly = on; }
  int GetPageNumber() const { return m_iPageNumber; }
  void SetPageNumber(int page) { m_iPageNumber = page; }
  bool IsPublishMode() const { return m_bPublishMode; }
  void SetPublishMode(bool on) { m_bPublishMode = on; }
  virtual bool IsInchUnit() const { return true; }
  // Grid spacing: 1/32 inch in inch units, else one millimetre.
  double GetGridNode() const { return IsInchUnit() ? 1.0 / 32 : 1.0 / 25.4; }
  // Device pixels to inches: the pixels are the chart's logical units at the zoom the view
  // draws with (the screen's without a chart); the window's own mapping comes with the window.
  virtual CDSize DPtoABS(int cx, int cy) const;
  // Inches to device pixels: the chart's logical units, whole, at the zoom the view draws with.
  virtual void ABStoDP(CDSize& size) const;
  virtual void ABStoDP(CDRect& rect) const;
  // Marks a part of the window, in device pixels, to be drawn again.
  virtual void InvalidateRect(const CRect& /*rect*/, bool /*erase*/) {}
  // The window's drawing area in device pixels; empty without a window.
  virtual CRect GetClientRect() const { return {}; }

  // Switches
  virtual bool IfNeedRestoreCurrentPosition() const { return m_bRestoreCurrentPosition; }
  virtual void SetNeedRestoreCurrentPosition(bool on) { m_bRestoreCurrentPosition = on; }
  virtual bool IsEnableBackground() const { return m_bEnableBackground; }
  virtual void EnableBackground(bool on) { m_bEnableBackground = on; }
  virtual bool IsEnableSelect() const { return m_bEnableSelect; }
  virtual bool IsEnableRButtonDown() const { return m_bEnableRButtonDown; }
  virtual void SetEnableRButtonDown(bool on) { m_bEnableRButtonDown = on; }
  virtual bool IsNeedSelectInEditTextMode() const { return false; }
  bool IsLockUpdateReplace() const { return m_bLockUpdateReplace; }
  void SetOffscreen(bool on) { m_bOffscreen = on; }
  void SetLockNavigate(bool on) { m_bLockNavigate = on; }
  // The off-screen lock doubles as the mark of an update in progress.
  void SetLockOffscreen(bool on) { m_bLockOffscreen = on; }
  bool GetLockOffscreen() const { return m_bLockOffscreen; }
  void SetLockScrollUpdate(bool on) { m_bLockScrollUpdate = on; }
  bool GetLockScrollUpdate() const { return m_bLockScrollUpdate; }
  void SetActiveViewUpdator(CZTViewUpdator* updator) { m_pActiveUpdator = updator; }
  CZTViewUpdator* GetActiveViewUpdator() const { return m_pActiveUpdator; }
  CZTElement* GetEditElem() const { return m_pEditElem; }
  void SetEditElem(CZTElement* element) { m_pEditElem = element; }
  void ForbidSelector() { m_bSelector = false; }
  CXFieldArray& getFieldArray() { return m_fieldArray; }
  std::map<int, bool>& getTreeData() { return m_treeData; }
  static bool IsZoomWheel() { return s_bZoomWheel; }
  static void SetZoomWheel(bool on) { s_bZoomWheel = on; }

  // Hooks of the derived views.
  // Redraws after an update that was not locked.
  virtual void RedrawAfterUpdate() {}
  virtual int DoFilePageSetup() { return 2; }
  virtual void GoHome() {}
  virtual void GoEnd() {}

private:
  static inline bool s_bZoomWheel = false;

  std::vector<CZTElement*> m_renderObjects;
  CZTSelection* m_pSelection = nullptr;
  EViewMode m_viewMode = evmNormal;
  float m_fZoom = 1.0f;
  float m_fPanZoom = 1.0f;
  bool m_bPanMode = false;
  bool m_bMasterPageOnly = false;
  int m_iPageNumber = 0;
  bool m_bPublishMode = false;
  bool m_bRestoreCurrentPosition = false;
  bool m_bEnableBackground = true;
  bool m_bEnableSelect = true;
  bool m_bEnableRButtonDown = true;
  bool m_bLockUpdateReplace = false;
  bool m_bOffscreen = false;
  bool m_bLockNavigate = false;
  bool m_bLockOffscreen = false;
  bool m_bLockScrollUpdate = false;
  bool m_bSelector = true;
  CZTViewUpdator* m_pActiveUpdator = nullptr;
  CZTElement* m_pEditElem = nullptr;
  CXFieldArray m_fieldArray;
  std::map<int, bool> m_treeData;
};
