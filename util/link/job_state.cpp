#include "util/link/job_state.h"

#include <span>

#include "util/base/packed_text.h"
#include "util/base/word_sizes.h"
#include "util/link/job_streams.h"

namespace morva {

constinit std::array<char, 1024> lnknmc = [] {
    decltype(lnknmc) name{};
    name.fill(' ');
    return name;
}();

void print_job_info(std::string_view heading) {
    const std::span<const Word> words = info.Info.all;
    const std::span<const Word> title = words.subspan(info_word::title - 1);
    write_fmt(io.IOut, "(1X,A,/,1X,9I8)", heading, words.first(info_word::title - 1));
    StrOut(io.IOut, title, std::ssize(title) * mdncpw(), strout::indented);
}

}  // namespace morva
