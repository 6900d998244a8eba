#pragma once

#include <filesystem>

namespace tintora::test {

// Stands in for a wineserver running for a prefix: a child process holds the fcntl lock
// of the server folder the way Debian's Wine names it (the prefix's "wineserver" file
// names the folder root). The server "ends" with this object.
class FakeWineServer {
  public:
    FakeWineServer(const std::filesystem::path& prefix, const std::filesystem::path& root);
    ~FakeWineServer();
    FakeWineServer(const FakeWineServer&) = delete;
    FakeWineServer& operator=(const FakeWineServer&) = delete;

  private:
    int release_ = -1;  // closing it lets the child go
    long long pid_ = -1;
};

}  // namespace tintora::test
