#pragma once
// The main frame's menu drawing: popup items with the toolbars' images in an icon column, check
// marks in a box, and the colours of the kit's looks.
#include <memory>

#include "ZTViewCtrl/ToolBarBase.h"
#include "platform/ui/MenuBarKit.h"

class CZTMenuBarFeature : public SECMenuBarFeature {
public:
  // The library's own check mark, used for checked items without an image.
  static constexpr UINT IDB_CHECKMARK = 20525;

  CZTMenuBarFeature();
  ~CZTMenuBarFeature() override;

  // The images of the commands (kept by the caller); without them no item shows an image.
  void SetImages(CZTBmpMgr* images) { m_pImages = images; }
  bool HasCheckMark() const { return m_checkMark != nullptr; }
  CSize GetImageSize() const override;
  BOOL OnDrawItem(int controlId, DRAWITEMSTRUCT* item) override;
  // The icon column of an item: its background, the box of a checked item and the image (index -1:
  // none).
  virtual void DrawButton(DRAWITEMSTRUCT* item, CDC& dc, CRect& rect, CBitmap* image, int index, int width,
                          int height);

private:
  void DrawSeparator(CDC& dc, const CRect& rect);
  void DrawIcon(DRAWITEMSTRUCT* item, CDC& dc, CRect& rect);
  void DrawText(DRAWITEMSTRUCT* item, CDC& dc, const CRect& rect, bool hasImage);

  CZTBmpMgr* m_pImages = nullptr;
  std::unique_ptr<CBitmap> m_checkMark;
};
