#pragma once
// What the frame drawing tests draw into and with: a spy device that also keeps every fill's
// brush, the clips and the depth of saved states, and an image that records how it was asked to
// draw.
#include <memory>
#include <optional>
#include <vector>

#include "ImgKit/IZtImage.h"
#include "SpyDevice.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "elements/chart/DeviceGeometry.h"
#include "platform/gdi/GdiGeometry.h"
#include "platform/gdi/Graphics.h"

class CFrameSpy : public CSpyDevice {
public:
  using CSpyDevice::CSpyDevice;

  // One entry per op: the fill's brush, null for a stroke.
  std::vector<std::shared_ptr<Gdiplus::Brush>> brushes;
  std::vector<Gdiplus::CombineMode> clips;
  int depth = 0;

  void Save() override { ++depth; }
  void Restore() override { --depth; }
  // The device-pixel bounds of each clip path.
  std::vector<Gdiplus::RectF> clipBounds;

  void SetTransform(const Gdiplus::Matrix& m) override {
    CSpyDevice::SetTransform(m);
    m_toDevice = m;
  }
  void SetClip(const Gdiplus::GraphicsPath* path, Gdiplus::CombineMode mode) override {
    if (!path) return;
    clips.push_back(mode);
    clipBounds.push_back(BoundsOf(path->Points()));
  }
  void FillPath(const Gdiplus::GraphicsPath& path, const Gdiplus::Brush& brush) override {
    CSpyDevice::FillPath(path, brush);
    brushes.emplace_back(brush.Clone());
  }
  void StrokePath(const Gdiplus::GraphicsPath& path, const Gdiplus::Pen& pen) override {
    CSpyDevice::StrokePath(path, pen);
    brushes.emplace_back();
  }

  template <class B>
  const B* BrushAt(size_t i) const {
    return dynamic_cast<const B*>(brushes.at(i).get());
  }
  size_t Strokes() const {
    size_t n = 0;
    for (const Op& op : ops) n += op.stroke;
    return n;
  }
  // The device-pixel bounds of an op.
  Gdiplus::RectF Bounds(size_t i) const { return Span(ops.at(i).points); }

private:
  Gdiplus::RectF BoundsOf(std::vector<Gdiplus::PointF> points) const {
    if (!points.empty()) m_toDevice.TransformPoints(points.data(), int(points.size()));
    return Span(points);
  }
  static Gdiplus::RectF Span(const std::vector<Gdiplus::PointF>& points) {
    float l = 1e9f, t = 1e9f, r = -1e9f, b = -1e9f;
    for (const auto& p : points) l = std::min(l, p.X), t = std::min(t, p.Y), r = std::max(r, p.X), b = std::max(b, p.Y);
    return Gdiplus::RectF(l, t, r - l, b - t);
  }

  Gdiplus::Matrix m_toDevice;
};

// A graphics in inches over a spy at 96 dpi, as the chart draws.
struct CInchSurface {
  CFrameSpy spy;
  Gdiplus::Graphics g{&spy};
  CInchSurface() { g.SetPageUnit(Gdiplus::UnitInch); }
};

class CFakeImage : public IZtImage {
public:
  struct Call {
    Gdiplus::RectF rect;
    float fade = 0;
    std::optional<XImgPictureStyle> style;
    std::optional<Gdiplus::Matrix> transform;
    size_t opsBefore = 0;  // what the watched spy had drawn by then
  };
  const CFrameSpy* watched = nullptr;
  std::vector<Call> calls;
  bool drawResult = true;
  double naturalWidth = 1, naturalHeight = 1;
  bool hasNaturalSize = true;
  double styleWidth = 1, styleHeight = 1;   // the display size for any style
  double drawnWidth = 1, drawnHeight = 1;   // the drawn size for any style

  IZtImgMgr* getMgr() override { return nullptr; }
  void commitState() override {}
  int getSourceKind() override { return IMG_SOURCE_LOCAL; }
  EImgType getImgType() override { return EImgType(3); }
  int getState() override { return IMG_STATE_READY; }
  int getStreamId() override { return 0; }
  int getSourceStreamId() override { return 0; }
  bool getSize(double& w, double& h) override {
    w = hasNaturalSize ? naturalWidth : 0;
    h = hasNaturalSize ? naturalHeight : 0;
    return hasNaturalSize;
  }
  bool getSizeF(float& w, float& h) override {
    double a = 0, b = 0;
    const bool ok = getSize(a, b);
    w = float(a), h = float(b);
    return ok;
  }
  bool saveToStream(IStream*, EImgType&) override { return false; }
  void remove() override {}
  CString getPath() override { return CString(); }
  bool getPixelInfo(int&, int&, int&) override { return false; }
  bool isOk() override { return true; }
  bool isDownloadSuppressed() override { return false; }
  void getStatusText(CString&) override {}
  bool startDownload() override { return false; }
  void cancelDownload() override {}
  IStream* getStream(EImgType&, bool) override { return nullptr; }
  void getPictureSize(const XImgPictureStyle&, double& w, double& h) override { w = naturalWidth, h = naturalHeight; }
  void getPictureSizeF(const XImgPictureStyle&, float& w, float& h) override { w = float(naturalWidth), h = float(naturalHeight); }
  void getStyleSize(const XImgImageStyle&, double& w, double& h) override { w = styleWidth, h = styleHeight; }
  void getStyleSizeF(const XImgImageStyle&, float& w, float& h) override { w = float(styleWidth), h = float(styleHeight); }
  void getStyleSizeEx(const XImgImageStyle&, double& w, double& h) override { w = drawnWidth, h = drawnHeight; }
  void calcDrawRect(const CRect& box, const XImgPictureStyle*, CRect& rect) override { rect = box; }
  void calcDrawRectF(const Gdiplus::RectF& box, const XImgPictureStyle&, Gdiplus::RectF& rect) override { rect = box; }
  int getLastStatus() override { return 0; }
  Gdiplus::Image* getImage() override { return nullptr; }
  Gdiplus::Bitmap* getBitmap() override { return nullptr; }
  CBitmap* getThumbnail(int, int, bool, COLORREF) override { return nullptr; }
  bool drawStyledF(Gdiplus::Graphics*, const Gdiplus::RectF& box, const XImgPictureStyle* style, int, float fade) override {
    calls.push_back({box, fade, style ? std::optional(*style) : std::nullopt, std::nullopt});
    return drawResult;
  }
  bool draw(CDC*, const CRect&, const XImgPictureStyle*, int) override { return drawResult; }
  bool drawF(Gdiplus::Graphics*, const Gdiplus::RectF& rect, float fade) override {
    calls.push_back({rect, fade, std::nullopt, std::nullopt, watched ? watched->ops.size() : 0});
    return drawResult;
  }
  bool fillTile(CDC*, const CRect&, int, int) override { return drawResult; }
  bool fillTileF(Gdiplus::Graphics*, const Gdiplus::RectF& rect, bool, const Gdiplus::Matrix* transform, int,
                 double fade) override {
    calls.push_back({rect, float(fade), std::nullopt, transform ? std::optional(*transform) : std::nullopt});
    return drawResult;
  }
};
