// Shared by the page-output tests: extension objects owned by the test and
// short builders for menu items and settings.
#pragma once

#include "core/CVelmoraExtension.h"
#include "tests/common/OwnedExtension.h"

#include <memory>
#include <string>
#include <vector>

namespace output_test {

// A new object placed at 0,0,40,40, as a host places a fresh one.
inline Extension NewExtension() {
    Extension e(new CVelmoraExtension);
    e->Move(0, 0, 40, 40);
    return e;
}

inline CMenuItem Item(const char16_t* text, const char16_t* url = u"", const char16_t* target = u"",
                      const char16_t* icon = u"") {
    CMenuItem item;
    item.m_text = text;
    item.m_url = url;
    item.m_target = target;
    item.m_icon = icon;
    return item;
}

inline void SetPublishFolders(CVelmoraExtension& e, std::vector<const char16_t*> entries) {
    CStringArray list;
    for (const char16_t* entry : entries)
        list.Add(entry);
    e.SetPublishFolders(list);
}

// UTF-8 of a generated text, so that a failing comparison prints readably.
inline std::string Utf8(const CString& text) {
    return text.ToUtf8();
}

// The lines of a text, each with its own line end, so that a difference is
// reported for the line where it is.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

} // namespace output_test
