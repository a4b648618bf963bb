#pragma once
// The one off-screen drawing buffer of all chart views: as large as the screen, and 2 pixels
// larger than a window that is larger than the screen in a direction. It is made again when a
// window outgrows it.
#include <memory>

#include "platform/gdi/CDC.h"

class COffscreenBuffer {
public:
  static COffscreenBuffer& Get();
  // The buffer's size for a window's client size on a screen of the given size.
  static CSize SizeFor(const CSize& client, const CSize& screen);
  // Makes or grows the buffer for the client size; false when it cannot be made.
  bool Prepare(const CSize& client);
  CDC& DC() { return *m_dc; }
  CBitmap& Bitmap() { return m_bitmap; }
  CSize Size() const { return m_size; }
  // Ends drawing into the pixels, so they can be copied.
  void Release();

private:
  std::unique_ptr<CDC> m_dc;
  CBitmap m_bitmap;
  CSize m_size{0, 0};
};
