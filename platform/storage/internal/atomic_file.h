// Whole-file writes that either land completely or leave the previous file as it was.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine::detail {

// Writes data to path through "<path>.tmp" in the same folder: write, fsync, rename, fsync the folder.
// Creates missing folders. On failure returns false with the reason in error; the old file is untouched.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view data, std::string& error);

// Tests only: called after half of the data reached the temporary file; returning true stops the write
// there, as a crash would (the temporary file is left behind). An empty function removes the hook.
void SetAtomicWriteFault(std::function<bool(const std::filesystem::path&)> fault);

}  // namespace engine::detail
