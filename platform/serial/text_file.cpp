/*
 * Reads a regular file into memory with POSIX calls and words the outcome for log lines. Type and
 * size are checked on the open descriptor, not the path, so the checks and the read concern the
 * same file.
 */
#include "platform/serial/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace engine {

FileReadResult ReadWholeFile(const std::filesystem::path& path, std::string& out, size_t maxBytes) {
  out.clear();
  // O_NONBLOCK: opening a FIFO with no writer returns at once instead of waiting for one.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? FileReadResult::Missing : FileReadResult::Unreadable;
  // Closes the descriptor on each return below, early or late.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return FileReadResult::Unreadable;
  if (!S_ISREG(st.st_mode)) return FileReadResult::NotRegular;
  if (static_cast<uint64_t>(st.st_size) > maxBytes) return FileReadResult::TooLarge;
  std::string data(static_cast<size_t>(st.st_size), '\0');
  size_t have = 0;
  for (;;) {
    if (have == data.size()) {  // the file may have grown since fstat
      // The buffer may reach one byte past the limit, so that an oversized file shows itself. With
      // maxBytes 10 and a 10-byte file it grows to 11, the next read gives 0 and 10 bytes are
      // kept; an eleventh byte would make the result TooLarge.
      if (data.size() >= maxBytes + 1) break;
      data.resize(std::min(maxBytes + 1, data.size() + 4096));
    }
    ssize_t n = ::read(fd, data.data() + have, data.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      return FileReadResult::Unreadable;
    }
    if (n == 0) break;
    have += static_cast<size_t>(n);
  }
  if (have > maxBytes) return FileReadResult::TooLarge;
  data.resize(have);
  out = std::move(data);
  return FileReadResult::Ok;
}

std::string Describe(FileReadResult result, size_t maxBytes) {
  switch (result) {
    case FileReadResult::Ok: return "was read";
    case FileReadResult::Missing: return "is missing";
    case FileReadResult::NotRegular: return "is not a regular file";
    case FileReadResult::TooLarge: return "is larger than " + std::to_string(maxBytes) + " bytes";
    case FileReadResult::Unreadable: return "cannot be read";
  }
  return {};
}

}  // namespace engine
