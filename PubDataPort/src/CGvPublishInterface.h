#pragma once
// The viewer-file target: it shows every chart through the project's reference group while the
// job runs, strips what the job leaves out, and saves the project in the viewer's format.
#include <utility>
#include <vector>

#include "vlx/IPublishTargetInterfaces.h"
#include "vlx/XPtr.h"

class CDataInterface;
class XChart;
class XChExpGroup;
class XIterator;

class CGvPublishInterface final : public IGvPublishInterface {
public:
  explicit CGvPublishInterface(CDataInterface& owner);
  bool SaveProject(int format, const WCHAR* path) override;
  void ApplyProjectToSubchart(LONGLONG id) override;
  void PrepareExportCommands() override;
  void RemoveUnusedFieldDefs() override;
  void GetHtmlDimensions(int (&size)[2]) override;
  bool BuildLink(CString& link) override;
  bool GetHtmlParamPlugin(CString& value) override;
  void RemoveUnpublishedSubcharts(const std::set<LONGLONG>& keep) override;
  void RemoveExcludedObjects() override;
  bool IsHtmlContainers() override;
  bool IsAutoUpdateEnabled() override;
  bool IsAutoActivation() override;

private:
  void ShowProgress(UINT text);
  void Delete(XIterator* objects);
  bool ProjectLongIsOne(int pid);
  // The relative address of the output file with the query.
  CString RelativeLink(const CString& query);

  CDataInterface& m_owner;
  // Each chart's group that the job replaced, restored before the save.
  std::vector<std::pair<XPtr<XChart>, XPtr<XChExpGroup>>> m_replaced;
};
