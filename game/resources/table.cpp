/*
 * Defines the resource table as constant data, all null or zero.
 */
#include "resources/gameresources.h"

const ResourceTable gameResources{nullptr, 0, nullptr, 0};
