#include "runtime/Aleatoire.h"

#include <chrono>
#include <random>
#include <unistd.h>

namespace {

std::mt19937& Generateur() {
    static std::mt19937 g; // fixed default seed until Randomize
    return g;
}

} // namespace

void Randomize() {
    // Two programs started in the same clock tick still differ by their process id.
    auto t = std::chrono::system_clock::now().time_since_epoch().count();
    auto m = std::chrono::steady_clock::now().time_since_epoch().count();
    std::seed_seq graine{static_cast<uint32_t>(t), static_cast<uint32_t>(static_cast<uint64_t>(t) >> 32),
                         static_cast<uint32_t>(m), static_cast<uint32_t>(::getpid())};
    Generateur().seed(graine);
}

int32_t Aleatoire(int32_t n) {
    if (n <= 0) return 0;
    return std::uniform_int_distribution<int32_t>(0, n - 1)(Generateur());
}

int32_t AleatoireId() {
    return std::uniform_int_distribution<int32_t>(0, 2147483646)(Generateur());
}
