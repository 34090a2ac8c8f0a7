/*
 * Queues functions in a function-local list, which exists whichever static initialiser adds first,
 * and later runs them in order.
 */
#include "support/LateBenchmarks.h"

#include <vector>

namespace {

std::vector<void (*)()>& Waiting() {
    static std::vector<void (*)()> adders;
    return adders;
}

}  // namespace

bool AddLateBenchmarks(void (*add)()) {
    Waiting().push_back(add);
    return true;
}

void RegisterLateBenchmarks() {
    for (const auto add : Waiting()) add();
}
