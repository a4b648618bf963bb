#pragma once
// Download notifications of an image manager; called on the thread that runs the manager.
#include "platform/CString.h"
#include "platform/Types.h"

class IZtImage;

class IDwnldNotify {
public:
  virtual void notifyStartBinding(IZtImage* image) = 0;
  // Always with true.
  virtual void notifyDownloaded(IZtImage* image, bool ok) = 0;
  virtual void failedStopBinding(IZtImage* image, HRESULT hr, const CString& url, const CString& error) = 0;
  // The image's published state changed, or the image is being destroyed (state 5).
  virtual void notifyUpdated(IZtImage* image) = 0;

protected:
  virtual ~IDwnldNotify() = default;
};
