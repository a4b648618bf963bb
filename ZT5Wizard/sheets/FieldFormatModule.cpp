// The texts and lists of the field format dialogs and the formula sheet, in the resource chain.
#include <iterator>

#include "platform/ResModule.h"

namespace {

constexpr ResString kFieldFormatStrings[] = {
    {4019, u"Number Formats"},
    {4020, u"Money Formats"},
    {4057, u"0.300 or 0.000\t0\n0.3 or 0.0\t1\n0.3 or 0\t2\n"},
    {4058, u"(1.1)\t0\n-1.1\t1\n- 1.1\t2\n1.1-\t3\n1.1 -\t4\n"},
    {4079, u"(1.1%)\t4\n-1.1%\t5\n1.1-%\t6\n1.1%-\t7\n-1.1 %\t8\n1.1 %-\t10\n1.1- %\t13\n(1.1 %)\t15\n"},
    {4142, u"($1.1)\t0\n-$1.1\t1\n$-1.1\t2\n$1.1-\t3\n(1.1$)\t4\n-1.1$\t5\n1.1-$\t6\n1.1$-\t7\n-1.1 $\t8\n"
           u"-$ 1.1\t9\n1.1 $-\t10\n$ 1.1-\t11\n$ -1.1\t12\n1.1- $\t13\n($ 1.1)\t14\n(1.1 $)\t15\n"},
    {4159, u"$1.1\t0\n1.1$\t1\n$ 1.1\t2\n1.1 $\t3\n"},
    {4292, u"Format Fields"},
    {4294,
    u"As Typed\t0\n"
    u"First Middle Last Suffix\t1\n"
    u"First Middle LAST Suffix\t8\n"
    u"First M. Last Suffix\t2\n"
    u"First M. LAST Suffix\t9\n"
    u"F. M. Last Suffix\t4\n"
    u"F. M. LAST Suffix\t11\n"
    u"First Middle Last\t29\n"
    u"First Middle LAST\t36\n"
    u"First M. Last\t30\n"
    u"First M. LAST\t37\n"
    u"F. M. Last\t31\n"
    u"F. M. LAST\t38\n"
    u"First Last Suffix\t3\n"
    u"First LAST Suffix\t10\n"
    u"F. Last Suffix\t5\n"
    u"F. LAST Suffix\t12\n"
    u"First Last\t32\n"
    u"First LAST\t39\n"
    u"F. Last\t33\n"
    u"F. LAST\t40\n"
    u"Middle First Last Suffix\t34\n"
    u"Middle First LAST Suffix\t41\n"
    u"Middle Last Suffix First\t35\n"
    u"Middle LAST Suffix First\t42\n"
    u"Last, First Middle\t43\n"
    u"LAST, First Middle\t48\n"
    u"Last, First M.\t44\n"
    u"LAST, First M.\t49\n"
    u"Last, F. M.\t45\n"
    u"LAST, F. M.\t50\n"
    u"Last, First Middle Suffix\t15\n"
    u"LAST, First Middle Suffix\t22\n"
    u"Last, First M. Suffix\t16\n"
    u"LAST, First M. Suffix\t23\n"
    u"Last, F. M. Suffix\t18\n"
    u"LAST, F. M. Suffix\t25\n"
    u"Last, First\t46\n"
    u"LAST, First\t51\n"
    u"Last, F.\t47\n"
    u"LAST, F.\t52\n"
    u"Last, First Suffix\t17\n"
    u"LAST, First Suffix\t24\n"
    u"Last, F. Suffix\t19\n"
    u"LAST, F. Suffix\t26\n"
    u"Last\t6\n"
    u"LAST\t13\n"
    u"Last Suffix, First Middle\t53\n"
    u"LAST Suffix, First Middle\t58\n"
    u"Last Suffix, First M.\t54\n"
    u"LAST Suffix, First M.\t59\n"
    u"Last Suffix, F. M.\t55\n"
    u"LAST Suffix, F. M.\t60\n"
    u"Last Suffix, First\t56\n"
    u"LAST Suffix, First\t61\n"
    u"Last Suffix, F.\t57\n"
    u"LAST Suffix, F.\t62\n"
    u"Last Suffix\t7\n"
    u"LAST Suffix\t14\n"},
    {4323, u"Percentage Formats"},
    {4398, u"Spacing (in mm)"},
    {4553, u"You can type nothing more then "},
    {4554, u" symbols"},
    {4555, u"This is wrong character, please enter the other."},
    {4556, u"Please choose different from '"},
    {4557, u"' separator. It already used"},
    {4559, u"James Spenser Smith Sr."},
    {4641, u"Conditional Formatting Format Fields"},
    {4614, u"None\t0\n0\t1\n00\t2\n000\t3\n0000\t4\n00000\t5\n000000\t6\n0000000\t7\n00000000\t8\n"},
};

constinit CResModule g_fieldFormatModule("ZT5WizardFieldFormats", kFieldFormatStrings, std::size(kFieldFormatStrings));
CLibraryResources g_fieldFormatEntry(&g_fieldFormatModule, u"ZT5WizFieldFormatRes");

}  // namespace
