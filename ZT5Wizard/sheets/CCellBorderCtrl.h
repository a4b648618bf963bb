#pragma once
// The cell-border control of the cell format page: a preview of one cell with its four edges and
// six buttons (none, the four edges, outline). A click on an edge of the preview or on a button
// puts the page's pen on that edge or takes the border off. The page and the control exchange
// the borders as a map from edge to box record; only edges in the map can be changed.
#include "ZT5Wizard/ZT5WizardApi.h"
#include <array>
#include <map>
#include <memory>

#include "VLZtxx/records/CAuxLineStyle.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Wnd.h"

namespace CellBorderCtrl {

using CEdgeMap = std::map<EBoxEdge, CBoxStyle>;

enum ECellCtrlBtn : int { btnNone = 0, btnLeft = 1, btnRight = 2, btnTop = 3, btnBottom = 4, btnOutline = 5 };

// What the control asks of its page.
class ICellBorderCtrlHelper {
public:
  // The pen the control puts on an edge; false when there is none.
  virtual bool GetBoxStyle(CBoxStyle* out) = 0;
  // The text shown in the preview; false when there is none.
  virtual bool GetFieldName(CString* out) = 0;
  // Told before the click is applied.
  virtual void OnClickButton(ECellCtrlBtn button) = 0;

protected:
  ~ICellBorderCtrlHelper() = default;
};

// The message the control posts to its parent when an edge changed; lParam is its id.
constexpr UINT UM_CELL_BORDER_CHANGED = 2378;

// A pen that can go on an edge: its border style and line pattern are defined.
ZT5WIZARD_API bool IsUsablePen(const CBoxStyle& pen);
// The record of an edge without a border.
ZT5WIZARD_API CBoxStyle NoBorder();

class CCellBorderCtrl;

class ZT5WIZARD_API CBorderView : public CWnd {
public:
  explicit CBorderView(CCellBorderCtrl* owner) : m_owner(owner) {}
  const CEdgeMap& edges() const { return m_edges; }
  CEdgeMap& edges() { return m_edges; }
  // Sets or clears one edge (1 to 4), or with 0 puts the pen on all four.
  void setEdge(int edge, bool on, bool forced, bool fromMap);
  // The edge a client point chooses: the nearer side, horizontal ones on a tie.
  EBoxEdge edgeAt(const CPoint& point) const;
  // The margin around the preview's inner rectangle.
  int cornerMargin() const;

protected:
  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

private:
  CCellBorderCtrl* m_owner;
  CEdgeMap m_edges;
};

class ZT5WIZARD_API CBorderButton : public CWnd {
public:
  CBorderButton(CCellBorderCtrl* owner, int index) : m_owner(owner), m_index(index) {}
  bool isPressed() const { return m_pressed; }
  void setPressed(bool pressed) { m_pressed = pressed; }
  int index() const { return m_index; }
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const override;

protected:
  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

private:
  CCellBorderCtrl* m_owner;
  int m_index;
  bool m_pressed = false;
  bool m_down = false;
};

class ZT5WIZARD_API CCellBorderCtrl : public CWnd {
public:
  explicit CCellBorderCtrl(ICellBorderCtrlHelper* helper) : m_helper(helper) {}
  ~CCellBorderCtrl() override;

  // Takes the place and id of the dialog's placeholder control and builds the children.
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  static CCellBorderCtrl* FromDlgItem(CWnd* parent, int id);
  void SetIGetStyle(ICellBorderCtrlHelper* helper) { m_helper = helper; }
  bool GetBoxStyle(CBoxStyle* out);
  bool GetFieldName(CString* out);
  void ReposCtrls();
  void SetChildsWindowEnable(bool enable);
  void CheckButton(int button, bool pressed);
  void OnClickButtons(int button, bool pressed);
  bool GetDDXStyleBorder(CEdgeMap* map) const;
  void SetDDXStyleBorder(const CEdgeMap* map);

  CBorderView* view() const { return m_view.get(); }
  CBorderButton* button(int index) const { return m_buttons[size_t(index)].get(); }
  // Whether a press on a button may proceed: not while the page offers an unusable pen.
  bool acceptsPress();

protected:
  void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

private:
  ICellBorderCtrlHelper* m_helper;
  std::unique_ptr<CBorderView> m_view;
  std::array<std::unique_ptr<CBorderButton>, 6> m_buttons;
};

// Loads the map into the control, or with saving copies the control's edges into it.
ZT5WIZARD_API void DDX_CellBorderStyle(CDataExchange* dx, int id, CEdgeMap& map);

}  // namespace CellBorderCtrl
