#pragma once
// The Find by Photo palette: one 72 x 72 picture per person of the chart (the first usable photo
// of the person's first box found), labelled with the person's name; a click on a picture selects
// and shows that box in the chart view. It follows the hub's notices, and refills only while it
// is shown (a change while hidden waits until it shows again).
//
// The chart view that selects is held by its window: once that window is gone the palette no
// longer calls it.
#include <QPointer>
#include <vector>

#include "ZTChart/view/ISelectAction.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "ZTViewCtrl/PaletteManager.h"
#include "ZTViewCtrl/XChartApp.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListCtrl.h"
#include "vlx/XPtr.h"

class QWidget;
class XChPerson;
class XChPosition;
class XChSubChart;
struct NMHDR;
namespace vlxpu {
class IPUPicture;
}

// The photo list: the photo cursor over a picture, the arrow elsewhere.
class CMyListCtrl : public CListCtrl {
public:
  static constexpr UINT IDC_PHOTO_CURSOR = 13017;

  CMyListCtrl();
  ~CMyListCtrl() override;
  // Takes over the dialog's list.
  BOOL SubclassDlgItem(int id, CWnd* dialog);
  // The cursor shown at a point of the list's client area.
  HCURSOR CursorAt(CPoint point) const;

protected:
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

private:
  void DestroyPhotoCursor();
  HCURSOR m_hCursor = nullptr;
  HCURSOR m_hArrow = nullptr;
};

class CXFindByPhoto : public CHelpDlg, public INotifyElement, public CZTPalette {
public:
  static constexpr UINT IDD = 12897;
  static constexpr unsigned kPaletteId = 106;
  static constexpr UINT IDI_PALETTE = 13018;
  static constexpr int kHelpId = 76;
  static constexpr int kPhotoSize = 72;
  enum : int {
    IDC_SELECTION = 12902,
    IDC_SCOPE_GROUP = 12903,
    IDC_ENTIRE_CHART = 12904,
    IDC_ACTIVE_SUBCHART = 12905,
    IDC_NAVIGATE = 12906,
    IDC_FIND_IN_LABEL = 12907,
    IDC_FIND_IN = 12908,
    IDC_PROMPT = 12909,
    IDC_PHOTOS = 12910,
    IDC_FIND = 12911,
  };
  // What is listed: the active sub-chart, the entire chart, or the selected boxes of it.
  enum : int { kActiveSubChart = 0, kEntireChart = 2, kSelection = -1 };

  explicit CXFindByPhoto(IPaletteManager* manager);
  ~CXFindByPhoto() override;

  bool doCreate(XChartApp* app, CWnd* parent);
  // Shows the palette (through its manager).
  virtual void ShowFindDlg();
  void HideFind();
  // Forgets the chart, the view and every photo, and disables the controls.
  void ClearFind();
  void ChangeData(XProject* project, XChSubChart* subChart, CZTView* view);
  // The chart view that selects the boxes clicked; null for none.
  virtual void SetSelector(ISelectAction* selector);
  void SetEnableState(bool enable);
  // Whether any photo is listed.
  bool IsPhotoExist() const { return !m_found.empty(); }
  bool HasPhotoFieldDef();
  bool HasSelectedBoxes();
  bool IsThisPersonAlreadyAdded(XChPerson* person) const;
  CImageList* GetImgeList() { return &m_images; }
  CRect GetPreferRect() const { return m_windowRect; }
  void FillPhoto();
  // One photo per person of the sub-chart's chart who has one (the first usable picture among
  // the person's values), labelled with the name; no box stands behind these items. The palette
  // itself fills by boxes (FillPhoto).
  struct TStruct {
    XPtr<vlxpu::IPUPicture> picture;
    CString name;
  };
  void FillPersonPhoto();
  const std::vector<TStruct>& GetPersonPhotos() const { return m_personPhotos; }

  int GetScope() const { return m_scope; }
  bool IsShown() const { return m_bShown; }
  bool IsRefreshPending() const { return m_bRefreshPending; }
  // The boxes listed, in list order.
  const std::vector<XPtr<XChPosition>>& GetFoundBoxes() const { return m_found; }
  CMyListCtrl& GetPhotoList() { return m_list; }

  // INotifyElement
  void OnItemsChanged(XUpdator* updator) override;
  void OnSelectionChanged(ISelectionChange* change, CZTView* view) override;
  void OnDocumentOpened(XProject* project) override;
  void OnDocumentClosed(XProject* project) override;

  // CZTPalette
  unsigned GetID() override { return kPaletteId; }
  HICON GetIcon() override;
  CString GetCaption() override { return u"Find by Photo"; }
  CWnd* GetPaletteWnd() override { return this; }
  bool IsAutoDeleted() override { return true; }
  CSize GetPreferFloatingSize() override;
  CSize GetMinFloatingSize() override;
  void OnAfterHideShow(bool shown) override;

  int GetHelpID() override { return kHelpId; }

protected:
  BOOL OnInitDialog() override;
  // Enter acts as the hidden Find button; Escape and Close hide the palette.
  void OnOK() override;
  void OnCancel() override;
  void OnClickList(NMHDR* header, LRESULT* result);
  void OnDblClickList(NMHDR* header, LRESULT* result);
  void OnItemChangedList(NMHDR* header, LRESULT* result);
  void OnEntireChart();
  void OnActiveSubChart();
  void OnSelection();
  void OnFind();
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()

private:
  static void CheckBox(XChPosition* box, void* palette);
  void AddBox(XChPosition* box);
  CString LabelOf(XChPosition* box);
  void Navigate(int item);
  ISelectAction* Selector() const;
  bool IsChecked(int id) const;
  void SetChecked(int id, bool checked);
  void EnableItem(int id, bool enable);
  CRect ItemRect(int id) const;

  CMyListCtrl m_list;
  XProject* m_pProject = nullptr;
  XPtr<XChSubChart> m_subChart;
  std::vector<XPtr<XChPosition>> m_found;
  std::vector<XPtr<XChPerson>> m_persons;
  std::vector<TStruct> m_personPhotos;
  LONG m_lastClicked = -1;
  ISelectAction* m_selector = nullptr;
  QPointer<QWidget> m_selectorWindow;
  XChartApp* m_pApp = nullptr;
  bool m_bDblClick = false, m_bClick = false, m_bSuppressKeyboard = true, m_bShown = false, m_bRefreshPending = false;
  CImageList m_images;
  int m_scope = kActiveSubChart;
  CRect m_windowRect, m_listRect, m_groupRect, m_closeRect, m_scopeRects[3];
  QObject* m_sizeWatch = nullptr;
};
