// A program for the process runner's tests to run.
//   process_probe args A B ...       prints each argument on a line of its own
//   process_probe env NAME           prints the variable's value, or <unset>
//   process_probe say OUT ERR CODE   writes OUT to standard output, ERR to standard
//                                    error, and exits with CODE
//   process_probe hang               runs until it is ended
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "args") == 0) {
        for (int i = 2; i < argc; ++i)
            std::printf("%s\n", argv[i]);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "env") == 0) {
        const char* value = std::getenv(argv[2]);
        std::printf("%s\n", value ? value : "<unset>");
        return 0;
    }
    if (argc == 5 && std::strcmp(argv[1], "say") == 0) {
        std::fputs(argv[2], stdout);
        std::fputs(argv[3], stderr);
        return std::atoi(argv[4]);
    }
    if (argc == 2 && std::strcmp(argv[1], "hang") == 0) {
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    std::fprintf(stderr, "usage: process_probe args|env|say|hang ...\n");
    return 64;
}
