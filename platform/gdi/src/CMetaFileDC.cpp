#include "platform/gdi/CMetaFileDC.h"

CMetaFileDC::CMetaFileDC() = default;

CMetaFileDC::~CMetaFileDC() { UseDevice(nullptr); }

BOOL CMetaFileDC::CreateEnhanced(CDC* reference, LPCWSTR fileName, const RECT* bounds, LPCWSTR description) {
  if (m_recorder || fileName) return FALSE;
  CDeviceCaps caps = reference && reference->Device() ? reference->Device()->Caps() : CEmfRecorder::ScreenReference();
  caps.metafile = true;
  caps.printer = false;
  RECTL frame{};
  if (bounds) frame = RECTL{bounds->left, bounds->top, bounds->right, bounds->bottom};
  m_recorder = std::make_unique<CEmfRecorder>(caps, bounds ? &frame : nullptr,
                                              description ? std::u16string(description) : std::u16string());
  UseDevice(m_recorder.get());
  return TRUE;
}

HENHMETAFILE CMetaFileDC::CloseEnhanced() {
  if (!m_recorder) return nullptr;
  const std::vector<uint8_t> bytes = m_recorder->Finish();
  UseDevice(nullptr);
  m_recorder.reset();
  return SetEnhMetaFileBits(UINT(bytes.size()), bytes.data());
}
