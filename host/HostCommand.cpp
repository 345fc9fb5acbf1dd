/*
 * Looks up the options of a parsed command line, writes UTF-8 to the standard streams and reads
 * integers strictly. Each write is flushed at once, so its text is out before the command goes on.
 */
#include "HostCommand.h"

#include <cstdint>
#include <cstdio>

bool HostContext::TakeOption(const char16_t* name, CString& value) const {
    const std::string key = CString(name).ToUtf8();
    for (const auto& option : options) {
        if (option.first == key) {
            value = option.second;
            return true;
        }
    }
    return false;
}

bool HostContext::TakeFlag(const char16_t* name) const {
    CString ignored;
    return TakeOption(name, ignored);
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
    return kFailedExit;
}

bool HostContext::ParseInt(const CString& text, int& value) {
    // Digits by hand: strtol would also take a plus sign, leading white
    // space and, with base 0, hexadecimal and octal forms.
    const int length = text.GetLength();
    int i = length > 0 && text[0] == u'-' ? 1 : 0;
    // Refuses both an empty text and a lone minus.
    if (i == length)
        return false;
    std::int64_t v = 0;
    for (; i < length; ++i) {
        const char16_t c = text[i];
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c - u'0');
        // Stops long before 64 bits could overflow. 2147483648 still passes here because a minus
        // makes it INT32_MIN; without the minus the range test below refuses it.
        if (v > std::int64_t(INT32_MAX) + 1)
            return false;
    }
    if (text[0] == u'-')
        v = -v;
    if (v < INT32_MIN || v > INT32_MAX)
        return false;
    value = static_cast<int>(v);
    return true;
}
