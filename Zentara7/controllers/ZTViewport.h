#pragma once
// The viewport of a chart view: it holds exactly one current controller (the tool) of one of 28
// kinds, makes controllers by kind, switches them on request, routes the window's messages and
// unhandled commands to the current one, and carries the record with which a controller asks for
// an in-place editor.
//
// Switch requests travel as UM_SETCONTROLLER to the view, so a controller that posts one is not
// destroyed under its own feet. A kind whose controller is not built here, or a text editor
// request that leads to no element, gives the select controller instead, so the window always
// has a tool; the forwarders' defaults serve a viewport that was never switched.
#include <vector>

#include "document/MvcModel.h"
#include "platform/gdi/GdiGeometry.h"
#include "platform/ui/CmdTarget.h"
#include "vlx/XPtr.h"

class CDC;
class CWnd;
class CZTChart;
class CZTController;
class CZTElement;
class CZTLabel;
class CZTModel;
class CZentaraView;
namespace vlx {
class XObj;
}

// The tool request; also called UM_SETTOOL by the view: wParam the kind, lParam the force flag.
constexpr UINT UM_SETCONTROLLER = 0x928;

// What an in-place editor is to be opened on, and where.
class CStartEditorInfo {
public:
  virtual ~CStartEditorInfo() = default;
  // The chart element of an engine object; null without one.
  virtual CZTElement* FindElement(vlx::XObj* object) const = 0;
  // The element to edit: its engine object, and the element itself when it is a label or field.
  void Fill(CZTElement* element, CPoint point, int mode, int extra1, int extra2);
  // The element the record leads to: the element of its object, else its label.
  CZTElement* GetElement() const;

  XPtr<vlx::XObj> object;
  std::vector<vlx::XObj*> objects;
  CZTLabel* label = nullptr;
  CPoint point{0, 0};
  int startMode = 0;
  int extra1 = 0;
  int extra2 = 0;
};

class CTextEditorInfo : public CStartEditorInfo {};

class CZTViewport : public CTextEditorInfo, public IMvcObserver {
public:
  static constexpr int kSelect = 0, kZoomRect = 7, kPan = 8, kTextEdit = 10, kTableEdit = 11, kLastKind = 27;
  // The viewport's logical bounds.
  static constexpr int kOriginX = -1000, kOriginY = -1000, kExtent = 32000;

  CZTViewport();
  ~CZTViewport() override;
  CZTViewport(const CZTViewport&) = delete;
  CZTViewport& operator=(const CZTViewport&) = delete;

  // Binds the viewport to its view's window and to the model whose changes redraw it.
  void Create(CZentaraView* view, CZTModel* model);
  // Stops hearing the model; the view does so before its document goes.
  void Unbind();
  CZTModel* GetModel() const { return m_model; }
  CZentaraView* GetView() const { return m_view; }
  CZTChart* GetZTChart() const;
  CZTElement* FindElement(vlx::XObj* object) const override;

  // The controller of the kind with one reference, given the model; null for a kind not built.
  virtual CZTController* CreateControllerOfKind(int kind);
  bool CreateController();
  void ReleaseController(bool notify, int nextKind);
  void SetController(int kind, bool force, bool activateFirst);
  // Unless always is set, nothing when the kind is current; else posts or sends the request.
  void RequestController(int kind, bool always, bool post, bool force);
  CZTController* GetController() const { return m_controller; }
  int GetControllerKind() const;
  // The kind the rest of the program compares with: the current tool's.
  int GetActiveItem() const { return GetControllerKind(); }

  // Editor requests: fill the record, then ask for the text (10) or table (11) editor.
  void StartTextEditor(CZTElement* element, CPoint point, int mode, int extra1, int extra2, bool always, bool post,
                       bool force);
  void StartTableEditor(CZTElement* element, bool force, CPoint point, int mode, int extra1, int extra2);

  // The window's messages: mouse messages only inside the viewport's rectangle.
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // Unhandled commands and their update passes go to the current controller.
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info);
  // The current tool's feedback, after the chart is drawn.
  void Draw(CDC* dc);
  // The viewport's rectangle in device pixels: the view's client area.
  CRect GetDeviceRect() const;

  // Forwarders of the view's commands, with their defaults without a controller.
  bool OnSetCursor(CWnd* window, UINT hitTest);
  bool CanShowProperties() const;
  bool ShowsTrackerInfo() const;
  int IncrementCreateCount();
  bool HasCreateCount() const;
  int GetCreateCount() const;
  bool CanCut() const;
  bool CanCopy() const;
  bool CanPaste() const;
  bool CanDelete() const;
  void Cut();
  void Copy();
  void Paste();
  void Delete();

  // IMvcObserver: a change of the model redraws the whole area.
  void OnUpdate(CMvcModel* subject, long message) override;

private:
  CZentaraView* m_view = nullptr;
  CZTModel* m_model = nullptr;
  int m_kind = kSelect;
  CZTController* m_controller = nullptr;
};
