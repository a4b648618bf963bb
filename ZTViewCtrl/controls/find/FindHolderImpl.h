#pragma once
// The find of one application: it makes the find window over a view's data, passes it other
// views' data and the project's changes, and forwards Find Next and Find Previous.
#include "ZTViewCtrl/FindHolder.h"

class CAdvancedFindDlg;
class CFndReplace;
class CFindPropSheet;
class CReplaceActionDlg;

// The flags of ShowRplcAction.
constexpr UINT kSwpShowWindow = 0x40, kSwpHideWindow = 0x80;

class CFindHolderImpl : public CFindHolder {
public:
  static CFindHolder* Make();

  CFindHolderImpl() = default;
  ~CFindHolderImpl() override;

  void CreateFnd(XProject* project, CXPositionArray* positions, CXFieldArray* fields, XChSubChart* subChart,
                 CWnd* parent, bool replaceExists, bool visible) override;
  void ChangeDataFnd(XProject* project, CXPositionArray* positions, XChSubChart* subChart, CWnd* parent,
                     bool keep) override;
  void ChangeDataFndRplc(XProject* project, CXFieldArray* fields, XChSubChart* subChart, CWnd* parent,
                         bool keep) override;
  bool IsCreatedFnd() const override { return m_find != nullptr; }
  bool IsCreatedFndRplc() const override { return m_replace != nullptr; }
  void ShowFindDlg() override;
  void ShowFindRplcDlg() override;
  // The replace action dialog over the field results, made once; the flags show or hide it.
  void ShowRplcAction(CXFieldArray* fields, IXFindData* findData, CWnd* parent, UINT swpFlags);
  void doInitializeComboFind(IComboFindClient* client) override;
  void FindNext() override;
  void FindPrev() override;
  bool isEnableNext() override;
  bool isEnablePrev() override;
  void DestroyFind() override;
  CPropertySheet* GetFindPropSheet() const override;
  void ClearParent() { DestroyFind(); }
  void ClearPointer();

  bool IsReplaceExist() const { return m_replaceExists; }
  IComboFindClient* getCmbClient() const { return m_client; }
  CFndReplace* getFndRplc() const { return m_replace; }
  CAdvancedFindDlg* getFnd() const { return m_find; }
  CReplaceActionDlg* GetRplcActionDlg() const { return m_action; }
  bool isNeedFillAgainFind() const { return m_searchAgainFind; }
  bool isNeedFillAgainReplace() const { return m_searchAgainReplace; }
  void setNoNeedFillAgainFind() { m_searchAgainFind = false; }
  void setNoNeedFillAgainReplace() { m_searchAgainReplace = false; }
  void setNeedFillAgainReplace() { m_searchAgainReplace = true; }
  // The viewer's find window has the Find page alone.
  bool isGlimmetFind() const;
  XProject* GetProject() const { return m_project; }
  XChSubChart* GetSubChart() const { return m_subChart; }

  void OnItemsChanged(XUpdator* updator) override;
  void OnSelectionChanged(ISelectionChange* change, CZTView* view) override;
  void OnDocumentOpened(XProject*) override {}
  void OnDocumentClosed(XProject* project) override;

private:
  friend class CFindPropSheet;
  // The window went: the pages and the sheet are gone or going.
  void OnSheetDestroyed();
  CWnd* ActiveViewOr(CWnd* parent);

  CAdvancedFindDlg* m_find = nullptr;
  CFndReplace* m_replace = nullptr;
  CReplaceActionDlg* m_action = nullptr;
  XProject* m_project = nullptr;
  XChSubChart* m_subChart = nullptr;
  CXPositionArray* m_positions = nullptr;
  CXFieldArray* m_fields = nullptr;
  CWnd* m_parent = nullptr;
  CFindPropSheet* m_sheet = nullptr;
  bool m_replaceExists = false;
  IComboFindClient* m_client = nullptr;
  bool m_searchAgainFind = false;
  bool m_searchAgainReplace = false;
};
