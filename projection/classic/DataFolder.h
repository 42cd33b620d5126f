// Where PROJ finds proj.db for the classic library.
#pragma once

#include <proj.h>

// On Windows, proj.db lies beside the programs and this library, and only there is it
// looked for (never through the current directory, the environment or the registry);
// elsewhere PROJ's own search finds the system's copy.
void UseProgramDataFolder(PJ_CONTEXT* context);
