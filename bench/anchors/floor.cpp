// The floor of a save: read the file once, write it to a temp file in the same folder,
// fsync, rename it over the file. One process, nothing else.
//   floor FILE
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: floor FILE\n");
        return 64;
    }
    const std::string file = argv[1];
    const std::string temp = file + ".floor.tmp";
    int in = ::open(file.c_str(), O_RDONLY);
    struct stat st {};
    if (in < 0 || ::fstat(in, &st) != 0)
        return 1;
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(in, bytes.data() + got, bytes.size() - got);
        if (n <= 0)
            return 1;
        got += static_cast<std::size_t>(n);
    }
    ::close(in);
    int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0)
        return 1;
    std::size_t put = 0;
    while (put < bytes.size()) {
        const ssize_t n = ::write(out, bytes.data() + put, bytes.size() - put);
        if (n <= 0)
            return 1;
        put += static_cast<std::size_t>(n);
    }
    if (::fsync(out) != 0 || ::close(out) != 0 || ::rename(temp.c_str(), file.c_str()) != 0)
        return 1;
    return 0;
}
