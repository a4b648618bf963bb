#pragma once
// One markup read: the document, the readers of every record kind by id, and the project with
// the scenario and sub-chart the document is built into.
#include <atomic>
#include <string>

#include "document/CNodeReader.h"
#include "document/CRecordCache.h"
#include "sections/ReaderRecords.h"
#include "vlx/XPtr.h"

class XProject;
class XChScenario;
class XChSubChart;
class XChPosition;
class XChFieldDef;
class XProperty;

namespace ZT4 {

class CReadContext : public CNodeReader {
public:
  CReadContext(xml::CXmlDocument& document, const std::atomic<bool>& cancel, XProject* project);
  ~CReadContext();

  // Reads every section into the project, in the order in which they refer to each other.
  void Build();

  XProject* Project() const { return m_project; }
  XChScenario* Scenario() const { return m_scenario.get(); }
  XChSubChart* SubChart() const { return m_subChart.get(); }
  // The box the chart's boxes are built under; no reference added.
  XChPosition* Top() const { return m_top; }
  XChFieldDef* FirstNameField() const { return m_firstName; }
  void SetFirstNameField(XChFieldDef* fieldDef) { m_firstName = fieldDef; }
  LONG InitialMode() const { return m_mode; }
  LONG DocumentCharset() const { return m_charset; }
  // Relative local paths in the document name files in this folder; empty when it is not known.
  void SetDocumentFolder(std::u16string folder) { m_documentFolder = std::move(folder); }
  // The location as the project is to find it: a relative local path joined to the document's folder.
  CString ResolvedLocation(const CString& location) const;
  // The chart record of the sub-chart read into.
  CSub* RootChart() const { return m_rootChart.get(); }

  // Sets the property's fields on the target, as one project command.
  void Apply(XProperty* property, vlx::XObj* target);
  // Assigns a text to the target.
  void Assign(const WCHAR* text, vlx::XObj* target);
  void AssignObject(vlx::XObj* value, vlx::XObj* target);

  // The record an attribute names, the cache's default when it names none and that is asked for.
  template <class Reader>
  Reader* Ref(const CRecordCache<Reader>& cache, xmlNodePtr node, const char* path, bool useDefault) {
    std::string id;
    ReadKeyword(node, path, id);
    return cache.Get(id, useDefault);
  }
  // The section's elements by id, its default record, then every other record in id order.
  template <class Reader>
  void ReadSection(CRecordCache<Reader>& cache, const char* records, const char* defaultRef);

  CRecordCache<CShd> shadows;
  CRecordCache<CFnt> fonts;
  CRecordCache<CTxt> texts;
  CRecordCache<CBck> backgrounds;
  CRecordCache<CArw> arrows;
  CRecordCache<CLin> lines;
  CRecordCache<CBox> boxes;
  CRecordCache<CUrl> files;
  CRecordCache<CPht> photos;
  CRecordCache<CAmt> amounts;
  CRecordCache<CBrn> branches;
  CRecordCache<CSpc> spaces;
  CRecordCache<CSub> charts;
  CRecordCache<CFld> fieldDefs;
  CRecordCache<CLbl> layouts;
  CRecordCache<CPrs> people;
  CRecordCache<CPos> positions;

private:
  void prepareTarget();
  void noteCharset();
  void readCharts();

  XProject* m_project;
  XPtr<XChScenario> m_scenario;
  XPtr<XChSubChart> m_subChart;
  XChPosition* m_top = nullptr;
  XChFieldDef* m_firstName = nullptr;
  LONG m_mode = 0;
  LONG m_charset = 0;
  std::u16string m_documentFolder;
  XPtr<CSub> m_rootChart;
};

template <class Reader>
void CReadContext::ReadSection(CRecordCache<Reader>& cache, const char* records, const char* defaultRef) {
  for (xmlNodePtr node : Select(nullptr, records)) {
    CString id;
    ReadChildText(node, "@id", id);
    XPtr<Reader> reader(new Reader(node));
    cache.Register(ToUtf8(id.str()), reader.get());
  }
  cache.SetDefault(nullptr);
  if (defaultRef) {
    XPtr<Reader> fallback(Ref(cache, nullptr, defaultRef, false));
    if (!fallback) fallback = new Reader(nullptr);
    fallback->Read(*this);
    cache.SetDefault(fallback.get());
  }
  for (const auto& [id, reader] : cache.Readers())
    if (reader.get() != cache.Default()) reader->Read(*this);
}

}  // namespace ZT4
