#pragma once
// The picture dialog's preview: the picture of the file pointed at, fitted into the pane with its
// aspect ratio kept.
#include "ZTViewCtrl/PreviewBase.h"

class CImagePreview : public CPreviewBase {
public:
  explicit CImagePreview(XChartApp* app) : CPreviewBase(app) {}
  ~CImagePreview() override;

protected:
  // Null for a file that holds no picture of a known kind.
  QImage LoadFileAction(const CString& path) override;
  void DrawContent(QPainter& painter, const QRect& client, const QImage& picture) override;
};
