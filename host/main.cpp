// corvale-host: plays the host's part for the plug-in library. It loads the
// library by path, resolves its exports and calls its objects by slot only.
#include "HostCommand.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace {
int Usage() {
    std::fputs("usage: corvale-host [--library PATH] COMMAND ...\ncommands:\n", stderr);
    for (HostCommand* c = HostCommand::First(); c; c = c->next)
        std::fprintf(stderr, "  %s\n", c->usage);
    return 2;
}
} // namespace

int wmain(int argc, wchar_t** argv) {
    InstallCrashReport();
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    std::vector<CString> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(CString::FromWide(argv[i]));

    CString libraryPath = DefaultLibraryPath();
    if (args.size() >= 2 && args[0] == u"--library") {
        libraryPath = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty())
        return Usage();
    HostCommand* command = HostCommand::First();
    while (command && args[0] != command->name)
        command = command->next;
    if (!command)
        return Usage();

    PluginLibrary library;
    if (!library.Load(libraryPath))
        return HostContext::Fail(libraryPath, library.Error());
    HostContext context{library, std::vector<CString>(args.begin() + 1, args.end())};
    try {
        return command->run(context);
    } catch (const std::exception& e) {
        HostContext::Fail(u"internal error", CString::FromUtf8(e.what()));
        return kInternalErrorExit;
    }
}
