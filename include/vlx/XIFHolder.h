#pragma once
// The application's interface holder: the host services that a project and its objects reach.
// A project keeps the holder it was created with (it may be null) and hands it out unowned.
#include <string>

class XLocaleInfo;
class XUserInfo;
class XRichText;
class XBacking;
class XNotify;
class XChartApp;
class CWnd;
namespace vlxpu {
class IPUImageProvider;
}

class XIFHolder {
public:
  // The getters hand out the services without a reference; the holder owns them.
  virtual XLocaleInfo* getLocaleInfo() const = 0;
  virtual XUserInfo* getUserInfo() const = 0;
  virtual XRichText* getRichText() const = 0;
  virtual XBacking* getBacking() const = 0;
  virtual XNotify* getNotify() const = 0;
  // The password given on the command line, or an empty text.
  virtual void getCmdLinePswd(std::string& password) const = 0;
  // The parent window of password prompts.
  virtual CWnd* getPswdParent() const = 0;
  // The application interface, or null when the holder is not an application's.
  virtual XChartApp* getApp() const = 0;
  // A new image provider for one project, which the project releases; null when the host has no
  // image library (pictures then keep their sources but give no images).
  virtual vlxpu::IPUImageProvider* createImageProvider() const { return nullptr; }
  virtual ~XIFHolder() = default;
};
