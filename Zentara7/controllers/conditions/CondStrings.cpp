#include "controllers/conditions/CondStrings.h"

#include <iterator>

#include "platform/ResModule.h"

namespace {

constexpr ResString kCondStrings[] = {
    {IDS_COND_NAME_PATTERN, u"CondForm%d"},
    {IDS_COND_COPY_PATTERN, u"Copy(%d) of %s"},
    {IDS_COND_FORMAT_NOT_SET, u"Format not set"},
    {IDS_COND_CAPTION, u"Conditional formatting"},
    {IDS_COND_EMPTY_NAME,
     u"Could not create conditional formatting with empty name. Please, enter a valid name for the conditional "
     u"formatting"},
    {IDS_COND_NAME_EXISTS, u"Conditional formatting '%s' already exists. Please specify another name"},
    {IDS_COND_FORMATTING, u"Conditional formatting"},
    {IDS_COND_BOX_FORMAT, u"Box Format"},
    {IDS_COND_FIELD_FORMAT, u"Field Format"},
    {IDS_COND_CONNECTOR_FORMAT, u"Connector Format"},
    {IDS_COND_CLEAR_FORMAT, u"Clear Format"},
    {IDS_COND_BOX_TITLE, u"Conditional Formatting Box Properties"},
    {IDS_COND_COPY_LIMIT, u"You have reached the limit of number copies,\r\nplease rename some of them."},
    {IDS_COND_DELETE,
     u"Are you sure you want to delete the selected condition? Any other functionality that depends on the "
     u"condition will also be affected."},
    {IDS_COND_PROFILE_TITLE, u"Profile Conditional Formatting"},
    {IDS_COND_NOT_APPLIED, u"The conditional formats could not be applied; nothing was changed."},
    {IDS_RULE_NAME_PATTERN, u"ChartRules%d"},
    {IDS_RULE_NAME_EXISTS, u"Chart Rule '%s' already exists. Please specify another name"},
    {IDS_RULE_EMPTY_NAME, u"Could not create chart rule with empty name. Please, enter a valid name for the chart rule."},
    {IDS_CHART_RULES, u"Chart Rules"},
    {IDS_RULE_GROUP_LEFT, u"Group Left"},
    {IDS_RULE_GROUP_RIGHT, u"Group Right"},
    {IDS_RULE_DEMOTE_LEFT, u"Demote Left"},
    {IDS_RULE_DEMOTE_RIGHT, u"Demote Right"},
    {IDS_RULE_DELETE,
     u"Are you sure you want to delete the selected rule? Any other functionality that depends on the rule will also "
     u"be affected."},
    {IDS_RULE_NO_ACTIONS, u"Actions cannot be combined with Assistant, Co-Manager and Advanced styles."},
    {IDS_RULES_NOT_APPLIED, u"The chart rules could not be applied; nothing was changed."},
};
constinit CResModule g_condModule("Zentara7Conditions", kCondStrings, std::size(kCondStrings));

}  // namespace

CString CondString(UINT id) {
  // In the resource chain too, so that the sheets find the captions they are given by number.
  static CLibraryResources entry(&g_condModule, u"ZT7Res");
  CString text;
  if (!entry.GetResources() || !entry.GetResources()->FindString(id, text)) g_condModule.FindString(id, text);
  return text;
}
