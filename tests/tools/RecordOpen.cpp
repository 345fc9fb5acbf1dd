// Stands in for a PDF viewer in the test prefix: the file association of
// ".pdf" runs it with the path of the document to open, and it writes that
// path (UTF-8) to "opened.txt" beside itself, where the test reads it.
#include <windows.h>

#include <string>

int wmain(int argc, wchar_t** argv) {
    wchar_t self[32768] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, self, 32768);
    std::wstring record(self, length);
    record.erase(record.find_last_of(L'\\') + 1);
    record += L"opened.txt";
    std::wstring opened = argc > 1 ? argv[1] : L"";
    const int size = ::WideCharToMultiByte(
        CP_UTF8, 0, opened.c_str(), static_cast<int>(opened.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, opened.c_str(), static_cast<int>(opened.size()), bytes.data(),
                          size, nullptr, nullptr);
    HANDLE file = ::CreateFileW(record.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
    return 0;
}
