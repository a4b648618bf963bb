#pragma once
// The windowless boxes the Quick Chart panel is drawn and driven with. A box is counted, has a
// rectangle in the host window's coordinates, children it paints and hit-tests and parents it
// notifies; everything reaches it as a message, with Windows numbers for painting, text and the
// mouse and the toolkit's own above 1024.
#include <QRegion>
#include <string>
#include <vector>

#include "platform/LogFont.h"
#include "platform/Types.h"
#include "platform/gdi/CIcon.h"
#include "platform/gdi/GdiTypes.h"
#include "vlx/XObj.h"
#include "vlx/XPtr.h"

class QPainter;

namespace UIQCPanel {

class IQChBoxManager;

// The toolkit's own messages.
enum : UINT {
  QCM_HITTEST = 1025,
  QCM_DESTROY = 1026,
  QCM_PLACE = 1027,
  QCM_GETRECT = 1028,
  QCM_NOTIFY = 1030,
  QCM_REGISTERFONT = 1031,
  QCM_MOUSELEFT = 1034,
  QCM_MOUSEENTERED = 1035,
  QCM_RELEASED = 1036,
  QCM_PRESSED = 1037,
  QCM_CLICK = 1038,
  QCM_ARMED = 1040,
  QCM_DISARMED = 1041,
  QCM_MOVED = 1047,
  QCM_RESIZED = 1048,
  QCM_HOSTLEFT = 1050,
  QCM_DOCOPENED = 1058,
  QCM_DOCSCLOSED = 1059,
  QCM_SELCHANGED = 1060,
  QCM_ORIENTATION = 1061,
  QCM_DESCRIPTION = 1062,
};

// Flags of QCM_PLACE.
enum : WPARAM { QCP_FORCE = 0x1, QCP_NONOTIFY = 0x2 };

// Style and alignment bits the toolkit itself reads.
enum : DWORD { QCS_VISIBLE = 0x1, QCS_NOPAINT = 0x100 };
enum : DWORD {
  QCA_RIGHT = 0x2,
  QCA_HCENTER = 0x4,
  QCA_BOTTOM = 0x20,
  QCA_VCENTER = 0x40,
  QCA_FIXED = 0x1000,
};

class IQChBox;

// The second parameter of QCM_NOTIFY.
struct QChNotify {
  UINT code = 0;
  IQChBox* box = nullptr;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

// Sends a message to a box; an absent box answers -1.
LRESULT QChSend(IQChBox* box, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

inline bool PtInRectQ(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }
inline QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }
inline RECT FromQRect(const QRect& r) { return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

class IQChBox : public vlx::CObj {
public:
  explicit IQChBox(IQChBoxManager* manager = nullptr);
  ~IQChBox() override;

  virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  virtual bool Paint(QPainter* dc, const RECT* clip);
  virtual bool Place(const RECT* rect, RECT* out, bool notify);
  virtual bool AdjustRect(RECT* rect, bool toClient);
  virtual void GetRect(RECT* out) const;
  virtual bool OnResized(SIZE newSize, SIZE oldSize);
  virtual bool OnMoved(const RECT& newRect, const RECT& oldRect);
  virtual HCURSOR GetCursor();
  virtual bool GetVisibleRegion(QRegion* out, bool clientOnly);
  virtual bool GetVisibleBounds(RECT* out, bool clientOnly);
  virtual DWORD GetTextFlags() const;
  virtual void SetTextFlags(DWORD flags);
  virtual void Invalidate();
  virtual void Show(bool show);
  virtual LONG GetFontId() const;
  virtual COLORREF GetTextColor() const;
  virtual DWORD GetCode() const;
  virtual void SetCode(DWORD code);
  virtual void GetClientRect(RECT* out);
  virtual void Arrange(RECT* rect, WPARAM flags);
  virtual DWORD AddStyle(DWORD bits);
  virtual DWORD RemoveStyle(DWORD bits);
  virtual DWORD SetStyle(DWORD style);
  virtual DWORD GetStyle() const;
  virtual bool GetLimits(SIZE* maximum, SIZE* minimum) const;
  virtual void SetLimits(POINT a, POINT b);
  virtual DWORD GetAlignment() const;
  virtual void SetAlignment(DWORD alignment);
  virtual void Destroy();
  virtual bool AddChild(IQChBox* child);
  virtual bool RemoveChild(IQChBox* child);
  virtual bool HasChild(IQChBox* child) const;
  virtual bool AttachTo(IQChBox* parent);
  virtual bool DetachFrom(IQChBox* parent);
  virtual bool HasParent(IQChBox* parent) const;
  virtual UINT GetKind() const;

  const std::u16string& Text() const { return m_text; }
  const std::vector<IQChBox*>& Children() const { return m_children; }
  const std::vector<IQChBox*>& Parents() const { return m_parents; }
  IQChBoxManager* GetManager() const { return m_manager; }
  void SetTextColor(COLORREF colour) { m_textColor = colour; }
  void SetFontId(LONG id) { m_fontId = id; }

  // Sends QCM_NOTIFY with a record of this box to every parent in order.
  void Notify(UINT code, WPARAM wParam = 0, LPARAM lParam = 0);

protected:
  // The manager forgets a box it outlives no longer.
  friend class IQChBoxManager;

  DWORD m_code = 0;
  LONG m_fontId = -1;
  RECT m_rect;
  std::u16string m_text;
  DWORD m_textFlags = 0;
  DWORD m_style = 0;
  DWORD m_alignment = 0;
  COLORREF m_textColor = 0;
  std::vector<IQChBox*> m_children;  // each holds a reference
  std::vector<IQChBox*> m_parents;   // each holds a reference
  bool m_hoverTracked = false;
  SIZE m_max{65535, 65535};
  SIZE m_min{0, 0};
  IQChBoxManager* m_manager = nullptr;

private:
  void InvalidateRectThroughManager(const RECT& rect);
  LRESULT OfferMouse(UINT message, WPARAM wParam, LPARAM lParam);
};

class IQChGroup : public IQChBox {
public:
  using IQChBox::IQChBox;

protected:
  XPtr<IQChBox> m_pressed;
  XPtr<IQChBox> m_armed;  // where the left button went down, while it is held
};

// Arbitrates pressing, arming and the click among its members: a click needs the button to go
// down and come up on one member.
class CQChGroup : public IQChGroup {
public:
  using IQChGroup::IQChGroup;
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  IQChBox* Pressed() const { return m_pressed.get(); }
  IQChBox* Armed() const { return m_armed.get(); }
  // A group spans the box that holds it, so that its members are hit and seen through it.
  void Cover(const RECT& rect) {
    m_rect = rect;
    m_style |= QCS_VISIBLE;
  }

private:
  void OnMemberNotice(const QChNotify& notice);
};

}  // namespace UIQCPanel
