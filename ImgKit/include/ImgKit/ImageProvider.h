#pragma once
// The engine's image provider over a new image manager of this library (its own stream manager,
// at most 50 downloads at once). A host hands it to each project it creates.
#include "vlx/IPUImageProvider.h"

vlxpu::IPUImageProvider* g_fnCreateImageProvider();
