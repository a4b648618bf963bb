#include "WordStrings.h"

#include "platform/ResModule.h"

namespace {

constexpr ResString kStrings[] = {
    {IDS_WORD_NOT_RUNNING, u"Could not run Word. Please verify the correct version is installed and functioning properly."},
    {IDS_WORD_AUTOMATION_ERROR, u"Word Error:\nCode = %08lx\nCode meaning = %s\nSource = %s\nDescription = %s\n"},
    {IDS_WORD_NO_PROOFING,
     u"Cannot proceed spell checking. If you have the proofing tools, try installing or re-installing them. Contact "
     u"your local reseller to obtain Office Proofing Tools. For more information, see Microsoft Office Site."},
    {IDS_SPELL_TITLE, u"Spelling"},
    {IDS_SPELL_NOT_IN_DICTIONARY, u"Not in Dictionary:"},
    {IDS_SPELL_SUGGESTIONS, u"Suggestio&ns:"},
    {IDS_SPELL_CHANGE, u"&Change"},
    {IDS_SPELL_CHANGE_ALL, u"Change A&ll"},
    {IDS_SPELL_IGNORE_ONCE, u"&Ignore Once"},
    {IDS_SPELL_IGNORE_ALL, u"I&gnore All"},
    {IDS_SPELL_ADD, u"&Add to Dictionary"},
    {IDS_SPELL_CANCEL, u"Cancel"},
};

constinit CResModule g_wordModule("WordBridge", kStrings, sizeof kStrings / sizeof kStrings[0]);

}  // namespace

CString WordString(UINT id) {
  CString text;
  if (!AfxLoadString(id, text)) g_wordModule.FindString(id, text);
  return text;
}
