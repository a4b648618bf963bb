#pragma once
// What the chart view writes into the application's options. The application object implements
// it; without one the view's switches hold until the program ends.

class IZentaraViewOptions {
public:
  // The copy of the mouse-wheel zoom switch that is saved with the options.
  virtual void SetZoomWheelOption(bool on) = 0;

protected:
  ~IZentaraViewOptions() = default;
};

// The application object as the views' options; null when it is none.
IZentaraViewOptions* GetZentaraViewOptions();
