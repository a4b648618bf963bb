#pragma once
// The clipboard and its data objects. Named formats get one number per name for the process
// (shared with the registered window messages, as on Windows) and one MIME type per name.
//
// Every format is held as its bytes: text with its terminating zero (CF_TEXT in the ANSI code
// page, CF_UNICODETEXT as UTF-16), a device-independent bitmap without its file header, an
// enhanced metafile as the metafile itself. On the desktop's clipboard text goes as text/plain,
// rich text as text/rtf, the bitmap as image/png, the metafile as image/x-emf and a named format
// under its MIME type.
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"
#include "platform/ui/Messages.h"

class QMimeData;
class QImage;
class COleDropSource;

using CLIPFORMAT = WORD;
// What a drop does with the data; the scroll flag only tells that the target may scroll.
using DROPEFFECT = DWORD;
constexpr DROPEFFECT DROPEFFECT_NONE = 0, DROPEFFECT_COPY = 1, DROPEFFECT_MOVE = 2, DROPEFFECT_LINK = 4,
                     DROPEFFECT_SCROLL = 0x80000000;
// A metafile picture travels as the Windows metafile's bytes (image/x-wmf), placeable or not.
// What an item's picture shows; only its content is drawn.
using DVASPECT = DWORD;
constexpr DVASPECT DVASPECT_CONTENT = 1;
constexpr UINT CF_TEXT = 1, CF_METAFILEPICT = 3, CF_DIB = 8, CF_UNICODETEXT = 13, CF_ENHMETAFILE = 14;

UINT RegisterClipboardFormat(LPCWSTR name);
// The MIME type of a registered format: the desktop's own for rich text and HTML, else one of our
// own after the name; empty for a number no name has.
CString GetClipboardFormatMimeType(UINT format);

// What is offered in several formats at once; SetClipboard hands it to the clipboard.
class COleDataSource {
public:
  virtual ~COleDataSource() = default;
  // A later call for the same format replaces the earlier one, delayed or not.
  void CacheGlobalData(CLIPFORMAT format, std::vector<BYTE> data);
  // Offers the format without its bytes: OnRenderGlobalData makes them when a program reads them
  // from the clipboard. Nothing happens for a format already cached.
  void DelayRenderData(CLIPFORMAT format);
  // Null when the format is not cached.
  const std::vector<BYTE>* GetCachedData(CLIPFORMAT format) const;
  const std::map<UINT, std::vector<BYTE>>& GetFormats() const { return m_formats; }
  const std::set<UINT>& GetDelayedFormats() const { return m_delayed; }
  void Empty() { m_formats.clear(), m_delayed.clear(); }
  // The cached formats only: the source may go once it returns.
  void SetClipboard();
  // The clipboard keeps the source until its contents change or the program quits, and asks it
  // for a delayed format once, when a program first reads it; FALSE without a clipboard or while
  // it is open (OpenClipboard).
  static BOOL SetClipboard(std::unique_ptr<COleDataSource> source);
  // Drags carry only the cached formats.
  // Drags the formats through the drag runner (DragDrop.h) and answers the effect of the drop,
  // DROPEFFECT_NONE when it was refused or cancelled. The source gets the feedback (may be null).
  DROPEFFECT DoDragDrop(DROPEFFECT allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE, COleDropSource* source = nullptr) const;
  // The picture the desktop shows under the pointer while the data is dragged, with the pointer
  // at the hotspot within it; a null picture drags without one.
  void SetDragImage(const QImage& image, int hotSpotX, int hotSpotY);
  // Null when there is none.
  const QImage* GetDragImage() const { return m_dragImage.get(); }
  int GetDragHotSpotX() const { return m_hotSpotX; }
  int GetDragHotSpotY() const { return m_hotSpotY; }

  // The bytes of a delayed format, as CacheGlobalData would take them; false when they cannot be
  // made, and the format then gives a program nothing.
  virtual bool OnRenderGlobalData(CLIPFORMAT format, std::vector<BYTE>& data);

private:
  std::map<UINT, std::vector<BYTE>> m_formats;
  std::set<UINT> m_delayed;
  std::shared_ptr<const QImage> m_dragImage;
  int m_hotSpotX = 0, m_hotSpotY = 0;
};

// The data of a drop or of the clipboard as the desktop offers it; it does not own the data.
class COleDataObject {
public:
  void Attach(const QMimeData* data) { m_data = data; }
  // The desktop's clipboard as it is now.
  BOOL AttachClipboard();
  void Release() { m_data = nullptr; }
  const QMimeData* GetMimeData() const { return m_data; }
  BOOL IsDataAvailable(CLIPFORMAT format) const;
  // The bytes of a format read as GetClipboardBytes reads them; FALSE when the format is
  // missing or larger than the limit.
  BOOL GetData(CLIPFORMAT format, std::vector<BYTE>& data, size_t limit) const;

private:
  const QMimeData* m_data = nullptr;
};

// The clipboard is open from OpenClipboard to CloseClipboard, which puts what was set there on
// the desktop's clipboard; only one opening at a time.
BOOL OpenClipboard(HWND owner);
BOOL EmptyClipboard();
BOOL SetClipboardData(UINT format, std::vector<BYTE> data);
BOOL CloseClipboard();
// The bytes of a format on the desktop's clipboard; FALSE when it is not there or larger than
// the limit. Text comes as CF_UNICODETEXT, and as CF_TEXT in the ANSI code page; CF_DIB as the
// desktop's PNG.
BOOL GetClipboardBytes(UINT format, std::vector<BYTE>& data, size_t limit);
// Whether the desktop's clipboard offers the format (text formats: any text).
BOOL IsClipboardFormatAvailable(UINT format);
// A number that changes whenever the desktop's clipboard does, so that readers may keep what
// they decoded of it until then.
DWORD GetClipboardSequenceNumber();
