#include "DataFolder.h"

void UseProgramDataFolder(PJ_CONTEXT*) {}
