#pragma once
// A host without services: every service is absent and no password comes from the command line.
#include <string>

#include "vlx/XIFHolder.h"

class CNullHost : public XIFHolder {
public:
  XLocaleInfo* getLocaleInfo() const override { return nullptr; }
  XUserInfo* getUserInfo() const override { return nullptr; }
  XRichText* getRichText() const override { return nullptr; }
  XBacking* getBacking() const override { return nullptr; }
  XNotify* getNotify() const override { return nullptr; }
  void getCmdLinePswd(std::string& password) const override { password.clear(); }
  CWnd* getPswdParent() const override { return nullptr; }
  XChartApp* getApp() const override { return nullptr; }
};
