// corvale-host: plays the host's part for the plug-in library. It loads the
// library by path, resolves its exports and calls its objects by slot only.
#include "CommandLine.h"
#include "HostCommand.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace {
void Write(FILE* stream, const std::string& text) {
    // The text is written by its length, so a zero byte inside it does not cut it short.
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}
} // namespace

int wmain(int argc, wchar_t** argv) {
    InstallCrashReport();
    // Binary mode keeps the C runtime from turning each LF into CR LF, and is set before anything
    // is printed.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    std::vector<CString> words;
    for (int i = 1; i < argc; ++i)
        words.push_back(CString::FromWide(argv[i]));

    try {
        const CommandLine line(words);
        // Help, version and usage errors return from here, so they work without a library to load.
        // Only Run goes on to use line.Command().
        switch (line.GetAction()) {
        case CommandLine::Action::Help:
            Write(stdout, line.HelpText());
            return kDoneExit;
        case CommandLine::Action::Version:
            Write(stdout, CommandLine::VersionText());
            return kDoneExit;
        case CommandLine::Action::UsageError:
            Write(stderr, line.UsageErrorText());
            return kUsageExit;
        case CommandLine::Action::Run:
            break;
        }
        const CString libraryPath =
            line.Library().IsEmpty() ? DefaultLibraryPath() : line.Library();
        // Declared before context, so it is destroyed after it and outlives the command's run.
        PluginLibrary library;
        if (!library.Load(libraryPath))
            return HostContext::Fail(libraryPath, library.Error());
        HostContext context{library, line.Arguments(), line.Options()};
        return line.Command()->run(context);
    } catch (const std::exception& e) {
        // The value Fail returns is dropped, so that an exception ends with an exit code of its
        // own choice here.
        HostContext::Fail(u"internal error", CString::FromUtf8(e.what()));
        return kInternalErrorExit;
    }
}
