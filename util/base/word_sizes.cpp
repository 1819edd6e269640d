#include "util/base/word_sizes.h"

#include "util/link/error.h"

namespace morva {

Word MDNBPW(Word base) {
    if (base == 0 || base == 2) return 8 * bytes_per_word;
    if (base == 10) return std::numeric_limits<Word>::digits10;
    mrverr("Unrecognized base in MDNBPW.");
}

}  // namespace morva
