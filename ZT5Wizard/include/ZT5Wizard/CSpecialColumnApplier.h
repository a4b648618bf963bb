#pragma once
// Turns the values of an import's special columns into the layout of the chart it built: the
// fields the boxes show, assistants, branch styles, collapse marks and exclusion from
// calculations, sub-charts with their names. Every change goes through the project's commands, so it joins the import's undo
// step.
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "VLZtxx/CLocaleService.h"
#include "ZT5Wizard/CImportFieldTable.h"
#include "ZT5Wizard/CTypeRecognizer.h"
#include "ZT5Wizard/ImportMaps.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/XChPosition.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"
#include "vlx/XPtr.h"

class ZT5WIZARD_API CSpecialColumnApplier {
public:
  // The special columns, numbered as the field table's roles.
  enum EColumn : int {
    kIsAssistant = 0, kBreakAt, kCollapseAt, kBranchStyle, kSubChart, kExclude, kSequence, kFormat, kAuxReportsTo,
    kColumns
  };
  static constexpr LONG kColumnsPid = 1192;

  // Records in project parameter 1192 which special columns the import has. A refresh marks the
  // boxes it reorders.
  CSpecialColumnApplier(XProject* project, const CImportFieldTable& fields, bool refresh = false);

  // The boxes show the name and title fields, or every imported field when there is neither.
  void ApplyBoxFields();
  // Reads one box's special values; boxes of kinds other than 2 to 4 are left alone.
  void ApplyToPosition(XChPosition* box);
  static void ApplyToPositionCallback(XChPosition* box, void* applier);
  // A sub-chart at every break two levels or more below the top; a break directly below the top
  // names the main sub-chart.
  void CreateSubCharts();
  // The breaks the columns asked for: each break box's id and the name its column gave, empty
  // for a plain yes.
  void ListBreaks(std::map<LONG, CString>& breaks) const;
  void ApplyAssistants();
  void ApplyExclusions();
  // Every record's value of a link field shows its label and links its address.
  void ApplyRecordLinks();
  // The sub-charts no break named are numbered in the chart's order: "Sub-chart 1", ...
  void NameSubCharts();
  // Orders each box's subordinates by their sequence values: numbers first, then row:place pairs,
  // which lay the branch out in rows. Values of other characters, more than one ':' or a number
  // beyond 32 bits are left out.
  void ApplySequences();
  // Each box's "format" value styles it; a refresh only keeps the value in `formats` under the
  // box's id (a value kept before stays). `fieldNames` maps lower-case field names to ids.
  void ApplyFormats(CMapFormat* formats, const std::map<CString, LONG>& fieldNames);
  // A line from each box to every box whose Position key is one of the ';'-separated keys of
  // its "auxreportsto" value; empty keys are dropped, nothing is trimmed.
  void ApplyAuxReportsTo(LONG positionField);
  // The template file's style, by its type, on the imported chart's first sub-chart, with a design
  // template's master-page drawings. A file that is no template changes nothing.
  void ApplyTemplate(const CString& path);
  // The Reports-To field becomes a formula that shows the Position key of the box's manager,
  // when both fields were imported and differ.
  void MakeReportsToFormula(LONG reportsToId, LONG positionId);

  // "1" is the plain assistant (21, `plain` set); "assistant <1-8> style" the placement of that
  // style, in any case and with any spaces; false for anything else.
  bool ParseAssistantValue(const CString& text, LONG& placement, bool& plain);
  // The branch style code of the first keyword the text holds; 0 without one.
  static LONG GetBranchStyle(const CString& text);

  // What a link field's value shows and where it links: an address after a label and ':', a
  // mail address, or a text of a known scheme; an empty link when the text is none of them.
  static void SplitLink(const CString& text, CString& shown, CString& link);
  // A sequence value: one number, or a row and a place; false for anything else.
  static bool ParseSequenceKey(const CString& text, int32_t& first, int32_t& second, bool& pair);
  // The banded branch style a branch laid out in rows takes, from its style before.
  static LONG BandedStyle(LONG before, int columns);

private:
  void ApplySequence(XChPosition* parent);
  void SendBranchStyle(XChPosition* box, LONG style);
  void AddAuxLine(XChPosition* from, XChPosition* to);
  void ApplyLink(const CString& text, XChFieldVal* value);
  CString ColumnText(XChPosition* box, EColumn column) const;
  void CollectBreak(XChPosition* box, EColumn column);
  XPtr<XChSubChart> SubChartOfBreak(XChPosition* box);
  void Send(XProperty* property, vlx::XObj* target);

  bool IsImported(LONG fieldId) const { return fieldId >= 0 && !m_fields.IsKindOpen(fieldId); }

  XProject* m_project;
  const CImportFieldTable& m_fields;
  bool m_refresh;
  LONG m_columns[kColumns];
  // The fields whose values are hyperlinks.
  std::vector<LONG> m_linkFields;
  XPtr<XProperty> m_boxContent;
  // Centred, without word wrap: every field a box shows.
  XPtr<XProperty> m_fieldText;
  // A box's collapsed flag off and on, and the branch style properties by style.
  XPtr<XProperty> m_collapse[2];
  std::map<LONG, XPtr<XProperty>> m_branchStyles;
  std::vector<std::pair<XPtr<XChPosition>, LONG>> m_assistants;
  std::vector<std::pair<XPtr<XChPosition>, int>> m_exclusions;
  // The boxes a break opens a sub-chart at, with its name (empty for a plain yes).
  std::vector<std::pair<XPtr<XChPosition>, CString>> m_breaks;
  std::set<LONGLONG> m_namedSubCharts;
  XPtr<XChart> m_chart;
  XPtr<XChPosition> m_top;
  CLocaleService m_locale;
  CTypeRecognizer m_recognizer{m_locale, m_locale};
};

// Marks the field whose values draw the dotted lines and lets the chart draw them; whether they
// follow later changes of the field is the project's option, on only for an imported field.
ZT5WIZARD_API void SetupDottedLineField(XProject* project, XChart* chart, LONG lineFieldId, bool autoUpdate,
                                        bool lineFieldNotImported);
// The position whose branch (itself and everything below it) is largest, the first among equals,
// and that size in `count`; null for no positions.
ZT5WIZARD_API XPtr<XChPosition> FindLargestBranch(XIterator* positions, LONG& count);
// Objects that are no XObject are left alone.
ZT5WIZARD_API void SetObjectFlag(vlx::XObj* object, DWORD bits, bool on);
