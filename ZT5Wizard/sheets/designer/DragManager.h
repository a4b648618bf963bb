#pragma once
// Drags of layout items between the designer's windows (the canvas and the field list): when a
// drag starts, which window holds the mouse, the translucent picture of the item that follows
// the pointer, and whom the drop is told.
#include "ZT5Wizard/ZT5WizardApi.h"
#include <vector>

#include "platform/gdi/GdiGeometry.h"
#include "platform/ui/ImageList.h"
#include "vlx/XPtr.h"

class CDC;
class CWnd;
class CDragManager;
namespace vlxl6 {
class ILSItem;
}

// A window that takes part in the designer's drags. The item is a layout item or a collection
// of them.
class ZT5WIZARD_API CDragIntrerface {
public:
  explicit CDragIntrerface(CDragManager* manager);
  virtual ~CDragIntrerface();

  virtual void onDragOver(int x, int y, vlx::XObj* item, bool isSource) = 0;
  virtual void onDragLeave() {}
  virtual void drawDragItem(CDC* dc, vlx::XObj* item, const CRect& rect) = 0;
  // The draggable item under the client point and its rectangle (client coordinates).
  virtual bool hitTestDragItem(int x, int y, XPtr<vlx::XObj>& item, CRect& rect) = 0;
  virtual void onItemDraggedIn(vlx::XObj*) {}
  virtual void onDrop(vlx::XObj* item, int x, int y, bool isSource) = 0;
  virtual void onItemDraggedOut(vlx::XObj* item) = 0;

  // Mouse messages of the window handed on to the manager (client coordinates).
  void forwardMouseMove(UINT flags, int x, int y);
  void forwardMouseUp(int x, int y);
  void setPressPoint(const CPoint& point) { m_press = point; }
  const CPoint& pressPoint() const { return m_press; }
  CDragManager* dragManager() const { return m_manager; }
  CWnd* dragWindow();

private:
  friend class CDragManager;
  CDragManager* m_manager;
  CPoint m_press;
};

class ZT5WIZARD_API CDragManager {
public:
  enum EState { kIdle = 0, kDragging = 1, kRefused = 2 };

  CDragManager() = default;
  ~CDragManager();
  CDragManager(const CDragManager&) = delete;
  CDragManager& operator=(const CDragManager&) = delete;

  // Screen coordinates.
  void beginDrag(UINT flags, int x, int y, CDragIntrerface* participant);
  void moveDrag(UINT flags, int x, int y, CDragIntrerface* participant);
  void endDrag(int x, int y);

  EState state() const { return m_state; }
  vlx::XObj* draggedItem() const { return m_dragged.get(); }
  CDragIntrerface* target() const { return at(m_target); }
  CDragIntrerface* source() const { return at(m_source); }

  // The object, taken as a collection of items, holds more than one.
  static bool hasSeveralItems(vlx::XObj* object);
  static bool isSingleSubBox(vlx::XObj* object);
  static bool containsSubBox(vlx::XObj* object);
  // The items of the object: itself when it is an item, else the elements of the collection.
  static std::vector<XPtr<vlxl6::ILSItem>> itemsOf(vlx::XObj* object);
  // A collection of the items, as the participants hand them to the manager.
  static XPtr<vlx::XObj> collection(const std::vector<XPtr<vlxl6::ILSItem>>& items);

private:
  friend class CDragIntrerface;
  CDragIntrerface* at(int index) const;
  int indexOf(CDragIntrerface* participant) const;
  void makeImage(CDragIntrerface* participant, const CRect& rect);
  void finish();

  EState m_state = kIdle;
  int m_target = -1, m_source = -1;
  XPtr<vlx::XObj> m_dragged;
  CPoint m_hotSpot;
  CSize m_size;
  std::vector<CDragIntrerface*> m_participants;
  CImageList m_images;
};
