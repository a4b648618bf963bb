#pragma once
// What a pick window writes its choice into: one attribute of the property panel.
class IXArrowSink {
public:
  virtual ~IXArrowSink() = default;
  virtual int getArrow() = 0;
  virtual void setArrow(int code) = 0;
  virtual void onPickerClosed() = 0;
};

class IXLnStSink {
public:
  virtual ~IXLnStSink() = default;
  virtual int getLineStyle() = 0;
  virtual bool isSupportNoLine() = 0;
  virtual void setLineStyle(int style) = 0;
  virtual void onPickerClosed() = 0;
};

class IXLnWdSink {
public:
  virtual ~IXLnWdSink() = default;
  virtual double getLineWidth() = 0;
  virtual void setLineWidth(double inches) = 0;
  virtual void setCustomLineWidth(double inches) = 0;
  virtual void onPickerClosed() = 0;
};

class IXBrdStSink {
public:
  virtual ~IXBrdStSink() = default;
  virtual int getBorderStyle() = 0;
  virtual void setBorderStyle(int style) = 0;
  virtual void onPickerClosed() = 0;
};

class IXShdwDirSink {
public:
  virtual ~IXShdwDirSink() = default;
  virtual void setShdwDir(int direction) = 0;
  virtual void onPickerClosed() = 0;
};

class IXBoxShapeSink {
public:
  virtual ~IXBoxShapeSink() = default;
  virtual int getBoxShape() = 0;
  virtual void setBoxShape(int shape) = 0;
  virtual void onPickerClosed() = 0;
};
