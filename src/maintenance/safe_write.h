#pragma once
// Writing a whole file safely: the bytes go to a temporary file in the same directory,
// which then takes the old file's permissions and the given stamp and is renamed over
// it. A full disk or a crash leaves the old file as it was.

#include <string>
#include <vector>

#include "maintenance/file_stamp.h"

namespace korvelin {

// Replaces (or creates) the file at `path` with `bytes`, stamped `stamp`. An IoError
// when anything fails; the temporary file is then removed.
void writeFileReplacing(const std::string& path, const std::vector<unsigned char>& bytes,
                        const FileStamp& stamp);

}  // namespace korvelin
