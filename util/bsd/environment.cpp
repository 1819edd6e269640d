#include "util/bsd/environment.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "util/base/numbers.h"
#include "util/base/text.h"
#include "util/bsd/abort.h"
#include "util/bsd/memory.h"
#include "util/io/fields.h"

namespace morva {
namespace {

char* new_entry(std::string_view text) {
    char* const entry = static_cast<char*>(mrv_malloc(text.size() + 1));
    entry[text.copy(entry, text.size())] = '\0';
    return entry;
}

std::string_view name_of(std::string_view entry) { return entry.substr(0, entry.find('=')); }

std::optional<Word> read_digits(std::string_view digits, Radix radix) {
    constexpr std::size_t width = 24;
    return digits.size() <= width ? read_integer(digits, radix) : std::nullopt;
}

std::optional<Word> read_setting(std::string_view text) {
    if (text.empty()) return std::nullopt;
    switch (upper_case(text.front())) {
        case 'Z': return read_digits(text.substr(1), Radix::hexadecimal);
        case 'O': return read_digits(text.substr(1), Radix::octal);
        default: return IntKMC(text, false);
    }
}

}  // namespace

void cpyenv() {
    numenv = 0;
    while (environ != nullptr && environ[numenv] != nullptr) ++numenv;
    myenvir = static_cast<char**>(mrv_malloc((numenv + 1) * sizeof(char*)));
    std::transform(environ, environ + numenv, myenvir, new_entry);
    myenvir[numenv] = nullptr;
}

void incenv() {
    if (myenvir == nullptr) cpyenv();
    void* const grown = std::realloc(myenvir, (numenv + 2) * sizeof(char*));
    if (grown == nullptr) {
        gprterr("Realloc failed in incenv.");
        mrvabt();
    }
    myenvir = static_cast<char**>(grown);
    myenvir[++numenv] = nullptr;
}

int fixenv1(const char* name, Word name_length, const char* value, Word value_length) {
    const std::string variable(name, name_length);
    const std::string text(up_to_nul(std::string_view(value, value_length)));
    if (variable.starts_with("MORVA_EXEDIR")) exetrn = text;

    if (myenvir == nullptr) cpyenv();
    const int index = locenv(numenv, myenvir, name, name_length);
    if (index == numenv) incenv();
    char* const replaced = std::exchange(myenvir[index], new_entry(variable + '=' + text));
    // The process environment may point to the replaced string until putenv has succeeded.
    const int status = putenv(myenvir[index]);
    if (status == 0) std::free(replaced);
    return status;
}

void fixenv(std::string_view name, std::string_view value) {
    fixenv1(name.data(), std::ssize(name), value.data(), std::ssize(value));
}

void put_envint(std::string_view name, int value) { fixenv(name, std::to_string(value)); }

int locenv(int count, const char* const* entries, const char* name, Word name_length) {
    const auto matches = [wanted = std::string_view(name, name_length)](const char* entry) {
        return entry != nullptr && name_of(entry) == wanted;
    };
    return static_cast<int>(std::find_if(entries, entries + count, matches) - entries);
}

void dmpenv() {
    gprint(c_formatted("numenv is %d", numenv));
    for (int i = 0; i < numenv; ++i) {
        gprint(c_formatted("myenvir[%d] is %s", i, myenvir[i] != nullptr ? myenvir[i] : "(null)"));
    }
}

std::optional<std::string> environment_value(std::string_view name) {
    const char* const value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return value;
}

void ggeten(std::string_view name, std::span<char> value) {
    if (std::optional<std::string> text = environment_value(name)) {
        text->resize(value.size(), '\0');
        assign(value, *text);
    }
}

int get_envint(std::string_view name) {
    const std::optional<std::string> text = environment_value(name);
    if (!text) return -1;
    unsigned number = 0;
    return std::sscanf(text->c_str(), "%u", &number) == 1 ? static_cast<int>(number) : -2;
}

bool geteni(std::string_view name, Word& value) {
    std::string text = blanks(128);
    ggeten(trimmed(name).substr(0, 127), text);
    const std::optional<Word> setting = read_setting(trimmed(text));
    value = setting.value_or(0);
    return setting.has_value();
}

}  // namespace morva
