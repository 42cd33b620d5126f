// sk42batch --fit: the parameters of a local system from common points, their report on
// standard output and, with -o, the fitted system's file.
#pragma once

#include <string>

#include "FitPoints.h"

struct TFitCommand {
    std::string points;  // the file of common points; - for standard input
    TFitRequest request;
    std::string output;                        // the system file to write; empty for none
    std::string name = "Fitted local system";  // the name the file gives the system
};

// The exit status: 0 for a fit, 2 for points that do not read or give no fit (the reason
// on standard error) or a file that cannot be written.
int RunFit(const TFitCommand& command);
