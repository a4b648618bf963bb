#pragma once
// Chooses the images that the manager's enumerations and waits take.
class IZtImage;

class IZtImgFilter {
public:
  virtual bool accept(IZtImage* image) = 0;
  virtual void release() = 0;

protected:
  virtual ~IZtImgFilter() = default;
};
