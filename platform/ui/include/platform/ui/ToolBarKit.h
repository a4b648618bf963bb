#pragma once
// The docking kit's customisable toolbar, in the shape its derived toolbars use: a control bar
// holding an array of buttons, an image store with one strip per bitmap resource, toolbar
// resources (command ids and separators), the kit's layout primitives and its button drawing.
//
// What the kit leaves open is settled here:
// - A toolbar resource (RT_TOOLBAR) is little-endian words: version 1, image width, image height,
//   count, then count command ids (0 is a separator). MakeToolBarResource writes one.
// - Bitmap strips are PNG bytes (RT_BITMAP); pixels of RGB(192, 192, 192) or with no alpha are
//   transparent. The i-th command id of a toolbar resource that is not a separator has the i-th
//   image of the strip.
// - Button kind 3 shows no image; kind 5 is a trailing button that a full-length bar puts at its end.
// - The host window class (the kit's class K) is SECToolBarHostWnd: a window that holds toolbars
//   in its client area without a dock bar, which lays its toolbars out at every request.
// - The flat-background state fills the bar in one colour instead of the gradient.
// - A click on an enabled button sends WM_COMMAND with its id to the bar's owner (its parent unless
//   another owner is set).
// - A toolbar whose creation asks for it hands each of its messages to the tooltip filter
//   (AfxSetToolTipFilter) before handling it.
// - With CBRS_FLYBY the prompt of the button under the mouse is the main window's status text
//   (WM_SETMESSAGESTRING with the command id) while the mouse is over it, the idle message after.
#include <array>
#include <map>
#include <memory>
#include <vector>

#include <QImage>

#include "platform/ui/Messages.h"

#include "platform/ResModule.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Wnd.h"

inline const LPCWSTR RT_TOOLBAR = MAKEINTRESOURCEW(241);

// Button styles.
constexpr UINT TBBS_SEPARATOR = 0x1, TBBS_CHECKBOX = 0x2, TBBS_CHECKED = 0x10000, TBBS_PRESSED = 0x20000,
               TBBS_DISABLED = 0x40000, TBBS_HIDDEN = 0x80000, TBBS_INDETERMINATE = 0x100000,
               TBBS_WRAPPED = 0x200000, SEC_TBBS_RAISED = 0x2000000;
// A button whose press drops a menu down: the bar tells its owner TBN_DROPDOWN (WM_NOTIFY with an
// NMTOOLBAR from the bar's id) in place of the command, and marks the button with an arrow.
constexpr UINT BTNS_WHOLEDROPDOWN = 0x80;

struct NMTOOLBAR {
  NMHDR hdr;
  int iItem = 0;   // the button's command
  RECT rcButton{};  // in the bar's client coordinates
};
// Layout modes.
constexpr DWORD LM_STRETCH = 0x1, LM_HORZ = 0x2, LM_MRUWIDTH = 0x4, LM_HORZDOCK = 0x8, LM_VERTDOCK = 0x10,
                LM_LENGTHY = 0x20, LM_COMMIT = 0x40;
// Control-bar styles.
constexpr DWORD CBRS_FLOATING = 0x1, CBRS_SIZE_FIXED = 0x2, CBRS_SIZE_DYNAMIC = 0x4, CBRS_TOOLTIPS = 0x10,
                CBRS_FLYBY = 0x800,
                CBRS_ALIGN_LEFT = 0x1000, CBRS_ALIGN_TOP = 0x2000, CBRS_ALIGN_RIGHT = 0x4000,
                CBRS_ALIGN_BOTTOM = 0x8000, CBRS_ALIGN_ANY = 0xF000;
// The framework's dock bars at the frame's left and right.
constexpr UINT AFX_IDW_DOCKBAR_LEFT = 0xE81C, AFX_IDW_DOCKBAR_RIGHT = 0xE81D;

// The words of a toolbar resource.
template <size_t N>
constexpr std::array<BYTE, 8 + 2 * N> MakeToolBarResource(WORD width, WORD height, const WORD (&ids)[N]) {
  std::array<BYTE, 8 + 2 * N> bytes{};
  const WORD head[] = {1, width, height, WORD(N)};
  for (size_t i = 0; i < 4; ++i) bytes[2 * i] = BYTE(head[i]), bytes[2 * i + 1] = BYTE(head[i] >> 8);
  for (size_t i = 0; i < N; ++i) bytes[8 + 2 * i] = BYTE(ids[i]), bytes[9 + 2 * i] = BYTE(ids[i] >> 8);
  return bytes;
}

struct CToolBarResource {
  int imageWidth = 0;
  int imageHeight = 0;
  std::vector<UINT> ids;
};

// Reads the toolbar resource (along the resource chain); false when it is missing, of another
// version, or shorter than its count says (those two with a warning on stderr).
bool ReadToolBarResource(LPCWSTR name, CToolBarResource& resource);

// The tip of a command: the text after the line break of its string, empty without one.
CString SECToolTipText(UINT id);

// The framework's tooltip filter, given each message of the toolbars that ask for it.
using AFX_TOOLTIP_FILTER = void (*)(MSG* message, CWnd* window);
void AfxSetToolTipFilter(AFX_TOOLTIP_FILTER filter);
AFX_TOOLTIP_FILTER AfxGetToolTipFilter();

// The kit's global looks.
enum class ESECLook { Classic, DotNet, Office2003 };
ESECLook SECGetLook();
void SECSetLook(ESECLook look);

// The looks' colours by index; indexes the kit does not use give the button face.
COLORREF RWGetDNETColor(int index);
COLORREF RWGetO2K3Color(int index);
// Visual themes of the desktop: this platform has none.
bool RWIsAppThemed();
bool RWIsThemeActive();
// The gradient from top to bottom, or in vertical bands from left to right, inside rounded corners
// of that size.
void RWPaintGradientRect(CDC* dc, const CRect& rect, COLORREF from, COLORREF to, bool vertical, int corner = 0);
// The cx x cy part of `image` at (srcX, srcY) drawn at (x, y), leaving out the transparent colour
// (and pixels without alpha).
void RWTransparentBlt(CDC* dc, int x, int y, int cx, int cy, const QImage& image, int srcX, int srcY,
                      COLORREF transparent);
// The same part copied with every pixel that has alpha.
void RWDrawDCImage(CDC* dc, int x, int y, int cx, int cy, const QImage& image, int srcX, int srcY);
// Each shown pixel moved toward `toward` by level / 255.
void RWDrawDCHighlightedImage(CDC* dc, int x, int y, int cx, int cy, const QImage& image, int srcX, int srcY,
                              COLORREF transparent, COLORREF toward, int level);
// The picture's dark pixels in the shadow colour (flat), or all its shown pixels (full).
void RWDrawDCFlatImageShadow(CDC* dc, int x, int y, int cx, int cy, const QImage& image, int srcX, int srcY,
                             COLORREF transparent, COLORREF shadow);
void RWDrawDCFullImageShadow(CDC* dc, int x, int y, int cx, int cy, const QImage& image, int srcX, int srcY,
                             COLORREF transparent, COLORREF shadow);

// The kit's image store.
class SECBmpMgr {
public:
  // One strip: the bitmap resource, its colour and mask bitmaps and its image size.
  struct BmpInfo {
    CString name;
    UINT id = 0;
    int width = 0;
    int height = 0;
    std::unique_ptr<CBitmap> color;
    std::unique_ptr<CBitmap> mask;
    LPCWSTR Name() const { return id ? MAKEINTRESOURCEW(id) : name.GetString(); }
  };

  virtual ~SECBmpMgr() = default;
  // Adds the strip of the bitmap resource for the command ids (0 entries skipped); false when it
  // does not load or holds fewer images than ids.
  BOOL AddBitmap(LPCWSTR bitmapRes, const std::vector<UINT>& ids, int width, int height);
  // Loads what the entry lacks (reload: both bitmaps again).
  virtual BOOL LoadBitmap(BmpInfo* info, BOOL reload) = 0;
  // The strip holding the command's image and the image's index in it; false without one.
  virtual BOOL GetImage(UINT id, const BmpInfo*& strip, int& index);
  int GetImageIndex(UINT id) const;
  bool IsEmpty() const { return m_images.empty(); }
  // The command's picture becomes the icon of that name in the desktop's icon theme (a
  // freedesktop name such as "document-open"); FALSE, the store's own picture kept, when the
  // theme has no such icon or the store no picture for the command.
  BOOL UseThemeIcon(UINT id, const char* iconName);

protected:
  // The kit's two loaders: the colour strip from the resource, the mask from its transparent part.
  BOOL LoadColorBitmap(BmpInfo* info);
  BOOL LoadMaskBitmap(BmpInfo* info);

  std::vector<std::unique_ptr<BmpInfo>> m_strips;
  std::map<UINT, std::pair<BmpInfo*, int>> m_images;
};

class SECCustomToolBar;

// What the buttons draw with: the strip of the button being drawn and the context.
struct SECBtnDrawData {
  CDC* dc = nullptr;
  const SECBmpMgr::BmpInfo* strip = nullptr;
  QImage image;
};

// A toolbar button.
class SECStdBtn {
public:
  enum { kNoImageKind = 3, kTrailingKind = 5 };
  virtual ~SECStdBtn() = default;

  virtual void Draw(SECBtnDrawData& data);
  // The width the button takes in a row: the toolbar's button width.
  virtual int GetWidth() const;
  virtual void LoadItemBitmap(SECBtnDrawData& data);
  // The face of a disabled button, at the button's rectangle.
  virtual void DrawDisabled(SECBtnDrawData& data, int x, int y, int cx, int cy) = 0;
  // The kit's face of an indeterminate button: the image washed out.
  virtual void DrawIndeterminate(SECBtnDrawData& data, int x, int y, int cx, int cy);
  // The face of an enabled button: (x, y) is one pixel above and left of the resting image.
  virtual void OnDrawFaceBlt(int x, int y, int cx, int cy, SECBtnDrawData& data, int srcX, int srcY) = 0;
  // TRUE when the separator is drawn (or to be left blank); the kit draws nothing for it then.
  virtual BOOL OnDrawButtonAsSeparator(CDC& dc) = 0;
  // The layout puts the button at (x, y), in the bar's client coordinates.
  virtual void SetPos(int x, int y) { m_x = x, m_y = y; }
  // The bar changes the button's style (TBBS_*).
  virtual void SetStyle(UINT style) { m_nStyle = style; }
  // The press of the left mouse button on the button: FALSE when it does not take.
  virtual BOOL BtnPressDown(CPoint point);
  // The mouse moved while the button was pressed: pressed while the point is on it.
  virtual void BtnPressMouseMove(CPoint point);
  virtual void BtnPressCancel();
  // The press ends: the command to run, 0 when the mouse left the button.
  virtual UINT BtnPressUp(CPoint point);
  // The button's tip: its command id, with its rectangle and the text after the line break of the
  // command's string.
  virtual INT_PTR OnToolHitTest(TOOLINFO* info) const;
  CRect GetRect() const { return CRect(m_x, m_y, m_x + m_cx, m_y + m_cy); }

  SECCustomToolBar* m_pToolBar = nullptr;
  UINT m_nID = 0;
  int m_nImage = 0;
  UINT m_nStyle = 0;
  int m_x = 0, m_y = 0, m_cx = 0, m_cy = 0;
  int m_nType = 0;
  BOOL m_bVertical = FALSE;
  int m_nDisplayMode = 0;

protected:
  // The classic raised or sunken edge of the button's state.
  void DrawEdge(CDC& dc);
};

using SECButtonFactory = SECStdBtn* (*)();
using SECButtonMap = std::map<UINT, SECButtonFactory>;

// The toolbar manager (ToolBarManagerKit.h).
class SECToolBarManager;

// A window that holds toolbars in its client area (the kit's class K).
class SECToolBarHostWnd : public CWnd {};

class CDockBar;
class CDockContext;
class CFrameWnd;

class CControlBar : public CWnd {
public:
  ~CControlBar() override;
  DWORD GetBarStyle() const { return m_dwStyle; }
  void SetBarStyle(DWORD style) { m_dwStyle = style; }
  BOOL IsFloating() const { return (m_dwStyle & CBRS_FLOATING) != 0; }
  // The rectangle less the bar's borders (the gripper side is wider).
  virtual void CalcInsideRect(CRect& rect, BOOL horz) const;
  // The docking layer tells the bar that it floats now, or docks.
  virtual void OnBarFloat() {}
  virtual void OnBarDock() {}
  // The window the bar's commands go to: the one set, else the parent.
  void SetOwner(CWnd* owner) { m_pOwner = owner; }
  CWnd* GetOwner() const { return m_pOwner ? m_pOwner : GetParent(); }

  // Docking (Docking.h): the sides the bar may dock at (CBRS_ALIGN_*, CBRS_FLOAT_MULTI); gives
  // the bar a dock context when it has none.
  virtual void EnableDocking(DWORD dockStyle);
  // The bar's size: its window's by default.
  virtual CSize CalcFixedLayout(BOOL stretch, BOOL horz);
  virtual CSize CalcDynamicLayout(int length, DWORD mode);
  // The idle step's update of the bar's items (WM_IDLEUPDATECMDUI), asking the target; a bar
  // with no items of its own has nothing to update.
  virtual void OnUpdateCmdUI(CFrameWnd* /*target*/, BOOL /*disableIfNoHandler*/) {}
  // The frame the bar docks in, the dock bar that holds it and its dock context (owned).
  CFrameWnd* m_pDockSite = nullptr;
  CDockBar* m_pDockBar = nullptr;
  CDockContext* m_pDockContext = nullptr;
  DWORD m_dwDockStyle = 0;

protected:
  DWORD m_dwStyle = CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC;
  BOOL m_bGripper = TRUE;
  // The borders above and below the buttons.
  int m_cyTopBorder = 2;
  int m_cyBottomBorder = 2;
  CWnd* m_pOwner = nullptr;

  // A shown bar (in a shown dock bar) updates its items through its owner when that is a frame,
  // else through the frame it is in.
  LRESULT OnIdleUpdateCmdUI(WPARAM disableIfNoHandler, LPARAM);
  DECLARE_MESSAGE_MAP()
};

class SECCustomToolBar : public CControlBar {
public:
  explicit SECCustomToolBar(std::unique_ptr<SECBmpMgr> bitmaps);
  ~SECCustomToolBar() override;

  SECBmpMgr* GetBmpMgr() const { return m_pBmpMgr.get(); }
  // The bar draws with images it shares with others (its toolbar manager's).
  void SetBmpMgr(std::shared_ptr<SECBmpMgr> bitmaps) { m_pBmpMgr = std::move(bitmaps); }
  int GetBtnCount() const { return int(m_btns.size()); }
  SECStdBtn* GetButton(int index) const { return m_btns.at(size_t(index)); }
  // The index of the command's button, -1 without one.
  int CommandToIndex(UINT id) const;
  UINT GetButtonStyle(int index) const { return m_btns.at(size_t(index))->m_nStyle; }
  // A drop-down button's press tells the owner TBN_DROPDOWN; false for another button.
  bool NotifyDropDown(const SECStdBtn& button, UINT command);
  void SetButtonStyle(int index, UINT style);
  // The kit's set-buttons operation: one button per id, a separator for 0.
  BOOL SetButtons(const UINT* ids, int count);
  // The bar's size for the mode; commits the buttons' places with LM_COMMIT.
  virtual CSize CalcLayout(DWORD mode, int length = -1) = 0;
  // The docking layer's sizes are the bar's layout for the mode.
  CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
  CSize CalcDynamicLayout(int length, DWORD mode) override;
  // The kit's classic painting: the button face and the buttons.
  virtual void DoPaint(CDC* dc);
  // Lays the bar out for its place (top or bottom of its parent, full width) and moves it there.
  void RecalcLayout();

  // The index of the shown button (separators included) under the point, -1 for none.
  int HitTestButton(CPoint point) const;
  // Redraws the button.
  virtual void UpdateButton(int index);
  // Each button but the separators is enabled and checked by the toolbar's own update handler, or
  // else by the target's.
  void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
  // With CBRS_TOOLTIPS: the tip of the button under the point.
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const override;
  // The notifications of a combo button's box go to the button.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  virtual SECStdBtn* CreateButton(UINT id, SECCustomToolBar* owner) = 0;
  virtual SECStdBtn* CreateSeparator(SECCustomToolBar* owner) = 0;
  virtual int GetImageWidth() const;
  virtual int GetImageHeight() const;
  virtual int GetButtonWidth() const { return GetImageWidth() + 8; }
  virtual int GetButtonHeight() const { return GetImageHeight() + 7; }
  virtual int GetNarrowWidth() const { return GetImageWidth() / 2; }
  virtual BOOL IsFlatLook() const { return TRUE; }
  BOOL IsVertical() const { return m_bVertical; }
  BOOL IsCustomizing() const { return m_bCustomizing; }
  int GetSeparatorWidth() const { return m_cxSeparator; }

  DWORD m_dwExStyle = 0;
  SECToolBarManager* m_pManager = nullptr;
  SECButtonMap m_btnMap;
  // The share of its dock row the bar keeps, which the dock bar sets.
  float m_fRowShare = 1.0f;
  BOOL m_bFlatBackground = FALSE;
  int m_nDisplayMode = 0;

  // Every toolbar's button classes, asked after the manager's (or the toolbar's own) map.
  static SECButtonMap& GetDefaultButtonMap();

protected:
  // The kit's primitives: wrapping and sizing the buttons for a width (their size comes back),
  // placing the rows, aligning a row's buttons to its height.
  CSize WrapButtons(int width, BOOL horz);
  CSize PlaceButtons(bool commit, CPoint origin);
  void AlignRow(size_t first, size_t last, int rowHeight);
  // Prepares the draw data and lets every shown button draw itself.
  void DrawButtons(CDC* dc);
  bool IsOwnerHost() const;

  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  LRESULT OnMouseLeave(WPARAM, LPARAM);
  // With CBRS_FLYBY: the command's prompt in the main window's status bar, the idle message for 0.
  void ShowPrompt(UINT id);
  DECLARE_MESSAGE_MAP()

  std::shared_ptr<SECBmpMgr> m_pBmpMgr;
  std::vector<SECStdBtn*> m_btns;
  BOOL m_bVertical = FALSE;
  BOOL m_bCustomizing = FALSE;
  CSize m_szHorz, m_szVert, m_szFloat;
  BOOL m_bHorzDirty = TRUE, m_bVertDirty = TRUE, m_bFloatDirty = TRUE;
  int m_nMRUWidth = 32767;
  int m_cxSeparator = 6;

private:
  int m_pressed = -1;
  UINT m_nPrompt = 0;
};

// The notifications a combo button's box sends its bar (WM_COMMAND with the box's id and window).
constexpr UINT CBN_KILLFOCUS = 4, CBN_DROPDOWN = 7, CBN_SELENDOK = 9;
constexpr DWORD CBS_HASSTRINGS = 0x200;

// A button that holds a combo box in its place on a horizontal bar. The box is made once the
// button is placed on a bar that has its window; it has the button's id, lies at the button's width,
// centred in the row, and follows the button's place, TBBS_DISABLED and TBBS_HIDDEN. On a vertical
// bar the box hides and the button shows its image.
// The box sends the bar CBN_DROPDOWN as its list opens, CBN_SELENDOK when an item is chosen from
// the list and CBN_KILLFOCUS when the keyboard focus leaves it (not for its own list); the bar hands
// them to OnBoxNotify. Enabling or disabling the box sends it WM_ENABLE. Its keys are offered to the
// button's PreTranslateMessage first, also while its list is open; the list's highlight is the
// box's selection, as on Windows.
class SECComboBtn : public SECStdBtn, public CComboBox {
public:
  SECComboBtn();
  ~SECComboBtn() override;

  // The box's style (CBS_DROPDOWN, CBS_DROPDOWNLIST; WS_DISABLED disables the button), width and
  // list height; for a box not made yet.
  void SetComboStyle(DWORD style, int width, int dropHeight);
  BOOL IsBoxShown() const;
  // A bar's notification from the box (CBN_*).
  virtual void OnBoxNotify(UINT /*code*/) {}

  int GetWidth() const override;
  void Draw(SECBtnDrawData& data) override;
  void SetPos(int x, int y) override;
  void SetStyle(UINT style) override;

  // Opens or closes the list.
  void ShowDropDown(BOOL show = TRUE);
  BOOL GetDroppedState() const;
  int GetDroppedWidth() const;
  void SetDroppedWidth(int width);
  // The edit field of a drop-down box, null for a drop-down list.
  HWND GetEditWnd() const;

protected:
  // The box window exists now (after WM_CREATE).
  virtual void OnBoxCreated() {}
  // A Delete key edits the box's text.
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void MakeBox();
  void PlaceBox();

  DWORD m_comboStyle = CBS_DROPDOWNLIST;
  int m_boxWidth = 100;
  int m_dropHeight = 200;
};
