#pragma once
// What the chart view reads from and writes into the application's options. The application
// object implements it; without one the view's switches hold until the program ends and the view
// sends no mail.

class CSMTPSettingsStrings;

class IZentaraViewOptions {
public:
  // The copy of the mouse-wheel zoom switch that is saved with the options.
  virtual void SetZoomWheelOption(bool on) = 0;
  // The mail server settings of the options, password included.
  virtual void GetMailSettings(CSMTPSettingsStrings& settings) = 0;
  // Whether the send dialog last chose SMTP over the mail client; stored with the options.
  virtual bool GetSendThroughSmtp() = 0;
  virtual void SetSendThroughSmtp(bool on) = 0;

protected:
  ~IZentaraViewOptions() = default;
};

// The application object as the views' options; null when it is none.
IZentaraViewOptions* GetZentaraViewOptions();
