#pragma once
// The host of the example programs: its only service is the image library, so that pictures
// know their sizes and are drawn; nothing else they do needs a host service.
#include <string>

#include "ImgKit/ImageProvider.h"
#include "vlx/XIFHolder.h"

class CImageHost : public XIFHolder {
public:
  XLocaleInfo* getLocaleInfo() const override { return nullptr; }
  XUserInfo* getUserInfo() const override { return nullptr; }
  XRichText* getRichText() const override { return nullptr; }
  XBacking* getBacking() const override { return nullptr; }
  XNotify* getNotify() const override { return nullptr; }
  void getCmdLinePswd(std::string& password) const override { password.clear(); }
  CWnd* getPswdParent() const override { return nullptr; }
  XChartApp* getApp() const override { return nullptr; }
  vlxpu::IPUImageProvider* createImageProvider() const override { return g_fnCreateImageProvider(); }
};
