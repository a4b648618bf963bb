#pragma once
// An enhanced metafile, read from a file, a stream or a handle, or recorded through a Graphics made
// on it. Recording ends when that Graphics is deleted. A file target is written while recording,
// to a temporary file beside the path that is renamed over it at the end; the records then stay
// in the file and are read from it when the metafile is played. A scratch file, which only the
// program reads back (a page handed to another process), is written in place, without the syncs
// that keep a saved file whole. A file that cannot be opened keeps the recording in memory.
#include <memory>
#include <string>

#include "platform/gdi/Image.h"
#include "platform/gdi/MetafileHandles.h"

class CEmfRecorder;
class CDC;
class CFile;
using HDC = CDC*;

namespace Gdiplus {

class Metafile : public Image {
public:
  // A file to record into; a scratch file is one only the program reads back.
  struct FileTarget {
    const WCHAR* path;
    bool scratch = false;
  };

  explicit Metafile(const WCHAR* filename);
  explicit Metafile(IStream* stream);
  Metafile(HENHMETAFILE emf, BOOL deleteEmf = FALSE);
  // Recording into memory or into a file, on the reference device `referenceHdc` (null: the
  // screen's stand-in, CReferenceDevice). Without a frame, the frame is the extent of what is drawn.
  Metafile(HDC referenceHdc, EmfType type, const WCHAR* description = nullptr);
  Metafile(HDC referenceHdc, const RectF& frame, MetafileFrameUnit unit = MetafileFrameUnitGdi,
           EmfType type = EmfTypeEmfOnly, const WCHAR* description = nullptr);
  Metafile(const WCHAR* filename, HDC referenceHdc, EmfType type = EmfTypeEmfOnly, const WCHAR* description = nullptr);
  Metafile(const WCHAR* filename, HDC referenceHdc, const RectF& frame, MetafileFrameUnit unit = MetafileFrameUnitGdi,
           EmfType type = EmfTypeEmfOnly, const WCHAR* description = nullptr);
  Metafile(FileTarget file, HDC referenceHdc, EmfType type = EmfTypeEmfOnly, const WCHAR* description = nullptr);
  ~Metafile() override;
  Image* Clone() const override;

  Status GetMetafileHeader(MetafileHeader* header) const;
  static Status GetMetafileHeader(HENHMETAFILE emf, MetafileHeader* header);
  // Hands out the recorded metafile; this object is then no longer usable (as in GDI+).
  HENHMETAFILE GetHENHMETAFILE();
  UINT GetDownLevelRasterizationLimit() const { return m_rasterLimit; }
  Status SetDownLevelRasterizationLimit(UINT dpi);
  // Windows-metafile bits of an enhanced metafile (size only when `data` is null).
  static UINT EmfToWmfBits(HENHMETAFILE emf, UINT size, BYTE* data, int32_t mapMode = 8 /*MM_ANISOTROPIC*/,
                           int32_t flags = EmfToWmfBitsFlagsDefault);

  // Used by Graphics: the recorder of a metafile being recorded (null otherwise), and the end of it.
  CEmfRecorder* Recorder() const { return m_recorder.get(); }
  void EndRecording();

private:
  void recordInto(const WCHAR* filename, HDC referenceHdc, const RectF* frame, MetafileFrameUnit unit,
                  const WCHAR* description);
  void startRecording(HDC referenceHdc, const RectF* frame, MetafileFrameUnit unit, const WCHAR* description);
  // The header written in front of the records and the file put in its place; false on failure.
  bool closeFile(const std::vector<uint8_t>& header);

  std::unique_ptr<CEmfRecorder> m_recorder;
  std::unique_ptr<CFile> m_file;  // the file being recorded into
  std::u16string m_path;
  bool m_scratch = false;
  bool m_handedOut = false;
  UINT m_rasterLimit = 96;
};

}  // namespace Gdiplus
