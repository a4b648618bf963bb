#pragma once
// A drawing device that writes plain enhanced-metafile records for a reference device.
//
// How calls become records:
//   coordinates     device pixels x 16 as 32-bit integers, under a world transform of 1/16, so
//                   positions keep 1/1536 inch at 96 dpi; text and images get a world transform of
//                   their own (the call's transform scaled by a power of two) and return to the base
//   paths           BEGINPATH, MOVETOEX/LINETO/POLYLINETO/POLYBEZIERTO/CLOSEFIGURE, ENDPATH, then
//                   FILLPATH or STROKEPATH; an open figure of straight lines under a geometric pen
//                   MOVETOEX and LINETO (one line) or POLYLINE
//   pens            EXTCREATEPEN, geometric with flat/square/round caps and joins, dashes as
//                   PS_USERSTYLE in logical units; width 0 a cosmetic pen; semi-transparent pens as
//                   their outline filled
//   opaque fills    CREATEBRUSHINDIRECT (solid or hatched) and FILLPATH
//   alpha fills     the path as clip (SAVEDC, SELECTCLIPPATH), ALPHABLEND of one premultiplied pixel
//                   over its bounds, RESTOREDC
//   axis gradients  the path as clip and GRADIENTFILL of its bounds
//   other brushes   the brush painted into pixels, under the path as clip, by STRETCHDIBITS (opaque)
//                   or ALPHABLEND
//   text            EXTCREATEFONTINDIRECTW under the text's world transform (a font is made again
//                   for a world of another scale) and EXTTEXTOUTW with the caller's advances
//   images          STRETCHDIBITS, or ALPHABLEND when the image or the opacity is not opaque
//   clips           SELECTCLIPPATH (RGN_COPY, AND, DIFF, OR, XOR); a rectangle INTERSECTCLIPRECT or
//                   EXCLUDECLIPRECT; no clip: EXTSELECTCLIPRGN; a clip that leaves the clip as it is
//                   writes nothing
//   save, restore   SAVEDC when the first state record after a save follows; a restore with none
//                   written since its save writes nothing, nor one with rectangle clips alone
//   fills           without the CLOSEFIGURE that ends a figure, which a fill does itself
//   comments        GDICOMMENT with the caller's bytes
// Pens, brushes and fonts are made on first use and selected again when the same one is asked for,
// before the SAVEDC of a save that nothing has been drawn in, so that its restore keeps them; past
// kKeptObjects of them, and for the first text after a comment, each is made, used and deleted
// within its call. What is written depends only on the calls: playing a recording into a recorder
// gives the same bytes.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ByteIO.h"
#include "platform/gdi/DrawDevice.h"
#include "platform/gdi/GdiTypes.h"

class CRecordWriter;

class CEmfRecorder : public IDrawDevice {
public:
  // `reference`: resolution and pixel size of the reference device. `frame`: the picture frame in
  // 0.01 mm; without one the frame is the extent of what is drawn.
  explicit CEmfRecorder(const CDeviceCaps& reference, const RECTL* frame = nullptr,
                        std::u16string description = std::u16string());
  // The reference device (CReferenceDevice), as a metafile device.
  static CDeviceCaps ScreenReference();
  ~CEmfRecorder() override;
  CEmfRecorder(const CEmfRecorder&) = delete;
  CEmfRecorder& operator=(const CEmfRecorder&) = delete;

  CDeviceCaps Caps() const override { return m_caps; }
  void SetTransform(const Gdiplus::Matrix& worldToDevice) override { m_transform = worldToDevice; }
  void SetAntiAlias(bool) override {}
  void Save() override;
  void Restore() override;
  void SetClip(const Gdiplus::GraphicsPath* path, Gdiplus::CombineMode mode) override;
  void FillPath(const Gdiplus::GraphicsPath& path, const Gdiplus::Brush& brush) override;
  void StrokePath(const Gdiplus::GraphicsPath& path, const Gdiplus::Pen& pen) override;
  void DrawText(const CTextRun& run) override;
  void DrawImage(const QImage& image, const Gdiplus::RectF& source, const Gdiplus::RectF& dest, float opacity,
                 bool smooth) override;
  void Comment(const uint8_t* data, size_t size) override;

  // The whole metafile: header, records, end record. Recording may go on afterwards.
  std::vector<uint8_t> Finish() const;
  // A recording into a file: the records go to `sink` in blocks as they are made, behind room of
  // HeaderSize() bytes that the sink's file keeps for the header. FinishStream hands over the rest
  // and the end record and gives back the header; false when the sink failed.
  void StreamRecords(std::function<bool(const uint8_t* data, size_t size)> sink);
  uint32_t HeaderSize() const;
  bool FinishStream(std::vector<uint8_t>& header);
  // Largest side of the pixels a brush is painted into; finer brushes are painted coarser.
  static constexpr int kMaxRasterSide = 2048;
  static constexpr uint32_t kKeptObjects = 256;
  // The slot of the objects made for one call only.
  static constexpr uint32_t kPassingHandle = kKeptObjects + 1;

private:
  struct ClipBox {
    double x0 = -1e300, y0 = -1e300, x1 = 1e300, y1 = 1e300;
  };
  // The handles selected (0: a stock object).
  struct Selection {
    uint32_t pen = 0, brush = 0, font = 0;
  };
  // What the clip is: none, or the path that alone makes it (exact empty: something else).
  struct ClipShape {
    bool clipped = false;
    std::vector<int32_t> exact;
  };
  // What a restore brings back; `written`: a SAVEDC stands for this save; `held`: it waits, with
  // the rectangle clips after it, for something drawn.
  struct Saved {
    Gdiplus::Matrix world;
    ClipBox clip;
    ClipShape clipShape;
    Gdiplus::FillMode fillMode;
    COLORREF textColor;
    Selection selected;
    bool written = false;
    bool held = false;
  };
  struct Local {
    Gdiplus::Matrix emf;  // the world transform written
    double scale;         // world units to logical units
  };
  void begin(uint32_t type);
  // A record that goes before the saves held back.
  void beginOutside(uint32_t type);
  // Writes the SAVEDC of the latest save, if not yet written, before the state changes; `hold`:
  // holds it back with the rectangle clip that follows.
  void keepSaved(bool hold);
  // Writes what is held back.
  void release();
  void keepAcrossRestores(uint32_t Selection::*slot);
  void end();
  CByteWriter& out();
  void setWorld(const Gdiplus::Matrix& world);
  Local local() const;
  // `filled`: for FILLPATH, which closes the figures itself.
  void writePath(const Gdiplus::GraphicsPath& path, const Gdiplus::Matrix& toLogical, bool filled = false);
  // The figure stroked with the pen selected, as one line or one POLYLINE.
  void writePolyline(const Gdiplus::GraphicsPath& path, const Gdiplus::Matrix& toLogical);
  void setFillMode(Gdiplus::FillMode mode);
  // Selects the object that a `create` record with `body` (after the handle) makes, making it
  // first when it is new; `passing`: made for this call only; `context`: what else, besides its
  // bytes, tells one such object from another. False: it was made for this call only, and
  // dropObject must follow.
  bool selectObject(uint32_t create, const CByteWriter& body, uint32_t Selection::*slot, bool passing = false,
                    const CByteWriter* context = nullptr);
  void dropObject(uint32_t stock, uint32_t Selection::*slot);
  void clipToPath(const Gdiplus::GraphicsPath& path);
  std::vector<int32_t> clipShape(const Gdiplus::GraphicsPath& path) const;
  void fillSolid(const Gdiplus::GraphicsPath& path, COLORREF color, const Gdiplus::Brush* hatch);
  bool fillAxisGradient(const Gdiplus::GraphicsPath& path, const Gdiplus::Brush& brush);
  void fillRaster(const Gdiplus::GraphicsPath& path, const Gdiplus::Brush& brush);
  void bitmapRecord(const QImage& image, const RECTL& dest, bool blendRecord, BYTE alpha);
  // The header of a metafile of the records written so far.
  CByteWriter header() const;
  static CByteWriter endRecord();
  void include(double x0, double y0, double x1, double y1);
  void includePath(const Gdiplus::GraphicsPath& path, double grow);
  RECTL logicalBounds(const Gdiplus::GraphicsPath& path, const Gdiplus::Matrix& toLogical) const;
  RECTL deviceBounds(const Gdiplus::GraphicsPath& path, double grow) const;
  RECTL includeLocal(const RECTL& logical, const Gdiplus::Matrix& world);
  Gdiplus::Matrix toLogical() const;
  static Gdiplus::Matrix base();
  static Gdiplus::Matrix asWritten(const Gdiplus::Matrix& m);

  CDeviceCaps m_caps;
  bool m_hasFrame = false;
  RECTL m_frame;
  std::u16string m_description;
  Gdiplus::Matrix m_transform;
  Gdiplus::Matrix m_world;                   // the world transform the records have set
  ClipBox m_clip;                            // bounds of the clip, device pixels
  ClipShape m_clipShape;
  Gdiplus::FillMode m_fillMode = Gdiplus::FillModeAlternate;
  COLORREF m_textColor = 0;
  Selection m_selected;
  std::vector<Saved> m_saved;
  std::map<std::vector<uint8_t>, uint32_t> m_kept;  // a create record's type and body: its handle
  uint32_t m_handles = 2;                            // the handle table's size, slot 0 unused
  bool m_commentSinceFont = false;
  // Reused for every text and selection: a page draws a text for every line of every box.
  CByteWriter m_fontBody, m_fontWorld;
  std::vector<uint8_t> m_key;
  std::unique_ptr<CRecordWriter> m_writer;
  std::unique_ptr<CRecordWriter> m_held;     // the SAVEDC and rectangle clips of the latest save
  CRecordWriter* m_to = nullptr;             // where the open record goes
  double m_x0, m_y0, m_x1, m_y1;             // drawn extent, device pixels
};
