// The Help button of the real properties sheet, opened by corvale-host edit
// through slot 3 of Corvale.uvlx as a host opens it, opens the manual the
// build writes beside the library, Corvale.pdf. For the test, PDF files open
// with a command that writes the path it was given into a file.
#include "DialogDriver.h"
#include "HostProcess.h"

#include <gtest/gtest.h>

#include <string>

using namespace gui;

namespace {
CString BesideTestProgram(const char16_t* name) {
    wchar_t buffer[MAX_PATH];
    DWORD n = ::GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    CString path = CString::FromWide(std::wstring(buffer, n).c_str());
    return path.Left(path.ReverseFind(u'\\') + 1) + name;
}

// PDF files open with COMMAND while the object lives; the association the
// prefix had comes back after.
class PdfAssociation {
public:
    explicit PdfAssociation(const std::wstring& command) {
        wchar_t old[256] = {};
        LONG size = sizeof old;
        m_had = ::RegQueryValueW(HKEY_CLASSES_ROOT, L".pdf", old, &size) == ERROR_SUCCESS;
        m_old = old;
        m_ok = ::RegSetValueW(HKEY_CLASSES_ROOT, kProgId, REG_SZ, command.c_str(), 0) ==
                   ERROR_SUCCESS &&
               ::RegSetValueW(HKEY_CLASSES_ROOT, L".pdf", REG_SZ, L"CorvaleTest.Manual", 0) ==
                   ERROR_SUCCESS;
    }
    PdfAssociation(const PdfAssociation&) = delete;
    PdfAssociation& operator=(const PdfAssociation&) = delete;
    ~PdfAssociation() {
        if (m_had)
            ::RegSetValueW(HKEY_CLASSES_ROOT, L".pdf", REG_SZ, m_old.c_str(), 0);
        else
            ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L".pdf");
        ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L"CorvaleTest.Manual");
    }
    bool Ok() const { return m_ok; }

private:
    static constexpr const wchar_t* kProgId = L"CorvaleTest.Manual\\shell\\open\\command";
    std::wstring m_old;
    bool m_had = false;
    bool m_ok = false;
};

// The file's bytes; empty while it is missing or still being written.
std::string ReadAll(const std::wstring& path) {
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::string();
    char buffer[1024];
    DWORD read = 0;
    std::string bytes;
    if (::ReadFile(file, buffer, sizeof buffer, &read, nullptr))
        bytes.assign(buffer, read);
    ::CloseHandle(file);
    return bytes;
}
} // namespace

TEST(HelpOpensManual, HelpOnTheSheetOpensCorvalePdfBesideTheLibrary) {
    const CString manual = BesideTestProgram(u"Corvale.pdf");
    const DWORD attributes = ::GetFileAttributesW(manual.GetWide());
    ASSERT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        << "the build writes the manual beside the library";

    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    const std::wstring record = std::wstring(temp) + L"corvale-help-opened.txt";
    ::DeleteFileW(record.c_str());
    PdfAssociation association(L"C:\\windows\\system32\\cmd.exe /c echo \"%1\">\"" + record +
                               L"\"");
    ASSERT_TRUE(association.Ok()) << "cannot set the PDF association";

    TempFile project(u"help.cvlh", "");
    HostProcess create({u"new", project.Path()});
    ASSERT_EQ(create.Wait(), 0u) << create.Err();
    HostProcess host({u"edit", project.Path()});
    ASSERT_TRUE(host.Started());
    HWND sheet = host.WaitForWindow(L"#32770");
    ASSERT_NE(sheet, nullptr) << host.Err();
    ASSERT_TRUE(::IsWindowEnabled(Item(sheet, IDHELP)));
    Click(sheet, IDHELP);
    std::string opened;
    for (int i = 0; i < 500 && opened.find(".pdf") == std::string::npos; ++i) {
        ::Sleep(20);
        opened = ReadAll(record);
    }
    EXPECT_TRUE(::IsWindowVisible(sheet)) << "the sheet stays open";
    Click(sheet, IDCANCEL);
    EXPECT_EQ(host.Wait(), 0u) << host.Err();
    ::DeleteFileW(record.c_str());

    // cmd's echo writes the quoted path and a line end.
    EXPECT_EQ(opened.substr(0, opened.find_last_not_of(" \r\n") + 1),
              "\"" + manual.ToUtf8() + "\"");
}
