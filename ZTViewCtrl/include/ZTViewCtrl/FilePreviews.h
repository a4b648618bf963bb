#pragma once
// The previews of the file dialogs: a project or chart file's stored preview picture, and a
// template drawn from its chart. Each file is opened in a project that only the loading worker
// touches; the worker hands back a picture.
#include "ZTViewCtrl/PreviewBase.h"

class CProjectFileInfo;

// True for the versions this program reads: valid version fields, a file kind, 0xF2 in the lowest
// byte and at most 7.0 or a 7.x version.
bool IsPreviewVersionSupported(const CProjectFileInfo& info);

class CChartPreview : public CPreviewBase {
public:
  explicit CChartPreview(XChartApp* app);
  ~CChartPreview() override;

protected:
  QImage LoadFileAction(const CString& path) override;
  // The picture at its own size when it fits, else shrunk; centred.
  void DrawContent(QPainter& painter, const QRect& client, const QImage& picture) override;
};

class CTemplatePreview : public CPreviewBase {
public:
  explicit CTemplatePreview(XChartApp* app);
  ~CTemplatePreview() override;

protected:
  QImage LoadFileAction(const CString& path) override;
  // The chart fitted into the client area, centred.
  void DrawContent(QPainter& painter, const QRect& client, const QImage& picture) override;
  COLORREF GetBackColor() const override;
};
