#pragma once
// Writing a whole file safely: the bytes go to a temporary file in the same directory,
// which then takes the old file's permissions and the given stamp and is renamed over
// it. A full disk or a crash leaves the old file as it was.

#include <cstddef>
#include <string>

#include "maintenance/file_stamp.h"

namespace korvelin {

// Replaces (or creates) the file at `path` with `size` bytes from `data`, stamped
// `stamp`. An IoError when anything fails; the temporary file is then removed.
void writeFileReplacing(const std::string& path, const void* data, std::size_t size, const FileStamp& stamp);

}  // namespace korvelin
