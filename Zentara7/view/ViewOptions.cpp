#include "view/ViewOptions.h"

#include "platform/ui/WinApp.h"

IZentaraViewOptions* GetZentaraViewOptions() { return dynamic_cast<IZentaraViewOptions*>(AfxGetApp()); }
