/*
 * Cuts this source file's path before its last "/tests/common/":
 * "/src/app/tests/common/RepositoryPath.cpp" has the root "/src/app".
 */
#include "RepositoryPath.h"

std::string RepositoryPath(const std::string& relative) {
    std::string file = __FILE__;
    size_t tests = file.rfind("/tests/common/");
    std::string root = tests == std::string::npos ? std::string(".") : file.substr(0, tests);
#ifdef _WIN32
    root = "Z:" + root;
#endif
    return root + "/" + relative;
}
