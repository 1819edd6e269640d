/*
 * Reads and writes whole files in binary mode, and moves the process into a fresh folder and back.
 */
#include "tests/support/files.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace morva {

TemporaryFolder::TemporaryFolder() {
    std::string name = std::filesystem::temp_directory_path() / "morva-XXXXXX";
    // mkdtemp replaces the six X in place, so `name` then holds the real path.
    if (mkdtemp(name.data()) == nullptr) std::abort();
    path_ = name;
    std::filesystem::current_path(path_);
}

TemporaryFolder::~TemporaryFolder() {
    // Leave first, or the working directory would be the folder being deleted.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
}

bool file_exists(const std::string& path) { return std::filesystem::exists(path); }

std::string read_file(const std::string& path) {
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

void write_file(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream input(text);
    // A final newline adds no empty line: "a\nb\n" gives two lines.
    for (std::string line; std::getline(input, line);) lines.push_back(line);
    return lines;
}

}  // namespace morva
