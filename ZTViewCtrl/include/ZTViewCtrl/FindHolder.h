#pragma once
// The find service of an application as the chart views reach it: the holder of the find window
// (its Find and Replace pages), registered with the hub as a notification element, and the
// request a page hands to a view with the messages of the find protocol. The find window's
// library implements both; a view makes a holder through the maker that library sets.
#include <string_view>

#include "ZTViewCtrl/XChartApp.h"

class CPropertySheet;
class CWnd;
class CXFieldArray;
class CXPositionArray;
class IComboFindClient;
class XChField;
class XChSubChart;
class XIFHolder;
class XProject;

// The find protocol: messages of the find window to the chart view, and the view's own.
constexpr UINT UM_FIND_FINISH = 0x93C, UM_REPLACE_FIELD = 0x93D, UM_SELECT_FIELD = 0x93E, UM_REFRESH_STATE = 0x93F;

// The field's text as a find reads it and the view marks it: numbers in their edit format,
// dates in the locale's. Offsets of found text are offsets into this text.
CString FindFieldText(XChField* field, XIFHolder* host);
// The delimiters a whole word stands between.
constexpr const WCHAR* kFindLeftDelimiters = u":;,.!? \t\r\n\"'\\=([<{";
constexpr const WCHAR* kFindRightDelimiters = u":;,.!? \t\r\n\"'\\=)]>}";
// Whether the occurrence at `at` of `length` units stands as a word of its own.
bool IsWholeWordAt(std::u16string_view text, size_t at, size_t length);

// A date of a find or replace request: an OLE date and its validity word (0: valid).
struct CFindDate {
  double value = 0;
  DWORD status = 1;
  bool IsValid() const { return status == 0; }
};

// A find or replace request as the view and the box matcher read it.
class IXFindData {
public:
  enum EFindCriteria : int { efcFirst = 0, efcSecond = 1, efcThird = 2, efcFourth = 3 };

  virtual BOOL getFindCase() = 0;
  virtual BOOL getFindWholeWord() = 0;
  // Select every box found rather than the one of the result index.
  virtual bool getFindAllMatchingBoxes() { return true; }
  virtual bool getSearchDown() { return true; }
  virtual bool wasChanged() { return true; }
  // The link after the criteria row: -1 none (the row is the last), 0 "and", 1 "or".
  virtual int isAnotherCriteria(EFindCriteria) { return -1; }
  // The field id of the criteria row (-1 any field), with its field name, comparison and contents.
  virtual int getCriteriaInfo(EFindCriteria row, CString& fieldName, int& comparison, CString& contents) = 0;
  // The replacement; false for a request that replaces nothing.
  virtual bool replaceWith(CString&) { return false; }
  virtual CFindDate* getReplaceDate() { return nullptr; }
  virtual CFindDate* getFindDate() { return nullptr; }
  // The date format the request's dates were read with.
  virtual CString getFormat() { return CString(); }
  // The fields found; none: the view's own field array holds them.
  virtual CXFieldArray* getFieldArray() { return nullptr; }
  // The character offset of the text found in that result, -1 when there is none.
  virtual int getFirstSearchIndex(int) { return -1; }
  virtual void setFirstSearchIndex(int, int) {}
  virtual bool isNeedSelectInEditMode() { return false; }
  // A replace request (the find window's second page).
  virtual bool isFindReplace() = 0;

protected:
  ~IXFindData() = default;
};

class CFindHolder : public INotifyElement {
public:
  using Maker = CFindHolder* (*)();
  // The find window's library makes the holders; without it a view has no find.
  static void SetMaker(Maker maker);
  static CFindHolder* Make();

  void SetApp(XChartApp* app) { m_pApp = app; }
  XChartApp* GetApp() const { return m_pApp; }

  // Makes the find window over the view's data: its Find page, and its Replace page when asked.
  virtual void CreateFnd(XProject* project, CXPositionArray* positions, CXFieldArray* fields, XChSubChart* subChart,
                         CWnd* parent, bool replaceExists, bool visible) = 0;
  // Hands the find window another view's data.
  virtual void ChangeDataFnd(XProject* project, CXPositionArray* positions, XChSubChart* subChart, CWnd* parent,
                             bool keep) = 0;
  virtual void ChangeDataFndRplc(XProject* project, CXFieldArray* fields, XChSubChart* subChart, CWnd* parent,
                                 bool keep) = 0;
  // Whether the Find page and the Replace page exist.
  virtual bool IsCreatedFnd() const = 0;
  virtual bool IsCreatedFndRplc() const = 0;
  // Shows the find window on its first or its second page.
  virtual void ShowFindDlg() = 0;
  virtual void ShowFindRplcDlg() = 0;
  virtual void doInitializeComboFind(IComboFindClient* client) = 0;
  virtual void FindNext() = 0;
  virtual void FindPrev() = 0;
  virtual bool isEnableNext() = 0;
  virtual bool isEnablePrev() = 0;
  // Ends the find run: the find window closes and the holder goes with it.
  virtual void DestroyFind() = 0;
  // The find window; null before the find run.
  virtual CPropertySheet* GetFindPropSheet() const = 0;

  // A find step runs; the view clears it when the step's message arrives.
  bool IsBusy() const { return m_bBusy; }
  void SetBusy(bool busy) { m_bBusy = busy; }
  bool IsNeedSelectionChange() const { return m_bNeedSelectionChange; }
  void SetNeedSelectionChange(bool need) { m_bNeedSelectionChange = need; }

private:
  XChartApp* m_pApp = nullptr;
  bool m_bBusy = false;
  bool m_bNeedSelectionChange = true;
};
