#pragma once
// The base of every toolbar of the system: loads its buttons and images from resources, enables
// and checks buttons by command, draws its buttons and background in the kit's looks, and lays
// itself out without its hidden buttons, over the full length of its dock bar when asked.
#include "platform/ui/ToolBarKit.h"

// Images with a normal and an alternate size; the alternate size is the image size of the first
// toolbar resource added.
class CZTBmpMgr : public SECBmpMgr {
public:
  BOOL LoadBitmap(BmpInfo* info, BOOL reload) override;
  // The images of the bitmap for the commands of the toolbar resource.
  BOOL AddToolbarResource(LPCWSTR toolbarRes, LPCWSTR bitmapRes, int flags = 0);
  // The size of the images in use: the alternate size while the alternate images are on.
  CSize GetImageSize() const { return m_bAltImages ? m_szAlt : m_szNormal; }

  CSize m_szNormal{16, 15};
  CSize m_szAlt{16, 15};
  BOOL m_bAltImages = FALSE;
};

// The button metrics of the system's bars, from the size of their images.
struct CZTButtonMetrics {
  static int Width(CSize image) { return image.cx + 7; }
  static int Height(CSize image) { return image.cy + 7; }
  static int NarrowWidth(CSize image) { return (image.cx + 8) / 3; }
};

// The Office 2003 background of a bar of the system: the gradient inside rounded corners (or the
// flat colour), and the gripper's dots when asked.
void ZTPaintBarBackground(CDC* dc, const SECCustomToolBar& bar, bool gripper);

class CZTStdBtn : public SECStdBtn {
public:
  void LoadItemBitmap(SECBtnDrawData& data) override;
  void DrawDisabled(SECBtnDrawData& data, int x, int y, int cx, int cy) override;
  void DrawIndeterminate(SECBtnDrawData& data, int x, int y, int cx, int cy) override;
  void OnDrawFaceBlt(int x, int y, int cx, int cy, SECBtnDrawData& data, int srcX, int srcY) override;
  BOOL OnDrawButtonAsSeparator(CDC& dc) override;

private:
  CZTBmpMgr& Bitmaps() const;
  void FillCheckedOrFace(CDC& dc, bool gradient);
};

class CZTToolBarBase : public SECCustomToolBar {
public:
  // The extended-style bits the layout reads.
  static constexpr DWORD kFullLength = 0x80, kFlatLook = 0x100, kWideVertical = 0x4;

  CZTToolBarBase();

  BOOL LoadToolBar(LPCWSTR toolbarRes, LPCWSTR bitmapRes, LPCWSTR layoutRes = nullptr);
  BOOL LoadToolBar(UINT toolbarId, UINT bitmapId, UINT layoutId = 0);
  // Both ignore a command the toolbar does not have.
  BOOL EnableButton(int commandId, BOOL enable);
  BOOL CheckButton(int commandId, BOOL check);

  SECStdBtn* CreateButton(UINT commandId, SECCustomToolBar* owner) override;
  SECStdBtn* CreateSeparator(SECCustomToolBar* owner) override;
  int GetImageWidth() const override;
  int GetImageHeight() const override;
  int GetButtonWidth() const override { return CZTButtonMetrics::Width(GetZTBmpMgr().GetImageSize()); }
  int GetButtonHeight() const override { return CZTButtonMetrics::Height(GetZTBmpMgr().GetImageSize()); }
  int GetNarrowWidth() const override { return CZTButtonMetrics::NarrowWidth(GetZTBmpMgr().GetImageSize()); }
  BOOL IsFlatLook() const override { return (m_dwExStyle & kFlatLook) != 0; }
  CSize CalcLayout(DWORD mode, int length = -1) override;
  void DoPaint(CDC* dc) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  CZTBmpMgr& GetZTBmpMgr() const { return static_cast<CZTBmpMgr&>(*GetBmpMgr()); }
  void SetGripper(BOOL gripper) { m_bGripper = gripper; }

  // Toolbars created while it is set hand their messages to the tooltip filter.
  static int m_bUseToolTipsFltr;

protected:
  LRESULT OnCreate(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  // The length that a full-length bar takes for the mode.
  int FullLength(DWORD mode, int length) const;
  CSize LayOutButtons(DWORD mode, int length, const CRect& inside);

  bool m_filtered = false;
};
