#pragma once
// The description of one publish job: its pages and their order, titles, fonts, options, the
// project elements left out and the sub-charts' custom names. Nearly every setting lives in the
// job's parameter store at once; only the exclusions and the custom names are held in memory
// between Load and Save.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "PubKit/PubKitApi.h"
#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/ChartGeometry.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class CBackground;
class IPidMgr;
class CZTPrintInfo;
class XProperty;
class XChSubChart;
struct CZTChartAttr;

// The published items, also the kinds of produced page files.
enum EItemType : int32_t { kItemCover = 0, kItemIndex = 1, kItemContents = 2, kItemCharts = 3 };
using EPageType = EItemType;

// Publish targets, as the publish manager stores them.
enum EIPTarget : int32_t {
  kTargetPrint = 2,
  kTargetWord = 3,
  kTargetPowerPoint = 4,
  kTargetViewer = 5,
  kTargetHtml = 7,
  kTargetPdf = 8,
};

class PUBKIT_API CPubDocStructure {
public:
  struct SlideInfo {
    bool excluded = false;
  };

  explicit CPubDocStructure(XProject* project);

  void SetPidManager(IPidMgr* store) { m_store = store; }
  IPidMgr* GetPidManager() const { return m_store; }
  XProject* GetProject() const { return m_project.get(); }
  // False only without a store. A damaged record gives the defaults.
  bool Load();
  bool Save();

  // order[position] = item.
  void GetPageOrder(EItemType order[4]) const;
  void SetPageOrder(const EItemType order[4]);
  bool IsItemExcluded(EItemType item) const;
  void ExcludeItem(EItemType item, bool exclude);
  bool IsWallPublishMode() const;
  bool GetPageTitle(EItemType item, CString& title) const;
  void SetPageTitle(EItemType item, const WCHAR* title);
  bool GetCoverPageTitleRTF(CString& title) const;
  void SetCoverPageTitleRTF(const CString& title);
  bool GetLinkToIndex() const;
  void SetLinkToIndex(bool link);
  bool GetLinkToContents() const;
  void SetLinkToContent(bool link);
  void SetOrderDownOver(bool downOver);
  bool GetCountField(LONG& field) const;
  void SetCountField(LONG field);
  bool GetContentField(LONG& field) const;
  void SetContentField(LONG field);
  bool GetIndexColumnsCount(LONG& count) const;
  void SetIndexColumnsCount(LONG count);

  bool IsLandscape() const;
  void SetLandscape(bool landscape);
  bool IsActualSize() const;
  void SetActualSize(bool actual);
  bool GetUseSameBackground() const;
  void SetUseSameBackground(bool same);
  bool GetUseSameHFForAll() const;
  void SetUseSameHFForAll(bool same);
  bool GetPDFPaperSize(CDSize& size) const;
  void SetPDFPaperSize(const CDSize& size);
  // The whole 144-byte record; false, with the record unchanged, unless it was read whole.
  bool LoadPrintInfo(CZTPrintInfo& info) const;
  void SavePrintInfo(const CZTPrintInfo& info);
  // The font record of a text-style property; loading fills the property the pointer holds.
  void SaveFont(LONG id, const XProperty* textStyle);
  bool LoadFont(LONG id, const XPtr<XProperty>& textStyle) const;
  // A picture of the background is kept in the record when small, else by its file's path.
  void SaveBackground(LONG id, const CBackground& background);
  // False at the first field that cannot be read; a picture that cannot be had leaves the
  // background without one.
  bool LoadBackground(LONG id, CBackground& background) const;
  bool GetPptTemplatePath(CString& path) const;
  void SetPptTemplatePath(const CString& path);
  LONG GetPublishTargetType() const;
  bool GetChartAttr(CZTChartAttr* attributes) const;

  bool GetTemplateSubchartId(LONGLONG& id);
  void SetTemplateSubchartId(const LONGLONG& id);
  bool IsElemExcluded(LONGLONG id);
  void ExcludeProjElem(LONGLONG id, bool exclude);
  static LONG GetPrimaryFieldID(XProject* project);
  XChSubChart* GetFirstSubchart();
  // Owned by the job; null for a name stored as none.
  const WCHAR* GetSubchartName(LONGLONG id);
  void SetSubchartName(LONGLONG id, const WCHAR* name);
  void ResetCustomSubchartNames() { m_names.clear(); }

  // Type 0 needs at least one path: false when there is none.
  bool SaveMetafilePath(EPageType type, const std::vector<CString>& paths, const LONGLONG* ids);
  bool GetMetafilePath(EPageType type, std::vector<CString>& paths, std::vector<LONGLONG>* ids) const;

private:
  bool ReadNamesAndExclusions();
  void ExcludeByDefault();
  bool ParamIsOne(int pid) const;
  CString ComputeSubchartName(LONGLONG id);

  std::map<LONGLONG, SlideInfo> m_slides;
  std::map<LONGLONG, std::optional<std::u16string>> m_names;
  int32_t m_positions[4] = {0, 3, 1, 2};  // by item
  IPidMgr* m_store = nullptr;
  XPtr<XProject> m_project;
};
