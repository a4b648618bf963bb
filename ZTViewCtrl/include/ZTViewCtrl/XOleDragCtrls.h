#pragma once
// Lists and trees that drag their selected items to each other and take drops. What a drop means
// is the business of the control's controller (IDragController), so that one control serves many
// dialogs: the control's own items dropped on it move, another control's of the same kind are
// added, other data is foreign.
//
// A drag carries one record under the control kind's format ("CXOleDragListCtrl format" or
// "CXOleDragTreeCtrl format", as MIME types of those names): the item where the drag began (the
// tree's time stamp), its 32-bit value, the start point and the values of all dragged items, then
// the id of the process that began it. The values mean something in that process only: a record
// of another process reaches the controller as foreign data. The controllers' moveItems, addItems
// and foreignDataDrop take the kind's own drag info, so they live on the list's and the tree's
// controller rather than on the interface.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/Clipboard.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/TreeCtrl.h"

class QObject;

class IDragController {
public:
  virtual DROPEFFECT doDragEnter(COleDataObject* data, DWORD keyState, CPoint point) = 0;
  virtual DROPEFFECT doDragOver(COleDataObject* data, DWORD keyState, CPoint point) = 0;
  virtual BOOL doDrop(COleDataObject* data, DROPEFFECT effect, CPoint point) = 0;
  virtual DROPEFFECT doDropEx(COleDataObject* data, DROPEFFECT effect, DROPEFFECT dropDown, CPoint point) = 0;
  virtual void doDragLeave() = 0;
  // DROPEFFECT_SCROLL alone asks the drop target to scroll by itself near the edges.
  virtual DROPEFFECT doDragScroll(DWORD keyState, CPoint point) = 0;
  // Ends the controller (the holder gives it up).
  virtual void release() = 0;
  // kind: 1 another control's items, 2 the control's own drag.
  virtual bool canDrop(COleDataObject* data, int& kind) = 0;
  // A drag of the control ended without effect.
  virtual void onDragNone() = 0;
  // A scroll code of the drop target's: line left (0) or right (1) in the low byte, line up (0)
  // or down (1) in the high byte, 0xFF for neither. Without doScroll only asks whether it may.
  virtual BOOL onScroll(UINT scrollCode, UINT pos, BOOL doScroll) = 0;
  virtual ~IDragController() = default;
};

class IDragHolder {
public:
  virtual ~IDragHolder() = default;
  virtual IDragController* getDragController() = 0;
  // Releases the controller it held.
  virtual void setDragController(IDragController* controller) = 0;
};

// A data source whose data-object calls can be overridden; data set in a format it does not
// offer is kept and the call succeeds.
class COleDataSourceEx : public COleDataSource {
public:
  virtual BOOL QueryGetData(CLIPFORMAT format) const { return GetCachedData(format) != nullptr; }
  virtual BOOL GetData(CLIPFORMAT format, std::vector<BYTE>& data) const;
  virtual BOOL SetData(CLIPFORMAT format, std::vector<BYTE> data);
};

// A drop target registered as the controls register theirs.
class CXOleDropTargetEx : public COleDropTarget {};

// Hands every drag over its window to the controller of the window's IDragHolder; with a
// controller that answers DROPEFFECT_SCROLL to doDragScroll it scrolls near the edges itself.
class CXDropTarget : public CXOleDropTargetEx {
public:
  DROPEFFECT OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
  DROPEFFECT OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
  void OnDragLeave(CWnd* window) override;
  BOOL OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, CPoint point) override;
  DROPEFFECT OnDropEx(CWnd* window, COleDataObject* data, DROPEFFECT dropDefault, DROPEFFECT dropList,
                      CPoint point) override;
  DROPEFFECT OnDragScroll(CWnd* window, DWORD keyState, CPoint point) override;

private:
  static IDragController* ControllerOf(CWnd* window);
  UINT m_scrollCode = 0xFFFF;
  uint64_t m_lastTick = 0;
  int m_wait = 0;
};

COleDropTarget* g_fnCreateOleDropTarget();
BOOL g_fnRegisterOleDropTarget(COleDropTarget* target, CWnd* window);

// The fields both kinds' records share.
struct CDragRecord {
  int32_t first = 0;    // the list's item index, the tree's time stamp
  uint32_t value = 0;   // that item's data or drag value
  CPoint start;
  std::vector<uint32_t> values;
  uint32_t process = 0;
  bool single = false;

  std::vector<BYTE> Write() const;
  // False for a record that is short or whose count runs past its end.
  bool Read(const std::vector<BYTE>& bytes);
  // Whether this process began the drag.
  bool IsOwnProcess() const;
};

class CXOleDragListCtrl;
class CXOleDragTreeCtrl;

class CXOleDragListCtrl : public CListCtrl, public IDragHolder {
public:
  // nItem and dwData are the first two fields; the list that began the drag when it is of this
  // process.
  struct CDragInfo : CDragRecord {
    CXOleDragListCtrl* control = nullptr;
    int nItem() const { return first; }
    uint32_t dwData() const { return value; }
  };

  CXOleDragListCtrl();
  ~CXOleDragListCtrl() override;
  using CListCtrl::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  BOOL SubclassDlgItem(int id, CWnd* dialog);
  BOOL SubclassWindow(HWND widget);
  // Once; false when there is no window.
  BOOL RegisterDragDrop();

  IDragController* getDragController() override { return m_controller; }
  void setDragController(IDragController* controller) override;
  void SetDragInfo(CDragInfo* info) { m_dragInfo = info; }
  CDragInfo* GetDragInfo() const { return m_dragInfo; }
  bool isMyDrag() const { return m_dragInfo != nullptr; }
  bool isRegistered() const { return m_registered; }
  static CLIPFORMAT getClipboardFormat();
  // Reads the list format's record of the data; false when it is missing or bad.
  static bool ReadDragInfo(const COleDataObject* data, CDragInfo& info);

  void ClearSelection();
  BOOL SelectItem(int index);
  // -1 clears the highlight.
  void SelectDropTarget(int index);
  int getSelectedCount() const;
  int getFirstSelectedIndex() const;
  // The caller owns the image list; the hotspot is the pointer's place on its picture.
  CImageList* CreateDragImageEx(POINT* hotSpot);
  // The predefined drag picture with the row's icon first; the caller owns it.
  CImageList* createPreDefinedImage(int index);
  int RemoveNullDataItems();
  int RemoveDragInfoItems();
  COLORREF GetImgColorMask() const { return m_colorMask; }
  void SetImgColorMask(COLORREF mask) { m_colorMask = mask; }
  void SetNoDragImage(bool none) { m_noDragImage = none; }
  virtual bool canBeginDrag() { return true; }

  // The begin-drag notice: runs the drag to its end.
  void BeginOleDrag(int item, CPoint start);

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  CXDropTarget m_dropTarget;
  bool m_registered = false;
  CDragInfo* m_dragInfo = nullptr;
  IDragController* m_controller = nullptr;
  int m_dropItem = -1;
  COLORREF m_colorMask = 0x00FF00;
  bool m_noDragImage = false;
};

class CDragController : public IDragController {
public:
  explicit CDragController(CXOleDragListCtrl* list, bool onlySource = false);
  DROPEFFECT doDragEnter(COleDataObject* data, DWORD keyState, CPoint point) override;
  DROPEFFECT doDragOver(COleDataObject* data, DWORD keyState, CPoint point) override;
  BOOL doDrop(COleDataObject* data, DROPEFFECT effect, CPoint point) override;
  DROPEFFECT doDropEx(COleDataObject* data, DROPEFFECT effect, DROPEFFECT dropDown, CPoint point) override;
  void doDragLeave() override;
  DROPEFFECT doDragScroll(DWORD, CPoint) override { return DROPEFFECT_COPY; }
  void release() override { delete this; }
  bool canDrop(COleDataObject* data, int& kind) override;
  void onDragNone() override {}
  BOOL onScroll(UINT, UINT, BOOL) override { return FALSE; }

  using CDragInfo = CXOleDragListCtrl::CDragInfo;
  virtual BOOL moveItems(CDragInfo&, CPoint) { return FALSE; }
  virtual BOOL addItems(CDragInfo&, CPoint) { return FALSE; }
  virtual BOOL foreignDataDrop(COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }

protected:
  CXOleDragListCtrl* m_pList;
  CLIPFORMAT m_cf;
  bool m_bOnlySource;
};

class CXOleDragTreeCtrl : public CTreeCtrl, public IDragHolder {
public:
  struct CDragInfo : CDragRecord {
    CXOleDragTreeCtrl* control = nullptr;
    HTREEITEM dropItem = nullptr;
    uint32_t timeStamp() const { return uint32_t(first); }
    uint32_t dwInfo() const { return value; }
  };

  CXOleDragTreeCtrl();
  ~CXOleDragTreeCtrl() override;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  BOOL SubclassDlgItem(int id, CWnd* dialog);
  BOOL SubclassWindow(HWND widget);
  BOOL RegisterDragDrop();
  // Sets the tree up for dragging with the controller, or one of its own without.
  void doInitController(IDragController* controller = nullptr);

  IDragController* getDragController() override { return m_controller; }
  void setDragController(IDragController* controller) override;
  void SetDragInfo(CDragInfo* info) { m_dragInfo = info; }
  CDragInfo* GetDragInfo() const { return m_dragInfo; }
  bool isMyDrag() const { return m_dragInfo != nullptr; }
  bool isRegistered() const { return m_registered; }
  static CLIPFORMAT getClipboardFormat();
  // True when the data carries the tree format; the stamp is its first value (0 unreadable).
  static bool isOleDragTreeInfoAvailable(const COleDataObject* data, uint32_t& stamp);
  static bool ReadDragInfo(const COleDataObject* data, CDragInfo& info);

  // Highlights the item under the point; answers it (null for none).
  HTREEITEM selectDropItem(CPoint point);
  HTREEITEM getDropItem() const { return m_dropItem; }
  void clearSelection();
  CImageList* createDragImageEx(HTREEITEM item, POINT* hotSpot);
  CImageList* getImageList() { return &m_images; }
  void createImageList();
  COLORREF GetImgColorMask() const { return m_colorMask; }
  void SetImgColorMask(COLORREF mask) { m_colorMask = mask; }
  // The item's value in a drag; ids that the tree maps back itself, never pointers.
  virtual uint32_t getDWordInfoForDrag(HTREEITEM item) { return uint32_t(GetItemData(item)); }
  virtual uint32_t getTimeStamp() { return 0; }
  virtual bool canBeginDrag() { return true; }
  virtual void onEscapeDrag() {}

  void BeginOleDrag(HTREEITEM item, CPoint start);

private:
  class CDragWatch;
  void Watch();

  CXDropTarget m_dropTarget;
  bool m_registered = false;
  CDragInfo* m_dragInfo = nullptr;
  IDragController* m_controller = nullptr;
  HTREEITEM m_dropItem = nullptr;
  CImageList m_images;
  COLORREF m_colorMask = 0x00FF00;
  std::unique_ptr<QObject> m_watch;
};

class CTreeDragController : public IDragController {
public:
  explicit CTreeDragController(CXOleDragTreeCtrl* tree, bool onlySource = false);
  DROPEFFECT doDragEnter(COleDataObject* data, DWORD keyState, CPoint point) override;
  DROPEFFECT doDragOver(COleDataObject* data, DWORD keyState, CPoint point) override;
  BOOL doDrop(COleDataObject* data, DROPEFFECT effect, CPoint point) override;
  DROPEFFECT doDropEx(COleDataObject* data, DROPEFFECT effect, DROPEFFECT dropDown, CPoint point) override;
  void doDragLeave() override;
  DROPEFFECT doDragScroll(DWORD, CPoint) override { return DROPEFFECT_COPY; }
  void release() override { delete this; }
  bool canDrop(COleDataObject* data, int& kind) override;
  void onDragNone() override {}
  // Sends the tree WM_HSCROLL and WM_VSCROLL with the code's two halves.
  BOOL onScroll(UINT scrollCode, UINT pos, BOOL doScroll) override;

  using CDragInfo = CXOleDragTreeCtrl::CDragInfo;
  virtual BOOL moveItems(CDragInfo&, CPoint) { return FALSE; }
  virtual BOOL addItems(CDragInfo&, CPoint) { return FALSE; }
  virtual BOOL foreignDataDrop(COleDataObject*, DROPEFFECT, CPoint, HTREEITEM) { return FALSE; }

protected:
  CXOleDragTreeCtrl* m_pTree;
  CLIPFORMAT m_cf;
  bool m_bOnlySource;
};
