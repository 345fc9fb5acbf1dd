#include "HostCommand.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
HostCommand*& Head() {
    static HostCommand* head = nullptr;
    return head;
}
} // namespace

HostCommand::HostCommand(const char16_t* n, const char* u, Run r)
    : name(n), usage(u), run(r), next(nullptr) {
    // Keep registration order stable by name so the usage text is sorted.
    HostCommand** link = &Head();
    while (*link && CString((*link)->name).Compare(n) < 0)
        link = &(*link)->next;
    next = *link;
    *link = this;
}

HostCommand* HostCommand::First() {
    return Head();
}

bool HostContext::TakeOption(const char16_t* name, CString& value) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == name) {
            if (i + 1 >= args.size()) {
                Fail(name, u"needs a value");
                optionError = true;
                return false;
            }
            value = args[i + 1];
            args.erase(args.begin() + static_cast<long>(i),
                       args.begin() + static_cast<long>(i) + 2);
            return true;
        }
    }
    return false;
}

bool HostContext::TakeFlag(const char16_t* name) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == name) {
            args.erase(args.begin() + static_cast<long>(i));
            return true;
        }
    }
    return false;
}

void HostContext::Print(const CString& text) {
    std::string bytes = text.ToUtf8();
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

int HostContext::Fail(const CString& what, const CString& why) {
    std::string line = "corvale-host: " + what.ToUtf8() + ": " + why.ToUtf8() + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    return 1;
}

bool HostContext::ParseInt(const CString& text, int& value) {
    std::string s = text.ToUtf8();
    if (s.empty())
        return false;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (*end || v < INT32_MIN || v > INT32_MAX)
        return false;
    value = static_cast<int>(v);
    return true;
}
