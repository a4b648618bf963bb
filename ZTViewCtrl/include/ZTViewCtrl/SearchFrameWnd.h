#pragma once
// The Search palette's frame (108): the form's editor, mode link and Search button in a top band,
// the scope with its label and two links in a bottom band, the form with the grid between.
#include <array>
#include <functional>
#include <memory>

#include "ZTViewCtrl/HelpDlg.h"
#include "ZTViewCtrl/PaletteManager.h"
#include "ZTViewCtrl/XChartApp.h"
#include "platform/gdi/CBitmap.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MsgMap.h"
#include "platform/ui/RichEditCtrl.h"

class CSearchPanel;
class CZTStaticToolBar;
class CZTToolBarBase;

// A read-only one-line link of the form: a left press is its click.
class CSearchRichEdit : public CRichEditCtrl {
public:
  CSearchRichEdit();
  ~CSearchRichEdit() override;
  BOOL Create(const CRect& rect, CWnd* parent, UINT id);
  // The text as a link (blue, underlined) or as plain text.
  void setLinkText(const CString& text, bool plain);
  bool isPlain() const { return m_linkCursor; }
  void setTip(const CString& tip);
  CString tip() const;
  void setOnClick(std::function<void()> click) { m_click = std::move(click); }
  // What a press does; plain text ignores it.
  void click();
  bool m_collapseSelection = true, m_linkCursor = false, m_defaultCursor = false;

private:
  class CPressFilter;
  std::function<void()> m_click;
  std::unique_ptr<CPressFilter> m_filter;
};

// "Drag & Drop": what dragging a row does, each line with the drag handle's picture, and the
// two orphan pictures' legends; placed against its link.
class CDragInfo : public CHelpDlg {
public:
  static constexpr UINT IDD = 13046, kHelpId = 330;
  static constexpr UINT IDB_DRAG_HANDLE = 13047, IDB_ORPHAN = 13049, IDB_ORPHAN_WITH_MANAGER = 13050;
  // The picture controls: the four drag lines', then the two legends'.
  static constexpr int IDC_FIRST_PICTURE = 1301, kPictures = 6;
  // The ends of the four drag lines.
  static constexpr int IDC_FIRST_LINE = 1311, kLines = 4;
  CDragInfo(const CRect& anchor, CWnd* parent);
  // Above the anchor when there is room, else below it; right-aligned when there is room, else left.
  static CRect PlaceAgainst(const CRect& anchor, CSize size);
  BOOL OnInitDialog() override;
  int GetHelpID() override { return int(kHelpId); }

private:
  CRect m_anchor;
  std::array<CBitmap, kPictures> m_pictures;
};

class CSearchFrameWnd : public CFrameWnd, public CZTPalette {
public:
  static constexpr unsigned kPaletteId = 108;
  static constexpr UINT IDS_CAPTION = 12391, kMinEditorWidth = 300;
  static constexpr UINT IDR_TOOLBAR = 13024, IDB_TOOLBAR = 13027, IDW_TOOLBAR = 0xE800;
  static constexpr UINT ID_APP_HELP = 33095, kHelpTopic = 275;

  explicit CSearchFrameWnd(IPaletteManager* manager);
  ~CSearchFrameWnd() override;
  bool createSearch(XChartApp* app, CWnd* parent);
  CSearchPanel* panel() const { return m_panel; }
  CZTToolBarBase* toolBar() const;
  void disabledCommands(bool& print, bool& excel) const {
    print = m_noPrint;
    excel = m_noExcel;
  }
  // The editor's rectangle in the top band for a frame client of that width.
  static CRect EditorRect(const CRect& placeholder, int clientWidth);
  void layout();
  void modeLayout();
  void doVirtualShift();
  bool IsCommandEnabled(UINT id) const;
  static CString ToolTipText(UINT command);
  // Tab and Shift+Tab between the Search button, the scope box and the active editor; false when
  // the focus is elsewhere and the key is left to the windows.
  bool tabAcross(bool back);
  BOOL PreTranslateMessage(MSG* message) override;

  unsigned GetID() override { return kPaletteId; }
  HICON GetIcon() override { return nullptr; }
  CString GetCaption() override;
  CWnd* GetPaletteWnd() override { return this; }
  bool IsAutoDeleted() override { return true; }
  CSize GetMinFloatingSize() override { return CSize(375, 400); }
  void DisableSendToExcel() override;
  void DisablePrint() override;
  // The links take the system's button face again.
  void OnSysColorChange();

protected:
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  void OnCommandRange(UINT id);
  void OnUpdateCommand(CCmdUI* ui);
  void OnHelp();
  // A toolbar button's tip: its own string's text after the last line break, at most 80 characters.
  void OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
  LRESULT OnSysColorChangeMessage(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  XChartApp* m_app = nullptr;
  bool m_noPrint = false, m_noExcel = false;
  CSearchPanel* m_panel = nullptr;
  void hideButton(UINT id);
  std::unique_ptr<CWnd> m_toolbarPlace;
  std::unique_ptr<CZTStaticToolBar> m_toolbar;
  int m_bottomBand = 0;
};
