#pragma once
// What a format sheet's picture page asks of the chart window it was opened over: the picture of
// an object replaced as one undo step.
namespace vlx {
class XObj;
}
namespace vlxpu {
class IPUPicture;
}

class ICallReplacePicture {
public:
  // Nothing without an object or without a chart model.
  virtual void replacePicture(vlx::XObj* object, vlxpu::IPUPicture* picture) = 0;

protected:
  ~ICallReplacePicture() = default;
};
