// Paths into the repository the tests were built from, found from this
// file's own path (the build passes absolute source paths). Under Wine the
// Unix root is the drive Z:.
#pragma once

#include <string>

// The repository's folder followed by relative ("node_modules/jquery"), with
// forward slashes.
std::string RepositoryPath(const std::string& relative);
