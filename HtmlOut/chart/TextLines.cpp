#include "chart/TextLines.h"

#include "ZTChart/elements/chart/ChartDrawing.h"
#include "platform/gdi/DrawDevice.h"
#include "platform/gdi/Graphics.h"

namespace {

class CTextKeeper : public IDrawDevice {
public:
  std::vector<CLaidLine> lines;

  CDeviceCaps Caps() const override { return {}; }
  void SetTransform(const Gdiplus::Matrix& worldToDevice) override { m_toDevice = worldToDevice; }
  void SetAntiAlias(bool) override {}
  void Save() override {}
  void Restore() override {}
  void SetClip(const Gdiplus::GraphicsPath*, Gdiplus::CombineMode) override {}
  void FillPath(const Gdiplus::GraphicsPath&, const Gdiplus::Brush&) override {}
  void StrokePath(const Gdiplus::GraphicsPath&, const Gdiplus::Pen&) override {}
  // Runs come in the drawing's world units; the device's pixels give them back in inches.
  void DrawText(const CTextRun& run) override {
    const auto& e = m_toDevice.Elements();
    const double dpi = Caps().dpiX;
    const CDPoint origin{(e[0] * run.x + e[2] * run.y + e[4]) / dpi, (e[1] * run.x + e[3] * run.y + e[5]) / dpi};
    lines.push_back({CString(std::u16string_view(run.text)), origin, run.emSize * e[3] / dpi});
  }
  void DrawImage(const QImage&, const Gdiplus::RectF&, const Gdiplus::RectF&, float, bool) override {}
  void Comment(const uint8_t*, size_t) override {}

private:
  Gdiplus::Matrix m_toDevice;
};

}  // namespace

std::vector<CLaidLine> LayTextOut(const CString& text, const CTextStyle& style, const CDRect& rect, bool wrap) {
  CTextKeeper keeper;
  Gdiplus::Graphics g(&keeper);
  g.SetPageUnit(Gdiplus::UnitInch);
  const Gdiplus::RectF area(Gdiplus::REAL(rect.left), Gdiplus::REAL(rect.top), Gdiplus::REAL(rect.Width()),
                            Gdiplus::REAL(rect.Height()));
  CChartDrawing::DrawTextW(&g, nullptr, text, area, style, nullptr, wrap, -1, false, nullptr);
  return keeper.lines;
}
