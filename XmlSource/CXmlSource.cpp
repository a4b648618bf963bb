#include "XmlSource/CXmlSource.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "VLZtxx/XChartTree.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "XmlStrings.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZT5Wizard/CProjectUpdateGuard.h"
#include "ZT5Wizard/CRPSingleton.h"
#include "ZT5Wizard/RefreshRun.h"
#include "platform/ModuleLibrary.h"
#include "platform/ui/WinApp.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"
#include "vlx/XPtr.h"

namespace {

constexpr char kNamespace[] = "x-schema:ZtLiteML.xdr";
constexpr char kSchemaName[] = "ZtLiteML.xsd";
// Files are read whole into memory; beyond this the parser's counts would overflow.
constexpr std::uintmax_t kLargestFile = std::uintmax_t(1) << 31;

constexpr LONG kNameField = 1, kTitleField = 2, kIdField = 3, kPhoneField = 4, kEmailField = 5;
struct FieldSpec {
  UINT name;
  EFieldSchema schema;
};
constexpr FieldSpec kFields[] = {
    {IDS_XML_NAME, efsName}, {IDS_XML_TITLE, efsTitle}, {IDS_XML_ID, efsNumber},
    {IDS_XML_PHONE, efsPhone}, {IDS_XML_EMAIL, efsEMail},
};

// A failed query, with the text the user sees.
struct CXException {
  CString text;
};
struct CLimitExceeded {};
struct CInterrupted {};

// The progress window is asked every this many persons.
constexpr int kProgressPersons = 5;

CString Text(const std::string& utf8) { return FromUtf8(utf8); }
CString Quoted(const CString& text) { return u"\"" + text + u"\""; }

std::string ReadFile(const std::string& path, std::string& reason) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    reason = error ? error.message() : "not a regular file";
    return {};
  }
  if (std::filesystem::file_size(path, error) >= kLargestFile) {
    reason = "the file is too large";
    return {};
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    reason = std::strerror(errno);
    return {};
  }
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

}  // namespace

CXmlSource::CXmlSource(CImportManager* manager) : m_manager(manager) {
  m_manager->PutParamLong(1013, 1, -1);
  m_manager->PutParamLong(1014, 0, -1);
  m_manager->PutParamLong(1162, 0, -1);
  const std::string schema = GetSchemaPath();
  if (!m_schema.Load(schema)) {
    Message(kMessageFatal, XmlString(IDS_XML_CANNOT_OPEN_SCHEMA) + u" " + Quoted(Text(schema)));
    return;
  }
  m_ready = m_document.RegisterNamespace("zlml", kNamespace);
  if (!m_ready) Message(kMessageFatal, XmlString(IDS_XML_NO_NAMESPACES));
}

std::string CXmlSource::GetSchemaPath() { return GetDataFolder() + "/" + kSchemaName; }

void CXmlSource::Message(int type, const CString& text) {
  m_manager->PutMessage(static_cast<EMessageType>(type), text, -1);
}

bool CXmlSource::OpenSourceFile(const CString& path) {
  m_loaded = false;
  if (!m_ready) return false;
  if (path.IsEmpty()) {
    Message(kMessageFatal, XmlString(IDS_XML_UNNAMED));
    return false;
  }
  Message(kMessageNotice, XmlString(IDS_XML_SOURCE_IS, {path}));
  const CString url = u"file:///" + path;
  std::string reason;
  const std::string bytes = ReadFile(ToUtf8(path.GetString()), reason);
  if (reason.empty() && m_document.Parse(bytes) && m_document.Validate(m_schema)) return m_loaded = true;
  if (reason.empty()) reason = m_document.LastError();
  const CString raised = XmlString(IDS_XML_CANNOT_LOAD);
  if (reason.empty())
    Message(kMessageFatal, XmlString(IDS_XML_UNKNOWN_LOAD, {raised, url}));
  else
    Message(kMessageFatal, XmlString(IDS_XML_LOAD_ERROR, {raised, url, Text(reason)}));
  return false;
}

// Empties the project and answers the top box of its fresh chart.
XChPosition* CXmlSource::ClearImport() {
  CXObjList doomed;
  std::vector<XPtr<vlx::XObj>> held;
  XPtr<XIterator> fieldDefs, scenarios;
  m_project->EnumFieldDefs(&fieldDefs);
  m_project->EnumScenarios(&scenarios);
  for (XIterator* items : {fieldDefs.get(), scenarios.get()})
    for (XPtr<vlx::XObj> item; items && items->GetNext(&item);) {
      held.push_back(item);
      doomed.AddTail(item.get());
    }
  if (doomed.GetCount() > 0) m_project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(&doomed)));
  XPtr<XChScenario> scenario;
  m_project->CreateNamedScenario(&scenario, u"", false);
  m_manager->PutParamBool(1167, true, -1);
  XPtr<XIterator> charts;
  XPtr<vlx::XObj> chart;
  if (scenario) scenario->EnumCharts(&charts);
  if (!charts || !charts->GetNext(&chart)) return nullptr;
  auto* tree = dynamic_cast<vlx::XChartTree*>(chart.get());
  return tree ? tree->GetRootPosition() : nullptr;
}

void CXmlSource::CreateFieldDefs() {
  for (LONG id = kNameField; id <= kEmailField; ++id) {
    XPtr<XChFieldDef> fieldDef;
    m_project->CreateFieldDef(&fieldDef, id);
    if (!fieldDef) continue;
    XPropAuto<CPropT<CFieldDefStyle, XP_FIELD_DEF>> style(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
    style.schema = kFields[id - 1].schema;
    style.owner = efoPerson;
    m_project->ExecuteCommand(XCommand(&style, static_cast<vlx::XObj*>(fieldDef.get())));
    if (id == kEmailField) {
      XPropAuto<CPropT<CFieldDefStyle, XP_FIELD_DEF>> mail(CFieldDefStyle::M_HYPERLINKED);
      mail.flags = CFieldDefStyle::F_HYPERLINKED;
      m_project->ExecuteCommand(XCommand(&mail, static_cast<vlx::XObj*>(fieldDef.get())));
    }
    m_project->ExecuteCommand(XCommand(XmlString(kFields[id - 1].name), static_cast<vlx::XObj*>(fieldDef.get())));
  }
}

bool CXmlSource::BuildRecords() {
  if (!m_ready || !m_loaded) return false;
  m_project = m_manager->GetXProject();
  if (!m_project) return false;
  m_maxDecimals = 0;
  m_manager->ResetHolder();
  XChPosition* top = ClearImport();
  if (!top) return false;
  CProjectUpdateGuard guard(m_project, true, 0);
  CreateFieldDefs();
  m_count = 0;
  bool read = true;
  try {
    xmlNodePtr root = m_document.Root();
    if (!root) throw CXException{XmlString(IDS_XML_NO_ROOT, {u"Company"})};
    if (m_manager->IsNeedProgress()) m_progress.reset(DoXImportProgress(AfxGetMainWnd(), true));
    if (m_progress) m_progress->Start(false, 0);
    if (IsRefreshProgress(*m_manager)) {
      TProgressTask task{true, -1, 0};
      CRPSingleton::instance().StartProgressTask(task);
    }
    for (xmlNodePtr person : m_document.Select(root, "zlml:Person")) ProcessPerson(top, person);
  } catch (const CLimitExceeded&) {
  } catch (const CRefreshAbortException&) {
    m_progress.reset();
    throw;
  } catch (const CInterrupted&) {
    m_manager->SetCanceled(true);
    read = false;
  } catch (const CXException& failure) {
    Message(kMessageFatal, XmlString(IDS_XML_NOT_ZTLITEML));
    Message(kMessageFatal, XmlString(IDS_XML_BUILD_FAILED, {failure.text}));
    read = false;
  }
  m_progress.reset();
  if (!read) return false;
  XPtr<XChFieldDef> id;
  if (m_project->GetFieldDef(kIdField, &id) && id) {
    XPropAuto<CPropT<CAmountStyle, XP_AMOUNT>> amount(CAmountStyle::M_NUM_DIGITS);
    amount.numDigits = static_cast<int16_t>(m_maxDecimals);
    m_project->ExecuteCommand(XCommand(&amount, static_cast<vlx::XObj*>(id.get())));
  }
  return true;
}

// The digits after the first "." or ",", without trailing zeros.
void CXmlSource::NoteDecimals(const CString& id) {
  const std::u16string& text = id.str();
  const size_t separator = text.find_first_of(u".,");
  if (separator == std::u16string::npos) return;
  const size_t last = text.find_last_not_of(u'0');
  const int places = last == std::u16string::npos || last <= separator ? 0 : static_cast<int>(last - separator);
  m_maxDecimals = std::max(m_maxDecimals, places);
}

void CXmlSource::ProcessPerson(XChPosition* parent, xmlNodePtr element) {
  XPtr<XChPosition> box;
  try {
    CString values[5];
    std::string attribute;
    if (xml::GetAttribute(element, "title", attribute)) values[kTitleField - 1] = Text(attribute);
    if (xml::GetAttribute(element, "id", attribute)) values[kIdField - 1] = Text(attribute);
    xmlNodePtr name = m_document.SelectFirst(element, "zlml:PersonName");
    if (!name) throw CXException{XmlString(IDS_XML_NO_SUB_NODE, {u"PersonName", u"Person"})};
    if (xmlNodePtr formatted = m_document.SelectFirst(name, "zlml:FormattedName"))
      values[kNameField - 1] = Text(xml::NodeText(formatted));
    xmlNodePtr contact = m_document.SelectFirst(element, "zlml:PersonContact");
    if (!contact) throw CXException{XmlString(IDS_XML_NO_SUB_NODE, {u"PersonContact", u"Person"})};
    if (xmlNodePtr phone = m_document.SelectFirst(contact, "zlml:Phone")) values[kPhoneField - 1] = Text(xml::NodeText(phone));
    if (xmlNodePtr mail = m_document.SelectFirst(contact, "zlml:ElectronicAddress"))
      values[kEmailField - 1] = Text(xml::NodeText(mail));
    ++m_count;
    const int limit = m_manager->GetImportLimit();
    if (limit != -1 && m_count > limit) throw CLimitExceeded{};
    if (m_progress && m_count % kProgressPersons == 0 && !m_progress->Step(m_count)) throw CInterrupted{};
    if (IsRefreshProgress(*m_manager)) {
      CRPSingleton::instance().CheckAbort();
      CRPSingleton::instance().StepIt(m_count);
    }
    if (!parent->InsertSubordinate(&box, -1, true) || !box) return;
    NoteDecimals(values[kIdField - 1]);
    WritePerson(box.get(), values);
  } catch (const CXException& failure) {
    Message(kMessageFatal, XmlString(IDS_XML_PERSON_FAILED, {failure.text}));
    return;
  }
  for (xmlNodePtr child : m_document.Select(element, "zlml:Person")) ProcessPerson(box.get(), child);
}

void CXmlSource::WritePerson(XChPosition* box, const CString (&values)[5]) {
  XPtr<XChOffice> office;
  if (!box->GetOffice(&office) || !office) return;
  XPtr<XChPerson> person;
  if (!office->GetPerson(&person) || !person) {
    XPtr<XChScenario> scenario;
    if (!box->GetScenario(&scenario) || !scenario) return;
    scenario->CreatePerson(&person);
    m_project->ExecuteCommand(XCommand(kAssignCode, person.get(), office.get()));
  }
  for (LONG id = kNameField; id <= kEmailField; ++id) {
    XPtr<XChFieldVal> value;
    if (!person || !person->GetFieldVal(id, &value) || !value) continue;
    if (id == kEmailField) {
      XPropAuto<CPropT<CFieldValStyle, XP_FIELD_VAL>> link(CFieldValStyle::M_VALUE);
      link.value.SetString(values[id - 1].GetString());
      m_project->ExecuteCommand(XCommand(&link, static_cast<vlx::XObj*>(value.get())));
    }
    m_project->ExecuteCommand(XCommand(values[id - 1], static_cast<vlx::XObj*>(value.get())));
  }
}
