#pragma once
// The sinks now live with the property panel's model; the pick windows keep their include.
#include "Widgetry/AttributeSinks.h"
