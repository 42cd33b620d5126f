#include <unistd.h>

#include "DataFolder.h"

void UseProgramDataFolder(PJ_CONTEXT*) {}

std::string FindGridFile(std::string_view name) {
    if (name.empty() || name.find('/') != std::string_view::npos) return {};
    // PROJ's search path, as its default context has it: "folder:folder".
    const char* paths = proj_info().searchpath;
    const std::string_view list = paths ? paths : "";
    std::size_t start = 0;
    while (start < list.size()) {
        const std::size_t colon = std::min(list.find(':', start), list.size());
        if (colon > start) {
            const std::string path =
                std::string(list.substr(start, colon - start)) + '/' + std::string(name);
            if (access(path.c_str(), R_OK) == 0) return path;
        }
        start = colon + 1;
    }
    return {};
}
