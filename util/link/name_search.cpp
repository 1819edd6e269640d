#include "util/link/name_search.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

#include "util/base/text.h"
#include "util/bsd/environment.h"
#include "util/link/error.h"

namespace morva {
namespace {

void check_name_fits(std::string_view name, Word room, std::string_view routine) {
    if (std::ssize(name) <= room) return;
    mrverr(
        std::string("File name too long in ").append(routine).append(": ").append(trimmed(name)));
}

std::optional<mode_t> mode_of(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return std::nullopt;
    return status.st_mode;
}

bool meets(Word requirement, const std::string& path) {
    if (requirement == require::nothing) return true;
    const std::optional<mode_t> mode = mode_of(path);
    return mode && (requirement == require::existence || (*mode & S_IXUSR) != 0);
}

struct NameParts {
    std::optional<std::string> variable;
    std::optional<std::string> directory;  ///< with its last slash
    std::string base;
    std::string extension;  ///< with its dot
};

NameParts split_name(std::string_view text) {
    const std::string name(trimmed(text));
    const Word colon = locc(":", name);
    const Word slash = loccb("/", name);
    const std::string file = name.substr(std::max(colon, slash));
    const std::size_t dot = std::min(file.rfind('.'), file.size());

    NameParts parts{{}, {}, file.substr(0, dot), file.substr(dot)};
    if (colon > 0) parts.variable = name.substr(0, colon - 1);
    if (slash > 0) parts.directory = name.substr(colon, std::max<Word>(slash - colon, 0));
    return parts;
}

std::string merged_name(const NameParts& given, const NameParts& fallback) {
    std::string directory = given.directory.value_or(fallback.directory.value_or(""));
    const std::string& base = given.base.empty() ? fallback.base : given.base;
    if (base.empty()) return directory;
    return directory + base + (given.extension.empty() ? fallback.extension : given.extension);
}

Word search_directories(std::string variable, const std::string& file, std::span<char> full) {
    upcase(variable, variable);
    assign(full, "");
    if (envfil(variable, file, require::existence, full) == 1) return file_test::exists;
    if (envfil(variable, file, require::nothing, full) == 1) return file_test::missing;
    return file_test::no_directory;
}

}  // namespace

void assign_whole(std::span<char> field, std::string_view name, std::string_view routine) {
    check_name_fits(name, std::ssize(field), routine);
    assign(field, name);
}

Word tstfil(std::string_view name, std::string_view fallback, Word& length, std::span<char> full) {
    const NameParts given = split_name(name);
    const NameParts defaults = split_name(fallback);
    const std::string merged = merged_name(given, defaults);

    Word answer = file_test::missing;
    if (const auto& variable = given.variable ? given.variable : defaults.variable) {
        answer = search_directories(*variable, merged, full);
    } else {
        assign_whole(full, merged + '\0', "tstfil");
        if (mode_of(merged)) answer = file_test::exists;
    }
    length = linend(text_of(full));
    return answer;
}

Word envfil(std::string_view variable, std::string_view file, Word requirement,
            std::span<char> full) {
    Word answer = -1;
    for (const std::string& directory : split(environment_value(variable).value_or(""), ": ")) {
        if (!S_ISDIR(mode_of(directory).value_or(0))) continue;

        const std::string candidate = (directory + '/').append(up_to_nul(file));
        check_name_fits(candidate, PATH_MAX - 1, "envfil");
        if (meets(requirement, candidate)) {
            assign_whole(full, candidate + '\0', "envfil");
            return 1;
        }
        answer = 0;
    }
    return answer;
}

}  // namespace morva
