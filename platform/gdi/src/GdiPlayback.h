#pragma once
// The state of a GDI device context as records see it: mapping, world transform, selected pens,
// brushes and fonts, the object table, path bracket and saved states. Enhanced-metafile records
// change it and draw through it onto a drawing device; the CDC front-end speaks to it in records too.
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/ByteIO.h"
#include "platform/LogFont.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DrawDevice.h"
#include "platform/gdi/EmfPlayer.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Pen.h"

class CGdiPlayback {
private:
  struct PenRec {
    uint32_t style = 0, width = 0, brushStyle = 0, hatch = 0;
    COLORREF color = 0;
    std::vector<uint32_t> entries;
  };
  struct BrushRec {
    uint32_t style = 0, hatch = 0;
    COLORREF color = 0xFFFFFF;
    QImage pattern;
  };
  struct FontRec {
    LOGFONT lf{};
  };
  using Object = std::variant<std::monostate, PenRec, BrushRec, FontRec>;

  struct DcState {
    Gdiplus::Matrix world;
    int mapMode = 1;
    double wox = 0, woy = 0, vox = 0, voy = 0, wex = 1, wey = 1, vex = 1, vey = 1;
    PenRec pen;
    BrushRec brush;
    FontRec font;
    COLORREF text = 0, bk = 0xFFFFFF;
    uint32_t bkMode = 2, fillMode = 1, align = 0;
    double curX = 0, curY = 0;
  };

public:
  // `toDevice` maps the device space of the records onto the drawing device; `handles` is the size
  // of the object table (index 0 is reserved).
  CGdiPlayback(IDrawDevice& device, const Gdiplus::Matrix& toDevice, double dpiX, double dpiY, size_t handles);
  ~CGdiPlayback();
  CGdiPlayback(const CGdiPlayback&) = delete;
  CGdiPlayback& operator=(const CGdiPlayback&) = delete;
  // Plays a whole metafile's records after its header.
  bool Run(const uint8_t* data, size_t size, std::string& error, const CEmfPlayer::AfterRecord* after = nullptr);
  // One record (type, size and all); false when it is damaged.
  bool Record(uint32_t type, const uint8_t* rec, size_t size);
  // Logical units to device units of the records (before the drawing device's own mapping).
  Gdiplus::Matrix LogicalToRecordDevice() const { return toEmfDevice(); }
  Gdiplus::Matrix LogicalToDevice() const { return toDevice(); }
  const LOGFONT& Font() const { return m_dc.font.lf; }
  int SavedLevels() const { return int(m_saved.size()); }

private:
  Gdiplus::Matrix page() const;
  Gdiplus::Matrix toDevice() const { return Gdiplus::Matrix::Then(Gdiplus::Matrix::Then(m_dc.world, page()), m_toDevice); }
  Gdiplus::Matrix toEmfDevice() const { return Gdiplus::Matrix::Then(m_dc.world, page()); }
  std::optional<Gdiplus::Pen> pen() const;
  std::unique_ptr<Gdiplus::Brush> brush(const BrushRec& rec) const;
  void draw(const Gdiplus::GraphicsPath& path, bool fill, bool stroke);
  bool points(CByteReader& in, bool wide, uint32_t count, std::vector<Gdiplus::PointF>& out);
  bool poly(uint32_t type, CByteReader& in);
  bool polyPoly(uint32_t type, CByteReader& in);
  void addFigure(const std::vector<Gdiplus::PointF>& pts, bool closed, bool bezier);
  void extend(const std::vector<Gdiplus::PointF>& pts, bool bezier);
  Gdiplus::GraphicsPath takePath();
  bool object(uint32_t type, CByteReader& in, const uint8_t* rec, size_t size);
  bool select(uint32_t index);
  bool text(CByteReader& in, const uint8_t* rec, size_t size);
  bool bitmap(uint32_t type, CByteReader& in, const uint8_t* rec, size_t size);
  bool gradient(CByteReader& in);
  bool clipRegion(CByteReader& in);
  bool region(uint32_t type, CByteReader& in);
  bool state(uint32_t type, CByteReader& in);
  void clipRect(CByteReader& in, Gdiplus::CombineMode mode);
  void image(const QImage& pixels, const Gdiplus::RectF& source, double x, double y, double w, double h, float opacity);
  bool validIndex(uint32_t index) const { return index > 0 && index < m_objects.size(); }

  IDrawDevice& m_device;
  Gdiplus::Matrix m_toDevice;
  double m_dpiX, m_dpiY;
  std::vector<Object> m_objects;
  DcState m_dc;
  std::vector<DcState> m_saved;
  bool m_inPath = false, m_pendingMove = true;
  std::vector<Gdiplus::PointF> m_pathPoints;
  std::vector<BYTE> m_pathTypes;
  double m_figureX = 0, m_figureY = 0;
};

