#pragma once
// The "Colors" dialog of the colour popup's more-colours cell: an RGB cube whose three handles
// slide along the red, green and blue axes, an HSB wheel with a brightness bar, and six value
// fields, all showing one colour. OK hands it to the receiver and records it among the recent
// colours; Cancel tells the receiver the opening colour.
#include <QImage>

#include "Widgetry/ColorPopup.h"
#include "Widgetry/Dib.h"
#include "ZTViewCtrl/HelpDlg.h"

class CColorPickerDlg;

// A part of the dialog's face that the dialog paints and whose mouse messages it takes, in its
// own coordinates (a dialog's own face lies under its controls).
class CColorCanvas : public CWnd {
public:
  BOOL Create(CColorPickerDlg* dialog, const CRect& place);
  using CWnd::Create;

protected:
  void OnPaint();
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  DECLARE_MESSAGE_MAP()

private:
  CColorPickerDlg* m_dialog = nullptr;
  CPoint m_origin;
};

class CColorPickerDlg : public CHelpDlg {
  friend class CColorCanvas;

public:
  enum {
    IDD = 11,
    IDC_RGB = 5025, IDC_HSB = 5026,
    IDC_RED = 5027, IDC_RED_SPIN = 5028, IDC_GREEN = 5029, IDC_GREEN_SPIN = 5030, IDC_BLUE = 5031,
    IDC_BLUE_SPIN = 5032, IDC_OLD = 5033, IDC_NEW = 5034, IDC_HUE = 5035, IDC_HUE_SPIN = 5037,
    IDC_SATURATION = 5038, IDC_SATURATION_SPIN = 5039, IDC_BRIGHTNESS = 5040, IDC_BRIGHTNESS_SPIN = 5041,
  };

  CColorPickerDlg(COLORREF initial, IUpdateLastSelectedColors* updater, CWnd* parent);
  CColorPickerDlg(COLORREF initial, IXColorReceiver* receiver, IUpdateLastSelectedColors* updater, CWnd* parent);

  // Hue 0-359, saturation and brightness 0-255; results truncated toward zero.
  static void RgbToHsb(int red, int green, int blue, int& hue, int& saturation, int& brightness);
  static void HsbToRgb(int hue, int saturation, int brightness, int& red, int& green, int& blue);

  COLORREF GetColor() const { return RGB(BYTE(m_red), BYTE(m_green), BYTE(m_blue)); }
  int GetHue() const { return m_hue; }
  int GetSaturation() const { return m_saturation; }
  int GetBrightness() const { return m_brightness; }
  CPoint GetWheelCentre() const { return m_wheelCentre; }
  CPoint GetCubeCentre() const { return m_centre; }
  CPoint GetHandle(int component) const { return m_handles[component].CenterPoint(); }
  const CRect& GetBarRect() const { return m_barRect; }

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnPaint();
  void Paint(CDC& dc);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnValueChanged(UINT id);
  void OnSpin(UINT id, NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

private:
  void Init(COLORREF initial);
  CRect ItemRect(int id) const;
  void BuildBar();
  void PlaceMarkers();
  void PlaceHandles();
  void ComputeOutline();
  void ApplyWheelPoint(CPoint point);
  void ApplyBarPoint(CPoint point);
  void DragHandle(CPoint point);
  void Refresh();
  void FromRgb();
  void FromHsb();
  static int Length(CPoint a, CPoint b);

  IUpdateLastSelectedColors* m_updater = nullptr;
  QImage m_cube, m_wheel;
  CDIB m_bar;
  CPoint m_wheelCentre;
  int m_dragMode = 0;  // 0 none, 1 wheel, 2 brightness bar
  CRect m_wheelMarker, m_barMarker, m_barRect;
  int m_hue = 0, m_saturation = 0, m_brightness = 0;
  int m_red = 0, m_green = 0, m_blue = 0;
  int m_oldRed = 0, m_oldGreen = 0, m_oldBlue = 0;
  CPoint m_centre{102, 108}, m_axisEnds[3] = {{102, 9}, {23, 147}, {181, 147}};
  CPoint m_cubeOrigin, m_wheelOrigin;
  CRect m_handles[3];
  CPoint m_outline[7];
  bool m_dragging = false;
  int m_dragged = 0;
  int m_axisLength[3] = {};
  CRect m_rgbRect, m_hsbRect, m_oldRect, m_newRect;
  CColorCanvas m_canvases[3];
  bool m_initialised = false;
  bool m_updating = false;
  IXColorReceiver* m_receiver = nullptr;
  COLORREF m_initial = 0;
};
