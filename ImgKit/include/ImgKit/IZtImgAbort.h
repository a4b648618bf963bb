#pragma once
// Asked while a wait runs whether it should stop.
class IZtImgAbort {
public:
  virtual bool shouldAbort() = 0;
  virtual ~IZtImgAbort() = default;
};
