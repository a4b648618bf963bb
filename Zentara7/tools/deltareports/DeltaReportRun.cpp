#include "tools/deltareports/DeltaReportRun.h"

#include <string>
#include <unordered_map>

#include "VLZtxx/ObjectValues.h"
#include "VLZtxx/PositionsList.h"
#include "platform/ResModule.h"
#include "ZTViewCtrl/StdioFileEx.h"
#include "ZtUpload/ProgressDlg.h"
#include "platform/ui/MessageBox.h"
#include "tools/deltareports/DRXml.h"
#include "tools/deltareports/Reporters.h"
#include "vlx/XChReports.h"
#include "vlx/XCommand.h"
#include "tools/deltareports/ReportTexts.h"
#include "vlx/XIFHolder.h"
#include "vlx/XIterator.h"
#include "vlx/XLocaleInfo.h"

namespace DeltaReports {

namespace {

constexpr DWORD kCloneFlag = 0x4;
constexpr LONG kCalculatedKind = 3;
constexpr UINT kMissingFieldString = 686;
constexpr UINT kUnexpectedString = 261, kCannotCreateString = 318, kEqualString = 321, kPreparingString = 576,
               kProgressCaptionString = 675, kWorkbookNameString = 27181, kLossyString = 27182;
constexpr LONG kGroupBoxKind = 1, kGroupMemberKind = 2;

CString Str(const std::u16string& text) { return CString(text.c_str(), int(text.size())); }

CString LoadText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

CString Formatted(UINT id, const CString& argument) {
  CString text = LoadText(id);
  text.Replace(u"%s", argument.GetString());
  return text;
}

// The file name without folder and extension.
CString FileTitle(const CString& path) {
  const std::u16string& text = path.str();
  const size_t slash = text.find_last_of(u"/\\");
  std::u16string name = slash == std::u16string::npos ? text : text.substr(slash + 1);
  const size_t dot = name.rfind(u'.');
  if (dot != std::u16string::npos && dot > 0) name.erase(dot);
  return name.c_str();
}

CString ProjectPath(XProject* project) {
  CString path;
  if (XVersion* version = project ? project->GetVersion() : nullptr) version->GetFilePath(path);
  return path;
}

// Empty for a chart without a name.
CString ChartName(XChart* chart) {
  CString name;
  if (!chart || !XObjectGetName(chart, name)) return CString();
  return name;
}

XLocaleInfo* LocaleOf(XProject* project) {
  XIFHolder* host = project ? project->GetIFHolder() : nullptr;
  return host ? host->getLocaleInfo() : nullptr;
}

bool IsClone(XChPosition* position) { return (position->GetFlags(0) & kCloneFlag) != 0; }

XPtr<XChart> FindChart(XProject* project, LONGLONG id) {
  if (!project) return {};
  return XPtr<XChart>(dynamic_cast<XChart*>(project->FindObject(static_cast<LONG>(id), static_cast<LONG>(id >> 32))));
}

EFieldType KeyType(XProject* project, LONG fieldId) {
  XPtr<XChFieldDef> definition;
  if (!project || !project->GetFieldDef(fieldId, &definition) || !definition) ThrowUnexpected();
  return definition->GetType();
}

// Name to definition over a project's definitions, in project order: of two with one name the
// later one stays.
std::unordered_map<std::u16string, XPtr<XChFieldDef>> NameTable(XProject* project) {
  std::unordered_map<std::u16string, XPtr<XChFieldDef>> table;
  XPtr<XIterator> definitions;
  project->EnumFieldDefs(&definitions);
  XPtr<vlx::XObj> item;
  while (definitions && definitions->GetNext(&item)) {
    XPtr<XChFieldDef> definition(dynamic_cast<XChFieldDef*>(item.get()));
    if (!definition) continue;
    CString name;
    XObjectGetName(definition.get(), name);
    table[name.str()] = definition;
  }
  return table;
}

CString NameOf(XChFieldDef* definition) {
  CString name;
  XObjectGetName(definition, name);
  return name;
}

template <class Visit>
void ForEachRealPosition(XChart* chart, Visit visit) {
  chart->ForEachBox(
      [](XChPosition* position, void* context) {
        if (!IsClone(position)) (*static_cast<Visit*>(context))(position);
      },
      &visit, 1, 1);
}

}  // namespace

void ThrowUnexpected() { throw 1; }

DProgress::IProgressDlg* g_pDeltaProgress = nullptr;

const CString& MissingFieldText() {
  static CString text;
  if (text.IsEmpty()) AfxLoadString(kMissingFieldString, text);
  return text;
}

CDeltaReportRun::CDeltaReportRun(const TDeltaReportSettings& settings) : m_settings(settings) {
  MissingFieldText();
  m_withReference = (settings.flags & TDeltaReportSettings::CompareToReference) && settings.refProject;
  if (m_withReference) {
    m_refKeyType = KeyType(settings.refProject.get(), settings.refKeyField);
    m_refChart = FindChart(settings.refProject.get(), settings.refChartId);
    if (!m_refChart) ThrowUnexpected();
  }
  m_previousValues = (settings.flags & TDeltaReportSettings::PreviousValues) != 0;
  m_compareKeyType = KeyType(settings.compareProject.get(), settings.compareKeyField);
  m_toKeyType = KeyType(settings.toProject.get(), settings.toKeyField);
  m_compareChart = FindChart(settings.compareProject.get(), settings.compareChartId);
  m_toChart = FindChart(settings.toProject.get(), settings.toChartId);
  if (!m_compareChart || !m_toChart) ThrowUnexpected();
  SwitchGroups(false);
  ComputeNames();
}

CDeltaReportRun::~CDeltaReportRun() { SwitchGroups(true); }

// The comparison sees every box: each chart shows its project's default group meanwhile. The
// switches record no undo step, so the documents' undo histories stay as they were; the update is
// opened as undoable because an update that is not drops the whole history.
void CDeltaReportRun::SwitchGroups(bool back) {
  const auto link = [](XProject* project, XChart* chart, XChExpGroup* group) {
    const bool quiet = project->SetQuietFlag(true);
    project->BeginUpdate(0, 0, true);
    project->ExecuteCommand(XCommand(kLinkCode, group, chart));
    project->EndUpdate(0, false);
    project->SetQuietFlag(quiet);
  };
  const auto side = [&](XProject* project, XChart* chart, XPtr<XChExpGroup>& saved) {
    if (back) {
      if (saved) link(project, chart, saved.get());
      saved = XPtr<XChExpGroup>();
      return;
    }
    XPtr<XChExpGroup> shown, standard;
    chart->GetFilterGroup(&shown);
    if (!project->GetRefGroup(0, &standard) || !standard || !shown || shown.get() == standard.get()) return;
    saved = shown;
    link(project, chart, standard.get());
  };
  side(m_settings.compareProject.get(), m_compareChart.get(), m_savedCompareGroup);
  side(m_settings.toProject.get(), m_toChart.get(), m_savedToGroup);
}

void CDeltaReportRun::ComputeNames() {
  const auto name = [this](XProject* project) {
    const CString path = ProjectPath(project);
    if (path.IsEmpty() && project && project == m_settings.documentProject) return m_settings.documentTitle;
    return FileTitle(path);
  };
  m_compareName = name(m_settings.compareProject.get());
  m_toName = name(m_settings.toProject.get());
  if (m_withReference) m_refName = name(m_settings.refProject.get());
  m_compareLabel = m_compareName;
  m_toLabel = m_toName;
  const CString compareChart = ChartName(m_compareChart.get()), toChart = ChartName(m_toChart.get());
  if (m_compareName.str() == m_toName.str()) {
    m_compareLabel += Str(u"(" + compareChart.str() + u")");
    m_toLabel += Str(u"(" + toChart.str() + u")");
    if (compareChart.str() == toChart.str()) {
      m_compareLabel += u"1";
      m_toLabel += u"2";
    }
  }
  const bool clash = m_compareName.str() == m_toName.str() ||
                     (m_withReference && (m_refName.str() == m_compareName.str() || m_refName.str() == m_toName.str()));
  if (clash) {
    m_compareName += Str(u"_" + compareChart.str());
    m_toName += Str(u"_" + toChart.str());
    if (m_withReference) m_refName += Str(u"_" + ChartName(m_refChart.get()).str());
  }
}

// --- Run ---

namespace {
struct CRunBlock {
  CDeltaReportRun* run;
  int result;
};

int ProgressWorker(DProgress::IProgressDlg* dialog, void* data) {
  auto* block = static_cast<CRunBlock*>(data);
  g_pDeltaProgress = dialog;
  int count = 0;
  ForEachRealPosition(block->run->ToChart(), [&](XChPosition*) { ++count; });
  dialog->SetLimit(count);
  dialog->SetCaption(LoadText(kProgressCaptionString));
  dialog->SetTaskName(LoadText(kPreparingString));
  dialog->Init();
  block->result = block->run->Execute();
  dialog->Finish();
  g_pDeltaProgress = nullptr;
  dialog->Destroy();
  return 0;
}
}  // namespace

bool CDeltaReportRun::RunWithProgress() {
  CRunBlock block{this, 1};
  const int event = DProgress::CProgressDLG::DoProgressBar(&ProgressWorker, &block, nullptr);
  if (block.result == 1) throw 1;
  if (!m_message.IsEmpty()) AfxMessageBox(m_message.GetString(), block.result == 0 ? MB_ICONINFORMATION : MB_ICONEXCLAMATION);
  return event == DProgress::eFinished && block.result == 0;
}

int CDeltaReportRun::Execute() {
  m_message = CString();
  m_records.clear();
  m_matchedCompare.clear();
  try {
    BuildKeyIndexes();
    MapFields();
    ForEachRealPosition(m_toChart.get(), [this](XChPosition* position) { VisitToPosition(position); });
    ForEachRealPosition(m_compareChart.get(), [this](XChPosition* position) { VisitComparePosition(position); });
    if (m_withReference) CompareWithReference();
    return (m_settings.kind == TDeltaReportSettings::Xml ? WriteXmlReport() : WriteTableReport()) ? 0 : 2;
  } catch (const CAbortException&) {
    return 3;
  } catch (...) {
    return 1;
  }
}

void CDeltaReportRun::PollAbort() {
  if (g_pDeltaProgress && g_pDeltaProgress->IsAbort()) throw CAbortException();
}

// --- Passes ---

XChPosition* CDeltaReportRun::Match(XChPosition* position, bool inReference, bool fromCompare) {
  return inReference ? MatchInReference(position, fromCompare) : MatchInCompare(position);
}

bool CDeltaReportRun::ManagerCounterpart(XChPosition* position, bool inReference, bool fromCompare,
                                         XChPosition*& manager, XChPosition*& expected) {
  manager = nullptr;
  expected = nullptr;
  XPtr<XChPosition> superior;
  if (position->GetSuperior(&superior) < 0 || !superior) return true;  // a top position
  manager = superior.get();
  XChPosition* counterpart = nullptr;
  if (superior->GetKind() == kGroupBoxKind) {
    XPtr<XChPosition> parent;
    if (superior->GetParent(&parent) >= 0 && parent) {
      const LONG count = parent->GetChildCount(nullptr);
      for (LONG i = 1; i < count; ++i) {
        XPtr<XChPosition> child;
        if (parent->GetChild(i, &child) < 0 || !child) continue;
        manager = child.get();
        if ((counterpart = Match(child.get(), inReference, fromCompare))) break;
      }
    }
  } else {
    counterpart = Match(superior.get(), inReference, fromCompare);
  }
  if (!counterpart) return false;
  expected = counterpart;
  // A co-manager's subordinates hang below the group the co-managers share.
  if (counterpart->GetKind() == kGroupMemberKind) {
    XPtr<XChPosition> owner;
    if (counterpart->GetCoManagerGroup(&owner) && owner) expected = owner.get();
  }
  return true;
}

// A manager that is a clone stands for its original.
XChPosition* CDeltaReportRun::ActualManager(XChPosition* position) {
  XPtr<XChPosition> manager;
  if (position->GetSuperior(&manager) < 0 || !manager) return nullptr;
  if (IsClone(manager.get())) {
    XPtr<XChPosition> original;
    if (manager->GetOriginal(&original) && original) return original.get();
  }
  return manager.get();
}

void CDeltaReportRun::VisitToPosition(XChPosition* toPos) {
  if (g_pDeltaProgress) {
    PollAbort();
    g_pDeltaProgress->StepIt();
  }
  XChPosition* comparePos = MatchInCompare(toPos);
  if (!comparePos) {
    m_records.push_back({nullptr, nullptr, toPos, nullptr, dcDelete, 0});
    return;
  }
  m_matchedCompare.insert(comparePos);
  const bool updated = FieldsDifferCompareTo(comparePos, toPos);
  XChPosition *toManager = nullptr, *expected = nullptr;
  const bool counterpart = ManagerCounterpart(toPos, false, false, toManager, expected);
  if (counterpart) {
    if (ActualManager(comparePos) != expected) m_records.push_back({comparePos, toManager, toPos, nullptr, dcMove, 0});
  } else {
    m_records.push_back({comparePos, toManager, toPos, nullptr, dcMove, 0});
  }
  if (updated) m_records.push_back({comparePos, nullptr, toPos, nullptr, dcUpdate, 0});
}

void CDeltaReportRun::VisitComparePosition(XChPosition* comparePos) {
  if (!m_matchedCompare.count(comparePos)) m_records.push_back({comparePos, nullptr, nullptr, nullptr, dcAdd, 0});
}

bool CDeltaReportRun::SideDeparts(XChPosition* position, bool fromCompare, XChPosition* refPos) {
  if (fromCompare ? FieldsDifferCompareRef(position, refPos) : FieldsDifferToRef(position, refPos)) return true;
  XChPosition *manager = nullptr, *expected = nullptr;
  if (!ManagerCounterpart(position, true, fromCompare, manager, expected)) return true;
  return ActualManager(refPos) != expected;
}

void CDeltaReportRun::CompareWithReference() {
  for (TDeltaRecord& record : m_records) {
    switch (record.change) {
      case dcAdd:
        record.refPos = MatchInReference(record.comparePos, true);
        if (!record.refPos) {
          record.sides |= 0x1;
          break;
        }
        record.sides |= 0x2;
        if (SideDeparts(record.comparePos, true, record.refPos)) record.sides |= 0x1;
        break;
      case dcDelete:
        record.refPos = MatchInReference(record.toPos, false);
        if (!record.refPos) {
          record.sides |= 0x2;
          break;
        }
        record.sides |= 0x1;
        if (SideDeparts(record.toPos, false, record.refPos)) record.sides |= 0x2;
        break;
      case dcMove:
      case dcUpdate:
        record.refPos = MatchInReference(record.comparePos, true);
        if (!record.refPos) {
          record.sides |= 0x3;
          break;
        }
        if (SideDeparts(record.comparePos, true, record.refPos)) record.sides |= 0x1;
        if (SideDeparts(record.toPos, false, record.refPos)) record.sides |= 0x2;
        break;
    }
  }
}

// --- Writers ---

IReporter* CDeltaReportRun::CreateReporter() {
  if (m_settings.kind == TDeltaReportSettings::Excel) return new CXlsReporter;
  return new CTxtReporter(m_settings.kind == TDeltaReportSettings::Semicolons ? u';' : u'\t',
                          (m_settings.flags & TDeltaReportSettings::Unicode) != 0);
}

void CDeltaReportRun::AppendHeader(std::vector<CString>& row, const CString& title) {
  if (m_previousValues && m_withReference) row.push_back(Str(title.str() + u"_" + m_refName.str()));
  row.push_back(m_previousValues ? Str(title.str() + u"_" + m_compareName.str()) : title);
  if (m_previousValues) row.push_back(Str(title.str() + u"_" + m_toName.str()));
}

void CDeltaReportRun::AppendManagerCells(const TDeltaRecord& record, std::vector<CString>& row) {
  CString text;
  if (m_previousValues && m_withReference) {
    if (record.refPos) GetKeyText(FindManager(record.refPos), m_settings.refKeyField, text);
    row.push_back(record.refPos ? text : CString());
  }
  if (record.change == dcDelete) {
    if (m_previousValues) row.emplace_back();
    GetKeyText(FindManager(record.toPos), m_settings.toKeyField, text);
    row.push_back(text);
    return;
  }
  GetKeyText(FindManager(record.comparePos), m_settings.compareKeyField, text);
  row.push_back(text);
  if (!m_previousValues) return;
  if (record.change == dcMove) {
    GetKeyText(record.oldManager, m_settings.toKeyField, text);
    row.push_back(text);
  } else {
    row.emplace_back();
  }
}

bool CDeltaReportRun::WriteTableReport() {
  IReporter* reporter = CreateReporter();
  if (!reporter) ThrowUnexpected();
  struct CRelease {
    IReporter* reporter;
    ~CRelease() { reporter->Release(); }  // without a successful Close the target stays as it was
  } release{reporter};
  if (!reporter->Open(m_settings.reportPath)) {
    m_message = Formatted(kCannotCreateString, m_settings.reportPath);
    return false;
  }
  const DWORD flags = m_settings.flags;
  if (flags & TDeltaReportSettings::IncludeFileInfo) {
    reporter->WriteTitle(Str(u"Compare: " + ProjectPath(m_settings.compareProject.get()).str() + u"," +
                             ChartName(m_compareChart.get()).str()));
    reporter->WriteTitle(Str(u"To: " + ProjectPath(m_settings.toProject.get()).str() + u"," + ChartName(m_toChart.get()).str()));
  }
  if (flags & TDeltaReportSettings::IncludeHeaders) {
    std::vector<CString> header{u"Change", u"Position"};
    AppendHeader(header, u"ReportsTo");
    for (const LONG id : m_settings.fields) {
      XPtr<XChFieldDef> definition;
      if (!m_settings.compareProject->GetFieldDef(id, &definition) || !definition) ThrowUnexpected();
      AppendHeader(header, NameOf(definition.get()));
    }
    if (m_withReference) header.emplace_back(u"Source");
    reporter->WriteRow(header);
  }
  if (m_records.empty()) reporter->WriteRow({LoadText(kEqualString)});
  for (const TDeltaRecord& record : m_records) {
    PollAbort();
    std::vector<CString> row{ChangeName(record.change)};
    CString key;
    if (record.change == dcDelete)
      GetKeyText(record.toPos, m_settings.toKeyField, key);
    else
      GetKeyText(record.comparePos, m_settings.compareKeyField, key);
    row.push_back(key);
    AppendManagerCells(record, row);
    AppendFieldCells(record, row);
    if (m_withReference) {
      CString source;
      if (record.sides & 0x1) source = m_compareLabel;
      if (record.sides & 0x2) {
        if (!source.IsEmpty()) source += u"+";
        source += m_toLabel;
      }
      row.push_back(source);
    }
    reporter->WriteRow(row);
  }
  if (!reporter->Close()) {
    m_message = Formatted(kCannotCreateString, m_settings.reportPath);
    return false;
  }
  const CString written = m_settings.kind == TDeltaReportSettings::Excel ? WorkbookPath(m_settings.reportPath)
                                                                          : m_settings.reportPath;
  if (written.str() != m_settings.reportPath.str()) m_message = Formatted(kWorkbookNameString, written);
  if (const int lossy = reporter->LossyCells()) {
    m_message = LoadText(kLossyString);
    const std::string count = std::to_string(lossy);
    m_message.Replace(u"%d", Str(std::u16string(count.begin(), count.end())).GetString());
  }
  return true;
}

bool CDeltaReportRun::WriteXmlReport() {
  CStdioFileEx file;
  if (!CanCreateFile(m_settings.reportPath) ||
      !file.Open(m_settings.reportPath.GetString(), CStdioFile::modeCreate | CStdioFile::modeWrite |
                                                        CStdioFile::typeText | CStdioFileEx::modeWriteUTF8)) {
    m_message = Formatted(kCannotCreateString, m_settings.reportPath);
    return false;
  }
  struct CDrop {
    CStdioFileEx& file;
    bool keep = false;
    ~CDrop() {
      if (!keep) file.Abort();  // a cancelled or failed report leaves the target as it was
    }
  } drop{file};
  CDRXmlNode root(u"DeltaReport");
  if (m_settings.flags & TDeltaReportSettings::IncludeFileInfo) {
    CDRXmlNode* info = root.AddNode(u"FileInfo");
    CDRXmlNode* compare = info->AddNode(u"Compare");
    compare->AddElem(u"FilePath", ProjectPath(m_settings.compareProject.get()));
    compare->AddElem(u"Chart", ChartName(m_compareChart.get()));
    CDRXmlNode* to = info->AddNode(u"To");
    to->AddElem(u"FilePath", ProjectPath(m_settings.toProject.get()));
    to->AddElem(u"Chart", ChartName(m_toChart.get()));
  }
  if (m_records.empty()) {
    root.m_strComment = LoadText(kEqualString);
  } else {
    CDRXmlNode* records = root.AddNode(u"Records");
    for (const TDeltaRecord& record : m_records) {
      PollAbort();
      CDRXmlNode* item = records->AddNode(u"Record");
      item->AddAttr(u"type", ChangeName(record.change));
      item->AddNode(BuildPositionItem(record));
      item->AddNode(BuildReportsToItem(record));
      item->AddNode(BuildFieldsItem(record));
    }
  }
  root.WriteDocument(file);
  drop.keep = true;
  if (!file.Close()) {
    m_message = Formatted(kCannotCreateString, m_settings.reportPath);
    return false;
  }
  return true;
}

// --- Key indexes ---

void CDeltaReportRun::CountOccurrences(XChart* chart, LONG keyField, EFieldType keyType, OccurrenceMap& occurrences) {
  occurrences.clear();
  std::unique_ptr<CVariantMap> counts(CreateVariantMap(keyType));
  if (!counts) ThrowUnexpected();
  ForEachRealPosition(chart, [&](XChPosition* position) {
    XPtr<XChField> field;
    if (!position->GetField(keyField, &field) || !field) return;
    XVariant value;
    XGetItemValue(field.get(), value);
    LONG occurrence = 0;
    if (counts->Lookup(value, occurrence)) ++occurrence;
    counts->SetAt(value, occurrence);
    occurrences[position] = occurrence;
  });
}

void CDeltaReportRun::FillIndex(XChart* chart, std::unique_ptr<CVariantMultiMap>& index, EFieldType keyType,
                                bool reference) {
  if (!index) index.reset(CreateVariantMultiMap(keyType));
  if (!index) ThrowUnexpected();
  chart->ForEachBox(reference ? &CDeltaReportRun::IndexRefPosition : &CDeltaReportRun::IndexComparePosition, this, 1, 1);
}

void CDeltaReportRun::BuildKeyIndexes() {
  CountOccurrences(m_compareChart.get(), m_settings.compareKeyField, m_compareKeyType, m_compareOccurrences);
  CountOccurrences(m_toChart.get(), m_settings.toKeyField, m_toKeyType, m_toOccurrences);
  FillIndex(m_compareChart.get(), m_compareIndex, m_compareKeyType, false);
  if (!m_withReference) return;
  CountOccurrences(m_refChart.get(), m_settings.refKeyField, m_refKeyType, m_refOccurrences);
  FillIndex(m_refChart.get(), m_refIndex, m_refKeyType, true);
}

void CDeltaReportRun::IndexComparePosition(XChPosition* position, void* run) {
  static_cast<CDeltaReportRun*>(run)->IndexPosition(position, false);
}

void CDeltaReportRun::IndexRefPosition(XChPosition* position, void* run) {
  static_cast<CDeltaReportRun*>(run)->IndexPosition(position, true);
}

// A position without its key field is not indexed: it stays unmatched.
void CDeltaReportRun::IndexPosition(XChPosition* position, bool reference) {
  if (IsClone(position)) return;
  XPtr<XChField> field;
  if (!position->GetField(reference ? m_settings.refKeyField : m_settings.compareKeyField, &field) || !field) return;
  CTaggedKey key;
  XGetItemValue(field.get(), key.value);
  key.tag = reference ? GetRefOccurrence(position) : GetCompareOccurrence(position);
  auto& positions = reference ? m_refIndexed : m_compareIndexed;
  (reference ? m_refIndex : m_compareIndex)->SetAt(key, static_cast<LONG>(positions.size()));
  positions.emplace_back(position);
}

namespace {
LONG OccurrenceIn(const std::map<XChPosition*, LONG>& occurrences, XChPosition* position) {
  const auto at = occurrences.find(position);
  return at == occurrences.end() ? 0 : at->second;
}
}  // namespace

LONG CDeltaReportRun::GetCompareOccurrence(XChPosition* position) const { return OccurrenceIn(m_compareOccurrences, position); }
LONG CDeltaReportRun::GetToOccurrence(XChPosition* position) const { return OccurrenceIn(m_toOccurrences, position); }
LONG CDeltaReportRun::GetRefOccurrence(XChPosition* position) const { return OccurrenceIn(m_refOccurrences, position); }

// --- Matching ---

XChPosition* CDeltaReportRun::Lookup(CVariantMultiMap* index, const std::vector<XPtr<XChPosition>>& positions,
                                     XChField* keyField, EFieldType keyType, XProject* keyProject, LONG occurrence) {
  CTaggedKey key;
  key.tag = occurrence;
  if (keyField->GetType() == keyType) {
    XGetItemValue(keyField, key.value);
  } else {
    XPtr<XChFieldVal> value;
    if (!keyField->GetFieldVal(&value) || !value ||
        !vlxutils::XConvertFieldVal(value.get(), keyType, LocaleOf(keyProject), key.value))
      return nullptr;
  }
  LONG found = -1;
  if (!index->Lookup(key, found) || found < 0 || static_cast<size_t>(found) >= positions.size()) return nullptr;
  return positions[static_cast<size_t>(found)].get();
}

XChPosition* CDeltaReportRun::MatchInCompare(XChPosition* toPos) {
  if (!m_compareIndex) ThrowUnexpected();
  XPtr<XChField> field;
  if (!toPos || !toPos->GetField(m_settings.toKeyField, &field) || !field) return nullptr;
  return Lookup(m_compareIndex.get(), m_compareIndexed, field.get(), m_compareKeyType, m_settings.compareProject.get(),
                GetToOccurrence(toPos));
}

XChPosition* CDeltaReportRun::MatchInReference(XChPosition* position, bool fromCompare) {
  if (!m_refIndex) ThrowUnexpected();
  XPtr<XChField> field;
  const LONG keyField = fromCompare ? m_settings.compareKeyField : m_settings.toKeyField;
  if (!position || !position->GetField(keyField, &field) || !field) return nullptr;
  return Lookup(m_refIndex.get(), m_refIndexed, field.get(), m_refKeyType, m_settings.refProject.get(),
                fromCompare ? GetCompareOccurrence(position) : GetToOccurrence(position));
}

// --- Field maps and comparison ---

void CDeltaReportRun::MapFields() {
  m_compareToMap.clear();
  m_compareRefMap.clear();
  m_toRefMap.clear();
  XProject* compare = m_settings.compareProject.get();
  const auto toNames = NameTable(m_settings.toProject.get());
  const auto pair = [](const auto& names, XChFieldDef* definition) -> LONG {
    const auto at = names.find(NameOf(definition).str());
    return at != names.end() && at->second->GetType() == definition->GetType() ? at->second->GetId() : -1;
  };
  std::vector<XPtr<XChFieldDef>> reported;
  for (const LONG id : m_settings.fields) {
    XPtr<XChFieldDef> definition;
    if (!compare->GetFieldDef(id, &definition) || !definition) ThrowUnexpected();
    reported.push_back(definition);
    if (definition->GetKind() != kCalculatedKind) m_compareToMap[id] = pair(toNames, definition.get());
  }
  if (!m_withReference) return;
  const auto refNames = NameTable(m_settings.refProject.get());
  for (const XPtr<XChFieldDef>& definition : reported) m_compareRefMap[definition->GetId()] = pair(refNames, definition.get());
  for (const auto& [compareId, toId] : m_compareToMap) {
    if (toId == -1) continue;
    XPtr<XChFieldDef> toDefinition;
    if (!m_settings.toProject->GetFieldDef(toId, &toDefinition) || !toDefinition) ThrowUnexpected();
    m_toRefMap[toId] = pair(refNames, toDefinition.get());
  }
}

XPtr<XChField> CDeltaReportRun::RequireField(XChPosition* position, LONG fieldId) {
  XPtr<XChField> field;
  if (!position->GetField(fieldId, &field) || !field) ThrowUnexpected();
  return field;
}

bool CDeltaReportRun::FieldsDiffer(const FieldMap& map, XChPosition* first, XChPosition* second) {
  for (const auto& [firstId, secondId] : map) {
    if (secondId == -1) return true;
    XPtr<XChField> a = RequireField(first, firstId);
    XPtr<XChFieldDef> definition;
    if (a->GetFieldDef(&definition) && definition && definition->GetKind() == kCalculatedKind) continue;
    XPtr<XChField> b = RequireField(second, secondId);
    if (a->GetType() != b->GetType()) continue;
    if (FieldDiffers(a.get(), b.get())) return true;
  }
  return false;
}

// By stored value, then, when both are links, by link text with letter case.
bool CDeltaReportRun::FieldDiffers(XChField* a, XChField* b) {
  XVariant valueA, valueB;
  XGetItemValue(a, valueA);
  XGetItemValue(b, valueB);
  if (!(valueA == valueB)) return true;
  if (!XHasProperty(a) || !XHasProperty(b)) return false;
  CString linkA, linkB;
  GetFieldLinkText(a, linkA);
  GetFieldLinkText(b, linkB);
  return linkA.str() != linkB.str();
}

bool CDeltaReportRun::FieldsDifferCompareTo(XChPosition* comparePos, XChPosition* toPos) {
  return FieldsDiffer(m_compareToMap, comparePos, toPos);
}
bool CDeltaReportRun::FieldsDifferCompareRef(XChPosition* comparePos, XChPosition* refPos) {
  return FieldsDiffer(m_compareRefMap, comparePos, refPos);
}
bool CDeltaReportRun::FieldsDifferToRef(XChPosition* toPos, XChPosition* refPos) {
  return FieldsDiffer(m_toRefMap, toPos, refPos);
}

// --- Texts ---

void CDeltaReportRun::GetValueText(XChFieldVal* value, CString& text) {
  text = CString();
  if (!value) return;
  switch (value->GetType()) {
    case eftText:
    case eftMoney:
    case eftAmount:
    case eftDate: GetFieldValueText(value, text, false); break;
    case eftName: {
      XVariant stored;
      if (!XObjectGetValue(value, stored) || stored.Tag() != XVariant::kText) break;
      std::u16string formatted = stored.GetText();
      if (XLocaleInfo* locale = LocaleOf(m_settings.compareProject.get())) locale->FormatName(formatted, stored.GetText(), 0);
      text = formatted.c_str();
      break;
    }
    default: break;
  }
}

void CDeltaReportRun::GetKeyText(XChPosition* position, LONG keyField, CString& text) {
  if (!position) {
    text = u"TopOfChart";
    return;
  }
  XPtr<XChField> field = RequireField(position, keyField);
  XPtr<XChFieldVal> value;
  field->GetFieldVal(&value);
  GetValueText(value.get(), text);
}

void CDeltaReportRun::GetFieldText(XChPosition* position, LONG fieldId, CString& text) {
  XPtr<XChField> field = RequireField(position, fieldId);
  XPtr<XChFieldVal> value;
  field->GetFieldVal(&value);
  GetValueText(value.get(), text);
  CString link;
  if (GetFieldLinkText(field.get(), link)) {
    text += u":";
    text += link;
  }
}

void CDeltaReportRun::AppendMappedCell(const FieldMap& map, LONG id, XChPosition* position, std::vector<CString>& row) {
  if (!position) {
    row.emplace_back();
    return;
  }
  const auto at = map.find(id);
  if (at == map.end() || at->second == -1) {
    row.push_back(MissingFieldText());
    return;
  }
  CString text;
  GetFieldText(position, at->second, text);
  row.push_back(text);
}

void CDeltaReportRun::AppendFieldCells(const TDeltaRecord& record, std::vector<CString>& row) {
  for (const LONG id : m_settings.fields) {
    if (m_previousValues && m_withReference) AppendMappedCell(m_compareRefMap, id, record.refPos, row);
    if (record.comparePos) {
      CString text;
      GetFieldText(record.comparePos, id, text);
      row.push_back(text);
    } else if (m_previousValues) {
      row.emplace_back();
    }
    if (m_previousValues || !record.comparePos) AppendMappedCell(m_compareToMap, id, record.toPos, row);
  }
}

// --- XML items ---

XChPosition* CDeltaReportRun::FindManager(XChPosition* position) {
  XPtr<XChPosition> manager;
  if (!position || position->GetSuperior(&manager) < 0 || !manager) return nullptr;
  // A clone stands for another box: the report names that one.
  if (IsClone(manager.get())) {
    XPtr<XChPosition> original;
    if (manager->GetOriginal(&original) && original) manager = original;
  }
  if (manager->GetKind() == 1) {
    XPtr<XChPosition> parent, second;
    if (manager->GetParent(&parent) >= 0 && parent && parent->GetChild(1, &second) >= 0 && second) manager = second;
  }
  return manager.get();  // the chart keeps the box
}

const char16_t* ChangeName(EDeltaChange change) {
  switch (change) {
    case dcAdd: return u"Add";
    case dcDelete: return u"Delete";
    case dcMove: return u"Move";
    case dcUpdate: return u"Update";
  }
  return u"";
}

namespace {
CString Bracketed(const CString& text) {
  CString out = u"[";
  out += text;
  out += u"]";
  return out;
}
}  // namespace

std::unique_ptr<CDRXmlNode> CDeltaReportRun::BuildPositionItem(const TDeltaRecord& record) {
  auto node = std::make_unique<CDRXmlNode>(u"Position");
  CString key;
  if (record.change == dcDelete)
    GetKeyText(record.toPos, m_settings.toKeyField, key);
  else
    GetKeyText(record.comparePos, m_settings.compareKeyField, key);
  node->AddElem(u"Value", key);
  return node;
}

std::unique_ptr<CDRXmlNode> CDeltaReportRun::BuildReportsToItem(const TDeltaRecord& record) {
  auto node = std::make_unique<CDRXmlNode>(u"ReportsTo");
  CString text;
  switch (record.change) {
    case dcAdd:
    case dcUpdate: GetKeyText(FindManager(record.comparePos), m_settings.compareKeyField, text); break;
    case dcDelete: GetKeyText(FindManager(record.toPos), m_settings.toKeyField, text); break;
    case dcMove: GetKeyText(FindManager(record.comparePos), m_settings.compareKeyField, text); break;
  }
  node->AddElem(u"Value", text);
  if (record.change == dcMove && m_previousValues) {
    GetKeyText(record.oldManager, m_settings.toKeyField, text);
    node->AddElem(u"OldValue", text);
    if (m_withReference && record.refPos) {
      GetKeyText(FindManager(record.refPos), m_settings.refKeyField, text);
      node->AddElem(u"RefValue", text);
    }
  }
  return node;
}

void CDeltaReportRun::AddRefValue(CDRXmlNode& field, const TDeltaRecord& record, LONG id) {
  if (!m_previousValues || !m_withReference) return;
  CString text;
  if (record.refPos) {
    const auto at = m_compareRefMap.find(id);
    if (at == m_compareRefMap.end() || at->second == -1)
      text = MissingFieldText();
    else
      GetFieldText(record.refPos, at->second, text);
  }
  field.AddElem(u"RefValue", text);
}

std::unique_ptr<CDRXmlNode> CDeltaReportRun::BuildFieldsItem(const TDeltaRecord& record) {
  auto node = std::make_unique<CDRXmlNode>(u"Fields");
  if (record.comparePos) {
    for (const LONG id : m_settings.fields) {
      XPtr<XChField> field = RequireField(record.comparePos, id);
      CDRXmlNode* item = node->AddNode(u"Field");
      CString name, text;
      XObjectGetName(field.get(), name);
      item->AddAttr(u"Name", name);
      GetFieldText(record.comparePos, id, text);
      item->AddElem(u"Value", text);
      if (m_previousValues && record.toPos) {
        const auto at = m_compareToMap.find(id);
        if (at == m_compareToMap.end() || at->second == -1) {
          item->AddElem(u"OldValue", Bracketed(MissingFieldText()));
        } else {
          XPtr<XChField> old = RequireField(record.toPos, at->second);
          if (FieldDiffers(field.get(), old.get())) {
            GetFieldText(record.toPos, at->second, text);
            item->AddElem(u"OldValue", text);
          }
        }
      }
      AddRefValue(*item, record, id);
    }
  } else if (record.toPos) {
    for (const LONG id : m_settings.fields) {
      const auto at = m_compareToMap.find(id);
      if (at == m_compareToMap.end()) continue;
      CString name, text;
      if (at->second != -1) {
        XPtr<XChField> field = RequireField(record.toPos, at->second);
        XObjectGetName(field.get(), name);
        GetFieldText(record.toPos, at->second, text);
      } else {
        XPtr<XChFieldDef> definition;
        if (!m_settings.compareProject->GetFieldDef(id, &definition) || !definition) ThrowUnexpected();
        XObjectGetName(definition.get(), name);
        text = Bracketed(MissingFieldText());
      }
      CDRXmlNode* item = node->AddNode(u"Field");
      item->AddAttr(u"Name", name);
      item->AddElem(u"Value", text);
      AddRefValue(*item, record, id);
    }
  }
  return node;
}

}  // namespace DeltaReports
