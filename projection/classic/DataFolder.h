// Where PROJ finds proj.db and the grids for the classic library.
#pragma once

#include <proj.h>

#include <string>
#include <string_view>

// On Windows, proj.db lies beside the programs and this library, and only there is it
// looked for (never through the current directory, the environment or the registry);
// elsewhere PROJ's own search finds the system's copy.
void UseProgramDataFolder(PJ_CONTEXT* context);

// The full path of a grid file that a definition names bare ("egm96_15.gtx"), UTF-8: on
// Windows in the programs' folder; elsewhere in PROJ's own data folders, in order (the
// user's, PROJ_DATA's or the system's). Never in the current directory, where PROJ
// itself would also look for a bare name. Empty when none holds it, or for a name with
// a folder of its own.
std::string FindGridFile(std::string_view name);
