#include "util/link/file_names.h"

#include "util/base/text.h"

namespace morva {

std::vector<std::string> link_command_line(std::string_view program, std::string_view memory) {
    std::vector<std::string> words{std::string(program), std::string(memory)};
    for (const JobFile& file : job_files) {
        words.emplace_back(up_to_nul(text_of(file.name)));
        words.push_back(std::to_string(file.save));
    }
    return words;
}

}  // namespace morva
