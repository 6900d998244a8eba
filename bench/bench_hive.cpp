// The registry figures measured inside one process, printed in seconds on standard output.
//   bench_hive loadusers FILE   listing the owners in a fresh store (the file read included)
//   bench_hive reread FILE      one read of a value the store has read before
#include <chrono>
#include <cstdio>
#include <cstring>

#include "core/icq/IcqLayout.h"
#include "core/icq/Registry.h"
#include "core/registry/WineHiveStore.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_hive loadusers|reread FILE\n");
        return 64;
    }
    const char* file = argv[2];
    if (std::strcmp(argv[1], "loadusers") == 0) {
        const auto start = Clock::now();
        tintora::WineHiveStore store(file);
        tintora::Registry registry(store);
        const auto owners = tintora::icq::readOwners(registry);
        const auto took = Clock::now() - start;
        if (owners.owners.size() != 50) {
            std::fprintf(stderr, "bench_hive: %zu owners, not 50\n", owners.owners.size());
            return 1;
        }
        std::printf("%.9f\n", seconds(took));
        return 0;
    }
    if (std::strcmp(argv[1], "reread") == 0) {
        tintora::WineHiveStore store(file);
        tintora::Registry registry(store);
        const auto owner = tintora::icq::readLastOwner(registry);
        constexpr int kReads = 2000;
        std::int64_t sum = 0;
        const auto start = Clock::now();
        for (int i = 0; i < kReads; ++i)
            sum += tintora::icq::readLastOwner(registry);
        const auto took = Clock::now() - start;
        if (owner == 0 || sum != std::int64_t(owner) * kReads) {
            std::fprintf(stderr, "bench_hive: no last owner\n");
            return 1;
        }
        std::printf("%.9f\n", seconds(took) / kReads);
        return 0;
    }
    return 64;
}
