#pragma once
// What one kind of publisher asks of the data interface beyond the common operations. The data
// interface makes the one its job's target needs and deletes it; consumers never delete them.
#include <set>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"

class CDC;
class CTextStyle;
class XProject;
class XChSubChart;

// Target 7: web pages.
class IHtmlPublishInterface {
public:
  virtual XProject* GetProject() = 0;  // no reference added
  virtual bool FindSubchart(LONGLONG id, XChSubChart** subChart) = 0;
  virtual bool GetCountFont(CTextStyle& style) = 0;
  virtual int GetEncoding() = 0;
  virtual bool IsContextMenuDisabled() = 0;
  virtual bool GetAutoActivation() = 0;

protected:
  ~IHtmlPublishInterface() = default;
};

// Target 8: a PDF document.
class IPdfPublishInterface {
public:
  virtual bool GetImageCompression() = 0;
  virtual bool GetGrayScale() = 0;
  virtual bool GetAscii() = 0;
  virtual bool GetFontsEmbedding() = 0;
  virtual bool GetIncludeDrillButtons() = 0;
  virtual int GetSubchartLevel(const LONGLONG& id) = 0;  // -1 when not in the contents
  // Page type 0 cover, 1 index, 2 contents, 3 sub-charts (one, or all without an id).
  virtual bool GetMetafilePaths(int pageType, std::vector<CString>& paths, const LONGLONG* subChart) = 0;

protected:
  ~IPdfPublishInterface() = default;
};

// Target 3: a word-processor document.
class IWordPublishInterface {
public:
  // How many characters of the text fit the width, breaking at spaces.
  virtual int GetCountString(CDC* dc, const WCHAR* text, int width) = 0;
  // Each of the three becomes the largest of its value and the heights recorded so far; the first
  // starts from the caller's value, the other two from 0.
  virtual void GetMaxHeightInfo(const void* record, double& first, double& second, double& third) = 0;

protected:
  ~IWordPublishInterface() = default;
};

// Target 5: the viewer file. It prepares the project itself for export and saves it.
class IGvPublishInterface {
public:
  virtual bool SaveProject(int format, const WCHAR* path) = 0;
  virtual void ApplyProjectToSubchart(LONGLONG id) = 0;
  virtual void PrepareExportCommands() = 0;
  virtual void RemoveUnusedFieldDefs() = 0;
  virtual void GetHtmlDimensions(int (&size)[2]) = 0;
  virtual bool BuildLink(CString& link) = 0;  // false when the stored text has fewer than four lines
  virtual bool GetHtmlParamPlugin(CString& value) = 0;
  virtual void RemoveUnpublishedSubcharts(const std::set<LONGLONG>& keep) = 0;
  virtual void RemoveExcludedObjects() = 0;
  virtual bool IsHtmlContainers() = 0;
  virtual bool IsAutoUpdateEnabled() = 0;
  virtual bool IsAutoActivation() = 0;

protected:
  ~IGvPublishInterface() = default;
};
