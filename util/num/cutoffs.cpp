#include "util/num/cutoffs.h"

#include "util/link/error.h"

namespace morva {

double MDCutO(Word kind) {
    switch (kind) {
        case cutoff::tight: return 1e-12;
        case cutoff::negligible: return 1e-30;
        case cutoff::loose: return 1e-6;
        default: mrverr("Illegal argument to MDCutO.");
    }
}

}  // namespace morva
