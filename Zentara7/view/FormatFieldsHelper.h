#pragma once
// The chart view's partner of the format-fields sheet: it gathers, for every field the boxes of
// the view's sub-chart show, the text and shadow formats those boxes have in common, and applies
// what the user changed to the checked fields of the boxes in scope (and, on request, of the
// chart's box designs) in one undo step.
#include <map>
#include <memory>

#include "ZT5Wizard/FormatFieldsSheet.h"
#include "sheets/FormatFieldPropHelper.h"
#include "vlx/XPropAgent.h"

class CZTSelection;
class CZentaraView;
class XChSubChart;
class XChPosition;
class XProject;

class TFormatFieldsHelper : public IXFormatFieldPropHelper {
public:
  // Apply flags: the scope in the low four bits, and the box designs too.
  static constexpr LONG kScopeMask = 0x0F, kAlsoDesigns = 0x80;

  explicit TFormatFieldsHelper(CZentaraView* view);
  // Gathers from the sub-chart, from the selected positions only when the selection holds only
  // positions; without a view it applies nothing.
  TFormatFieldsHelper(XProject* project, XChSubChart* subChart, const CZTSelection* selection,
                      CZentaraView* view = nullptr);
  ~TFormatFieldsHelper() override;

  // Whether any box of the sub-chart shows a field the sheet could format.
  static bool ShowsFormattableField(XProject* project, XChSubChart* subChart);

  bool onApply(CStdPropList* list, EApplyMode flags) override;
  void RequestReopen() override;
  void FillFieldList(CListBox& list) override;
  bool ContainsCheckedId(LONG id) const { return m_checkedIds.Contains(DWORD(id)); }
  CFieldPropLists& GetFieldFormats() { return m_lists; }

private:
  static void gatherStep(XChPosition* position, void* helper);
  static void applyStep(XChPosition* position, void* helper);
  bool inScope(XChPosition* position) const;
  void gatherLayout(XChPosition* position);
  void gatherFormats(XChPosition* position);
  void applyTo(XChPosition* target);
  void applyToDesigns();

  XProject* m_project;
  CZentaraView* m_view;
  const CZTSelection* m_selection;
  bool m_selectedOnly = false;
  bool m_gatheringLayouts = false;
  std::map<LONG, std::unique_ptr<CStdPropList>> m_formats;
  CFieldPropLists m_lists;  // the same lists, as the sheet takes them
};
