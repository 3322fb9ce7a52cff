// The program's own resources, handed around as its instance handle.
#pragma once

#include "platform/resources.h"

extern const ResourceTable gameResources;
