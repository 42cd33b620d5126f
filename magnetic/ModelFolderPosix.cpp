// The installed data folder beside the program's bin folder.
#include <filesystem>
#include <system_error>

#include "ModelFolder.h"

std::string MagneticModelFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return (program.parent_path() / SK42_MAGNETIC_FROM_BINDIR).lexically_normal().string();
}
