#pragma once
// What every reader of a markup read needs: the document and the project with the scenario and
// sub-chart the document is built into. The readers of the record kinds by id are kept by the
// contexts of the folders above, one layer per folder.
#include <atomic>
#include <string>

#include "document/CNodeReader.h"
#include "document/CRecordCache.h"
#include "vlx/XPtr.h"

class XProject;
class XChScenario;
class XChSubChart;
class XChPosition;
class XChFieldDef;
class XProperty;

namespace ZT4 {

class CDocumentReadContext : public CNodeReader {
public:
  CDocumentReadContext(xml::CXmlDocument& document, const std::atomic<bool>& cancel, XProject* project);
  ~CDocumentReadContext();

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

protected:
  // The scenario, the sub-chart and its top box the document is built into.
  void PrepareTarget();
  void SetDocumentCharset(LONG charset) { m_charset = charset; }

private:
  XProject* m_project;
  XPtr<XChScenario> m_scenario;
  XPtr<XChSubChart> m_subChart;
  XChPosition* m_top = nullptr;
  XChFieldDef* m_firstName = nullptr;
  LONG m_mode = 0;
  LONG m_charset = 0;
  std::u16string m_documentFolder;
};

// The section's elements by id, its default record, then every other record in id order; each
// reader reads with the context of its own folder.
template <class Context, class Reader>
void ReadSection(Context& context, CRecordCache<Reader>& cache, const char* records, const char* defaultRef) {
  for (xmlNodePtr node : context.Select(nullptr, records)) {
    CString id;
    context.ReadChildText(node, "@id", id);
    XPtr<Reader> reader(new Reader(node));
    cache.Register(ToUtf8(id.str()), reader.get());
  }
  cache.SetDefault(nullptr);
  if (defaultRef) {
    XPtr<Reader> fallback(context.Ref(cache, nullptr, defaultRef, false));
    if (!fallback) fallback = new Reader(nullptr);
    fallback->Read(context);
    cache.SetDefault(fallback.get());
  }
  for (const auto& [id, reader] : cache.Readers())
    if (reader.get() != cache.Default()) reader->Read(context);
}

}  // namespace ZT4
