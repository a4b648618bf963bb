// The HTML publisher plug-in; the publisher program finds it by its marker.
#include "platform/ModuleDescription.h"

ZT_MODULE_DESCRIPTION("Zentara 7 Publisher");
