#pragma once
// Chooses the images that an image manager's enumerations and waits take. The engine makes such
// filters over the pictures a project uses; the image library owns and releases them.
class IZtImage;

class IZtImgFilter {
public:
  virtual bool accept(IZtImage* image) = 0;
  virtual void release() = 0;

protected:
  virtual ~IZtImgFilter() = default;
};
