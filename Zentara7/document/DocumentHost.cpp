#include "document/DocumentHost.h"

#include "platform/ui/WinApp.h"

IZentaraDocHost* GetZentaraDocHost() { return dynamic_cast<IZentaraDocHost*>(AfxGetApp()); }
