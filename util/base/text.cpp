#include "util/base/text.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>

namespace morva {
namespace {

constexpr char quote = '"';

Word position_of(std::size_t index) {
    return index == std::string_view::npos ? 0 : static_cast<Word>(index) + 1;
}

bool doubled_quote_at(std::string_view text, std::size_t index) {
    return text.substr(index).starts_with("\"\"");
}

}  // namespace

std::string_view up_to_nul(std::string_view text) { return text.substr(0, text.find('\0')); }

void assign(std::span<char> field, std::string_view text) {
    const std::size_t length = std::min(text.size(), field.size());
    std::char_traits<char>::move(field.data(), text.data(), length);
    std::ranges::fill(field.subspan(length), ' ');
}

Word assign_terminated(std::span<char> field, std::string_view text) {
    text = trimmed(text.substr(0, field.size()));
    assign(field, text);
    if (text.size() < field.size()) field[text.size()] = '\0';
    return std::ssize(text);
}

Word linend(std::string_view text) {
    using namespace std::string_view_literals;
    return position_of(text.find_last_not_of(" \t\r\0"sv));
}

std::string_view trimmed_to_one(std::string_view text) {
    return text.empty() ? " " : text.substr(0, std::max<Word>(linend(text), 1));
}

std::string without_quoting(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool escapes_next = text[i] == '\\' && i + 1 < text.size();
        if (escapes_next || doubled_quote_at(text, i)) {
            plain += text[++i];
        } else if (text[i] != quote) {
            plain += text[i];
        }
    }
    return plain;
}

void rmquot(std::string_view text, std::span<char> out, Word& length) {
    length = assign_terminated(out, without_quoting(text.substr(0, out.size())));
}

std::string path_of(std::string_view name) {
    std::string path = std::string(name) + ' ';
    Word length = 0;
    rmquot(path, path, length);
    return path.substr(0, length);
}

bool steqcc(std::string_view a, std::string_view b) {
    return std::ranges::equal(trimmed(a), trimmed(b), {}, upper_case, upper_case);
}

void upcase(std::string_view text, std::span<char> out) {
    assign(out, text);
    std::ranges::transform(out, out.begin(), upper_case);
}

Word locc(std::string_view part, std::string_view text) {
    return text.empty() ? 0 : position_of(text.find(part));
}

Word loccq(std::string_view part, std::string_view text) {
    bool inside_quotes = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (doubled_quote_at(text, i)) {
            ++i;
        } else if (text[i] == quote) {
            inside_quotes = !inside_quotes;
        } else if (!inside_quotes && text.substr(i).starts_with(part)) {
            return position_of(i);
        }
    }
    return 0;
}

Word loccb(std::string_view part, std::string_view text) {
    return text.empty() ? 0 : position_of(text.rfind(part, text.size() - 1));
}

std::vector<std::string> split(std::string_view list, std::string_view separators) {
    std::vector<std::string> entries;
    for (std::size_t start = 0, end = 0; start < list.size(); start = end + 1) {
        end = std::min(list.find_first_of(separators, start), list.size());
        entries.emplace_back(list.substr(start, end - start));
    }
    return entries;
}

Word ifalph(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 ? 1 : 0; }

void chrset(std::string_view text, Word n, std::span<std::string> fields) {
    for (Word i = 0; i < n; ++i) assign(fields[i], text);
}

std::string c_formatted(const char* format, ...) {
    std::va_list values;
    va_start(values, format);
    std::string text(std::max(std::vsnprintf(nullptr, 0, format, values), 0), '\0');
    va_end(values);

    va_start(values, format);
    std::vsnprintf(text.data(), text.size() + 1, format, values);
    va_end(values);
    return text;
}

}  // namespace morva
