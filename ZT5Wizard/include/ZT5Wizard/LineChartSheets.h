#pragma once
// The format sheets of lines and of the whole chart, and the connector dialog of conditional
// formatting. Each runs modally on the calling thread and answers the dialog's result (IDOK 1,
// IDCANCEL 2) unless said otherwise.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/Types.h"

class CStdPropList;
class CWnd;
class CXPropInfo;
class IPropPreview;
class IXPropSelector;

// The line sheet over what the property panel's model holds for the selection. Caption 0 is
// "Line Properties"; it starts on the active sub-chart unless told the selection.
ZT5WIZARD_API int DoXLinePropSheetModal(CXPropInfo* info, CWnd* parent, int start, UINT caption, bool unused,
                                        bool startWithSelection);
// The same over the caller's list, whose sink the caller sets.
ZT5WIZARD_API int DoXLinePropSheetModal(CStdPropList* list, CWnd* parent, int start, UINT caption, bool unused,
                                        bool startWithSelection);
// The connector dialog over the list's line property, which after OK goes to the list's sink
// for the selection. Answers 1 when the sink applied it; 0 after Cancel, without a line property
// (nothing shown) or without a sink.
ZT5WIZARD_API int DoXConectorsProp(CStdPropList* list, CWnd* parent);
// The chart sheet "Chart Properties" over the panel's model or the caller's list, opening at the
// page type (0: the page of the kind last active). The preview is told before and after applies.
ZT5WIZARD_API int DoXChartPropSheetModal(CXPropInfo* info, IXPropSelector* selector, CWnd* parent, int start, UINT unused,
                                         IPropPreview* preview);
ZT5WIZARD_API int DoXChartPropSheetModal(CStdPropList* list, CWnd* parent, int start, UINT unused,
                                         IPropPreview* preview);
