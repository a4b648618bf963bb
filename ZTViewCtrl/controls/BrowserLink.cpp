#include "ZTChart/text/LinkOpener.h"
#include "ZTViewCtrl/CommonFunctions.h"

// The link opener refuses local files without a confirmer: only addresses leave this way.
int ExOpenIE(const WCHAR* address, int flag) { return CLinkOpener(u"Zentara6").OpenURL(address, flag, nullptr); }
