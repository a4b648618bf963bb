#pragma once
// Paints one ruler of a chart window: the face, the base line along the view, tick marks
// subdivided while they stay apart on the screen, and a numbered line at every label step, in
// inches or centimetres. The ruler window fills it from its chart view before each paint.
#include "platform/Types.h"
#include "platform/gdi/GdiTypes.h"

class CDC;
class CZTChart;

class CRulerPainter {
public:
  // Paints into the ruler window's device context.
  CRulerPainter(CDC* dc, CZTChart* chart);

  // The unit values shown, in either order.
  void SetRange(double first, double last);
  double GetFirst() const { return m_first; }
  double GetLast() const { return m_last; }
  void SetClientRect(const RECT& client) { m_client = client; }
  void SetInches(bool inches) { m_inches = inches ? 1 : 0; }
  void SetHorizontal(bool horizontal) { m_horizontal = horizontal ? 1 : 0; }
  // The device scale of the chart's logical units, and where the view puts logical 0 along the
  // ruler's axis.
  void SetZoom(double zoom) { m_zoom = zoom; }
  void SetViewOrigin(int origin) { m_viewOrigin = origin; }
  void SetLabelStep(int step) { m_labelStep = step > 0 ? step : 1; }
  // Pixels per unit follow from the chart's conversion and the zoom.
  void UpdatePixelsPerUnit();
  double GetPixelsPerUnit() const { return m_pixelsPerUnit; }
  // The number step for the zoom: it grows as the chart shrinks.
  static int LabelStepFor(double zoom, bool inches);

  // A ruler value and its device position along the axis, relative to the view's origin.
  double UnitToDevice(double value) const;
  double DeviceToUnit(double device) const;

  void Paint();

private:
  void DrawTicks(double a, double b, int length);
  void DrawTick(double value, int length);
  void DrawLabel(int value);
  bool Visible(double value) const { return value >= m_first && value <= m_last; }
  int Device(double value) const;

  CDC* m_dc;
  double m_first = 0, m_last = 0;
  RECT m_client{};
  BYTE m_inches = 1;
  BYTE m_horizontal = 1;
  double m_zoom = 1;
  double m_pixelsPerUnit = 0;
  int m_labelStep = 1;
  CZTChart* m_chart;
  int m_viewOrigin = 0;
};
