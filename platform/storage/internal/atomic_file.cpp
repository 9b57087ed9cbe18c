/*
 * Replaces a file by filling a temporary one beside it and renaming that over the target, so a
 * reader finds the old content or the new, not a mix. Each step runs only if the ones before it
 * succeeded, and the first failure sets the error text. The folder is synced last, since the
 * rename is a change to the folder itself.
 */
#include "platform/storage/internal/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine::detail {
namespace {

std::function<bool(const std::filesystem::path&)>& Fault() {
  static std::function<bool(const std::filesystem::path&)> f;
  return f;
}

bool WriteAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    // write may accept fewer bytes than asked or be stopped by a signal, so the loop advances by
    // what was taken and retries on EINTR.
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

void SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void SetAtomicWriteFault(std::function<bool(const std::filesystem::path&)> fault) { Fault() = std::move(fault); }

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view data, std::string& error) {
  const std::filesystem::path folder = path.parent_path();
  std::error_code ec;
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = "cannot create folder: " + ec.message();
    return false;
  }
  std::filesystem::path tmp = path;
  tmp += ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::string("cannot open temporary file: ") + std::strerror(errno);
    return false;
  }
  // Two halves give the fault hook a point in between: 5 bytes go out as 2, then 3.
  const size_t half = data.size() / 2;
  bool ok = WriteAll(fd, data.data(), half);
  if (ok && Fault() && Fault()(path)) {
    ::close(fd);
    error = "write interrupted";
    return false;
  }
  ok = ok && WriteAll(fd, data.data() + half, data.size() - half);
  if (!ok) error = std::string("write failed: ") + std::strerror(errno);
  // The data must be flushed before the rename; otherwise a power loss could leave the final name
  // on an empty or partial file.
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    error = std::string("fsync failed: ") + std::strerror(errno);
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = std::string("close failed: ") + std::strerror(errno);
  }
  if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    error = std::string("rename failed: ") + std::strerror(errno);
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
}

}  // namespace engine::detail
