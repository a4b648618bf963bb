#pragma once
// The framework's enhanced-metafile device context: what is drawn on it is recorded by our EMF
// recorder, and closing it hands the recording back as a metafile handle.
#include <memory>

#include "platform/gdi/CDC.h"
#include "platform/gdi/EmfRecorder.h"
#include "platform/gdi/MetafileHandles.h"

class CMetaFileDC : public CDC {
public:
  CMetaFileDC();
  ~CMetaFileDC() override;

  // Records for the reference context's device (the screen's reference without one). `bounds`:
  // the picture frame in 0.01 mm, null for the extent of what is drawn. Only metafiles in memory
  // are made: a file name fails.
  BOOL CreateEnhanced(CDC* reference, LPCWSTR fileName, const RECT* bounds, LPCWSTR description);
  // The recording, owned by the caller (DeleteEnhMetaFile); null when none was made. The context
  // draws nothing afterwards.
  HENHMETAFILE CloseEnhanced();
  // Measuring follows the recorder's reference device; the attribute context adds nothing.
  void SetAttribDC(HDC) {}

private:
  std::unique_ptr<CEmfRecorder> m_recorder;
};
